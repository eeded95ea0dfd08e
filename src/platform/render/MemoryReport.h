#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// Where the memory of this process goes at one moment, in bytes.
struct MemoryParts {
    struct Named {
        /// One word, for a program that reads the report.
        std::string key;
        std::string label;
        size_t bytes = 0;
    };

    static MemoryParts Measure();

    /// Adds a part that a layer above knows how to measure, such as the level data. What it tells is taken out of
    /// the rest of the heap.
    static void AddPart(std::string key, std::string label, std::function<size_t()> measure);
    /// How much the heap grows while what `make` made is held: for a copy of a structure, the heap that the
    /// structure holds, measured thrice and the middle taken. Only for a moment when no other thread allocates much,
    /// such as between two frames.
    static size_t HeapHeldBy(const std::function<std::shared_ptr<const void>()>& make);

    /// Lines of "part  MB", one a part, the whole last.
    std::string Table() const;
    /// The parts in the order of the table, the whole last.
    std::vector<Named> Rows() const;
    /// The resident bytes of the process now, cheaply.
    static size_t Resident();
    /// The most bytes resident at once since the start or the last `ForgetPeak`.
    static size_t Peak();
    static void ForgetPeak();

    size_t resident = 0;
    /// The program and the libraries, mapped from their files.
    size_t mappedFiles = 0;
    /// The pictures and the targets drawn into on the graphics device, which a software driver keeps in memory.
    size_t textures = 0;
    /// Pictures kept beside their textures, or decoded and waiting for the device.
    size_t keptBitmaps = 0;
    /// The glyphs' distance fields, in memory and on the device.
    size_t glyphs = 0;
    size_t sounds = 0;
    /// The parts that were added, in the order they were.
    std::vector<Named> added;
    /// The templates' trees and the files they were read from.
    size_t templates = 0;
    /// The other files read from the assets and kept, such as tuning and clips.
    size_t otherData = 0;
    /// The rest of what was asked of the heap: scenes, texts, the driver's own.
    size_t heapRest = 0;
    /// The pages of the program's and the libraries' files that were written as they were loaded, where the addresses
    /// in them were filled in. Not in `mappedFiles`, as the system counts them with what the process made, but they
    /// are the libraries', most of them the graphics driver's.
    size_t writtenInFiles = 0;
    /// The rest of the memory that is no file: stacks, code the driver compiled, and free heap not yet given back.
    ptrdiff_t otherAnonymous = 0;
};

}  // namespace platform
