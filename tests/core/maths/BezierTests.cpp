/*
 * Reads short SVG path data into Bezier paths and compares points, tangents and lengths with
 * values worked out by hand. Read wraps the data in a minimal SVG document, and IsNear compares in
 * three dimensions with a depth of 0. SVG's y axis points down while the paths' points up, so
 * expected y values have the opposite sign.
 */
#include "core/maths/KRTBezierPathSVGParser.h"
#include "support/IsolatedTest.h"

namespace {

using BezierTest = IsolatedTest;

testing::AssertionResult IsNear(Vector3 argActual, Vector2 argExpected) {
    return testing::AssertionResult(glm::distance(argActual, Vector3(argExpected, 0)) < 1e-4f)
           << "it is " << argActual.x << ", " << argActual.y;
}

KRTBezierPath Read(const std::string& argData, float argScale = 1) {
    return KRTBezierPathSVGParser::CreateBezierPathFromTextAsset(
        R"(<svg xmlns="http://www.w3.org/2000/svg"><path d=")" + argData + R"("/></svg>)", argScale);
}

TEST_F(BezierTest, ACurveIsMeasuredAlongTenChords) {
    const KRTBezierCurve arch({0, 0, 0}, {1, 2, 0}, {2, 0, 0});
    // Chords cut the corners of the arc, whose exact length is about 2.9579.
    EXPECT_NEAR(arch.GetLengthOfCurve(), 2.9519, 1e-4);
    EXPECT_TRUE(IsNear(arch[1.5f], {2, 0}));
    // The index operator stops at the end of the curve, while this call runs on past it: at 1.5
    // the weights 0.25, -1.5 and 2.25 give (3, -3).
    EXPECT_TRUE(IsNear(arch.GetPointAlongCurve(1.5f), {3, -3}));
    EXPECT_TRUE(IsNear(arch.GetTangentAlongCurve(0), {2, 4}));
}

TEST_F(BezierTest, APathIsAddressedByDistance) {
    // The lengths are 0, 1 and 3, so 0.25 of the path is distance 1 and 0.5 is distance 2. The
    // curve without length must not upset the division, and positions outside 0 to 1 are held at
    // the ends.
    const KRTBezierPath path = Read("M0 0 h0 h1 v-3");
    EXPECT_TRUE(IsNear(path.GetPointOnPath(-1), {0, 0}));
    EXPECT_TRUE(IsNear(path.GetPointOnPath(0.25f), {1, 0}));
    EXPECT_TRUE(IsNear(path.GetPointOnPath(0.5f), {1, 1}));
    EXPECT_TRUE(IsNear(path.GetPointOnPath(2), {1, 3}));
    EXPECT_TRUE(IsNear(path.GetTangentAlongPath(2), {0, 3}));
    EXPECT_TRUE(IsNear(KRTBezierPath().GetPointOnPath(0.5f), {0, 0}));
}

TEST_F(BezierTest, PathDataIsScaledAndFlipped) {
    const std::tuple<const char*, int, Vector2> cases[] = {
        {"m 1 1 l 1 1", 1, {4, -4}},   {"M0,0 10,10 20,0", 2, {40, 0}}, {"M1 1 q1 1 2 0 t2 0", 2, {10, -2}},
        {"M0 0 L.5 1.5", 1, {10, -3}}, {"M0 0 L3", 1, {6, 0}},          {"M0 0 A1 1 0 0 0 5 5 L1 1 Z", 1, {2, -2}},
    };
    for (const auto& [pathData, curves, end] : cases) {
        const KRTBezierPath path = Read(pathData, 2);
        EXPECT_EQ(path.totalCurves(), curves) << pathData;
        EXPECT_TRUE(IsNear(path.GetPointOnPath(1), end)) << pathData;
    }
    const KRTBezierPath smooth = Read("M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0");
    // S mirrors the control point (10, 10) at the joint (10, 0) to (10, -10), which flips to (10,
    // 10). The tangent there is three times the step to it: (0, 30).
    EXPECT_TRUE(IsNear(smooth.bezierCurves().at(1).GetTangentAlongCurve(0), {0, 30}));
    EXPECT_TRUE(IsNear(smooth.bezierCurves().at(1)[0.5f], {15, 7.5f}));
}

TEST_F(BezierTest, APathInsideAGroupIsNotFound) {
    EXPECT_FALSE(KRTBezierPathSVGParser::ParsePathPoints(
        R"(<svg xmlns="http://www.w3.org/2000/svg"><g><path d="M0 0"/></g></svg>)"));
    log.ExpectError("Error parsing SVG Path: ");
}

}  // namespace
