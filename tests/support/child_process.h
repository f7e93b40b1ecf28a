#pragma once
// Running part of a test in a child process under a generous time limit, so that a call or a
// program that hangs ends as a reported failure instead of a test run that never finishes.

#include <chrono>
#include <functional>

struct ChildEnd {
    bool hung = false; // still running at the limit, and killed
    int status = -1;   // the child's exit status; -1 when it hung or a signal ended it
};

// Forks; the child runs body (which may exec another program) and exits with what it returns,
// or 125 when it throws. Waits for the child's end, at most limit.
ChildEnd RunInChild(const std::function<int()>& body, std::chrono::seconds limit = std::chrono::seconds(120));
