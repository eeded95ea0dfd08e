/*
 * Checks how a spline built from scene points becomes a Bézier path: it needs two points, passes
 * through the inner ones and keeps one direction where two curves meet.
 */
#include "screens/map/LumSplinePath.h"
#include "support/SceneTest.h"

namespace Lumara {
namespace {

class SplinePathTest : public SceneTest {
protected:
    static Ref<LumSplinePath> Through(const std::vector<Vector3>& argPoints) {
        const auto spline = SceneObject::Create("Spline")->AddComponent<LumSplinePath>();
        for (const Vector3& point : argPoints) {
            spline->points.emplace_back(SceneObject::Create("Point")->transform())->setPosition(point);
        }
        return spline;
    }
};

TEST_F(SplinePathTest, NeedsTwoPointsAndJoinsThoseAtConstantSpeed) {
    EXPECT_FALSE(Through({{1, 1, 0}})->GetBezierSplinePath());
    EXPECT_THAT(Through({{0, 0, 0}, {4, 8, 0}})->GetBezierSplinePath()->GetPointOnPath(0.25f), Near({1, 2, 0}));
}

TEST_F(SplinePathTest, BendsSmoothlyThroughItsInnerPoints) {
    const auto spline = Through({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    // An inner tangent is half the step between its neighbours, ((2,0) - (0,0)) / 2 = (1,0). An
    // end point stands in for the neighbour it lacks: ((1,1) - (0,0)) / 2 = (0.5,0.5).
    EXPECT_THAT(spline->CalculateHermiteTangents(),
                testing::ElementsAre(Near({0.5f, 0.5f, 0}), Near({1, 0, 0}), Near({0.5f, -0.5f, 0})));

    const KRTBezierPath path = *spline->GetBezierSplinePath();
    EXPECT_THAT(path.GetPointOnPath(0.5f), Near({1, 1, 0}));
    EXPECT_THAT(path.bezierCurves()[0].GetTangentAlongCurve(1), Near({1, 0, 0}));
    EXPECT_THAT(path.bezierCurves()[1].GetTangentAlongCurve(0), Near({1, 0, 0}));
}

}  // namespace
}  // namespace Lumara
