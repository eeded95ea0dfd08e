#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// A frame is one sample of each channel.
struct SoundFormat {
    int channels = 1;
    int rate = 1;
    int64_t frames = 0;
};

/// Interleaved.
using Samples = std::vector<int16_t>;

/// Reads a sound piece by piece.
class Decoder {
public:
    /// Null if the file is missing, empty, or not mono or stereo sound.
    static std::unique_ptr<Decoder> OpenFile(const std::string& path);
    static std::unique_ptr<Decoder> OpenSamples(SoundFormat format, std::shared_ptr<const Samples> samples);
    virtual ~Decoder() = default;

    const SoundFormat& format() const { return format_; }
    /// Fewer frames at the end, and then none.
    virtual Samples Read(int64_t frames) = 0;
    virtual void Seek(int64_t frame) = 0;

protected:
    explicit Decoder(SoundFormat format) : format_(format) {}

private:
    SoundFormat format_;
};

}  // namespace platform
