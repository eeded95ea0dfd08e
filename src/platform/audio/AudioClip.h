#pragma once

#include <memory>
#include <string>

#include "platform/audio/Decoder.h"
#include "platform/scene/Fields.h"

namespace platform {

/// A sound file. Only its length is read until it is heard: a short one is then kept decoded, a long one streamed.
class AudioClip {
public:
    /// One of the game's sounds, such as "effects/tap" or "music/still_lake". Null if there is none.
    static std::shared_ptr<AudioClip> Find(const std::string& name);
    /// Null if the file is missing, or not mono or stereo sound.
    static std::shared_ptr<AudioClip> Open(const std::string& path);
    /// The bytes of the sounds of `Find` kept decoded.
    static size_t DecodedBytes();

    AudioClip(std::string path, SoundFormat format) : path_(std::move(path)), format_(format) {}

    /// The file's name without folder and extension.
    std::string name() const;
    /// Seconds.
    float length() const { return float(format_.frames) / float(format_.rate); }
    const SoundFormat& format() const { return format_; }

    bool isLoaded() const { return loaded_; }
    void LoadAudioData();
    /// What is playing the clip plays on.
    void UnloadAudioData();
    /// Null if the file can no longer be read.
    std::unique_ptr<Decoder> OpenDecoder() const;

private:
    std::string path_;
    SoundFormat format_;
    bool loaded_ = false;
    std::shared_ptr<const Samples> samples_;
};

/// Authored as its name.
template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
    static void Load(const DataNode& node, std::shared_ptr<AudioClip>& value, const LoadContext&);
};

}  // namespace platform
