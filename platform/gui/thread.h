#pragma once
// TThread: a worker thread whose body is Execute. Synchronize runs a function on the GUI thread
// and waits for it; it is the only way a worker reaches the windows. Threads are created with
// Create and stopped together by StopAll (the application object does this before it
// destroys its forms).

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TThread {
public:
    // Whether the thread starts at once is Create's business (it needs the finished object).
    explicit TThread(bool /*CreateSuspended*/) {}
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Creates a thread object, registers it for StopAll and starts it unless CreateSuspended.
    template <class T> static T* Create(bool CreateSuspended) {
        T* thread = new T(CreateSuspended);
        Register(thread);
        if (!CreateSuspended) thread->Start();
        return thread;
    }

    void Start();
    // Asks Execute to end; Execute looks at Terminated().
    void Terminate() { terminated_.store(true, std::memory_order_release); }
    bool Terminated() const { return terminated_.load(std::memory_order_acquire); }
    // On the GUI thread: waits for Execute to end, running the synchronous calls it makes meanwhile.
    void WaitFor();

    // Terminates every registered thread, waits for each and destroys it.
    static void StopAll();

protected:
    virtual void Execute() = 0;
    static void Sleep(int milliseconds);
    // Runs method on the GUI thread and returns when it has finished there. An exception that
    // escapes method is shown by the exception display on the GUI thread.
    void Synchronize(const std::function<void()>& method);

private:
    static void Register(TThread* thread);
    void RunPendingCall();

    std::atomic<bool> terminated_{false};
    std::thread thread_;
    std::unique_ptr<QObject> dispatcher_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> pending_;
    bool callDone_ = false;
    bool finished_ = false;
};
