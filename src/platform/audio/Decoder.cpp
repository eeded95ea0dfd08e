/*
 * Gives 16-bit samples from either of two places behind one interface: a file read through
 * libsndfile, or samples already decoded and shared with their owner. Callers count in frames,
 * while the sample vectors count each channel separately, so both decoders convert between the
 * two.
 */
#include "platform/audio/Decoder.h"

#include <sndfile.h>

#include <algorithm>

namespace platform {
namespace {

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

class FileDecoder final : public Decoder {
public:
    FileDecoder(SoundFormat format, SoundFile file) : Decoder(format), file_(std::move(file)) {}

    Samples Read(int64_t frames) override {
        Samples samples(frames * format().channels);
        // Cuts the vector to what was really read. With 100 stereo frames left, a request for
        // 11025 returns 200 samples.
        samples.resize(sf_readf_short(file_.get(), samples.data(), frames) * format().channels);
        return samples;
    }

    void Seek(int64_t frame) override { sf_seek(file_.get(), std::min(frame, format().frames), SEEK_SET); }

private:
    SoundFile file_;
};

class MemoryDecoder final : public Decoder {
public:
    MemoryDecoder(SoundFormat format, std::shared_ptr<const Samples> samples)
        : Decoder(format), samples_(std::move(samples)) {}

    Samples Read(int64_t frames) override {
        const auto first = samples_->begin() + next_;
        // Seek stops at the end of the samples, which shortens the last read and leaves later ones
        // empty.
        Seek(next_ / format().channels + frames);
        return {first, samples_->begin() + next_};
    }

    void Seek(int64_t frame) override { next_ = std::min<int64_t>(frame * format().channels, std::ssize(*samples_)); }

private:
    std::shared_ptr<const Samples> samples_;
    // Counts samples, not frames: in stereo, frame 100 is at 200.
    int64_t next_ = 0;
};

}  // namespace

std::unique_ptr<Decoder> Decoder::OpenFile(const std::string& path) {
    SF_INFO info{};
    SoundFile file(sf_open(path.c_str(), SFM_READ, &info), &sf_close);
    // Voice queues its buffers as mono or stereo, so more channels are refused here.
    if (!file || info.channels > 2 || info.frames <= 0) {
        return nullptr;
    }
    return std::make_unique<FileDecoder>(SoundFormat{info.channels, info.samplerate, info.frames}, std::move(file));
}

std::unique_ptr<Decoder> Decoder::OpenSamples(SoundFormat format, std::shared_ptr<const Samples> samples) {
    return std::make_unique<MemoryDecoder>(format, std::move(samples));
}

}  // namespace platform
