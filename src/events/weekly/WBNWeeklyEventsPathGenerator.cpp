/*
 * Turns a curve into rows of sample points, one row per dash, and builds a textured strip of quads
 * from them. SetPathPoints does the costly sampling and stores the result; ForceMeshRedraw only
 * moves the visible window. Both mark the vertices dirty, and OnPopulateMesh later reads the
 * stored points, the width and the window to rebuild the mesh.
 */
#include "events/weekly/WBNWeeklyEventsPathGenerator.h"

#include "core/logging/KRTLogger.h"
#include "platform/assets/Texture.h"

REGISTER_COMPONENT(WBNWeeklyEventsPathGenerator);

void WBNWeeklyEventsPathGenerator::Fields(FieldVisitor& argField) {
    Graphic::Fields(argField);
    argField("numberOfPips", numberOfPips);
    argField("numberOfPointsPerPip", numberOfPointsPerPip);
    argField("pipWidthScale", pipWidthScale);
    argField("pipGapLengthScale", pipGapLengthScale);
    argField("pathTexture", pathTexture, Optional);
}

const Texture* WBNWeeklyEventsPathGenerator::mainTexture() const {
    return pathTexture ? pathTexture.get() : Texture::White().get();
}

void WBNWeeklyEventsPathGenerator::SetPathPoints(const KRTBezierPath& argPath, float argScale) {
    try {
        scaleAdjustedPipWidth = pipWidthScale * argScale;
        const int pips = numberOfPips;
        const int points = numberOfPointsPerPip;
        const float gap = pipGapLengthScale;
        // The path's length counted in dashes: 20 dashes and 19 gaps of 0.5 make 29.5, so one dash
        // covers 1 / 29.5, about 0.0339 of the path.
        const float total = float(pips) + gap * float(pips - 1);
        // No dashes with a gap of 0.5 gives a total of -0.5, and a single point per dash would
        // make the step below divide by zero.
        if (total <= 0 || points == 1) {
            KRTLogger::LogError(
                "WBNWeeklyEventsPathGenerator.SetPathPoints - This will cause a divide by zero or a negative pip "
                "length");
            return;
        }
        const float length = 1 / total;
        // Five points span four intervals, hence the minus one: 0.0339 / 4 is about 0.0085. With
        // no points the step turns negative, which the next check rejects.
        const float step = length / float(points - 1);
        if (length <= 0 || gap * length >= 1 || step <= 0) {
            KRTLogger::LogError("WBNWeeklyEventsPathGenerator.SetPathPoints - This will result in an invalid path");
            return;
        }
        // Cleared only after the checks, so a rejected call leaves the earlier dashes in place.
        pathPoints_.clear();
        for (int pip = 0; pip < pips; ++pip) {
            std::vector<PathPointVertexInfo>& dash = pathPoints_.emplace_back(points);
            for (int point = 0; point < points; ++point) {
                // Each dash starts one dash and one gap after the last: dash 1 at about 0.0508,
                // and dash 19 at about 0.9661, so its final point lands on 1.
                const float value = float(pip) * length * (1 + gap) + float(point) * step;
                dash[point] = {Vector2(argPath.GetPointOnPath(value)), value};
            }
        }
        SetVerticesDirty();
    } catch (const std::exception& error) {
        KRTLogger::LogErrorFormat("WBNWeeklyEventsPathGenerator.SetPathPoints - {0}", error.what());
    }
}

void WBNWeeklyEventsPathGenerator::ForceMeshRedraw(float argStart, float argEnd) {
    pathStartSamplePoint = argStart;
    pathEndSamplePoint = argEnd;
    SetVerticesDirty();
}

// Finds the strip's direction from the neighbours on both sides, so joints bend smoothly; a dash's
// first and last point have just one neighbour to go by. Indices out of range give two zero
// points.
std::pair<Vector2, Vector2> WBNWeeklyEventsPathGenerator::GetEdgePoints(int argPip, int argPoint) const {
    if (argPip < 0 || argPip >= std::ssize(pathPoints_) || argPoint < 0 ||
        argPoint >= std::ssize(pathPoints_[argPip])) {
        return {};
    }
    const std::vector<PathPointVertexInfo>& dash = pathPoints_[argPip];
    const Vector2 here = dash[argPoint].pathPoint;
    Vector2 direction(0);
    if (argPoint + 1 < std::ssize(dash)) {
        direction += dash[argPoint + 1].pathPoint - here;
    }
    if (argPoint > 0) {
        direction += here - dash[argPoint - 1].pathPoint;
    }
    // Points that coincide have no direction and normalizing would divide by zero; a zero
    // direction puts both sides on the point itself.
    direction = glm::length(direction) > 0.00001f ? glm::normalize(direction) : Vector2(0);
    // A quarter turn of the direction: (1, 0) becomes (0, 1). The width is applied to each side,
    // so the strip is twice as wide as it.
    const Vector2 side = Vector2(-direction.y, direction.x) * scaleAdjustedPipWidth;
    return {here - side, here + side};
}

void WBNWeeklyEventsPathGenerator::OnPopulateMesh(Geometry& argMesh) {
    try {
        argMesh.Clear();
        const Color32 colour = Color32::From(color());
        for (int pip = 0; pip < std::ssize(pathPoints_); ++pip) {
            const std::vector<PathPointVertexInfo>& dash = pathPoints_[pip];
            const float last = float(dash.size() - 1);
            for (int point = 0; point + 1 < std::ssize(dash); ++point) {
                const float value = dash[point].samplePointValue;
                // A segment is judged by its starting sample alone, so one that starts inside the
                // window is drawn whole even if it ends beyond it.
                if (value < pathStartSamplePoint || value > pathEndSamplePoint) {
                    continue;
                }
                const auto [firstA, secondA] = GetEdgePoints(pip, point);
                const auto [firstB, secondB] = GetEdgePoints(pip, point + 1);
                // The texture runs once along each dash: with five points, the second segment
                // spans 0.25 to 0.5.
                const float u0 = float(point) / last;
                const float u1 = float(point + 1) / last;
                // Read before the four vertices go in, since the indices below count from the
                // first of them.
                const auto base = uint32_t(argMesh.vertices.size());
                argMesh.vertices.push_back({Vector3(firstA, 0), {u0, 0}, colour});
                argMesh.vertices.push_back({Vector3(firstB, 0), {u1, 0}, colour});
                argMesh.vertices.push_back({Vector3(secondA, 0), {u0, 1}, colour});
                argMesh.vertices.push_back({Vector3(secondB, 0), {u1, 1}, colour});
                // Two triangles that share the edge between vertices 1 and 2 make up the quad.
                argMesh.indices.insert(argMesh.indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
            }
        }
    } catch (const std::exception& error) {
        KRTLogger::LogErrorFormat("WBNWeeklyEventssPathGenerator.OnPopulateMesh - {0}", error.what());
    }
}
