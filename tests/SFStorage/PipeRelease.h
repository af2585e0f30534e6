#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <future>
#include <string>

// A read that waits on a named pipe would stop the test program for good. RunReleasingPipe runs
// the action on a thread of its own; when it has not finished within a few seconds, the pipe is
// opened for writing and closed again, which ends the wait, and the outcome says it hung. The
// release never blocks itself: with nobody waiting to read it simply fails.
struct PipeOutcome {
    bool hung = false;
    std::string error;  // what the action threw; empty when it returned
};

template <class Action>
PipeOutcome RunReleasingPipe(const std::string& pipe, Action action) {
    auto done = std::async(std::launch::async, [&] {
        try {
            action();
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string();
    });
    PipeOutcome outcome;
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        outcome.hung = true;
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
    outcome.error = done.get();
    return outcome;
}
