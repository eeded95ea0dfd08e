/*
 * Turns sound names into clips, keeps one clip for each name found, and settles whether its
 * samples stay in memory. A clip starts with just a path and a format. LoadAudioData may add the
 * decoded samples, and OpenDecoder reads from those when they are there and from the file when
 * not.
 */
#include "platform/audio/AudioClip.h"

#include <unordered_map>

#include "platform/audio/Voice.h"
#include "platform/base/Paths.h"
#include "platform/base/Statics.h"

namespace platform {
namespace {

constexpr float LONGEST_DECODED_SECONDS = 10;

Static<std::unordered_map<std::string, std::shared_ptr<AudioClip>>> clipsByName;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Find(const std::string& name) {
    // The lookup makes an entry even for an unknown name. It stays null, so the next call tries
    // both files again.
    std::shared_ptr<AudioClip>& clip = (*clipsByName)[name];
    for (const char* extension : {".wav", ".ogg"}) {
        if (!clip) {
            clip = Open(Paths::Asset("sound/" + name + extension));
        }
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Open(const std::string& path) {
    const auto decoder = Decoder::OpenFile(path);
    return decoder ? std::make_shared<AudioClip>(path, decoder->format()) : nullptr;
}

size_t AudioClip::DecodedBytes() {
    size_t bytes = 0;
    for (const auto& [name, clip] : *clipsByName) {
        bytes += clip && clip->samples_ ? clip->samples_->size() * sizeof(int16_t) : 0;
    }
    return bytes;
}

std::string AudioClip::name() const {
    return Paths::Stem(path_);
}

void AudioClip::LoadAudioData() {
    // The flag is set even when nothing gets decoded, so later calls return here until
    // UnloadAudioData clears it. A clip of 12 seconds keeps no samples and is streamed.
    if (std::exchange(loaded_, true) || length() > LONGEST_DECODED_SECONDS || !Voice::IsAudible()) {
        return;
    }
    if (const auto decoder = Decoder::OpenFile(path_)) {
        samples_ = std::make_shared<const Samples>(decoder->Read(format_.frames));
    }
}

void AudioClip::UnloadAudioData() {
    loaded_ = false;
    // This drops just the clip's own share. An open MemoryDecoder holds another.
    samples_.reset();
}

std::unique_ptr<Decoder> AudioClip::OpenDecoder() const {
    return samples_ ? Decoder::OpenSamples(format_, samples_) : Decoder::OpenFile(path_);
}

void FieldTraits<std::shared_ptr<AudioClip>>::Load(const DataNode& node, std::shared_ptr<AudioClip>& value,
                                                   const LoadContext&) {
    value = AudioClip::Find(node.AsString());
    if (!value) {
        node.Fail("no sound '" + node.text + "'");
    }
}

}  // namespace platform
