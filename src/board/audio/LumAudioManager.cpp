#include "board/audio/LumAudioManager.h"

#include "board/audio/LumIAudioContext.h"
#include "core/app/KRTShellServices.h"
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

bool LumAudioManager::isAudioEnabled() const {
    const auto context = KRTFindService<LumIAudioContext>();
    return !context || context->areSoundsEnabled();
}

}  // namespace Lumara
