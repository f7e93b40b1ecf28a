/*
 * Runs a callable in a forked child and polls for its end every 10 ms until a deadline, killing
 * the child once the deadline passes. The parent learns only the exit status, since the two
 * processes share no memory after the fork.
 */
#include "tests/support/child_process.h"

#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

ChildEnd RunInChild(const std::function<int()>& body, std::chrono::seconds limit) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start a child process");
    if (child == 0) {
        // 125 stays the exit code when body throws, because the catch swallows the exception and
        // _exit then runs with the value code already had.
        int code = 125;
        try {
            code = body();
        } catch (...) {
        }
        // _exit ends the child without running the atexit handlers or flushing the stdio buffers
        // it inherited with the fork.
        _exit(code);
    }
    ChildEnd end;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    pid_t ended;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            // Reaps the killed child so it does not linger as a zombie; status stays -1.
            waitpid(child, &status, 0);
            end.hung = true;
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child ended by a signal, or a waitpid that failed with -1, leaves status at -1.
    if (ended == child && WIFEXITED(status)) end.status = WEXITSTATUS(status);
    return end;
}
