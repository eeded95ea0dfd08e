/*
 * Times one update of a tween manager that drives 1,000 tweens, with their creation left outside
 * the timed loop.
 */
#include <benchmark/benchmark.h>

#include "bench/TargetTable.h"

#include "platform/scene/Scene.h"
#include "ui/tween/KRTTweenManager.h"
#include "ui/tween/Tweens.h"

namespace {

/// One frame of 1,000 running tweens: moves and scales, over all the easings. The budget is 0.1 ms.
void TweenFrame(benchmark::State& state) {
    const auto manager = SceneObject::Create("Tweens")->AddComponent<KRTTweenManager>();
    const int easings = int(EnumEntries<TweenEasing>().size());
    // 500 targets with a move and a scale each. Durations run from 1 s to just under 2 s, so the
    // tweens are at different points of their course.
    for (int i = 0; i < 500; ++i) {
        Transform& target = SceneObject::Create("Target")->transform();
        const KRTTweenTiming timing{
            .duration = 1 + float(i) / 500, .easing = TweenEasing(i % easings), .style = PlayStyle::PingPong};
        KRTPositionTweener::GetPooledTween(Vector3(0), Vector3(1), target, KRTTweenSpace::Local, timing)->Start();
        KRTScaleTweener::GetPooledTween(Vector3(1), Vector3(2), target, timing)->Start();
    }
    for (auto _ : state) {
        // A fixed step of a sixtieth of a second, whatever the real time of an iteration.
        manager->DoUpdate({1 / 60.f, 1 / 60.f});
    }
    Scene::Reset();
}
BENCHMARK(TweenFrame)->Unit(benchmark::kMicrosecond);

const bool ADDED = AddBenchTargets({
    {"TweenFrame", "1,000 tweens, one frame", "", BenchTarget::Bound::AtMost, 100, 1, "us"},
});

}  // namespace
