#include "platform/gui/thread.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

#include "tests/support/thread_gate.h"

namespace {

std::atomic<int> displays{0};
std::atomic<bool> displayOnGuiThread{false};

void Display() {
    displayOnGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    ++displays;
}

// A worker whose body the test gives; the body reaches the thread's own calls through it.
class TestWorker : public TThread {
public:
    explicit TestWorker(bool suspended) : TThread(suspended) {}
    using TThread::Sleep;
    using TThread::Synchronize;

    static TestWorker* Run(std::function<void(TestWorker&)> body) {
        auto* worker = Create<TestWorker>(true);
        worker->body_ = std::move(body);
        worker->Start();
        return worker;
    }

protected:
    void Execute() override { body_(*this); }

private:
    std::function<void(TestWorker&)> body_;
};

// Calls into the GUI thread as fast as it can until asked to stop.
void Busy(TestWorker& worker) {
    while (!worker.Terminated())
        worker.Synchronize(Display);
}

// Takes the test hooks away when a test ends, however it ends.
struct HooksReset {
    ~HooksReset() { TThread::SetTestHooks({}); }
};

} // namespace

TEST(Thread, SynchronizeRunsOnTheGuiThreadAndStopAllEndsAWorkerThatIsWaitingForIt) {
    HangWatchdog watchdog("StopAll with a busy worker");
    displays = 0;
    TestWorker::Run(Busy);
    // Let a few calls through the message loop, then stop while the worker may be waiting.
    while (displays < 3)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(displayOnGuiThread);
    TThread::StopAll();
    const int stoppedAt = displays;
    QCoreApplication::processEvents();
    EXPECT_EQ(displays, stoppedAt);
}

// The order that used to hang: the GUI thread is already blocked in WaitFor when the worker
// queues its call. WaitFor must wake up and run it.
TEST(Thread, WaitForRunsACallThatArrivesAfterItStartedWaiting) {
    HooksReset reset;
    HangWatchdog watchdog("WaitFor with a call that arrives while it waits");
    ThreadGate guiWaits;
    std::atomic<bool> gateTimedOut{false};
    TThread::SetTestHooks({.enteringSynchronize =
                               [&] {
                                   if (!guiWaits.WaitOpen()) gateTimedOut = true;
                               },
                           .waiting = [&] { guiWaits.Open(); }});
    displays = 0;
    displayOnGuiThread = false;
    TestWorker* worker = TestWorker::Run([](TestWorker& w) { w.Synchronize(Display); });
    worker->WaitFor(); // no message loop runs meanwhile: only WaitFor can run the call
    EXPECT_FALSE(gateTimedOut);
    EXPECT_EQ(displays, 1);
    EXPECT_TRUE(displayOnGuiThread);
    TThread::StopAll();
}

TEST(Thread, StopEndsASleepAtOnce) {
    HangWatchdog watchdog("StopAll with a sleeping worker");
    // Sleeps far longer than any test may take, unless asked to stop.
    TestWorker::Run([](TestWorker& w) {
        while (!w.Terminated())
            TestWorker::Sleep(24 * 60 * 60 * 1000);
    });
    TThread::StopAll();
}

// Two workers calling in all the time, stopped after a different number of turns of the message
// loop each round: StopAll always ends, waiting for one worker while the other waits for its
// call, and no call runs once it has returned.
TEST(Thread, StopAllEndsAtAnyMomentOfARunOfCalls) {
    HangWatchdog watchdog("StopAll at many moments");
    for (int turns = 0; turns < 200; ++turns) {
        SCOPED_TRACE(turns);
        TestWorker::Run(Busy);
        TestWorker::Run(Busy);
        for (int t = 0; t < turns % 25; ++t)
            QCoreApplication::processEvents();
        TThread::StopAll();
        const int stoppedAt = displays;
        QCoreApplication::processEvents();
        ASSERT_EQ(displays, stoppedAt);
    }
}
