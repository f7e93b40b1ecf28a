#include "zkr/scatter_worker.h"

#include <algorithm>
#include <cstring>

namespace zkr {
namespace {
// Enough bands (24 KB each for a 1000-wide mosaic) for the decoder to run on while the worker
// blackens the picture first.
constexpr std::size_t kMaxPendingBands = 512;
}

void ClearInBands(std::uint8_t* bytes, std::size_t count) {
    const std::size_t workers =
        count < (std::size_t{1} << 22) ? 1 : std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < workers; ++i)
        threads.emplace_back([=] {
            std::memset(bytes + count * i / workers, 0, count * (i + 1) / workers - count * i / workers);
        });
    std::memset(bytes, 0, count / workers);
    for (std::thread& thread : threads)
        thread.join();
}

ScatterWorker::ScatterWorker(const LevelPlan::BlockCoder& coder, std::uint8_t* out, std::size_t outBytes)
    : coder_(coder), out_(out), outBytes_(outBytes), thread_([this] { Run(); }) {}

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
    const std::size_t bytes = static_cast<std::size_t>(rowBytes) * 8;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return pending_.size() < kMaxPendingBands; });
    Band item;
    if (!spare_.empty()) {
        item.bytes = std::move(spare_.back());
        spare_.pop_back();
    }
    item.bytes.assign(band, band + bytes);
    item.rowBytes = rowBytes;
    item.first = first;
    item.end = end;
    pending_.push_back(std::move(item));
    lock.unlock();
    changed_.notify_all();
}

void ScatterWorker::Finish() {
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
        if (abandoned_ || (pending_.empty() && closing_)) return;
        Band band = std::move(pending_.front());
        pending_.pop_front();
        lock.unlock();
        changed_.notify_all();
        coder_.Scatter(band.bytes.data(), band.rowBytes, band.first, band.end, out_);
        lock.lock();
        spare_.push_back(std::move(band.bytes));
    }
}

} // namespace zkr
