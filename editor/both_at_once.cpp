/*
 * Each part stores its own exception in its own slot, so neither part's failure stops the other or
 * races on shared state.
 */
#include "editor/both_at_once.h"

#include <exception>

#include "zkr/run_parallel.h"

void BothAtOnce(const std::function<void()>& first, const std::function<void()>& second) {
    std::exception_ptr errors[2];
    zkr::RunParallel(2, [&](std::size_t part) {
        try {
            (part == 0 ? first : second)();
        } catch (...) {
            errors[part] = std::current_exception();
        }
    });
    // When both throw, only first's exception is rethrown.
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}
