#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"

/// Fails the test when an error or exception is logged that the test did not account for.
///
///     storage.GetLong("n", 0, INT64_MIN, INT64_MAX);
///     log.ExpectError("Exception while getting key=[n]");
class LogWatcher : public platform::Object {
public:
    LogWatcher() { platform::Log::onMessage() += platform::Bind(this, &LogWatcher::Record); }

    ~LogWatcher() override {
        for (const std::string& wanted : expected) {
            if (std::erase_if(errors, [&](const std::string& error) { return Has(error, wanted); }) == 0) {
                ADD_FAILURE() << "No error was logged with: " << wanted;
            }
        }
        for (const std::string& error : errors) {
            ADD_FAILURE() << "Unexpected error: " << error;
        }
    }

    /// At least one error with this text must be logged, before or after this call. It accounts for all of them.
    void ExpectError(std::string_view text) { expected.emplace_back(text); }
    /// The errors so far, which the test then checks itself.
    std::vector<std::string> TakeErrors() { return std::exchange(errors, {}); }
    /// The console's warnings so far. They never fail a test.
    std::vector<std::string> TakeWarnings() { return std::exchange(warnings, {}); }

private:
    static bool Has(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

    void Record(platform::LogLevel level, const std::string& message) {
        if (level != platform::LogLevel::Info) {
            (level == platform::LogLevel::Warning ? warnings : errors).push_back(message);
        }
    }

    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<std::string> expected;
};
