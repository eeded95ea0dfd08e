/*
 * Keeps a text's shaping, line placement and mesh as three cached steps, built when first needed.
 * A changed string, size or style drops the layout and with it the placement, a changed rectangle
 * or size limit drops the placement alone, and a new placement marks the mesh stale. Drawing goes
 * from Submit through Prepare to the mesh, while measuring, link lookup, carets and the search for
 * visible texts need only the first two steps.
 */
#include "platform/text/Text.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/RectUtility.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

/// Where shrinking stops when the text names no smallest size.
constexpr float SMALLEST_SCALE = 0.1f;
constexpr float FAINTEST_ALPHA = 0.02f;

// Climbs from canvas to canvas, since a disabled canvas hides those nested in it too. It goes on
// from the parent of the canvas's object, and a null object or no further canvas ends it with
// false.
bool IsUnderHiddenCanvas(const SceneObject* object) {
    const Ref<Canvas> canvas = object ? object->GetComponentInParent<Canvas>() : nullptr;
    return canvas && (!canvas->enabled() || IsUnderHiddenCanvas(canvas->sceneObject().parentObject()));
}

}  // namespace

REGISTER_COMPONENT(Text);

std::vector<Text::Sighting> Text::FindVisible() {
    std::vector<Sighting> sightings;
    for (const Ref<Text>& text : Scene::FindComponents<Text>()) {
        const SceneObject& object = text->sceneObject();
        const float alpha = text->color().a * text->tint().a * CanvasGroup::EffectOn(object).alpha;
        if (!text->isActiveAndEnabled() || alpha < FAINTEST_ALPHA || IsUnderHiddenCanvas(&object)) {
            continue;
        }
        if (const Rect area = RectUtility::ScreenRect(object, text->textBounds()); area.width > 0 && area.height > 0) {
            sightings.push_back({text, text->plainText(), area});
        }
    }
    return sightings;
}

void Text::Fields(FieldVisitor& field) {
    Graphic::Fields(field);
    field("text", text_);
    field("style", style_);
    field("fontSize", fontSize_);
    field("fontSizeMax", fontSizeMax_);
    field("fontSizeMin", fontSizeMin_);
    field("autoSize", autoSize_);
    field("alignment", alignment_);
    field("margin", margin_);
    field("wrap", wrap_);
    field("richText", richText_);
}

void Text::OnEnable() {
    Graphic::OnEnable();
    layout();
}

void Text::OnRectChanged() {
    placement_.reset();
    SetLayoutDirty();
}

bool Text::SetAnimatedProperty(std::string_view property, const Vector4& value) {
    if (property != "fontSize") {
        return Graphic::SetAnimatedProperty(property, value);
    }
    setFontSize(value.x);
    return true;
}

void Text::Prepare() {
    // This comes before the stale flag is read, because a new placement sets that flag.
    const TextPlacement& placed = placement();
    if (std::exchange(isMeshStale_, false)) {
        mesh_.Build(layout(), placed, style(), color(), inlineSprites_.get());
    }
}

void Text::Submit(DrawList& list, const Matrix4& toWorld, float alpha) {
    Prepare();
    for (const TextMesh::Piece& piece : mesh_.pieces) {
        list.Add(piece.geometry, toWorld, PaintWith(piece.texture.get(), alpha));
    }
}

LayoutSize Text::layoutSize(int axis) const {
    return {.preferred = axis == 0 ? preferredWidth() : preferredHeight()};
}

const TextStyle& Text::style() const {
    if (!style_) {
        style_ = TextStyle::Named("body");
    }
    return *style_;
}

void Text::setFontMaterial(const TextStylePtr& style) {
    if (style) {
        // The size in force is pinned before the style changes, or a size taken from the old style
        // would follow the new one: 24 stays 24 under a style of 30.
        fontSize_ = fontSize();
        setStyle(style);
    }
}

float Text::preferredWidth() const {
    // The outline is added for both sides because box() takes it off again: a line of 100 with
    // margins of 5 and an outline of 2 asks for 114, which leaves 100 to wrap in.
    return layout().Measure(0).x + margin_.horizontal() + 2 * outlineWidth();
}

float Text::preferredHeight() const {
    return layout().Measure(wrap_ ? box().area.width : 0).y + margin_.vertical();
}

std::optional<std::string> Text::FindLinkAt(Vector2 screenPoint) const {
    const Ref<Camera> camera = RectUtility::CameraShowing(sceneObject());
    if (!camera) {
        return std::nullopt;
    }
    const Vector2 point = RectUtility::ScreenPointToLocalPoint(transform(), screenPoint, *camera);
    const TextPlacement& placed = placement();
    for (size_t i = 0; i < placed.pens.size(); ++i) {
        const ShapedGlyph& glyph = layout().glyphs()[i];
        const int link = layout().text().spans[glyph.span].link;
        // The cell spans the line's height and the whole advance, not just the ink. At size 20 and
        // scale 0.5 it reaches from 2.35 below the baseline to 9.65 above.
        const Vector2 low = placed.pens[i] - Vector2(0, TextLayout::DESCENT * glyph.size) * placed.scale;
        const Vector2 high = placed.pens[i] + Vector2(glyph.advance, TextLayout::ASCENT * glyph.size) * placed.scale;
        if (link >= 0 && Rect::FromMinMax(low, high).Contains(point)) {
            return layout().text().links[link];
        }
    }
    return std::nullopt;
}

Vector2 Text::CaretPosition(int character) const {
    const TextPlacement& placed = placement();
    const std::vector<ShapedGlyph>& glyphs = layout().glyphs();
    if (glyphs.empty()) {
        return placed.bounds.center();
    }
    const Vector2 rise(0, (TextLayout::ASCENT - TextLayout::DESCENT) / 2 * fittedFontSize());
    // The search needs the glyphs in rising order of character. A character that shares a glyph
    // with an earlier one gets the caret after that glyph.
    const auto next = std::ranges::lower_bound(glyphs, character, {}, &ShapedGlyph::character);
    return rise + (next != glyphs.end() ? placed.pens[next - glyphs.begin()]
                                        : placed.pens.back() + Vector2(glyphs.back().advance * placed.scale, 0));
}

TextBox Text::box() const {
    Padding inset = margin_;
    // The outline is taken off only if more than two outline widths remain, so that a narrow
    // rectangle keeps its room.
    if (rectTransform().rect().width > margin_.horizontal() + 4 * outlineWidth()) {
        inset.left += outlineWidth();
        inset.right += outlineWidth();
    }
    // Sizes become factors of the starting size: from 40, a smallest size of 12 gives 0.3 and a
    // limit of 30 gives 0.75.
    const float smallest = fontSizeMin_ > 0 ? fontSizeMin_ / startingSize() : SMALLEST_SCALE;
    const float largest = autoSize_ && sizeLimit_ > 0 ? std::min(1.f, sizeLimit_ / startingSize()) : 1;
    return {inset.Inset(rectTransform().rect()), AlignmentFraction(alignment_), wrap_, autoSize_ ? smallest : 1,
            largest};
}

void Text::setSizeLimit(float size) {
    if (size != sizeLimit_) {
        sizeLimit_ = size;
        placement_.reset();
    }
}

const TextLayout& Text::layout() const {
    // The exchange stands first so that the revision is recorded even when there is no layout;
    // otherwise the next call could shape the text again.
    if (std::exchange(fontRevision_, Font::revision()) != Font::revision() || !layout_) {
        const TextStyle& look = style();
        layout_.emplace((richText_ ? RichText::Parse : RichText::Literal)(text_, startingSize()), look.font,
                        look.boldFont, TextLayout::Spacing{look.letterSpacing, look.lineSpacing});
        placement_.reset();
    }
    return *layout_;
}

const TextPlacement& Text::placement() const {
    const TextLayout& shaped = layout();
    if (!placement_) {
        placement_ = shaped.Place(box());
        isMeshStale_ = true;
    }
    return *placement_;
}

}  // namespace platform
