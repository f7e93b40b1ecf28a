#include "platform/gui/thread.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/gui/handler_guard.h"

namespace {

std::vector<TThread*>& Registry() {
    static std::vector<TThread*> threads;
    return threads;
}

TThread::TestHooks& Hooks() {
    static TThread::TestHooks hooks;
    return hooks;
}

// A synchronous call waiting for the GUI thread; it lives on the calling worker's stack until done.
struct PendingCall {
    const std::function<void()>* method;
    bool done = false;
};

// One lock and one condition for every thread: a queued call, a finished body and a stop
// request all wake whoever waits, so no waiter can miss the event it waits for.
struct HandOver {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<PendingCall*> calls;
};

HandOver& TheHandOver() {
    static HandOver handOver;
    return handOver;
}

thread_local TThread* currentWorker = nullptr;

bool OnGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Runs the oldest queued call, if there is one, with the lock released meanwhile.
bool RunOneCall(std::unique_lock<std::mutex>& lock) {
    HandOver& h = TheHandOver();
    if (h.calls.empty()) return false;
    PendingCall* call = h.calls.front();
    h.calls.pop_front();
    lock.unlock();
    RunGuarded(*call->method);
    lock.lock();
    call->done = true;
    h.changed.notify_all();
    return true;
}

// What the message loop runs for each call announced to it (a WaitFor may have run it already).
void RunQueuedCalls() {
    std::unique_lock lock(TheHandOver().mutex);
    while (RunOneCall(lock)) {
    }
}

} // namespace

TThread::~TThread() {
    Terminate();
    if (thread_.joinable()) WaitFor();
    auto& threads = Registry();
    threads.erase(std::remove(threads.begin(), threads.end(), this), threads.end());
}

void TThread::Register(TThread* thread) {
    Registry().push_back(thread);
}

void TThread::SetTestHooks(TestHooks hooks) {
    Hooks() = std::move(hooks);
}

void TThread::Start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] {
        currentWorker = this;
        try {
            Execute();
        } catch (...) {
            // A worker's failure must not end the program; the thread simply ends.
        }
        HandOver& h = TheHandOver();
        std::lock_guard lock(h.mutex);
        finished_ = true;
        h.changed.notify_all();
    });
}

void TThread::Terminate() {
    HandOver& h = TheHandOver();
    std::lock_guard lock(h.mutex);
    terminated_.store(true, std::memory_order_release);
    h.changed.notify_all();
}

void TThread::Sleep(int milliseconds) {
    const auto duration = std::chrono::milliseconds(milliseconds);
    TThread* self = currentWorker;
    if (!self) {
        std::this_thread::sleep_for(duration);
        return;
    }
    HandOver& h = TheHandOver();
    std::unique_lock lock(h.mutex);
    h.changed.wait_for(lock, duration, [self] { return self->Terminated(); });
}

void TThread::Synchronize(const std::function<void()>& method) {
    if (OnGuiThread()) {
        RunGuarded(method);
        return;
    }
    if (Hooks().enteringSynchronize) Hooks().enteringSynchronize();
    PendingCall call{&method};
    HandOver& h = TheHandOver();
    std::unique_lock lock(h.mutex);
    h.calls.push_back(&call);
    // Wake a WaitFor that is already blocked, and tell the message loop in case none is.
    h.changed.notify_all();
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app, [] { RunQueuedCalls(); }, Qt::QueuedConnection);
    }
    h.changed.wait(lock, [&call] { return call.done; });
}

void TThread::WaitFor() {
    if (!thread_.joinable()) return;
    // Only the GUI thread may run the calls; another waiter just waits.
    const bool runCalls = OnGuiThread();
    HandOver& h = TheHandOver();
    {
        std::unique_lock lock(h.mutex);
        for (;;) {
            // A worker waiting for a display is served first, or the two would wait for each other.
            if (runCalls && RunOneCall(lock)) continue;
            if (finished_) break;
            if (Hooks().waiting) Hooks().waiting();
            h.changed.wait(lock);
        }
    }
    thread_.join();
}

void TThread::StopAll() {
    auto threads = Registry();
    for (TThread* thread : threads)
        thread->Terminate();
    // Wait for every body to end before any object goes: a body must never run on a destroyed object.
    for (TThread* thread : threads)
        thread->WaitFor();
    for (TThread* thread : threads)
        delete thread;
}
