#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Thrown by a reader that took a damaged input but lost what the good data beside it held: a fault, not a refusal.
struct LostProgress : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One reader of outside data, as the mutation runs see it.
struct FuzzReader {
    std::string name;
    /// Good inputs, made in the data directory, which is empty when this is called.
    std::function<std::vector<std::string>()> seeds;
    /// Hands one input to the real reader. Throwing a std::exception with a message counts as a clear refusal.
    std::function<void(const std::string& input)> feed;
    /// The files of the data directory that the reader may change, such as a damaged file that it sets aside.
    std::vector<std::string> mayChange;
};

std::vector<FuzzReader> FuzzReaders();
