#pragma once

#include <memory>
#include <vector>

#include "core/Prelude.h"
#include "core/collections/ArrayExtensions.h"
#include "core/collections/ListExtensions.h"
#include "platform/scene/Fields.h"

namespace platform {
class AudioClip;
}
class KRTAudioRequest;

/// Null when nothing was started.
using KRTAudioRequestPtr = std::shared_ptr<KRTAudioRequest>;

/// A sound as the game names it. A copy is the same hook, and counts towards the same limit. Authored as the name of
/// a clip, or as `{clip: effects/tap, volume: 0.8, pitchShift: 0.12, maxInstances: 2, keepInMemory: true}`.
class KRTAudioHook {
public:
    struct Settings {
        void Fields(FieldVisitor& argField);

        std::shared_ptr<AudioClip> clip = {};
        float volume = 1;
        float pitchShift = 0;
        /// No limit unless it is positive.
        int maxInstances = 0;
        bool keepInMemory = false;
    };

    KRTAudioHook() : settings(std::make_shared<Settings>()) {}
    explicit KRTAudioHook(Settings argSettings) : settings(std::make_shared<Settings>(std::move(argSettings))) {}
    // Declared so that a move copies too, and no hook is ever left without settings.
    KRTAudioHook(const KRTAudioHook&) = default;
    KRTAudioHook& operator=(const KRTAudioHook&) = default;

    /// If the sound is refused, the completion runs at once. `KRTAudioRequest::INFINITE_LOOP` plays until stopped.
    KRTAudioRequestPtr Play(Action argOnPlayed = {}, float argDelay = 0, int argTimesToPlay = 1) const;
    void Preload(bool argLoadEvenIfDisabled = false) const;
    void LoadClip() const;
    bool IsClipLoaded() const;
    void UnloadClip() const;

    const std::shared_ptr<AudioClip>& clip() const { return settings->clip; }
    float volume() const { return settings->volume; }
    float pitch() const { return 1 + settings->pitchShift; }
    int maxInstances() const { return settings->maxInstances; }
    bool limitInstances() const { return maxInstances() > 0; }
    bool keepInMemory() const { return settings->keepInMemory; }
    void setKeepInMemory(bool argKeep) { settings->keepInMemory = argKeep; }

    bool operator==(const KRTAudioHook&) const = default;

    static Settings LoadSettings(const DataNode& argNode);

private:
    std::shared_ptr<Settings> settings;
};

template <std::derived_from<KRTAudioHook> Hook>
struct platform::FieldTraits<Hook> {
    static void Load(const DataNode& argNode, Hook& argHook, const LoadContext&) {
        argHook = Hook(KRTAudioHook::LoadSettings(argNode));
    }
};

enum class KRTAudioHookSetPlayMode { Random, RandomNoRepeat, Sequence };

/// Variants of one sound, with a limit and a spacing that hold for all of them together. It remembers which comes
/// next, so pass it by reference.
class KRTAudioHookSet {
public:
    void Fields(FieldVisitor& argField);

    /// As `KRTAudioHook::Play`. A set at its limit refuses without choosing a variant.
    KRTAudioRequestPtr Play(Action argOnPlayed = {}, float argDelay = 0, int argTimesToPlay = 1) const;
    /// Null for an empty set.
    const KRTAudioHook* SelectNextElement() const;
    void ResetPlaySequence() const;

    bool limitInstances() const { return maxInstances > 0; }
    bool Contains(const KRTAudioHook& argHook) const { return ListExtensions::Contains(audioHooks, argHook); }
    const KRTAudioHook& operator[](int argIndex) const { return audioHooks.at(argIndex); }

    /// `Random` repeats one shuffled order; `RandomNoRepeat` shuffles anew for every pass.
    KRTAudioHookSetPlayMode playMode = KRTAudioHookSetPlayMode::Random;
    int maxInstances = 0;
    /// Seconds.
    float minDelayBetweenInstances = 0;
    std::vector<KRTAudioHook> audioHooks;

private:
    mutable ArrayExtensions::Bag bag;
    mutable ListExtensions::Cursor cursor;
};

/// For variants that are kept as a plain array.
namespace KRTAudioHookArrayExtensions {

template <std::derived_from<KRTAudioHook> Hook>
KRTAudioRequestPtr PlayNextRandom(const std::vector<Hook>& argHooks, ArrayExtensions::Bag& argBag,
                                  bool argReshuffleOnRestart = true, Action argOnPlayed = {}, float argDelay = 0,
                                  int argTimesToPlay = 1) {
    return ArrayExtensions::GetNextRandomElement(argHooks, argBag, argReshuffleOnRestart)
        .Play(std::move(argOnPlayed), argDelay, argTimesToPlay);
}

template <std::derived_from<KRTAudioHook> Hook>
void PreloadAll(const std::vector<Hook>& argHooks, bool argLoadEvenIfDisabled = false) {
    for (const Hook& hook : argHooks) {
        hook.Preload(argLoadEvenIfDisabled);
    }
}

}  // namespace KRTAudioHookArrayExtensions
