#pragma once

#include <vector>

#include "core/maths/KRTBezierPath.h"
#include "platform/canvas/Graphic.h"

/// One sample of a dash: where it lies, and how far along the path (0 to 1).
struct PathPointVertexInfo {
    Vector2 pathPoint{0};
    float samplePointValue = 0;
};

/// Draws a path as a row of short dashes that bend with it, each textured along its length. A window of path positions
/// says which dashes show, so a travelled path grows by moving the window's end.
class WBNWeeklyEventsPathGenerator : public Graphic {
public:
    void Fields(FieldVisitor& argField) override;
    const Texture* mainTexture() const override;

    /// Lays the dashes along the path, once per map. Bad numbers are logged and keep the dashes there were.
    void SetPathPoints(const KRTBezierPath& argPath, float argScale);
    /// Shows the dashes from one path position to another. The material is read at every draw, so only the mesh waits.
    void ForceMeshRedraw(float argStart, float argEnd);
    const std::vector<std::vector<PathPointVertexInfo>>& pathPoints() const { return pathPoints_; }

    int numberOfPips = 20;
    /// At least 2.
    int numberOfPointsPerPip = 5;
    /// Half the width of a dash, in the map art's units.
    float pipWidthScale = 10;
    /// A gap's length as a fraction of a dash's.
    float pipGapLengthScale = 0.5f;
    /// None is plain white.
    std::shared_ptr<Texture> pathTexture;
    float pathStartSamplePoint = 0;
    float pathEndSamplePoint = 1;

protected:
    void OnPopulateMesh(Geometry& argMesh) override;

private:
    /// The two sides of the dash at that point.
    std::pair<Vector2, Vector2> GetEdgePoints(int argPip, int argPoint) const;

    float scaleAdjustedPipWidth = 0;
    std::vector<std::vector<PathPointVertexInfo>> pathPoints_;
};
