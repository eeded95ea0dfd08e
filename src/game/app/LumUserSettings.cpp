#include "game/app/LumUserSettings.h"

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

void LumUserSettings::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetBool(KEY_SOUNDS_ENABLED, areSoundsEnabled);
    argWriter.SetBool(KEY_MUSIC_ENABLED, isMusicEnabled);
    argWriter.SetBool(KEY_VIBRATION_ENABLED, isVibrationEnabled);
}

void LumUserSettings::LoadMyData(KRTIStorageReader& argReader) {
    areSoundsEnabled = argReader.GetBool(KEY_SOUNDS_ENABLED, true);
    isMusicEnabled = argReader.GetBool(KEY_MUSIC_ENABLED, true);
    isVibrationEnabled = argReader.GetBool(KEY_VIBRATION_ENABLED, true);
}

}  // namespace Lumara
