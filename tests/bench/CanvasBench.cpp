/*
 * Times a user interface frame with many labels, and the rendering of a single glyph field. The
 * frame benchmark builds a stage from templates defined in place, then for each pass changes some
 * labels, runs the scene and collects the camera's draw list. Comparing its two arguments, 0 and
 * 50, shows what changing text adds to a frame.
 */
#include <benchmark/benchmark.h>

#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/text/FontFace.h"
#include "platform/text/Text.h"

namespace platform {
namespace {

/// A frame of 50 buttons with outlined labels in a grid, up to the draw list. The argument says how many labels change.
void CanvasFrame(benchmark::State& state) {
    DataNode::Define("templates/bench/canvas", R"(
        children:
          - {name: Camera, components: {Camera: {}}}
          - {name: Canvas, components: {Canvas: {}, GridLayoutGroup: {cellSize: [400, 200]}}})");
    const Ref<SceneObject> stage = Scene::Load("bench/canvas");
    DataNode::Define("templates/bench/button", R"(
        components: {Image: {sprite: ui/button_green}, Button: {}}
        children: [{name: Label, components: {Text: {style: button}}}])");
    const Template<> button("bench/button");
    std::vector<Ref<Text>> labels;
    for (int i = 0; i < 50; ++i) {
        labels.push_back(
            button.Instantiate(stage->FindDescendant("Canvas")->transform())->GetComponentInChildren<Text>());
        labels.back()->setText("Level 1234567890");
    }
    const Ref<Camera> camera = stage->GetComponentInChildren<Camera>();
    DrawList list;
    int counter = 0;
    for (auto _ : state) {
        // The argument must not exceed 50, the number of labels made above.
        for (int i = 0; i < state.range(0); ++i) {
            // The counter runs on across frames, so with 50 labels the first shows 1, then 51,
            // then 101. A label's text therefore differs from its last one, and setText has a real
            // change to handle.
            labels[i]->setText("Level " + std::to_string(++counter % 1000));
        }
        Scene::RunFrame(1 / 60.f);
        list.Clear();
        camera->Collect(list);
    }
    // The library may call this function several times, so the stage must not remain for the next
    // call.
    Scene::Reset();
}
BENCHMARK(CanvasFrame)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

/// What a glyph costs the first time it is drawn.
void RenderGlyphField(benchmark::State& state) {
    const FontFace* face = FontFace::Match("M PLUS 2:black");
    // Shaping happens once, outside the loop, so just the rendering of the field is timed.
    const unsigned glyph = face->Shape(std::u32string(U"R")).front().id;
    for (auto _ : state) {
        benchmark::DoNotOptimize(face->RenderField(glyph, 0.05f));
    }
}
BENCHMARK(RenderGlyphField)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform
