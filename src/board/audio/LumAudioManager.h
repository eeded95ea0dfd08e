#pragma once

#include "board/audio/LumAudioHooks.h"
#include "metaui/audio/WBNAudioManager.h"

namespace Lumara {

/// Holds the game's sound table, follows the player's sound setting and drives the music manager.
class LumAudioManager : public WBNAudioManager {
public:
    static Ref<LumAudioManager> gameInstance() { return instance().As<LumAudioManager>(); }

    void Fields(FieldVisitor& argField) override;
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    bool isAudioEnabled() const override;
    const WBNAudioHooks& wbnAudioHooks() const override { return *audioHooks_; }
    LumAudioHooks& audioHooks() const { return *audioHooks_; }

private:
    std::shared_ptr<LumAudioHooks> audioHooks_;
};

}  // namespace Lumara
