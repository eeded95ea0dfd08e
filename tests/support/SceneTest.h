/*
 * Turns YAML written inside a test into live scene objects, finds their components by path and
 * compares positions by distance, putting default screen metrics back when the test ends.
 */
#pragma once

#include <gmock/gmock.h>

#include "platform/host/Screen.h"
#include "platform/scene/Template.h"
#include "support/IsolatedTest.h"

/// A test of objects that it writes as a template in place.
class SceneTest : public IsolatedTest {
protected:
    ~SceneTest() override { platform::Screen::setMetrics({}); }

    static platform::Ref<platform::SceneObject> Build(const std::string& yaml,
                                                      const platform::Ref<platform::Transform>& parent = nullptr) {
        // The hash gives equal text the same template name, and different text its own, barring a
        // collision.
        const std::string name = "built/" + std::to_string(std::hash<std::string>()(yaml));
        platform::DataNode::Define("templates/" + name, yaml);
        return platform::Template<>(name).Instantiate(parent);
    }

    template <typename T = platform::RectTransform>
    static platform::Ref<T> Find(std::string_view path) {
        return platform::Scene::Find(path)->GetComponent<T>();
    }

    // The bound is strict: 0.0005 away passes, 0.001 does not.
    static auto Near(platform::Vector3 expected) {
        return testing::ResultOf(
            "distance", [=](platform::Vector3 actual) { return glm::distance(actual, expected); }, testing::Lt(0.001f));
    }
};
