/*
 * Builds particle systems from YAML, runs a fixed number of frames and compares the particles then
 * alive with counts and places worked out by hand. Expected values rest on the frame step and on
 * defaults such as duration, so changing either shifts them.
 */
#include "platform/render/ParticleSystem.h"

#include "support/SceneTest.h"

using namespace platform;

namespace {

class ParticleSystemTest : public SceneTest {
protected:
    // The fields go inside a flow mapping, so they are comma-separated and bring no outer braces.
    static Ref<ParticleSystem> Make(const std::string& fields) {
        return Build("components: {ParticleSystem: {" + fields + "}}")->GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, EmitsAsAuthored) {
    const std::pair<const char*, int> cases[] = {
        {"bursts: [{count: 5}, {time: 0.5, count: 2}, {time: 0.99, count: 1}]", 8},
        {"rate: 10.5", 10},
        {"rate: 10, loop: true", 22},
        {"rate: 10, loop: true, startDelay: 1", 12},
        {"bursts: [{count: 5}], loop: true", 15},
        {"rate: 100, maxParticles: 7", 7},
        {"rate: 100, playOnAwake: false", 0}};
    // A lifetime of 9 outlasts the run, so the count alive is the count emitted. At 60 frames a
    // second, 135 frames are 2.25 seconds: a looping rate of 10 gives 22, or 12 after a one-second
    // delay.
    for (const auto& [fields, count] : cases) {
        const auto system = Make(std::string("lifetime: 9, ") + fields);
        RunFrames(135);
        EXPECT_EQ(system->particleCount(), count) << fields;
    }
}

TEST_F(ParticleSystemTest, LivesUntilTheSparksOfItsLastParticleEnd) {
    const auto rocket = Build(R"(
components:
  ParticleSystem: {duration: 0.1, bursts: [{count: 1}], speed: 2, spread: 0, deathEmitter: Sparks, deathCount: 3}
children:
  - {name: Sparks, components: {ParticleSystem: {duration: 0.1, speed: 0}}})")
                            ->GetComponent<ParticleSystem>();
    RunFrames(90);
    // Passing false leaves out the child system, whose sparks still live.
    EXPECT_FALSE(rocket->IsAlive(false));
    EXPECT_TRUE(rocket->IsAlive());
    const auto sparks = Find<ParticleSystem>("Sparks")->particles();
    ASSERT_EQ(sparks.size(), 3u);
    // Sparks have no speed, so they stay where the rocket's particle ended.
    EXPECT_NEAR(sparks[0].position.y, 2, 0.05);

    RunFrames(60);
    EXPECT_FALSE(rocket->IsAlive());
}

TEST_F(ParticleSystemTest, ASeedRepeatsTheEffectAndSwitchingItOffClearsIt) {
    const auto system = Make("bursts: [{count: 1}], speed: [1, 9], randomSeed: 4");
    RunFrames(10);
    const Vector2 first = system->particles()[0].position;
    system->sceneObject().SetActive(false);
    EXPECT_EQ(system->particleCount(), 0);
    system->sceneObject().SetActive(true);
    RunFrames(10);
    EXPECT_EQ(system->particles()[0].position, first);
}

TEST_F(ParticleSystemTest, InTheWorldParticlesFillTheWayThatItsObjectCame) {
    const auto system = Make("space: World, loop: true, rateOverDistance: 1, speed: 0");
    RunFrames();
    system->transform().setPosition({4, 0, 0});
    RunFrames();
    ASSERT_EQ(system->particleCount(), 4);
    // Four units at one particle each put them at x 1, 2, 3 and 4.
    EXPECT_FLOAT_EQ(system->particles()[1].position.x, 2);
}

}  // namespace
