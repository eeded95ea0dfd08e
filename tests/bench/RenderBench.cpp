/*
 * Times the frames of a crowded scene, once as far as the batched draw list and once drawn and
 * read back. Both benchmarks build the same scene outside the timed loop and move it on by one
 * frame per iteration. The targets registered at the end refer to them by run name.
 */
#include <benchmark/benchmark.h>

#include "bench/TargetTable.h"

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/text/Text.h"

using namespace platform;

namespace {

/// 1,000 gems that move, 50 labels and a background, on a screen of 540 by 960.
class BusyScene {
public:
    BusyScene() {
        DataNode::Define("templates/bench/busy", R"(
children:
  - {name: Camera, position: [0, 0, -10], components: {Camera: {orthographicSize: 16}}}
  - {name: Sky, position: [0, 0, 9], components: {SpriteRenderer: {sprite: backgrounds/game, size: 32}}}
  - {name: Gem, active: false, components: {SpriteRenderer: {sprite: pieces/gem_red}}}
  - {name: Label, active: false, position: [0, 0], components: {Text: {text: "12,345", style: world, sortingOrder: 1}}})");
        Scene::Load("bench/busy");
        for (int i = 0; i < 1000; ++i) {
            gems.push_back(Add("Gem"));
        }
        for (int i = 0; i < 50; ++i) {
            Add("Label")->setPosition({i % 5 * 3 - 6, i / 5 * 3 - 14, 0});
        }
    }
    ~BusyScene() { Scene::Reset(); }

    void RunFrame() {
        // The wrap keeps the drift below one unit however many iterations run.
        drift = std::fmod(drift + 0.01f, 1.f);
        for (int i = 0; i < std::ssize(gems); ++i) {
            // 25 columns and 40 rows over 7 depths: gem 30 stands in column 5, row 1, at x -5.5
            // plus the drift, y -15.2 and depth 2.
            gems[i]->setLocalPosition({i % 25 * 0.7f - 9 + drift, i / 25 * 0.8f - 16, i % 7});
        }
        // Something comes or goes in nearly every frame of a game.
        gems[0]->sceneObject().SetActive(!gems[0]->sceneObject().activeSelf());
        Scene::RunFrame(1 / 60.f);
    }

private:
    static Ref<Transform> Add(const char* name) {
        const Ref<SceneObject> original = Scene::Find(name);
        const Ref<SceneObject> copy = original->Clone(original->transform().parent());
        copy->SetActive(true);
        return copy->transform();
    }

    std::vector<Ref<Transform>> gems;
    float drift = 0;
};

/// Everything before GL. The budget is 1 ms and 10 draw calls.
void RenderBatching(benchmark::State& state) {
    BusyScene scene;
    DrawList list;
    for (auto _ : state) {
        scene.RunFrame();
        list.Clear();
        Camera::all().front()->Collect(list);
    }
    // The list is cleared in each iteration, so the counters tell of the last frame alone.
    state.counters["drawCalls"] = list.batches().size();
    state.counters["triangles"] = list.indices().size() / 3;
}
BENCHMARK(RenderBatching)->Unit(benchmark::kMicrosecond);

/// The whole frame, drawn and read back. 60 frames a second leave 16 ms.
void RenderFrame(benchmark::State& state) {
    BusyScene scene;
    // Untimed, so what just the first capture has to do stays out of the figures.
    CaptureScreen();
    for (auto _ : state) {
        scene.RunFrame();
        benchmark::DoNotOptimize(CaptureScreen());
    }
}
BENCHMARK(RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The names must equal the run names, to which UseRealTime adds "/real_time", and the time limits
// are in the unit each benchmark reports: 1000 us for the budget of 1 ms.
const bool ADDED = AddBenchTargets({
    {"RenderBatching", "1,000 gems before GL", "", BenchTarget::Bound::AtMost, 1000, 1, "us"},
    {"RenderBatching", "1,000 gems, draw calls", "drawCalls", BenchTarget::Bound::AtMost, 10},
    {"RenderFrame/real_time", "1,000 gems drawn and read back", "", BenchTarget::Bound::AtMost, 16, 1, "ms"},
});

}  // namespace
