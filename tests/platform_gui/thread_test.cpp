#include "platform/gui/thread.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

std::atomic<int> displays{0};
std::atomic<bool> displayOnGuiThread{false};

// Calls into the GUI thread as fast as it can until asked to stop.
class BusyWorker : public TThread {
public:
    explicit BusyWorker(bool suspended) : TThread(suspended) {}

protected:
    void Execute() override {
        while (!Terminated()) {
            Synchronize([] {
                displayOnGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
                ++displays;
            });
        }
    }
};

} // namespace

TEST(Thread, SynchronizeRunsOnTheGuiThreadAndStopAllEndsAWorkerThatIsWaitingForIt) {
    displays = 0;
    TThread::Create<BusyWorker>(false);
    // Let a few calls through the message loop, then stop while the worker may be waiting.
    while (displays < 3)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(displayOnGuiThread);
    TThread::StopAll(); // must not hang
    const int stoppedAt = displays;
    QCoreApplication::processEvents();
    EXPECT_EQ(displays, stoppedAt);
}
