#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

/// Fails the test unless the action ends within five seconds. A reader or a writer left waiting at the FIFO is then let
/// go by opening its other end, so that the test ends either way.
inline void WithinFiveSeconds(const std::string& argFifo, const std::function<void()>& argAction) {
    std::atomic<bool> done = false;
    std::thread watchdog([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!done) {
            ADD_FAILURE() << "still waiting after 5 s with a FIFO at " << argFifo;
        }
        while (!done) {
            // A writer lets a reader go, and a reader a writer.
            for (const int end : {O_WRONLY, O_RDONLY}) {
                if (const int other = open(argFifo.c_str(), end | O_NONBLOCK | O_CLOEXEC); other >= 0) {
                    close(other);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    argAction();
    done = true;
    watchdog.join();
}
