#pragma once

#include <vector>

#include "core/timers/KRTTimerManager.h"
#include "support/IsolatedTest.h"
#include "ui/tween/KRTTweenManager.h"

/// A test that drives managers itself, in the order they were added: timers, tweens, then its own.
class ManagedTest : public IsolatedTest {
protected:
    template <typename T>
    static Ref<T> Add() {
        return SceneObject::Create("Object")->AddComponent<T>();
    }

    template <typename Manager>
    Ref<Manager> AddManager() {
        const auto manager = Add<Manager>();
        managers.push_back(manager);
        return manager;
    }

    /// Runs frames of that length.
    void Step(float seconds, int count = 1) {
        for (int i = 0; i < count; ++i) {
            Clock::Advance(seconds);
            for (const auto& manager : managers) {
                manager->DoUpdate({seconds, seconds});
            }
            Scene::RunFrame(seconds);
        }
    }

    void Wait(float seconds) { Step(0.01f, RoundToInt(seconds * 100)); }

    std::vector<Ref<KRTIUpdatable>> managers;
    Ref<KRTTimerManager> timers = AddManager<KRTTimerManager>();
    Ref<KRTTweenManager> tweens = AddManager<KRTTweenManager>();
};
