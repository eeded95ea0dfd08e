/*
 * Drives the scene frame by frame and gives the rest of the program access to it. The host calls
 * RunFrame, which advances FrameTime and then alternates service hooks with the component
 * callbacks that SceneState runs. Finding, posting and quitting work on the state that
 * SceneState::current() returns, and Reset tears it down root by root.
 */
#include "platform/scene/Scene.h"

#include <map>

#include "platform/base/Log.h"
#include "platform/base/Statics.h"
#include "platform/scene/FrameTime.h"
#include "platform/scene/SceneState.h"
#include "platform/scene/Template.h"

namespace platform {
namespace {

std::vector<void (*)()>& HooksOf(FramePhase phase) {
    // A local static is built on first use, so a FrameHook at namespace scope can register before
    // main, whatever order the source files are initialised in.
    static std::map<FramePhase, std::vector<void (*)()>> hooks;
    return hooks[phase];
}

void RunHooks(FramePhase phase) {
    for (void (*hook)() : HooksOf(phase)) {
        Log::Guarded(hook);
    }
}

void AdvanceTime(float unscaledDelta) {
    constexpr float SMOOTHING = 0.2f;
    FrameTime& time = FrameTime::current();
    time.unscaledDeltaTime = unscaledDelta;
    // The cap comes before the scale: a delta of 1 s at a timeScale of 2 gives 1/3 * 2, about
    // 0.67.
    time.deltaTime = std::min(unscaledDelta, FrameTime::MAX_DELTA) * time.timeScale;
    // The first frame takes the whole delta instead of creeping up from 0. Later, 0.02 followed by
    // a delta of 0.03 gives 0.022.
    time.smoothDeltaTime = Lerp(time.smoothDeltaTime, time.deltaTime, time.frameCount == 0 ? 1 : SMOOTHING);
    time.time += time.deltaTime;
    time.unscaledTime += unscaledDelta;
    ++time.frameCount;
}

}  // namespace

FrameHook::FrameHook(FramePhase phase, void (*run)()) {
    HooksOf(phase).push_back(run);
}

namespace Scene {

Ref<SceneObject> Load(const std::string& name) {
    const SceneObject& prototype = LoadPrototype(name);
    Ref<SceneObject> root = prototype.Clone();
    if (root) {
        // Clone has appended "(Clone)", which a loaded root should not carry.
        root->setName(prototype.name());
    }
    return root;
}

std::vector<Ref<SceneObject>> roots() {
    std::vector<Ref<SceneObject>> snapshot;
    for (const auto& root : SceneState::current().roots) {
        snapshot.emplace_back(*root);
    }
    return snapshot;
}

Ref<SceneObject> Find(std::string_view path) {
    const size_t slash = path.find('/');
    for (const Ref<SceneObject>& root : roots()) {
        Ref<SceneObject> found;
        if (root->name() == path.substr(0, slash)) {
            found = slash == path.npos ? root : root->FindDescendant(path.substr(slash + 1));
        }
        // A root that matches the first name but not the rest may still hold the whole path deeper
        // down.
        if (found || (found = root->FindDescendant(path))) {
            return found;
        }
    }
    return nullptr;
}

StructureVersion structureVersion() {
    return SceneState::structureVersion;
}

void Post(Action action, float delaySeconds) {
    SceneState::current().Post(std::move(action), delaySeconds);
}

void AtEndOfFrame(Action action) {
    SceneState::current().endOfFrameActions.push_back(std::move(action));
}

void RequestQuit() {
    SceneState::current().quitRequested = true;
}

bool isQuitRequested() {
    return SceneState::current().quitRequested;
}

void RunFrame(float unscaledDeltaSeconds) {
    SceneState& state = SceneState::current();
    AdvanceTime(unscaledDeltaSeconds);
    // Posted actions go first, so that whatever this frame posts waits for the next.
    state.RunPosted();
    RunHooks(FramePhase::Poll);
    RunHooks(FramePhase::Input);
    state.RunStarts();
    state.RunFixedSteps();
    state.RunScheduled(&Component::OnFrame);
    state.RunRoutines();
    // Run again for components that appeared since the first pass, so that their OnStart comes
    // before OnLateFrame.
    state.RunStarts();
    RunHooks(FramePhase::Animate);
    state.RunScheduled(&Component::OnLateFrame);
    state.RunDestruction();
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Draw);
    // The list is taken out first, so an action that queues another does not disturb this loop;
    // the new one waits for the next frame.
    for (const Action& action : std::exchange(state.endOfFrameActions, {})) {
        Log::Guarded(action);
    }
    RunHooks(FramePhase::EndOfFrame);
}

void NotifyPause(bool paused) {
    SceneState::current().ForEachActive([paused](Component& component) { component.OnAppPause(paused); });
}

void NotifyFocus(bool focused) {
    SceneState::current().ForEachActive([focused](Component& component) { component.OnAppFocus(focused); });
}

void NotifyQuit() {
    SceneState::current().ForEachActive(&Component::OnAppQuit);
}

void Reset() {
    // Last in, first out: what was made later may still call the managers that were there before it.
    for (auto& roots = SceneState::current().roots; !roots.empty();) {
        // This unlinks the root from the list. Roots that callbacks add meanwhile go to the back
        // and are destroyed as well.
        roots.back()->DestroyImmediately();
    }
    // Comes last, since OnDestroy callbacks may still use the statics.
    ResetStatics();
}

}  // namespace Scene
}  // namespace platform
