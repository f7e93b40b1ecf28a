#include "platform/gui/thread.h"

#include <QCoreApplication>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/gui/handler_guard.h"

namespace {

std::vector<TThread*>& Registry() {
    static std::vector<TThread*> threads;
    return threads;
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

void TThread::Start() {
    if (thread_.joinable()) return;
    // Queued calls to the dispatcher run on the GUI thread; they are dropped with it.
    dispatcher_ = std::make_unique<QObject>();
    dispatcher_->moveToThread(QCoreApplication::instance()->thread());
    thread_ = std::thread([this] {
        try {
            Execute();
        } catch (...) {
            // A worker's failure must not end the program; the thread simply ends.
        }
        std::lock_guard lock(mutex_);
        finished_ = true;
        changed_.notify_all();
    });
}

void TThread::Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void TThread::Synchronize(const std::function<void()>& method) {
    std::unique_lock lock(mutex_);
    pending_ = method;
    callDone_ = false;
    QMetaObject::invokeMethod(
        dispatcher_.get(), [this] { RunPendingCall(); }, Qt::QueuedConnection);
    changed_.wait(lock, [this] { return callDone_; });
}

void TThread::RunPendingCall() {
    std::function<void()> call;
    {
        std::lock_guard lock(mutex_);
        if (!pending_) return;
        call = std::move(pending_);
        pending_ = nullptr;
    }
    RunGuarded(call);
    std::lock_guard lock(mutex_);
    callDone_ = true;
    changed_.notify_all();
}

void TThread::WaitFor() {
    if (!thread_.joinable()) return;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return finished_ || pending_; });
            if (finished_) break;
        }
        // The worker waits for a display: run it here, or the two threads would wait for each other.
        RunPendingCall();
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
