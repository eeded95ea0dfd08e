/*
 * Plays a two-second clip on a clock that is moved by hand, so positions and endings can be
 * checked exactly, and compares decoding from a file with decoding from memory.
 */
#include "platform/audio/AudioSource.h"

#include "support/IsolatedTest.h"
#include "support/TestSounds.h"

namespace platform {
namespace {

class AudioSourceTest : public IsolatedTest {
protected:
    // The member below is initialised before this body runs, so the source already exists.
    AudioSourceTest() { source->setClip(MakeTestClip(2)); }

    Ref<AudioSource> source = SceneObject::Create("Source")->AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, AScheduledSoundCountsAsPlayingAndEndsByTheClockAtItsPitch) {
    source->setPitch(2);
    source->PlayDelayed(1);
    Clock::Advance(0.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    // Now 1.75 seconds in, of which 0.75 were played; at pitch 2 that is position 1.5. Another
    // quarter second reaches the clip's end at 2.
    Clock::Advance(1.25);
    EXPECT_FLOAT_EQ(source->time(), 1.5f);
    Clock::Advance(0.25);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, HoldsStillWhileItOrTheApplicationIsPaused) {
    source->setTime(0.5f);
    source->Play();
    Clock::Advance(0.5);
    source->Pause();
    Clock::Advance(10);
    source->UnPause();
    Scene::NotifyPause(true);
    Clock::Advance(10);
    Scene::NotifyPause(false);
    Clock::Advance(0.5);
    // Starts at 0.5 and plays twice for half a second; neither pause of 10 seconds adds anything.
    EXPECT_FLOAT_EQ(source->time(), 1.5f);
}

TEST_F(AudioSourceTest, ALoopThatIsSwitchedOffFinishesItsPass) {
    source->setLoop(true);
    source->Play();
    Clock::Advance(5);
    // After 5 seconds the third pass is halfway through, so it ends at 6.
    source->setLoop(false);
    Clock::Advance(0.75);
    EXPECT_TRUE(source->isPlaying());
    Clock::Advance(0.25);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, FileAndMemoryDecodeAlikeAndOtherFilesAreRefused) {
    const auto file = AudioClip::Find("effects/tap")->OpenDecoder();
    const auto memory =
        Decoder::OpenSamples(file->format(), std::make_shared<Samples>(file->Read(file->format().frames)));
    // The second position leaves only 10 frames, so a read of 50 comes back short in both.
    for (const int64_t frame : {int64_t{100}, file->format().frames - 10}) {
        file->Seek(frame);
        memory->Seek(frame);
        EXPECT_EQ(file->Read(50), memory->Read(50));
    }
    EXPECT_TRUE(memory->Read(50).empty());
    EXPECT_FALSE(AudioClip::Find("effects/no_such_sound"));
    EXPECT_FALSE(AudioClip::Open(Paths::Asset("layers.yaml")));
}

}  // namespace
}  // namespace platform
