/*
 * Runs sounds, music and vibration against simulated time, with clips of known length so that each
 * moment can be worked out. Playing a hook yields a request, or null when it is refused, and the
 * audio manager carries the request through delay, plays and completion. Music moves between
 * stopped, playing and paused over two audio sources, which lets one song fade out while the next
 * fades in. Most checks stand just before or just after a computed moment, so changing a clip
 * length or a wait shifts the others.
 */
#include <gmock/gmock.h>

#include "support/ManagedTest.h"
#include "support/TestSounds.h"
#include "ui/media/KRTAudioManager.h"
#include "ui/media/KRTMusicManager.h"
#include "ui/media/KRTVibrationManager.h"
#include "ui/tween/Tweens.h"

namespace {

using testing::ElementsAre;
using MusicState = KRTMusicManager::MusicState;

class AudioTest : public ManagedTest {
protected:
    // The three hooks share one clip and the same settings, so where the order matters the tests
    // tell them apart by address.
    KRTAudioHookSet MakeSet(KRTAudioHookSetPlayMode mode) {
        KRTAudioHookSet set;
        set.playMode = mode;
        for (int i = 0; i < 3; ++i) {
            set.audioHooks.emplace_back(KRTAudioHook::Settings{clip});
        }
        return set;
    }

    Ref<KRTAudioManager> audio = AddManager<KRTAudioManager>();
    std::shared_ptr<AudioClip> clip = MakeTestClip(1);
    // Built from the clip above, which therefore has to be declared first. The clip lasts one
    // second, and two instances may sound at once.
    KRTAudioHook hook{{.clip = clip, .maxInstances = 2}};
    int completions = 0;
    Action count = [this] { ++completions; };
};

TEST_F(AudioTest, ARefusedSoundCompletesAtOnce) {
    EXPECT_FALSE(KRTAudioHook().Play(count));
    EXPECT_TRUE(hook.Play());
    // A copy of the hook uses up the same limit, so together with the line before both places are
    // taken and the next play is refused.
    EXPECT_TRUE(KRTAudioHook(hook).Play());
    EXPECT_FALSE(hook.Play(count));
    // One completion came from the hook without a clip and one from the refused play. Both are
    // reported without any waiting, so a caller that goes on after a sound does not hang.
    EXPECT_EQ(completions, 2);
    Wait(1.05f);
    EXPECT_TRUE(hook.Play());
}

TEST_F(AudioTest, SoundsCompleteAfterTheirDelayAndPlays) {
    for (const auto& [delay, plays] : {std::pair{0.f, 1}, {0.3f, 1}, {2.f, 1}, {0.f, 3}}) {
        completions = 0;
        hook.Play(count, delay, plays);
        // Completion is due after the delay and the plays of one second, for example at 0 + 3 = 3
        // seconds in the last case. The check at 2.97 finds none, the one at 3.03 finds one.
        Wait(delay + float(plays) - 0.03f);
        EXPECT_EQ(completions, 0);
        Wait(0.06f);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(AudioTest, ACompletionMayStopEverythingOrThrow) {
    const auto loop = hook.Play(count, 0, KRTAudioRequest::INFINITE_LOOP);
    Wait(3);
    EXPECT_FALSE(loop->isCompleted());
    log.ExpectError("broken");
    hook.Play([&] {
        count();
        // Stopping from within a completion ends the endless loop too and runs its callback. That
        // makes two completions: this one, which must not run again, and the loop's. The exception
        // is logged and does not break the manager.
        audio->StopAllAudio(true);
        throw std::runtime_error("broken");
    });
    Wait(1.05f);
    EXPECT_EQ(completions, 2);
    const auto first = hook.Play();
    EXPECT_NE(first->usedAudioSource(), hook.Play()->usedAudioSource());
    // The two sources made for the loop and the short sound are used again by the two later plays,
    // so their number stays at 2.
    EXPECT_EQ(audio->sceneObject().GetComponents<AudioSource>().size(), 2u);
}

TEST_F(AudioTest, AnIdleClipIsUnloadedUnlessItPlaysAgain) {
    hook.Play();
    Wait(5);
    hook.Play();
    // Idle time counts from the end of the latest play. The second play lasts one second, so after
    // 5.9 the clip has been idle for 4.9 and is still loaded; 0.2 later it has passed 5 seconds
    // and is gone. Counted from the first play, it would have been unloaded long before.
    Wait(5.9f);
    EXPECT_TRUE(hook.IsClipLoaded());
    Wait(0.2f);
    EXPECT_FALSE(hook.IsClipLoaded());
}

TEST_F(AudioTest, ASetSpacesItsSoundsAndRefusesAtItsLimitWithoutAdvancing) {
    KRTAudioHookSet set = MakeSet(KRTAudioHookSetPlayMode::Sequence);
    set.maxInstances = 3;
    set.minDelayBetweenInstances = 0.1f;
    for (int i = 0; i < 3; ++i) {
        const auto request = set.Play();
        EXPECT_EQ(request->requestedHook(), set[i]);
        // Sounds asked for together are spread out by the minimum delay: they start at 0, 0.1 and
        // 0.2 seconds.
        EXPECT_FLOAT_EQ(request->remainingDelay(), 0.1f * float(i));
    }
    EXPECT_FALSE(set.Play());
    Wait(0.24f);
    // The last sound began at 0.2, which is 0.04 ago, so 0.06 of the 0.1 seconds is still to wait.
    EXPECT_NEAR(audio->GetCurrentMinimumDelayForAudioHookSet(set), 0.06f, 0.001f);
    // Three plays brought the sequence round to its start. Had the refused fourth one advanced it,
    // the next element would be the second.
    EXPECT_EQ(set.SelectNextElement(), &set[0]);
}

TEST_F(AudioTest, ShuffledSetsRepeatTheirOrderOrNeverRepeatAVariant) {
    const KRTAudioHookSet fixed = MakeSet(KRTAudioHookSetPlayMode::Random);
    const KRTAudioHookSet fresh = MakeSet(KRTAudioHookSetPlayMode::RandomNoRepeat);
    // The order is drawn once and then repeated every three picks. The elements of a braced list
    // are evaluated from left to right, so the array holds them as they were picked.
    const std::array order{fixed.SelectNextElement(), fixed.SelectNextElement(), fixed.SelectNextElement()};
    const KRTAudioHook* last = nullptr;
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(fixed.SelectNextElement(), order[i % 3]);
        const KRTAudioHook* next = fresh.SelectNextElement();
        // exchange hands back the previous pick while storing the new one, so neighbours are
        // compared, also where one round of three ends and the next begins.
        EXPECT_NE(std::exchange(last, next), next);
    }
}

TEST_F(AudioTest, ASequenceStopsAllItsSoundsButAnUninterruptibleOneThatHasBegun) {
    const KRTAudioHook unlimited({clip});
    const std::array requests{unlimited.Play(), unlimited.Play({}, 2), unlimited.Play()};
    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddAudioRequest(requests[0]);
    // Both requests are added as uninterruptible, but the first of them has a delay of 2 seconds
    // and has not begun, so it is stopped like an ordinary one. The null entry must be tolerated,
    // as a refused play gives null.
    sequence->AddAudioRequests({requests[1], requests[2], nullptr}, false);
    sequence->StartSequence();
    EXPECT_THAT(audio->GetLiveRequests(), ElementsAre(requests[2]));
}

TEST_F(AudioTest, AHookAuthoredSilentPlaysAtFullVolume) {
    // A volume of 0 in the data reads back as 1, so a hook cannot be muted through its authored
    // volume.
    EXPECT_EQ(LoadValue<KRTAudioHook>(DataNode::Parse("{clip: effects/tap, volume: 0}", "test")).volume(), 1);
}

// Sets up a music manager with a playlist of its own. The songs last 5 and 6 seconds, and the full
// volume is 0.8, so a fade that is half done stands at 0.4.
class MusicTest : public ManagedTest {
protected:
    void Configure(const std::string& fields, std::vector<std::shared_ptr<AudioClip>> playlist) {
        // The manager is added before it has a provider and logs an error for that, so the error
        // has to be expected first. The fields and the provider must be in place before the first
        // update.
        log.ExpectError("No music provider set");
        music = AddManager<TestMusicManager>();
        FieldVisitor::Of(*music).Load(DataNode::Parse(fields, "test"), {});
        const auto provider = std::make_shared<KRTStandardMusicProviderSO>();
        provider->songs = std::move(playlist);
        music->musicProvider = provider;
        music->setMusicVolume(0.8f);
        music->DoFirstUpdate();
        sources = music->sceneObject().GetComponents<AudioSource>();
    }

    // Makes the provider of the base class reachable, so that a test can set it in code.
    struct TestMusicManager : KRTMusicManager {
        using KRTMusicManager::musicProvider;
    };

    std::vector<std::shared_ptr<AudioClip>> songs{MakeTestClip(5), MakeTestClip(6)};
    Ref<TestMusicManager> music;
    std::vector<Ref<AudioSource>> sources;
};

TEST_F(MusicTest, FadesTurnRoundFromWhereTheyAre) {
    Configure("{fadeTime: 1}", songs);
    music->PlayMusic();
    Wait(0.51f);
    EXPECT_NEAR(sources[0]->volume(), 0.4f, 0.01f);
    music->PauseMusic();
    Wait(0.51f);
    // The fade out starts from the 0.4 reached so far and takes its full second from there, so
    // halfway it stands at 0.2. From the full volume it would still be at about 0.4.
    EXPECT_NEAR(sources[0]->volume(), 0.2f, 0.01f);
    // Stopping while the pause is still fading neither restarts the fade nor changes its outcome:
    // the song halts at about 1.51, one second after the pause was asked for. Only a stop after
    // that leads to Stopped and unloads the clip.
    music->StopMusic();
    Wait(1);
    EXPECT_EQ(music->currentState(), MusicState::Paused);
    EXPECT_NEAR(sources[0]->time(), 1.52f, 0.03f);
    music->StopMusic();
    EXPECT_EQ(music->currentState(), MusicState::Stopped);
    EXPECT_FALSE(songs[0]->isLoaded());
}

TEST_F(MusicTest, StoppingOrPausingAtOnceCutsAFadeIn) {
    Configure("{}", songs);
    for (const auto halt : {&KRTMusicManager::PauseMusic, &KRTMusicManager::StopMusic}) {
        music->PlayMusic();
        Wait(0.2f);
        (*music.*halt)(false);
        // The wait gives the cut fade time to show itself: were it still running, it could bring
        // the sound back.
        Wait(1);
        EXPECT_FALSE(music->isPlaying());
        EXPECT_FALSE(sources[0]->isPlaying() || sources[1]->isPlaying());
    }
}

TEST_F(MusicTest, SongsCrossFadeAndAPauseSilencesBoth) {
    Configure("{crossFadeTime: 2}", songs);
    music->PlayMusic(false);
    Wait(4);
    // The first song lasts 5 seconds and the cross-fade 2, so the second song starts at 3. At 4
    // both are halfway, at 0.4, and the second song is one second in.
    EXPECT_NEAR(sources[0]->volume(), 0.4f, 0.02f);
    EXPECT_NEAR(sources[1]->volume(), 0.4f, 0.02f);
    EXPECT_NEAR(sources[1]->time(), 1, 0.01f);
    music->PauseMusic();
    Wait(0.6f);
    EXPECT_EQ(sources[0]->volume() + sources[1]->volume(), 0);
    EXPECT_EQ(music->currentState(), MusicState::Paused);
}

TEST_F(MusicTest, APlaylistWithoutLoopPlaysGaplesslyAndStopsWithItsFirstSongCued) {
    Configure("{loop: false}", songs);
    music->PlayMusic(false);
    Wait(7);
    // The second song starts as the first ends at 5 seconds, so at 7 it is at 2, and the tight
    // tolerance rules out a gap. It ends at 11, and the check at 11.2 finds the music stopped.
    EXPECT_NEAR(sources[1]->time(), 2, 0.001f);
    Wait(4.2f);
    EXPECT_EQ(music->currentState(), MusicState::Stopped);
    EXPECT_EQ(music->activeMusicSource()->clip(), songs[0]);
}

TEST_F(MusicTest, APreviewLeavesTheMusicAsItWas) {
    Configure("{}", songs);
    for (const MusicState before : {MusicState::Stopped, MusicState::Paused}) {
        music->PreviewMusic(1);
        Wait(1.4f);
        EXPECT_TRUE(sources[0]->isPlaying());
        // The one-second preview is still sounding at 1.4 seconds and is over by 1.6, when the
        // earlier state has to be back.
        Wait(0.2f);
        EXPECT_EQ(music->currentState(), before);
        music->PlayMusic(false);
        // Playing and pausing at once puts the manager in the Paused state that the second round
        // starts from.
        music->PauseMusic(false);
    }
}

TEST_F(MusicTest, AnEmptyPlaylistIsSilent) {
    Configure("{}", {});
    music->PlayMusic();
    music->PreviewMusic(1);
    Wait(1);
    EXPECT_EQ(music->currentState(), MusicState::Stopped);
}

using VibrationTest = ManagedTest;

TEST_F(VibrationTest, PulsesOnlyWhenConfiguredAndWithAmplitudeOnlyOnNewerSystems) {
    const auto vibration = Add<KRTVibrationManager>();
    std::vector<std::pair<int, int>> pulses;
    Device::onVibrated() +=
        Bind(vibration, [&](int milliseconds, int amplitude) { pulses.emplace_back(milliseconds, amplitude); });
    Device::facts().hasVibrator = true;
    // Without the enabled getter nothing happens, and no error is expected here. Once it says yes,
    // the next call reports the missing iOS style and sends no pulse either.
    vibration->Vibrate();

    vibration->getVibrationEnabled = [] { return true; };
    log.ExpectError("getiOSVibrationStyle must be set");
    vibration->Vibrate();

    vibration->getiOSVibrationStyle = [] { return iOSVibrationStyle::Medium; };
    vibration->getiOSVibrationIntensity = [] { return iOSVibrationIntensity::_100; };
    vibration->getAndroidVibrationDuration = [] { return AndroidVibrationDuration::_25; };
    vibration->getAndroidVibrationAmplitude = [] { return AndroidVibrationAmplitude::_16; };
    vibration->Vibrate();
    // Amplitude control came with Android API level 26, so at 25 the pulse keeps its 25
    // milliseconds but passes -1 in place of 16.
    Device::facts().apiLevel = 25;
    vibration->Vibrate();
    EXPECT_THAT(pulses, ElementsAre(std::pair{25, 16}, std::pair{25, -1}));
}

}  // namespace
