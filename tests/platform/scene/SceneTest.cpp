/*
 * Builds small object trees from YAML text, runs frames by hand and checks what the scene did with
 * them. Make defines a template and loads it, Probe records its callbacks in the shared list
 * calls, and ProbeAt fetches the probes again by object name. The tests cover callback order,
 * destruction, cloning, routines, rectangles, template merging, load errors, animation and the
 * structure cache. Timed checks count on 60 frames to a second.
 */
#include "platform/scene/Scene.h"

#include <gmock/gmock.h>

#include "platform/base/Statics.h"
#include "platform/scene/Animation.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneState.h"
#include "platform/scene/Template.h"
#include "support/IsolatedTest.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Shared by all probes, so callbacks of different objects land in one sequence. The life cycle
// test matches the whole list and needs it empty at the start.
Static<std::vector<std::string>> calls;

// The values are bits that a template can combine: [Loud, Fast] gives 2 | 4 = 6, which has no name
// of its own.
enum class Mood { Calm, Loud = 2, Fast = 4 };

class Probe : public Component {
public:
    void Fields(FieldVisitor& field) override {
        // Optional lets a template leave the partner out. A Ref without it must be given, as
        // NeedyProbe shows with needed.
        field("partner", partner, Optional);
        field("others", others);
        field("mood", mood);
        field("amount", amount);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { eachFrame(); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const std::string& call) { calls->push_back(name() + " " + call); }

    Ref<Probe> partner;
    std::vector<Ref<Transform>> others;
    Mood mood = Mood::Calm;
    int amount = 0;
    Action eachFrame;
};
REGISTER_COMPONENT(Probe);

class NeedyProbe : public Probe {
    void Fields(FieldVisitor& field) override {
        Probe::Fields(field);
        field("needed", needed);
    }
    Ref<SceneObject> needed;
};
REGISTER_COMPONENT(NeedyProbe);

class SceneTest : public IsolatedTest {
protected:
    // The text always goes in under the same name, so load errors cite templates/sample.yaml and a
    // text saying "use: sample" refers to itself.
    static Ref<SceneObject> Make(const std::string& yaml) {
        DataNode::Define("templates/sample", yaml);
        return Scene::Load("sample");
    }
    static Ref<Probe> ProbeAt(std::string_view path) { return Scene::Find(path)->GetComponent<Probe>(); }

    // References are paths: a plain name finds an object in the tree, ".." is the parent and "."
    // the object itself. Parent and Child point at each other, and Hidden starts inactive, so both
    // cycles and disabled objects are covered.
    static constexpr const char* FAMILY = R"(
name: Parent
components: {Probe: {partner: Child, others: [Hidden, .]}}
children:
  - {name: Child, components: {Probe: {partner: ..}}}
  - {name: Hidden, active: false, components: {Probe: {partner: Child}}})";
};

TEST_F(SceneTest, RunsTheLifeCycleInOrder) {
    const Ref<SceneObject> root = Make(FAMILY);
    RunFrames();
    root->Destroy();
    // Destroy only takes effect as frames run, so the Ref still holds here and is empty after the
    // next RunFrames.
    EXPECT_TRUE(root);
    RunFrames();

    EXPECT_FALSE(root);
    // Children are created before their parent, but enabled, started, disabled and destroyed after
    // it. Hidden is never active, so it gets only create and destroy.
    EXPECT_THAT(*calls, ElementsAre("Child create", "Hidden create", "Parent(Clone) create", "Parent(Clone) enable",
                                    "Child enable", "Parent start", "Child start", "Parent disable", "Child disable",
                                    "Parent destroy", "Child destroy", "Hidden destroy"));
}

TEST_F(SceneTest, AnObjectMayDestroyItselfInsideACallbackAndWorkInFlightStillCompletes) {
    Make(FAMILY);
    Probe* child = ProbeAt("Child").get();
    std::string nameAfterwards;
    // The child destroys its parent, and thereby itself, while its own eachFrame is still running.
    child->eachFrame = [child] { child->partner->sceneObject().DestroyImmediately(); };
    // The delay of 0.1 s is about 6 frames, so this runs well after the tree is gone. The bound
    // child can still be used, but its partner Ref is empty by then, and following it raises the
    // error expected in the log below.
    Scene::Post(Bind(child,
                     [&] {
                         child->transform().setLocalScale(Vector3(2));
                         nameAfterwards = child->name();
                         child->partner->Note("unreachable");
                     }),
                0.1f);

    RunFrames(10);

    EXPECT_EQ(nameAfterwards, "Child");
    EXPECT_TRUE(Scene::roots().empty());
    log.ExpectError("empty or destroyed Ref");
}

TEST_F(SceneTest, CloningALiveTreeRemapsOnlyInnerReferences) {
    Make(FAMILY);
    const Ref<Probe> original = ProbeAt("Parent");
    const Ref<SceneObject> outside = SceneObject::Create("Outside");
    // Becomes others[2], the one reference that leads out of the cloned tree.
    original->others.emplace_back(outside->transform());
    original->amount = 7;

    const Ref<Probe> copy = Instantiate(original);
    // With the original gone, a reference in the copy that still led into the old tree would be
    // dead.
    original->sceneObject().DestroyImmediately();

    EXPECT_EQ(copy->amount, 7);
    EXPECT_EQ(copy->partner->partner, copy);
    // The list began as [Hidden, .], so in the copy the first entry must be a child of the second.
    EXPECT_EQ(copy->others[0]->parent(), copy->others[1]);
    EXPECT_EQ(copy->others[2], &outside->transform());
}

TEST_F(SceneTest, RoutinesWaitAFrameAndEndWithTheirObject) {
    const Ref<SceneObject> root = Make(FAMILY);
    int steps = 0;
    ProbeAt("Child")->StartRoutine([&] { return ++steps < 100; });
    // Due after 60 frames, within the 100 run below. It would set steps to -1 if switching the
    // root off had not cancelled it.
    ProbeAt("Child")->RunAfter(1, [&] { steps = -1; });
    RunFrames(3);
    root->SetActive(false);
    root->SetActive(true);
    RunFrames(100);
    // One step for each of the first three frames; switching the object back on does not resume
    // the routine.
    EXPECT_EQ(steps, 3);
}

TEST_F(SceneTest, RectanglesFollowTheirParentAndReparentingKeepsTheWorldPose) {
    const Ref<SceneObject> root = Make(R"(
rect: {size: [200, 100]}
children:
  - {name: Bar, rect: {anchor: fill-top, pivot: top, h: 10, left: 20, right: 40}}
  - {name: Turned, position: [5, 0], rotation: 90, scale: 2})");
    RectTransform& bar = Scene::Find("Bar")->rectTransform();
    root->rectTransform().setSizeDelta({400, 300});
    // The parent spans -200 to 200 across and has its top at 150. Insets of 20 and 40 give x from
    // -180 to 160, and a height of 10 puts the lower edge at 140.
    EXPECT_EQ(bar.GetWorldCorners()[0], Vector3(-180, 140, 0));
    EXPECT_EQ(bar.GetWorldCorners()[2], Vector3(160, 150, 0));

    bar.SetParent(Scene::Find("Turned")->transform());
    EXPECT_LT(glm::distance(bar.position(), Vector3(-10, 150, 0)), 1e-3f);
    // Turned is scaled by 2 and rotated by 90 degrees, so the bar needs a scale of 0.5 and -90
    // degrees, read as 270, to look unchanged.
    EXPECT_EQ(bar.localScale(), Vector3(0.5f));
    EXPECT_NEAR(bar.localEulerAngles().z, 270, 1e-3f);
    // The bar now sits below the root through Turned, so this would close a loop.
    EXPECT_THROW(root->transform().SetParent(bar), std::invalid_argument);
}

TEST_F(SceneTest, UseMergesOverridesAndPassesParams) {
    DataNode::Define("templates/base", R"(
params: {amount: 1}
layer: UI
components: {Probe: {amount: $amount, mood: [Loud, Fast]}}
children:
  - {name: Frame, children: [{name: Title, components: {Probe: {amount: 2}}}, {name: Close}]})");
    const Ref<SceneObject> root = Make(R"(
use: base
with: {amount: 5}
components: {NeedyProbe: {extends: Probe, needed: Badge}}
override:
  Close: {remove: true}
  Frame/Title: {components: {Probe: {mood: Loud}}, children: [{name: Badge}]}
children: [{name: Behind, index: 0}])");

    // NeedyProbe extends the base's Probe and so replaces it, keeping the amount from the
    // parameter and the mood, instead of adding a second component.
    EXPECT_EQ(root->GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(root->GetComponent<NeedyProbe>()->amount, 5);
    EXPECT_EQ(root->GetComponent<Probe>()->mood, Mood(6));
    // The override changes the mood alone; the amount of 2 comes from the base.
    EXPECT_EQ(ProbeAt("Title")->amount, 2);
    EXPECT_EQ(ProbeAt("Title")->mood, Mood::Loud);
    // Badge is added by the override and names no layer, so it takes the UI layer from above.
    EXPECT_EQ(Scene::Find("Badge")->layer(), LayerIndex("UI"));
    EXPECT_FALSE(Scene::Find("Close"));
    EXPECT_EQ(root->transform().GetChild(0).name(), "Behind");
}

TEST_F(SceneTest, ABrokenTemplateNamesItsFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"components: {Nonsense: {}}", "unknown component"},
        {"components: {Probe: {amuont: 1}}", "unknown field"},
        {"components: {Probe: {amount: 1.5}}", "a whole number"},
        {"components: {Probe: {mood: Angry}}", "Calm, Loud, Fast"},
        {"components: {Probe: {partner: Nobody}}", "no object 'Nobody' with a Probe"},
        {"components: {NeedyProbe: {}}", "'needed' is missing"},
        {"use: nowhere", "no template 'nowhere'"},
        {"use: sample", "uses itself"},
        {"override: {Nobody: {}}", "no such object"},
        {"rect: {anchor: middle}", "middle"},
        {"colour: red", "no such key"},
        {"rect: {x: [}", ""},
    };
    for (const auto& [line, problem] : cases) {
        EXPECT_THAT([&] { Make(std::string("name: Broken\n") + line); },
                    testing::ThrowsMessage<DataError>(AllOf(HasSubstr("templates/sample.yaml:2:"), HasSubstr(problem))))
            << line;
    }
}

TEST_F(SceneTest, AClipPlaysToItsLastKeyWithoutOvershoot) {
    const Ref<SceneObject> root = Make(R"(
components:
  Animation:
    playAutomatically: true
    clip:
      tracks:
        - {path: Star, property: scale, keys: [[0, 0], [0.1, 1.9], [0.5, 2], [1, 1]]}
        - {property: position.x, blend: Linear, keys: [[0, 0], [1, 60]]}
        - {path: Star, property: active, keys: [[0, true], [0.9, false]]}
children: [{name: Star}])");
    const Ref<SceneObject> star = Scene::Find("Star");
    for (int frame = 1; frame <= 50; ++frame) {
        RunFrames();
        ASSERT_NEAR(root->transform().localPosition().x, frame, 1e-3f);
        // The steep rise to 1.9 followed by a near flat stretch to 2 is where a smooth curve could
        // swing past its key.
        ASSERT_LE(star->transform().localScale().x, 2.0001f);
        ASSERT_TRUE(star->activeSelf());
    }
    // Frame 70 lies past the last key at frame 60. The scale must still reach 1 although Star is
    // switched off at 0.9 s.
    RunFrames(20);
    EXPECT_EQ(star->transform().localScale(), Vector3(1));
    EXPECT_FALSE(star->activeSelf());
    EXPECT_FALSE(root->GetComponent<Animation>()->isPlaying());
}

// A cache asks the first time whatever the version stands at, and again after every change and only then, even after
// more changes than 32 bits count.
TEST_F(SceneTest, AStructureCacheAsksFirstAndAfterEveryChangeAtAnyVersion) {
    const Scene::StructureVersion before = SceneState::structureVersion;
    for (const Scene::StructureVersion start : {Scene::StructureVersion{0}, Scene::StructureVersion{UINT32_MAX}}) {
        SCOPED_TRACE(start);
        SceneState::structureVersion = start;
        int asked = 0;
        Scene::StructureCache<int> cache;
        // The value returned is the number of times the cache has asked, so an unchanged result
        // means it answered from memory.
        const auto get = [&] { return cache.Get([&] { return ++asked; }); };
        EXPECT_EQ(get(), 1) << "a new cache asks";
        EXPECT_EQ(get(), 1);
        SceneObject::Create("Added");
        // Starting from UINT32_MAX, this holds only if the counter goes on past 32 bits instead of
        // wrapping to 0.
        EXPECT_GT(Scene::structureVersion(), start);
        EXPECT_EQ(get(), 2) << "a change is seen";
        EXPECT_EQ(get(), 2);
        Scene::StructureCache<int> later;
        EXPECT_EQ(later.Get([] { return 7; }), 7) << "a cache made after the change asks too";
    }
    // Past every version that a cache of another test saw.
    SceneState::structureVersion = std::max(before, Scene::structureVersion()) + 1;
}

}  // namespace
}  // namespace platform
