#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/Alignment.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Layout.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextMesh.h"
#include "platform/text/TextStyle.h"

namespace platform {

/// A text, on a canvas or in the world. By default it is centred, wraps, and shrinks until it fits its rectangle; a
/// side of no length does not limit it. Sizes are the height of an em in the object's units. See `RichText` for tags.
class Text : public Graphic, public LayoutSource {
public:
    /// A text that the player can see.
    struct Sighting {
        Ref<Text> text;
        std::string plainText;
        Rect screenRect;
    };
    /// In the order of the hierarchy: those that are enabled, not transparent, not clipped away and on the screen.
    static std::vector<Sighting> FindVisible();

    Text() : Graphic(false) {}

    void Fields(FieldVisitor& field) override;
    /// Shapes the text, so that its glyphs are made meanwhile, before it is first drawn.
    void OnEnable() override;
    void OnRectChanged() override;
    /// Also "fontSize".
    bool SetAnimatedProperty(std::string_view property, const Vector4& value) override;
    void Submit(DrawList& list, const Matrix4& toWorld, float alpha) override;
    /// Lays the text out and puts its glyphs in the atlas now rather than in the frame that first draws it: for a text
    /// that first shows in the middle of an animation, such as a button that fades in while the map scrolls.
    void Prepare();
    void SetVerticesDirty() override { isMeshStale_ = true; }
    LayoutSize layoutSize(int axis) const override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text) { SetShapeProperty(text_, text); }
    /// Without tags and pictures.
    std::string plainText() const { return layout().text().PlainText(); }

    /// It gives the font, outline and shadow, and the size and colour unless the text has its own.
    const TextStyle& style() const;
    void setStyle(const TextStylePtr& style) { SetShapeProperty(style_, style); }
    /// Takes another style but keeps the size.
    void setFontMaterial(const TextStylePtr& style);

    float fontSize() const { return fontSize_ ? *fontSize_ : style().size; }
    void setFontSize(float size) { SetShapeProperty(fontSize_, size); }
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool shrinks) { SetShapeProperty(autoSize_, shrinks); }
    /// The size that auto-sizing starts from; `fontSize` until it is set.
    float fontSizeMax() const { return fontSizeMax_ ? *fontSizeMax_ : fontSize(); }
    void setFontSizeMax(float size) { SetShapeProperty(fontSizeMax_, size); }
    float fontSizeMin() const { return fontSizeMin_; }
    void setFontSizeMin(float size) { SetShapeProperty(fontSizeMin_, size); }
    /// The size after shrinking.
    float fittedFontSize() const { return startingSize() * placement().scale; }
    /// The size at which it would fit on its own, whatever its limit.
    float fittingFontSize() const { return startingSize() * placement().fittingScale; }
    /// Keeps an auto-sized text no larger than this, if it is more than 0 and not below `fontSizeMin`, so that it
    /// matches the texts beside it.
    float sizeLimit() const { return sizeLimit_; }
    void setSizeLimit(float size);

    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment) { SetShapeProperty(alignment_, alignment); }
    const Padding& margin() const { return margin_; }
    void setMargin(const Padding& margin) { SetShapeProperty(margin_, margin); }
    bool wrap() const { return wrap_; }
    void setWrap(bool wraps) { SetShapeProperty(wrap_, wraps); }
    bool richText() const { return richText_; }
    void setRichText(bool readsTags) { SetShapeProperty(richText_, readsTags); }
    /// Where its `<sprite>` tags look first; null for the shared pictures alone. A picture's size does not depend on
    /// it.
    const std::shared_ptr<const InlineSpriteSet>& inlineSprites() const { return inlineSprites_; }
    void setInlineSprites(std::shared_ptr<const InlineSpriteSet> sprites) {
        inlineSprites_ = std::move(sprites);
        isMeshStale_ = true;
    }

    /// At full size and with the margins: the width without wrapping, and the height at the rectangle's width.
    float preferredWidth() const;
    float preferredHeight() const;
    /// Around the lines as they are drawn, in the object's space.
    Rect textBounds() const { return placement().bounds; }
    int lineCount() const { return placement().lineCount; }

    /// The id of the link at that point of the screen, if any.
    std::optional<std::string> FindLinkAt(Vector2 screenPoint) const;
    /// In the object's space: the middle of the line's height just before that character, or after the last.
    Vector2 CaretPosition(int character) const;

protected:
    Color defaultColor() const override { return style().color; }

private:
    template <typename T>
    void SetShapeProperty(T& field, const std::type_identity_t<T>& value) {
        if (field != value) {
            field = value;
            layout_.reset();
            SetLayoutDirty();
        }
    }

    float startingSize() const { return autoSize_ ? fontSizeMax() : fontSize(); }
    float outlineWidth() const { return style().outline * startingSize(); }
    TextBox box() const;
    const TextLayout& layout() const;
    const TextPlacement& placement() const;

    std::string text_;
    mutable TextStylePtr style_;
    std::optional<float> fontSize_;
    std::optional<float> fontSizeMax_;
    float fontSizeMin_ = 0;
    float sizeLimit_ = 0;
    bool autoSize_ = true;
    Alignment alignment_ = Alignment::Center;
    Padding margin_;
    bool wrap_ = true;
    bool richText_ = true;
    std::shared_ptr<const InlineSpriteSet> inlineSprites_;

    // Each step is kept until it, or one before it, goes stale.
    mutable std::optional<TextLayout> layout_;
    mutable unsigned fontRevision_ = 0;
    mutable std::optional<TextPlacement> placement_;
    mutable bool isMeshStale_ = true;
    TextMesh mesh_;
};

}  // namespace platform
