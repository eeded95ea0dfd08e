/*
 * Holds the sound, music and vibration switches and moves them to and from storage under fixed
 * keys; changing the sound switch also updates the ads.
 */
#include "game/app/LumUserSettings.h"

#include "ads/KRTAdManager.h"

namespace Lumara {
namespace {

constexpr std::string_view KEY_SOUNDS_ENABLED = "SoundsEnabled";
constexpr std::string_view KEY_MUSIC_ENABLED = "MusicEnabled";
constexpr std::string_view KEY_VIBRATION_ENABLED = "VibrationEnabled";

}  // namespace

LumUserSettings& LumUserSettings::instance() {
    static Static<LumUserSettings> settings;
    return *settings;
}

void LumUserSettings::SetAreSoundsEnabled(bool argEnabled) {
    _areSoundsEnabled = argEnabled;
    // There may be no ad manager; the switch is kept all the same.
    if (const auto ads = KRTAdManager::instance()) {
        ads->SetAdAudioEnabled(argEnabled);
    }
}

void LumUserSettings::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetBool(KEY_SOUNDS_ENABLED, _areSoundsEnabled);
    argWriter.SetBool(KEY_MUSIC_ENABLED, _isMusicEnabled);
    argWriter.SetBool(KEY_VIBRATION_ENABLED, isVibrationEnabled);
}

// Writes the fields directly, so loading does not pass the sound switch on to the ads. A missing
// key reads as true.
void LumUserSettings::LoadMyData(KRTIStorageReader& argReader) {
    _areSoundsEnabled = argReader.GetBool(KEY_SOUNDS_ENABLED, true);
    _isMusicEnabled = argReader.GetBool(KEY_MUSIC_ENABLED, true);
    isVibrationEnabled = argReader.GetBool(KEY_VIBRATION_ENABLED, true);
}

}  // namespace Lumara
