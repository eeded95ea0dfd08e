#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

/// The scene's bookkeeping, shared by the files of this folder. Other code uses "Scene.h".
class SceneState {
public:
    static SceneState& current();

    void Schedule(Component& component);
    void AddRoutine(Component& owner, std::shared_ptr<Callback<bool()>> step);
    void DestroyLater(Ref<Object> target, float delaySeconds);
    void Post(Action action, float delaySeconds);

    void RunPosted();
    void RunStarts();
    void RunFixedSteps();
    void RunScheduled(void (Component::*callback)());
    void RunRoutines();
    void RunDestruction();
    void ForEachActive(const Callback<void(Component&)>& visit) const;

    std::vector<std::shared_ptr<SceneObject>> roots;
    std::vector<Action> endOfFrameActions;
    /// Not reset with the rest, so that a cache never mistakes a new scene for the one it saw.
    inline static std::uint64_t structureVersion = 1;
    bool quitRequested = false;

private:
    struct RunningRoutine {
        Ref<Component> owner;
        unsigned epoch;
        int startFrame;
        std::shared_ptr<Callback<bool()>> step;
    };
    template <typename T>
    struct Due {
        double time;
        T item;
    };

    template <typename T>
    static std::vector<T> TakeDue(std::vector<Due<T>>& waiting, double now);

    std::vector<std::shared_ptr<Component>> scheduled_;
    std::vector<RunningRoutine> routines_;
    std::vector<Due<Ref<Object>>> doomed_;
    std::vector<Due<Action>> posted_;
    float unsteppedTime_ = 0;
};

}  // namespace platform
