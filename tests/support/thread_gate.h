#pragma once
// Helpers for tests that order events between threads without sleeping: a gate that one thread
// opens and others wait at, and a watchdog that turns a hang into a loud failure.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

// Closed until Open; then every wait, now and later, passes at once.
class ThreadGate {
public:
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool IsOpen() {
        std::lock_guard lock(mutex_);
        return open_;
    }
    // False when the gate stayed closed for the whole (generous) limit.
    bool WaitOpen(std::chrono::seconds limit = std::chrono::seconds(60)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// Ends the test program with a message when it is still armed after the limit: a step that must
// finish (a stop, a close) and hangs instead fails the run rather than stalling it.
class HangWatchdog {
public:
    explicit HangWatchdog(std::string what, std::chrono::seconds limit = std::chrono::seconds(120))
        : what_(std::move(what)), thread_([this, limit] {
              if (!disarmed_.WaitOpen(limit)) {
                  std::fprintf(stderr, "HANG: %s did not finish within %lld s\n", what_.c_str(),
                               static_cast<long long>(limit.count()));
                  std::fflush(stderr);
                  std::abort();
              }
          }) {}
    ~HangWatchdog() {
        disarmed_.Open();
        thread_.join();
    }
    HangWatchdog(const HangWatchdog&) = delete;
    HangWatchdog& operator=(const HangWatchdog&) = delete;

private:
    std::string what_;
    ThreadGate disarmed_;
    std::thread thread_;
};
