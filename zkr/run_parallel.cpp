/*
 * Decides how many parts a job is split into and runs those parts. Part 0 runs on the caller's
 * thread. Any part whose thread fails to start also runs on the caller's thread.
 */
#include "zkr/run_parallel.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace zkr {

std::size_t PartsFor(std::size_t bytes) {
    // 1 << 22 bytes is 4 MiB; a smaller job stays whole.
    if (bytes < (std::size_t{1} << 22)) return 1;
    return std::min<std::size_t>(4, std::max(1u, std::thread::hardware_concurrency()));
}

void RunParallel(std::size_t parts, const std::function<void(std::size_t)>& part) {
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < parts; ++i) {
        try {
            threads.emplace_back(part, i);
        } catch (...) { // no thread to be had: do it here
            part(i);
        }
    }
    // A parts of 0 runs nothing.
    if (parts > 0) part(0);
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace zkr
