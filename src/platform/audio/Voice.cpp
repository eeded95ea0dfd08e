/*
 * Streams a decoder's sound through an OpenAL source as a queue of short buffers. After Create,
 * the levels and any leading silence are set, and then each Feed frees the buffers already played,
 * decodes a few more and starts the source if it is not sounding. The OpenAL calls act on the
 * current context, which the shared Device sets up and each voice keeps alive.
 */
#include "platform/audio/Voice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "platform/base/Clock.h"

namespace platform {
namespace {

// A chunk is a quarter of a second, 11025 frames at a rate of 44100. Eight of them hold 2 seconds
// at pitch 1, and an empty queue needs three feeds to fill.
constexpr int CHUNKS_PER_SECOND = 4;
/// Enough to play through a long frame.
constexpr int CHUNKS_AHEAD = 8;
/// Spreads the first decoding over a few frames.
constexpr int CHUNKS_PER_FEED = 3;

/// A machine without sound is no error, but its drivers print a page about it.
ALCdevice* OpenDefaultDeviceQuietly() {
    const int console = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    if (console >= 0) {
        dup2(nowhere, STDERR_FILENO);
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    dup2(console, STDERR_FILENO);
    close(nowhere);
    close(console);
    return device;
}

}  // namespace

/// The default sound device. Voices share it, so it closes after the last of them.
class Voice::Device {
public:
    static const std::shared_ptr<Device>& Get() {
        // Opened once. A failure is kept as null too, so a machine without a device is not asked
        // again.
        static const std::shared_ptr<Device> device = Open();
        return device;
    }

    Device(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        alcMakeContextCurrent(context);
    }

    ~Device() {
        // A context must not be current when it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

private:
    static std::shared_ptr<Device> Open() {
        ALCdevice* device = OpenDefaultDeviceQuietly();
        if (!device) {
            return nullptr;
        }
        ALCcontext* context = alcCreateContext(device, nullptr);
        if (!context) {
            alcCloseDevice(device);
            return nullptr;
        }
        return std::make_shared<Device>(device, context);
    }

    ALCdevice* device_;
    ALCcontext* context_;
};

bool Voice::IsAudible() {
    // The clock is asked first, so that a virtual one never opens the device.
    return !Clock::isVirtual() && Device::Get();
}

std::unique_ptr<Voice> Voice::Create(std::unique_ptr<Decoder> decoder) {
    if (!decoder || !IsAudible()) {
        return nullptr;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    // The source is still 0 if OpenAL had none to give.
    return std::unique_ptr<Voice>(source ? new Voice(Device::Get(), source, std::move(decoder)) : nullptr);
}

Voice::~Voice() {
    // Stopping marks all queued buffers as played, so the next call frees those not yet heard as
    // well. The device is released after this body, when the members go.
    alSourceStop(source_);
    DeletePlayedBuffers();
    alDeleteSources(1, &source_);
}

void Voice::SetLevels(float volume, float pitch) {
    alSourcef(source_, AL_GAIN, volume);
    alSourcef(source_, AL_PITCH, pitch);
}

void Voice::QueueSilence(double seconds) {
    const SoundFormat& format = decoder_->format();
    if (const auto frames = static_cast<int64_t>(seconds * format.rate); frames > 0) {
        // The samples start out as zeros, which is silence. Half a second at a rate of 44100 gives
        // 22050 frames.
        Queue(Samples(frames * format.channels));
    }
}

void Voice::Feed(bool loop) {
    // Read first: a source that stops during this call would replay the buffers that it has just finished.
    const bool isSounding = Query(AL_SOURCE_STATE) == AL_PLAYING;
    DeletePlayedBuffers();
    const int chunkFrames = decoder_->format().rate / CHUNKS_PER_SECOND;
    for (int fed = 0; fed < CHUNKS_PER_FEED && Query(AL_BUFFERS_QUEUED) < CHUNKS_AHEAD; ++fed) {
        Samples chunk = decoder_->Read(chunkFrames);
        // An empty read means the end. The short chunk before it was queued at its own length, so
        // the next pass follows without a gap. If the sound is still empty after the rewind, the
        // loop below ends.
        if (chunk.empty() && loop) {
            decoder_->Seek(0);
            chunk = decoder_->Read(chunkFrames);
        }
        if (chunk.empty()) {
            break;
        }
        Queue(chunk);
    }
    // Covers the first start and also a source that ran dry during a long frame. Its old buffers
    // are already gone, so it goes on with the new ones.
    if (!isSounding && Query(AL_BUFFERS_QUEUED) > 0) {
        alSourcePlay(source_);
    }
}

void Voice::Queue(const Samples& samples) {
    const SoundFormat& format = decoder_->format();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL copies the data, so the samples may go once this returns.
    alBufferData(buffer, format.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof samples[0]), format.rate);
    alSourceQueueBuffers(source_, 1, &buffer);
}

void Voice::DeletePlayedBuffers() {
    for (int played = Query(AL_BUFFERS_PROCESSED); played > 0; --played) {
        ALuint buffer = 0;
        // A buffer cannot be deleted while it is queued, and only played ones can be taken off.
        alSourceUnqueueBuffers(source_, 1, &buffer);
        alDeleteBuffers(1, &buffer);
    }
}

int Voice::Query(int property) const {
    ALint value = 0;
    alGetSourcei(source_, property, &value);
    return value;
}

}  // namespace platform
