/*
 * Holds work that components and objects leave for later, and drains it in separate passes.
 * Schedule, AddRoutine, DestroyLater and Post append to lists, which the Run methods walk or
 * empty. RunStarts has to reach a component before RunScheduled or RunFixedSteps will call it,
 * since both skip what has not started. Callbacks may append during a pass, so the passes go by
 * index or over entries taken out beforehand.
 */
#include "platform/scene/SceneState.h"

#include "platform/base/Log.h"
#include "platform/base/Statics.h"
#include "platform/scene/FrameTime.h"

namespace platform {

SceneState& SceneState::current() {
    static Static<SceneState> state;
    return *state;
}

FrameTime& FrameTime::current() {
    static Static<FrameTime> time;
    return *time;
}

void SceneState::Schedule(Component& component) {
    // The exchange tests and sets the flag in one go, so a component that is scheduled twice is
    // listed once.
    if (component.type_->needsFrames && !std::exchange(component.scheduled_, true)) {
        scheduled_.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
    }
}

// Notes the current frame and the owner's epoch: RunRoutines holds the first step back until the
// frame count has changed, and drops the routine once the owner's epoch differs.
void SceneState::AddRoutine(Component& owner, std::shared_ptr<Callback<bool()>> step) {
    routines_.push_back({owner, owner.routineEpoch_, FrameTime::current().frameCount, std::move(step)});
}

void SceneState::DestroyLater(Ref<Object> target, float delaySeconds) {
    doomed_.push_back({FrameTime::current().time + delaySeconds, std::move(target)});
}

void SceneState::Post(Action action, float delaySeconds) {
    posted_.push_back({FrameTime::current().unscaledTime + delaySeconds, std::move(action)});
}

template <typename T>
std::vector<T> SceneState::TakeDue(std::vector<Due<T>>& waiting, double now) {
    std::vector<T> due;
    for (Due<T>& entry : waiting) {
        if (entry.time <= now) {
            due.push_back(std::move(entry.item));
        }
    }
    std::erase_if(waiting, [now](const Due<T>& entry) { return entry.time <= now; });
    return due;
}

// Due actions leave the list before the first one runs, so an action posted from inside another
// waits for the next call, even with no delay.
void SceneState::RunPosted() {
    for (const Action& action : TakeDue(posted_, FrameTime::current().unscaledTime)) {
        Log::Guarded(action);
    }
}

// The list is only ever shortened here, so the walks below can go by index while callbacks append to it.
void SceneState::RunStarts() {
    // The test also assigns: a component that is not running leaves the list with its flag
    // cleared, so that Schedule can add it again.
    std::erase_if(scheduled_, [](const auto& component) { return !(component->scheduled_ = component->running_); });
    for (size_t i = 0; i < scheduled_.size(); ++i) {
        Component& component = *scheduled_[i];
        if (component.running_ && !std::exchange(component.started_, true)) {
            Log::Guarded([&] { component.OnStart(); });
        }
    }
}

void SceneState::RunScheduled(void (Component::*callback)()) {
    // The count is fixed up front, so components appended by a callback wait for the next pass.
    for (size_t i = 0, count = scheduled_.size(); i < count; ++i) {
        Component& component = *scheduled_[i];
        if (component.running_ && component.started_) {
            Log::Guarded([&] { (component.*callback)(); });
        }
    }
}

void SceneState::RunFixedSteps() {
    FrameTime& time = FrameTime::current();
    const float frameDelta = std::exchange(time.deltaTime, time.fixedDeltaTime);
    // Time too short for a step is carried over. With steps of 0.02 and a frame of 0.05, two steps
    // run and about 0.01 stays for the next frame.
    for (unsteppedTime_ += frameDelta; unsteppedTime_ >= time.fixedDeltaTime; unsteppedTime_ -= time.fixedDeltaTime) {
        RunScheduled(&Component::OnFixedStep);
    }
    time.deltaTime = frameDelta;
}

void SceneState::RunRoutines() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        // A copy, because a step may add routines and so move the list's storage. The step itself
        // is shared, so emptying it below also marks the listed entry for removal.
        const RunningRoutine routine = routines_[i];
        if (routine.startFrame == FrameTime::current().frameCount) {
            continue;
        }
        bool goesOn = false;
        if (routine.owner && routine.owner->routineEpoch_ == routine.epoch) {
            const auto ownerMemory = routine.owner->KeepAlive();
            Log::Guarded([&] { goesOn = (*routine.step)(); });
        }
        if (!goesOn) {
            *routine.step = nullptr;
        }
    }
    std::erase_if(routines_, [](const RunningRoutine& routine) { return !*routine.step; });
}

void SceneState::RunDestruction() {
    const double now = FrameTime::current().time;
    // Asks again until nothing is due, so what a destruction dooms without delay goes in this same
    // call.
    for (auto due = TakeDue(doomed_, now); !due.empty(); due = TakeDue(doomed_, now)) {
        for (const Ref<Object>& target : due) {
            if (const auto object = target.As<SceneObject>()) {
                object->DestroyImmediately();
            } else if (const auto component = target.As<Component>()) {
                component->sceneObject().Detach(*component);
            }
        }
    }
}

void SceneState::ForEachActive(const Callback<void(Component&)>& visit) const {
    // Walks copies of the lists, so a visit may change the scene; `running_` is read just before
    // the visit and so reflects earlier ones.
    for (const auto& root : std::vector(roots)) {
        for (const auto& component : root->CollectComponents(false)) {
            if (component->running_) {
                Log::Guarded([&] { visit(*component); });
            }
        }
    }
}

}  // namespace platform
