/*
 * Gives canvas tests a small stage built from YAML and a finger that acts in canvas units. Each
 * press, move or release is turned into pixels and followed by a frame, so the scene has run with
 * it before the test goes on.
 */
#pragma once

#include "platform/canvas/Canvas.h"
#include "platform/host/Input.h"
#include "platform/host/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Template.h"
#include "support/SceneTest.h"

namespace platform {

/// A test with a bare canvas of 1000 by 1000 units, each of them a pixel.
class CanvasTest : public SceneTest {
protected:
    CanvasTest() {
        // The screen matches the scaler's reference of 1000, which keeps a unit equal to a pixel.
        // Pixel relies on this, as it only shifts the origin.
        Screen::setMetrics({1000, 1000});
        const Ref<SceneObject> stage = Spawn(R"(
            children:
              - {name: Camera, position: [0, 0, -100], components: {Camera: {depth: 1}}}
              - {name: Canvas, components: {Canvas: {}, CanvasScaler: {referenceResolution: 1000}}})");
        camera = stage->GetComponentInChildren<Camera>();
        canvas = stage->GetComponentInChildren<Canvas>();
    }

    static Ref<SceneObject> Spawn(const std::string& yaml, const Ref<Transform>& parent = nullptr) {
        const Ref<SceneObject> root = Build(yaml, parent);
        // Cuts the suffix of an instantiated template, so tests can find objects by their plain
        // names. A name without it stays whole.
        root->setName(root->name().substr(0, root->name().rfind("(Clone)")));
        RunFrames();
        return root;
    }
    Ref<SceneObject> Show(const std::string& yaml) const { return Spawn(yaml, canvas->transform()); }

    /// Points are in canvas units, from the middle of the screen.
    static Vector2 Pixel(Vector2 point) { return point + 500.f; }
    static void Press(Vector2 point) { Feed(&Input::Feed::Press, point); }
    static void Move(Vector2 point) { Feed(&Input::Feed::Move, point); }
    static void Release(Vector2 point) { Feed(&Input::Feed::Release, point); }
    static void Tap(Vector2 point) {
        Press(point);
        Release(point);
    }
    /// Takes a sixth of a second, and leaves the finger down.
    static void Pull(Vector2 from, Vector2 to) {
        Press(from);
        for (int step = 1; step <= 10; ++step) {
            // The cast keeps the division from rounding down to 0 before the last step, and 10 /
            // 10 ends exactly at the target.
            Move(Lerp(from, to, static_cast<float>(step) / 10));
        }
    }

    Ref<Camera> camera;
    Ref<Canvas> canvas;

private:
    static void Feed(void (*feed)(Vector2), Vector2 point) {
        feed(Pixel(point));
        RunFrames();
    }
};

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height;
}

}  // namespace platform
