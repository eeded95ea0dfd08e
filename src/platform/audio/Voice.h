#pragma once

#include <memory>

#include "platform/audio/Decoder.h"

namespace platform {

/// One sound streaming to the sound device, for as long as this object lives. It keeps no time: see `AudioSource`.
class Voice {
public:
    /// False without a device, and on a virtual clock, which sound could not follow. The first call opens the device.
    static bool IsAudible();
    /// Null when nothing can be heard or the device has no voice left. It sounds from the first `Feed`.
    static std::unique_ptr<Voice> Create(std::unique_ptr<Decoder> decoder);

    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    void SetLevels(float volume, float pitch);
    /// Puts silence before the sound, which starts it on time to the sample.
    void QueueSilence(double seconds);
    /// Decodes ahead of the device. Call it every frame.
    void Feed(bool loop);

private:
    class Device;

    Voice(std::shared_ptr<Device> device, unsigned source, std::unique_ptr<Decoder> decoder)
        : device_(std::move(device)), source_(source), decoder_(std::move(decoder)) {}

    void Queue(const Samples& samples);
    void DeletePlayedBuffers();
    int Query(int property) const;

    std::shared_ptr<Device> device_;
    unsigned source_;
    std::unique_ptr<Decoder> decoder_;
};

}  // namespace platform
