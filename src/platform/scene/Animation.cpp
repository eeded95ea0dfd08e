/*
 * Turns keyframes read from data into curves, and plays them onto a tree of scene objects. Loading
 * a clip builds four curves for each track, which sampling then reads without changing them. The
 * component moves its time on in each late frame and has the clip sampled there. Each value goes
 * to the object at the track's path, whose components are offered it by property name.
 */
#include "platform/scene/Animation.h"

#include <limits>

#include "platform/scene/FrameTime.h"

namespace platform {

REGISTER_ASSET(AnimationClip);
REGISTER_COMPONENT(Animation);

namespace {

// The order decides: true and false first, then whatever parses as a colour, and only then plain
// numbers.
Vector4 ReadKeyValue(const DataNode& node) {
    if (node.text == "true" || node.text == "false") {
        return Vector4(node.AsBool());
    }
    const std::optional<Color> color = Color::Parse(node.text);
    return color ? color->ToVector() : LoadValue<Vector4>(node);
}

}  // namespace

void AnimationClip::Track::Fields(FieldVisitor& field) {
    field("path", path);
    field("property", property, Required);
    field("blend", blend);
    field("keys", keys, Required);
}

void AnimationClip::Track::BuildCurves() {
    for (const auto& [time, node] : LoadValue<std::vector<std::pair<float, DataNode>>>(keys)) {
        // Equal times pass, which lets a value jump at one moment. The first curve speaks for all
        // four, as each key goes into every one.
        if (time < curves[0].duration()) {
            node.Fail("keys must be in rising time");
        }
        const Vector4 value = ReadKeyValue(node);
        for (int channel = 0; channel < 4; ++channel) {
            curves[channel].keys.push_back({time, value[channel]});
        }
    }

    const bool stepped = blend == Blend::Step || property == "active";
    for (AnimationCurve& curve : curves) {
        for (size_t i = 0; i + 1 < curve.keys.size(); ++i) {
            Keyframe& key = curve.keys[i];
            Keyframe& next = curve.keys[i + 1];
            // Keys at the same time must not reach the division below.
            if (stepped || next.time == key.time) {
                key.outTangent = std::numeric_limits<float>::infinity();
            } else if (blend == Blend::Linear) {
                // From 10 at time 1 to 20 at time 3 the slope is 5, set on both ends of the
                // stretch.
                key.outTangent = next.inTangent = (next.value - key.value) / (next.time - key.time);
            } else if (i > 0) {
                key.inTangent = key.outTangent = curve.SmoothTangent(i);
            }
        }
    }
}

void AnimationClip::Fields(FieldVisitor& field) {
    field("tracks", tracks_);
    field("length", length_);
    field("loop", loop_);
}

void AnimationClip::OnLoaded() {
    float lastKeyTime = 0;
    for (Track& track : tracks_) {
        track.BuildCurves();
        lastKeyTime = std::max(lastKeyTime, track.curves[0].duration());
    }
    // A length of zero or less gives way to the latest key of all tracks.
    length_ = length_ > 0 ? length_ : lastKeyTime;
}

void AnimationClip::Sample(SceneObject& root, float time) const {
    // The very end is not wrapped, so the last keys show: with length 2, time 2 stays and 2.5
    // becomes 0.5.
    if (loop_ && length_ > 0 && (time < 0 || time > length_)) {
        time = Repeat(time, length_);
    }
    for (const Track& track : tracks_) {
        const Ref<SceneObject> target = track.path.empty() ? Ref(&root) : root.FindDescendant(track.path);
        if (!target) {
            continue;
        }
        const auto& [x, y, z, w] = track.curves;
        const Vector4 value(x.Evaluate(time), y.Evaluate(time), z.Evaluate(time), w.Evaluate(time));
        const auto takes = [&](const auto& component) { return component->SetAnimatedProperty(track.property, value); };
        // Stops at the first component that takes the value.
        if (std::ranges::none_of(target->components(), takes)) {
            track.keys.Fail(target->path() + " has no property '" + track.property + "'");
        }
    }
}

void Animation::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("clip", clip, Optional);
    field("clips", clips);
    field("playAutomatically", playAutomatically);
    field("speed", speed);
}

void Animation::OnEnable() {
    if (playAutomatically) {
        Play();
    }
}

void Animation::OnLateFrame() {
    if (!playing_ || !clip) {
        return;
    }
    time += FrameTime::current().deltaTime * speed;
    // At length 2, a step from 1.95 to 2.05 is cut back to 2 and still sampled below, so the clip
    // rests exactly on its end.
    if (!clip->isLooping() && (speed < 0 ? time <= 0 : time >= clip->length())) {
        time = Clamp(time, 0, clip->length());
        playing_ = false;
    }
    Sample();
}

bool Animation::Play() {
    time = 0;
    Resume();
    Sample();
    return playing_;
}

bool Animation::Play(std::shared_ptr<AnimationClip> newClip) {
    if (!newClip) {
        return false;
    }
    // Keeps the outgoing clip within reach of `GetClip`.
    if (clip && std::ranges::count(clips, clip) == 0) {
        clips.push_back(clip);
    }
    clip = std::move(newClip);
    return Play();
}

void Animation::Sample() {
    // The copy keeps the clip alive through the call, even if `clip` is replaced meanwhile.
    if (const auto current = clip) {
        current->Sample(sceneObject(), time);
    }
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view clipName) const {
    if (clip && clip->assetName() == clipName) {
        return clip;
    }
    const auto found = std::ranges::find(clips, clipName, &AnimationClip::assetName);
    return found == clips.end() ? nullptr : *found;
}

}  // namespace platform
