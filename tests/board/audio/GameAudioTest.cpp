/*
 * Plays sounds and music through the real managers and identifies them by clip name, pitch and
 * playback position. Effects are read from the audio manager's live requests, music from the music
 * manager's current song and active source. Sound and music are switched on before each test,
 * because some tests turn them off in the shared settings.
 */
#include <gmock/gmock.h>

#include "board/audio/LumAudioManager.h"
#include "board/audio/LumMusicManager.h"
#include "engine/objects/LumObjectDefinition.h"
#include "game/app/LumUserSettings.h"
#include "platform/scene/Template.h"
#include "support/ManagedTest.h"

namespace Lumara {
namespace {

using testing::AnyOf;
using testing::ElementsAre;

class GameAudioTest : public ManagedTest {
protected:
    GameAudioTest() {
        settings.SetAreSoundsEnabled(true);
        settings.SetIsMusicEnabled(true);
        managers.push_back(audio);
        // Run by hand so that the manager has had its first update before a test plays anything.
        audio->DoFirstUpdate();
    }

    /// The clips that were started since the last call.
    std::vector<std::string> Heard() {
        std::vector<std::string> names;
        for (const KRTAudioRequestPtr& request : audio->GetLiveRequests()) {
            names.push_back(request->requestedHook()->clip()->name());
        }
        // Without this, clips reported by one call would still be live and turn up again in the
        // next.
        audio->StopAllAudio();
        return names;
    }

    // Members are initialised in this order, so the audio manager exists before the music manager
    // and the hooks are fetched.
    LumUserSettings& settings = LumUserSettings::instance();
    Ref<LumAudioManager> audio = Template<LumAudioManager>("game/audio").Instantiate();
    Ref<LumMusicManager> music = LumMusicManager::gameInstance();
    const LumAudioHooks& sounds = LumAudioHooks::instance();
};

TEST_F(GameAudioTest, TapsSoundLikeWhatWasTouchedUnlessSoundIsOff) {
    // Key 5 has a sound of its own; 6 and the unknown -1 both give the knock.
    for (const int key : {5, 6, -1}) {
        sounds.PlayTapBeginSound(key);
    }
    EXPECT_THAT(Heard(), ElementsAre("pick_up", "knock", "knock"));
    settings.SetAreSoundsEnabled(false);
    sounds.PlayTapEndSound(0);
    EXPECT_THAT(Heard(), ElementsAre());
}

TEST_F(GameAudioTest, EachMovesCascadeClimbsTheScaleFromTheBottom) {
    std::vector<float> pitches[2];
    for (std::vector<float>& cascade : pitches) {
        // Opens a new move. The second pass must start again at the first pass's lowest pitch
        // instead of climbing on from its third gem.
        sounds.PlayTapBeginSound(0);
        for (int gem = 0; gem < 3; ++gem) {
            cascade.push_back(sounds.gemBreakSounds.Play()->requestedHook()->pitch());
        }
        Wait(1);
    }
    EXPECT_LT(pitches[0][0], pitches[0][2]);
    EXPECT_EQ(pitches[0], pitches[1]);
}

TEST_F(GameAudioTest, ObstaclesSoundLikeTheirMaterialAndAnUnlistedKeyIsSilent) {
    LumObjectDefinition definition;
    // 151 is heard as leaf and 571 as iron. 5001 and -1 play nothing, so four calls leave two
    // clips.
    for (const int key : {151, 571, 5001, -1}) {
        definition.uniqueKey = key;
        sounds.PlayStandardLumObstacleDamageSound(definition);
    }
    EXPECT_THAT(Heard(), ElementsAre("leaf", "iron"));
}

TEST_F(GameAudioTest, TheSamePlaylistResumesAndAnotherStartsAnew) {
    music->PlaySagaMapBackgroundMusic();
    Wait(2);
    music->PauseMusic(false);
    music->PlaySagaMapBackgroundMusic();
    EXPECT_EQ(music->currentSong()->name(), "lantern_path");
    // Two seconds were played before the pause, so a position near 2 means the song went on; a
    // restart would read about 0.
    EXPECT_NEAR(music->activeMusicSource()->time(), 2, 0.01f);

    settings.SetIsMusicEnabled(false);
    music->PlayGameplayBackgroundMusic();
    // With music off, asking for another playlist leaves the current song as it was.
    EXPECT_EQ(music->currentSong()->name(), "lantern_path");

    settings.SetIsMusicEnabled(true);
    // Switching to the challenge playlist in between makes each gameplay request a new start. The
    // highest position over four starts must pass 10 seconds, so songs do not simply begin at 0.
    float latestStart = 0;
    for (int level = 0; level < 4; ++level) {
        music->PlayGameplayBackgroundMusic();
        EXPECT_THAT(music->currentSong()->name(), AnyOf("garden_gems", "firefly_dance"));
        latestStart = std::max(latestStart, music->activeMusicSource()->time());
        music->PlayBackgroundMusic(LumMusicMode::GameplayChallenge);
        EXPECT_THAT(music->currentSong()->name(), AnyOf("ember_trial", "cinder_waltz"));
    }
    EXPECT_GT(latestStart, 10);
}

TEST_F(GameAudioTest, TheMusicNeverFallsSilent) {
    music->PlaySagaMapBackgroundMusic();
    // 1500 steps of 0.2 seconds cover 300 seconds of play, and the source must be playing after
    // each step, including any change of song.
    for (int frame = 0; frame < 1500; ++frame) {
        Step(0.2f);
        ASSERT_TRUE(music->activeMusicSource()->isPlaying()) << frame;
    }
}

}  // namespace
}  // namespace Lumara
