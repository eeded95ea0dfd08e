/*
 * Ties sound to the game: updates reach the base class first and then the music manager, which
 * must exist by the first update.
 */
#include "board/audio/LumAudioManager.h"

#include "game/app/LumUserSettings.h"
#include "ui/media/KRTMusicManager.h"

namespace Lumara {

REGISTER_COMPONENT(LumAudioManager);

void LumAudioManager::Fields(FieldVisitor& argField) {
    WBNAudioManager::Fields(argField);
    argField("audioHooks", audioHooks_);
}

void LumAudioManager::DoFirstUpdate() {
    WBNAudioManager::DoFirstUpdate();
    KRTMusicManager::instance()->DoFirstUpdate();
}

void LumAudioManager::DoUpdate(KRTTimeVals argTimeVals) {
    WBNAudioManager::DoUpdate(argTimeVals);
    KRTMusicManager::instance()->DoUpdate(argTimeVals);
}

// Asks the settings on every call, so a changed setting counts from the next query.
bool LumAudioManager::isAudioEnabled() const {
    return LumUserSettings::instance().areSoundsEnabled();
}

}  // namespace Lumara
