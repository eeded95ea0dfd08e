/*
 * Keeps the table of component classes by name, and takes a component through creation, running
 * and stopping. `SyncRunning` derives from several conditions whether a component should run, so a
 * change to one of them takes effect only when it is called afterwards, as `setEnabled` does.
 */
#include "platform/scene/Component.h"

#include <map>

#include "platform/base/Log.h"
#include "platform/scene/FrameTime.h"
#include "platform/scene/SceneState.h"

namespace platform {
namespace {

// Built on first use, because `REGISTER_COMPONENT` runs while statics are being initialised, in no
// fixed order between files. The keys are views, so a name must outlive the table.
std::map<std::string_view, const ComponentType*>& RegisteredTypes() {
    static std::map<std::string_view, const ComponentType*> types;
    return types;
}

}  // namespace

bool ComponentType::Register(std::string_view name, const ComponentType& type) {
    return RegisteredTypes().emplace(name, &type).second;
}

const ComponentType* ComponentType::Find(std::string_view name) {
    const auto found = RegisteredTypes().find(name);
    return found == RegisteredTypes().end() ? nullptr : found->second;
}

void Component::Fields(FieldVisitor& field) {
    field("enabled", enabled_);
}

void Component::setEnabled(bool enabled) {
    enabled_ = enabled;
    SyncRunning();
}

Routine Component::StartRoutine(Callback<bool()> step) {
    if (isDestroyed()) {
        return {};
    }
    // Shared with the returned handle, whose `Stop` empties the same callback that the scene was
    // given.
    auto shared = std::make_shared<Callback<bool()>>(std::move(step));
    SceneState::current().AddRoutine(*this, shared);
    return Routine(std::move(shared));
}

Routine Component::RunAfter(float seconds, Action action) {
    return StartRoutine([due = FrameTime::current().time + seconds, action = std::move(action)] {
        if (FrameTime::current().time < due) {
            return true;
        }
        action();
        return false;
    });
}

void Component::DestroyComponent() {
    SceneState::current().DestroyLater(this, 0);
}

void Component::Create() {
    if (!dying_ && !std::exchange(created_, true)) {
        Log::Guarded([this] { OnCreate(); });
    }
}

void Component::SyncRunning() {
    const bool shouldRun = created_ && enabled_ && !dying_ && object_->activeInHierarchy();
    // The state is switched before the callback runs, so a `setEnabled` from within `OnEnable`
    // compares with the new state.
    if (std::exchange(running_, shouldRun) == shouldRun) {
        return;
    }
    ++SceneState::structureVersion;
    if (shouldRun) {
        SceneState::current().Schedule(*this);
    }
    Log::Guarded([&] { shouldRun ? OnEnable() : OnDisable(); });
}

}  // namespace platform
