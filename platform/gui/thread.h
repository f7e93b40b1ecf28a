#pragma once
// TThread: a worker thread whose body is Execute. Synchronize runs a function on the GUI thread
// and waits for it; it is the only way a worker reaches the windows. Threads are created with
// Create and stopped together by StopAll (the application object does this before it
// destroys its forms).
//
// The hand-over: a synchronous call is queued under one process-wide lock and announced both to
// the message loop and to any WaitFor that is blocked, so whichever the GUI thread is doing when
// the call arrives, it runs the call. WaitFor never blocks while a call is queued.

#include <atomic>
#include <functional>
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
    // Asks Execute to end; Execute looks at Terminated(). A Sleep in progress ends at once.
    void Terminate();
    bool Terminated() const { return terminated_.load(std::memory_order_acquire); }
    // Waits for Execute to end. On the GUI thread it runs the synchronous calls that workers make
    // meanwhile, so a worker waiting for a display cannot keep it waiting.
    void WaitFor();

    // Terminates every registered thread, waits for each and destroys it.
    static void StopAll();

    // Seams for tests that force an order of events between the two threads. enteringSynchronize
    // runs on a worker as it enters Synchronize; waiting runs in WaitFor each time it is about to
    // block, with the hand-over lock held (it must not call into TThread). Set them only while
    // no worker can be in Synchronize; empty functions take them away.
    struct TestHooks {
        std::function<void()> enteringSynchronize;
        std::function<void()> waiting;
    };
    static void SetTestHooks(TestHooks hooks);

protected:
    virtual void Execute() = 0;
    // Sleeps on the calling worker; ends early when the worker is asked to terminate.
    static void Sleep(int milliseconds);
    // Runs method on the GUI thread and returns when it has finished there. An exception that
    // escapes method is shown by the exception display on the GUI thread.
    void Synchronize(const std::function<void()>& method);

private:
    static void Register(TThread* thread);

    std::atomic<bool> terminated_{false};
    std::thread thread_;
    bool finished_ = false; // under the hand-over lock
};
