/*
 * Describes single sounds and sets of sounds as data, and hands playing over to the audio manager.
 * A set chooses among its hooks by play mode in SelectNextElement. Its random bag and its cursor
 * change even through const methods, so everyone who uses the same set object advances the same
 * sequence.
 */
#include "ui/media/KRTAudioHook.h"

#include "platform/audio/AudioClip.h"
#include "ui/media/KRTAudioManager.h"

void KRTAudioHook::Settings::Fields(FieldVisitor& argField) {
    argField("clip", clip);
    argField("volume", volume);
    argField("pitchShift", pitchShift);
    argField("maxInstances", maxInstances);
    argField("keepInMemory", keepInMemory);
}

KRTAudioHook::Settings KRTAudioHook::LoadSettings(const DataNode& argNode) {
    if (argNode.kind == DataNode::Kind::Scalar) {
        // A bare value names just the clip, and the other settings keep their defaults.
        return {.clip = LoadValue<std::shared_ptr<AudioClip>>(argNode)};
    }
    auto loaded = LoadValue<Settings>(argNode);
    // A volume of zero counts as not set and becomes 1, so data cannot mute a hook this way.
    if (loaded.volume == 0) {
        loaded.volume = 1;
    }
    return loaded;
}

KRTAudioRequestPtr KRTAudioHook::Play(Action argOnPlayed, float argDelay, int argTimesToPlay) const {
    if (const auto manager = KRTAudioManager::instance()) {
        return manager->PlayAudioHook(*this, std::move(argOnPlayed), argDelay, argTimesToPlay);
    }
    // Without a manager the action runs at once, whatever the delay or number of plays, so a
    // caller that waits for it still goes on.
    argOnPlayed();
    return nullptr;
}

void KRTAudioHook::Preload(bool argLoadEvenIfDisabled) const {
    if (const auto manager = KRTAudioManager::instance()) {
        manager->PreloadAudioHook(*this, argLoadEvenIfDisabled);
    }
}

void KRTAudioHook::LoadClip() const {
    if (clip()) {
        clip()->LoadAudioData();
    }
}

bool KRTAudioHook::IsClipLoaded() const {
    // A hook without a clip counts as not loaded.
    return clip() && clip()->isLoaded();
}

void KRTAudioHook::UnloadClip() const {
    if (clip()) {
        clip()->UnloadAudioData();
    }
}

void KRTAudioHookSet::Fields(FieldVisitor& argField) {
    argField("playMode", playMode);
    argField("maxInstances", maxInstances);
    argField("minDelayBetweenInstances", minDelayBetweenInstances);
    argField("audioHooks", audioHooks);
}

KRTAudioRequestPtr KRTAudioHookSet::Play(Action argOnPlayed, float argDelay, int argTimesToPlay) const {
    if (const auto manager = KRTAudioManager::instance()) {
        return manager->PlayAudioHookSet(*this, std::move(argOnPlayed), argDelay, argTimesToPlay);
    }
    argOnPlayed();
    return nullptr;
}

const KRTAudioHook* KRTAudioHookSet::SelectNextElement() const {
    const int count = int(audioHooks.size());
    // With one hook or none there is nothing to choose, so the bag and the cursor stay as they
    // are.
    if (count <= 1) {
        return count == 1 ? &audioHooks.front() : nullptr;
    }
    switch (playMode) {
        case KRTAudioHookSetPlayMode::Random:
        case KRTAudioHookSetPlayMode::RandomNoRepeat:
            return &audioHooks[bag.Draw(count, playMode == KRTAudioHookSetPlayMode::RandomNoRepeat)];
        case KRTAudioHookSetPlayMode::Sequence:
            // The range holds indices, so the cursor steps through positions from 0 to count - 1.
            return &audioHooks[ListExtensions::GetNextElement(std::views::iota(0, count), cursor)];
    }
    return nullptr;
}

void KRTAudioHookSet::ResetPlaySequence() const {
    // Both are reset whatever the play mode, so no old state is left if the mode changes.
    ArrayExtensions::ResetGetNextRandomElement(bag);
    ListExtensions::ResetGetNextElement(cursor);
}
