#pragma once

#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/device/Device.h"
#include "platform/net/Http.h"
#include "platform/scene/Scene.h"
#include "support/LogWatcher.h"
#include "support/TemporaryDataDirectory.h"

/// A test in a world of its own: an empty data directory, a fixed seed, an American device, and a virtual clock in UTC
/// at noon on Friday 14 March 2025. It fails on unexpected errors, and leaves no objects or statics behind.
class IsolatedTest : public testing::Test {
protected:
    IsolatedTest() {
        platform::Clock::UseVirtual(platform::DateTime(2025, 3, 14, 12, 0, 0, platform::DateTimeKind::Utc));
        platform::Clock::SetTimeZone("UTC");
        platform::Seeds::Reset(1);
        platform::Device::ResetFacts();
        platform::Device::facts().locale = "en_US";
    }

    ~IsolatedTest() override {
        platform::Scene::Reset();
        platform::Clock::UseSystem();
    }

    /// Runs frames of a sixtieth of a second, with the clock. What is on the network has answered before each.
    static void RunFrames(int count = 1) {
        constexpr float FRAME_SECONDS = 1 / 60.f;
        for (int i = 0; i < count; ++i) {
            platform::Http::AwaitNetwork();
            platform::Clock::Advance(FRAME_SECONDS);
            platform::Scene::RunFrame(FRAME_SECONDS);
        }
    }

    LogWatcher log;
    TemporaryDataDirectory data;
};
