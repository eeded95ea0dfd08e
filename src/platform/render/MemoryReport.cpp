#include "platform/render/MemoryReport.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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

/// The resident bytes of the whole process, and of those the ones that are no file's.
std::pair<size_t, size_t> ResidentAndAnonymous() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    size_t resident = 0;
    size_t anonymous = 0;
    for (std::string line; std::getline(rollup, line);) {
        std::istringstream words(line);
        std::string key;
        size_t kilobytes = 0;
        words >> key >> kilobytes;
        if (key == "Rss:") {
            resident = kilobytes * 1024;
        } else if (key == "Anonymous:") {
            anonymous = kilobytes * 1024;
        }
    }
    return {resident, anonymous};
}

struct AddedPart {
    std::string key;
    std::string label;
    std::function<size_t()> measure;
};

Static<std::vector<AddedPart>> addedParts;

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
    statm >> pages >> pages;
    return pages * size_t(sysconf(_SC_PAGESIZE));
}

size_t MemoryParts::Peak() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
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
        const std::shared_ptr<const void> made = make();
        const size_t after = HeapInUse();
        held = after > before ? after - before : 0;
    }
    std::ranges::sort(tries);
    return tries[1];
}

MemoryParts MemoryParts::Measure() {
    MemoryParts parts;
    const auto [resident, anonymous] = ResidentAndAnonymous();
    parts.resident = resident;
    parts.mappedFiles = resident - anonymous;
    const TextureMemory pictures = Texture::MemoryInUse();
    parts.textures = pictures.onDevice - pictures.glyphsOnDevice;
    parts.keptBitmaps = pictures.keptBitmaps;
    parts.glyphs = pictures.glyphFields + pictures.glyphsOnDevice;
    parts.sounds = AudioClip::DecodedBytes();
    parts.templates = HeapHeldBy(&CopyOfTemplates);
    parts.otherData = HeapHeldBy([] {
        auto files = std::make_shared<std::vector<DataNode>>(DataNode::CopiesOfLoaded(""));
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
    parts.otherAnonymous = ptrdiff_t(anonymous) - ptrdiff_t(std::max(heapInUse, known));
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
