/*
 * Writes decoded bands into the picture on one worker thread. Push copies each band into a bounded
 * queue, reusing buffers from spare_. Run first blackens the picture, then scatters the bands in
 * push order. Finish drains the queue; the destructor abandons it. Without a thread, the
 * constructor blackens at once and Push scatters directly.
 */
#include "zkr/scatter_worker.h"

#include <algorithm>
#include <cstring>

#include "zkr/run_parallel.h"

namespace zkr {
namespace {
// Enough bands (24 KB each for a 1000-wide mosaic) for the decoder to run on while the worker
// blackens the picture first.
constexpr std::size_t kMaxPendingBands = 512;
} // namespace

void ClearInBands(std::uint8_t* bytes, std::size_t count) {
    const std::size_t parts = PartsFor(count);
    RunParallel(parts, [=](std::size_t i) {
        // Part i covers count*i/parts up to count*(i+1)/parts. For count 10 and parts 4 the bounds
        // are 0, 2, 5, 7 and 10, so the parts tile the buffer with no gap or overlap.
        std::memset(bytes + count * i / parts, 0, count * (i + 1) / parts - count * i / parts);
    });
}

ScatterWorker::ScatterWorker(const LevelPlan::BlockCoder& coder, std::uint8_t* out, std::size_t outBytes)
    : coder_(coder), out_(out), outBytes_(outBytes) {
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (...) { // no thread to be had: every band is written as it is pushed
        ClearInBands(out_, outBytes_);
    }
}

ScatterWorker::~ScatterWorker() {
    {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ScatterWorker::Push(const std::uint8_t* band, std::int64_t rowBytes, std::int64_t first,
                         std::int64_t end) {
    // Without a worker thread the band goes straight into the picture, which the constructor has
    // already blackened.
    if (!thread_.joinable()) {
        coder_.Scatter(band, rowBytes, first, end, out_);
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(rowBytes) * 8;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return pending_.size() < kMaxPendingBands; });
    Band item;
    if (!spare_.empty()) {
        item.bytes = std::move(spare_.back());
        spare_.pop_back();
    }
    // Reuses the spare buffer's capacity when it is large enough.
    item.bytes.assign(band, band + bytes);
    item.rowBytes = rowBytes;
    item.first = first;
    item.end = end;
    pending_.push_back(std::move(item));
    lock.unlock();
    changed_.notify_all();
}

void ScatterWorker::Finish() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void ScatterWorker::Run() {
    ClearInBands(out_, outBytes_);
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return abandoned_ || closing_ || !pending_.empty(); });
        // Abandoning drops any pending bands, while closing waits for the queue to empty.
        if (abandoned_ || (pending_.empty() && closing_)) return;
        Band band = std::move(pending_.front());
        pending_.pop_front();
        // Unlocked so that Push can queue the next band while this one is scattered; the notify
        // wakes a Push that is waiting for room.
        lock.unlock();
        changed_.notify_all();
        coder_.Scatter(band.bytes.data(), band.rowBytes, band.first, band.end, out_);
        lock.lock();
        // Goes back to spare_ under the lock, for Push to reuse.
        spare_.push_back(std::move(band.bytes));
    }
}

} // namespace zkr
