#pragma once

#include "core/Prelude.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"

namespace Lumara {

enum class LumDebugLineDrawerMode { Default, Arrow };

/// A numbered marker of a debug line.
class LumDebugLineDrawerPoint : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    void SetText(const std::string& argText) { label->setText(argText); }
    /// Each picture keeps its own alpha.
    void SetColor(Color argColor);
    void ShowIcon(bool argShow) { iconSprite->sceneObject().SetActive(argShow); }

private:
    Ref<Text> label;
    Ref<SpriteRenderer> iconSprite;
    Ref<SpriteRenderer> backgroundSprite;
};

/// A development aid (template `board/debug_line`): a line through numbered points, with an arrow head.
class LumDebugLineDrawer : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnCreate() override { referenceLinePoint->sceneObject().SetActive(false); }

    // In the world. The drawer moves to the first point; no points change nothing.
    void SetPoints(const std::vector<Vector3>& argPoints);
    void SetPoints(const std::vector<Vector2>& argPoints, float argZ);
    void SetPointsLocalSpace(const std::vector<Vector3>& argPoints);
    /// Ignores a point that the line does not have.
    void SetPoint(int argIndex, Vector3 argWorldPosition);
    void SetPoint(int argIndex, Vector2 argWorldPosition) {
        SetPoint(argIndex, Vector3(argWorldPosition, transform().position().z));
    }
    void SetColor(Color argColor);
    void SetDrawMode(LumDebugLineDrawerMode argMode);

private:
    void AddMarker();
    void UpdateArrowHead();

    Ref<LineRenderer> lineRenderer;
    Ref<LumDebugLineDrawerPoint> referenceLinePoint;
    Ref<SpriteRenderer> arrowHeadSprite;
    Color tintColor = Color::WHITE;
    LumDebugLineDrawerMode drawMode = LumDebugLineDrawerMode::Default;

    std::vector<Ref<LumDebugLineDrawerPoint>> linePoints;
};

}  // namespace Lumara
