#include "screens/popups/LumEndOfLevelPopup.h"

#include "board/audio/LumAudioHooks.h"
#include "ui/media/KRTAudioManager.h"

namespace Lumara {


void LumChallengeFireSound::Start() {
    Stop();
    request = LumAudioHooks::instance().challengeLevelFireLoop.Play({}, 0, KRTAudioRequest::INFINITE_LOOP);
}

void LumChallengeFireSound::Stop() {
    if (const auto audio = KRTAudioManager::instance(); audio && request) {
        audio->StopRequest(std::exchange(request, nullptr));
    }
}

}  // namespace Lumara
