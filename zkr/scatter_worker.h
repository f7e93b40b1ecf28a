#pragma once
// ScatterWorker: writes decoded mosaic block rows into the picture on its own thread while the
// JPEG decoder produces the next ones, so that the open costs little more than the decode. It
// first blackens the new picture (on helper threads: first touches of fresh memory are costly),
// then takes the bands in the order they were pushed, which keeps the levels' order.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "zkr/level_plan.h"

namespace zkr {

class ScatterWorker {
public:
    ScatterWorker(const LevelPlan::BlockCoder& coder, std::uint8_t* out, std::size_t outBytes);
    // Stops at once if Finish was not reached (a failed decode): pending bands are dropped.
    ~ScatterWorker();
    ScatterWorker(const ScatterWorker&) = delete;
    ScatterWorker& operator=(const ScatterWorker&) = delete;

    // Copies a band of 8 rows of rowBytes bytes holding blocks [first, end); waits while too many
    // bands are still pending.
    void Push(const std::uint8_t* band, std::int64_t rowBytes, std::int64_t first, std::int64_t end);
    // Returns once every pushed band is in the picture.
    void Finish();

private:
    struct Band {
        std::vector<std::uint8_t> bytes;
        std::int64_t rowBytes = 0, first = 0, end = 0;
    };
    void Run();

    const LevelPlan::BlockCoder& coder_;
    std::uint8_t* out_;
    std::size_t outBytes_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Band> pending_;
    std::vector<std::vector<std::uint8_t>> spare_;
    bool closing_ = false;
    bool abandoned_ = false;
    std::thread thread_;
};

// Blackens bytes, on several threads for a large buffer.
void ClearInBands(std::uint8_t* bytes, std::size_t count);

} // namespace zkr
