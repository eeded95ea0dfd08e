#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/AnimationCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/DataAsset.h"

namespace platform {

/// Keyframed properties of an object and of objects below it:
///
///     loop: false
///     tracks:
///       - {path: Panel, property: scale, keys: [[0, 0.6], [0.2, 1.06], [0.3, 1]]}
///       - {property: alpha, keys: [[0, 0], [0.15, 1]], blend: Linear}
///
/// A key's value is a number, a vector or a colour. A track drives the first component of its object
/// that has the property (`Component::SetAnimatedProperty`); one whose object is absent is skipped.
class AnimationClip : public DataAsset {
public:
    void Fields(FieldVisitor& field) override;
    void OnLoaded() override;

    /// The last key's time, unless authored.
    float length() const { return length_; }
    bool isLooping() const { return loop_; }
    /// Poses the tree as at that many seconds.
    void Sample(SceneObject& root, float time) const;

private:
    enum class Blend { Smooth, Linear, Step };

    struct Track {
        void Fields(FieldVisitor& field);
        void BuildCurves();

        std::string path;
        std::string property;
        Blend blend = Blend::Smooth;
        DataNode keys;
        std::array<AnimationCurve, 4> curves;
    };

    std::vector<Track> tracks_;
    float length_ = 0;
    bool loop_ = false;
};

/// Plays one clip at a time on its object, on scaled time. Fields: `clip`, `clips` (others that can be
/// played by name), `playAutomatically` (whenever enabled), `speed`.
class Animation : public Component {
public:
    void Fields(FieldVisitor& field) override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnLateFrame() override;

    /// Starts `clip` from its beginning and applies its first pose. False without a clip.
    bool Play();
    /// Makes that clip the current one and plays it.
    bool Play(std::shared_ptr<AnimationClip> newClip);
    bool Play(std::string_view clipName) { return Play(GetClip(clipName)); }
    /// Goes on from `time`.
    void Resume() { playing_ = clip != nullptr; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    /// Applies the pose of `clip` at `time`.
    void Sample();
    std::shared_ptr<AnimationClip> GetClip(std::string_view clipName) const;

    std::shared_ptr<AnimationClip> clip;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = false;
    float speed = 1;
    float time = 0;

private:
    bool playing_ = false;
};

}  // namespace platform
