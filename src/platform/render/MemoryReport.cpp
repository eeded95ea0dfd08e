/*
 * Splits the resident memory of a Linux process into named parts and prints them as a table.
 * `Measure` joins the kernel's counts under `/proc/self`, the allocator's totals and the byte
 * counts that textures, sounds and added parts give. What no part claims is found by subtraction,
 * so a new part must also go into `known`, or its bytes would show up twice. `Rows` labels the
 * results and `Table` prints those rows. The added parts are shared by the whole process, so
 * `AddPart` must run before the `Measure` that is to show them.
 */
#include "platform/render/MemoryReport.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/assets/Texture.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Statics.h"
#include "platform/scene/DataNode.h"
#include "platform/scene/Template.h"

namespace platform {
namespace {

struct ResidentPages {
    size_t resident = 0;
    /// Those that are no file's, or a file's that the process wrote.
    size_t anonymous = 0;
    /// Of those, the pages of the program's and the libraries' files that were written as they were loaded, where
    /// the addresses in them were filled in: the file's own, not what the process made.
    size_t writtenInFiles = 0;
};

ResidentPages ReadResidentPages() {
    std::ifstream maps("/proc/self/smaps");
    ResidentPages pages;
    bool ofAFile = false;
    for (std::string line; std::getline(maps, line);) {
        // A mapping's first line starts with its range of addresses, in lower-case hexadecimal; each of its
        // counts starts with a capitalised word.
        if (!line.empty() && !std::isupper(static_cast<unsigned char>(line[0]))) {
            // A mapped file's path ends the line after a space, as in `1234 /usr/lib/libm.so`; a
            // name such as `[heap]` has no slash. The answer holds for the counts that follow,
            // until the next mapping starts.
            const size_t path = line.find(" /");
            ofAFile = path != std::string::npos;
            continue;
        }
        std::istringstream words(line);
        std::string key;
        size_t kilobytes = 0;
        words >> key >> kilobytes;
        if (key == "Rss:") {
            pages.resident += kilobytes * 1024;
        } else if (key == "Anonymous:") {
            pages.anonymous += kilobytes * 1024;
            if (ofAFile) {
                pages.writtenInFiles += kilobytes * 1024;
            }
        }
    }
    return pages;
}

struct AddedPart {
    std::string key;
    std::string label;
    std::function<size_t()> measure;
};

// No two entries share a key, since `AddPart` drops the old one first. Each `measure` runs again
// in every `Measure`, so what it captures must still be alive then.
Static<std::vector<AddedPart>> addedParts;

// Blocks handed out from the arenas, plus the large ones mapped on their own, which the first
// count leaves out.
size_t HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

std::string Megabytes(double bytes) {
    return fmt::format("{:.1f} MB", bytes / (1024 * 1024));
}

}  // namespace

size_t MemoryParts::Resident() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    // The first number is the size of the address space, the second the resident pages, so the
    // second read overwrites the first: `5000 1200` with pages of 4096 bytes gives 4,915,200.
    statm >> pages >> pages;
    return pages * size_t(sysconf(_SC_PAGESIZE));
}

size_t MemoryParts::Peak() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            // `stoull` skips the blanks before the number and stops at the unit: 5120 kB gives
            // 5,242,880.
            return size_t(std::stoull(line.substr(6))) * 1024;
        }
    }
    return 0;
}

void MemoryParts::ForgetPeak() {
    // Linux's way to start the count of the peak again.
    std::ofstream("/proc/self/clear_refs") << "5";
}

void MemoryParts::AddPart(std::string key, std::string label, std::function<size_t()> measure) {
    std::erase_if(*addedParts, [&](const AddedPart& part) { return part.key == key; });
    addedParts->push_back({std::move(key), std::move(label), std::move(measure)});
}

size_t MemoryParts::HeapHeldBy(const std::function<std::shared_ptr<const void>()>& make) {
    // The picture decoder may take or give back a picture's block while a copy is made: of three tries, the middle
    // one is the copy's.
    std::array<size_t, 3> tries{};
    for (size_t& held : tries) {
        const size_t before = HeapInUse();
        // Must still be held when `after` is read. It is freed at the end of each turn, so the
        // next try starts without it.
        const std::shared_ptr<const void> made = make();
        const size_t after = HeapInUse();
        // The sizes are unsigned: a heap that shrank meanwhile counts as 0 instead of wrapping to
        // a huge number.
        held = after > before ? after - before : 0;
    }
    std::ranges::sort(tries);
    return tries[1];
}

MemoryParts MemoryParts::Measure() {
    MemoryParts parts;
    // Read before the copies below are made, so that they do not swell the resident counts.
    const ResidentPages pages = ReadResidentPages();
    parts.resident = pages.resident;
    parts.mappedFiles = pages.resident - pages.anonymous;
    parts.writtenInFiles = pages.writtenInFiles;
    const TextureMemory pictures = Texture::MemoryInUse();
    // The device total includes the glyphs, which are moved to their own part here so that they
    // count once.
    parts.textures = pictures.onDevice - pictures.glyphsOnDevice;
    parts.keptBitmaps = pictures.keptBitmaps;
    parts.glyphs = pictures.glyphFields + pictures.glyphsOnDevice;
    parts.sounds = AudioClip::DecodedBytes();
    parts.templates = HeapHeldBy(&CopyOfTemplates);
    parts.otherData = HeapHeldBy([] {
        auto files = std::make_shared<std::vector<DataNode>>(DataNode::CopiesOfLoaded(""));
        // These are already counted in `templates`.
        std::erase_if(*files, [](const DataNode& file) { return file.file.starts_with("templates/"); });
        return files;
    });
    size_t known = parts.textures + parts.keptBitmaps + parts.glyphs + parts.sounds + parts.templates + parts.otherData;
    for (const AddedPart& part : *addedParts) {
        const size_t bytes = part.measure();
        parts.added.push_back({part.key, part.label, bytes});
        known += bytes;
    }
    const size_t heapInUse = HeapInUse();
    parts.heapRest = heapInUse > known ? heapInUse - known : 0;
    // Takes away the larger of the two because `known` plus `heapRest` equals it, which makes the
    // parts add up to `resident`. With 100 anonymous, 10 written in files, 60 in the heap and 70
    // known, `heapRest` is 0 and this is 20. It can fall below 0, as heap that was asked for but
    // never touched is not resident, hence the signed type.
    parts.otherAnonymous = ptrdiff_t(pages.anonymous - pages.writtenInFiles) - ptrdiff_t(std::max(heapInUse, known));
    return parts;
}

std::vector<MemoryParts::Named> MemoryParts::Rows() const {
    std::vector<Named> rows{{"mappedFiles", "The program and its libraries, mapped", mappedFiles},
                            {"textures", "Textures and atlases on the device", textures},
                            {"keptBitmaps", "Source bitmaps kept", keptBitmaps},
                            {"glyphs", "Glyph caches", glyphs},
                            {"sounds", "Decoded sounds", sounds}};
    rows.insert(rows.end(), added.begin(), added.end());
    rows.push_back({"templates", "Templates, built and as read", templates});
    rows.push_back({"otherData", "Other data read from the assets", otherData});
    rows.push_back({"heapRest", "Scenes and the rest of the heap", heapRest});
    rows.push_back({"writtenInFiles", "The libraries' pages written as they loaded", writtenInFiles});
    // Shown as 0 when negative; the rows above the last then add up to more than `resident`.
    rows.push_back(
        {"otherAnonymous", "Stacks, compiled shaders, free heap", size_t(std::max<ptrdiff_t>(0, otherAnonymous))});
    rows.push_back({"resident", "Resident in all", resident});
    return rows;
}

std::string MemoryParts::Table() const {
    std::string table;
    for (const Named& row : Rows()) {
        table += fmt::format("{:<48}{:>10}\n", row.label, Megabytes(double(row.bytes)));
    }
    return table;
}

}  // namespace platform
