#pragma once

// The swappers of pictures, of picture-and-text pairs and of mesh textures. A target that is not authored is the
// component of that kind on the swapper's own object.

#include <string>

#include "platform/canvas/Image.h"
#include "ui/text/LocString.h"
#include "ui/widgets/KRTHotSwapper.h"

namespace platform {
class MeshRenderer;
class Text;
}  // namespace platform

class KRTHotSwapImageBank : public KRTHotSwapBank<std::shared_ptr<Sprite>> {};
template <typename EnumType>
using KRTTypedHotSwapImageBank = KRTEnumTypedHotSwapBank<KRTHotSwapImageBank, EnumType>;

class KRTHotSwapImage : public KRTHotSwapper<std::shared_ptr<Sprite>, KRTHotSwapImageBank> {
public:
    using KRTHotSwapper::SwapTo;

    void Fields(FieldVisitor& argField) override;
    void SwapTo(int argImageIndex) override;
    Ref<Image> targetImage() const { return _targetImage ? _targetImage : GetComponent<Image>(); }

private:
    Ref<Image> _targetImage;
};

/// A sprite and the text that goes with it.
class KRTTextGraphicDefinition {
public:
    void Fields(FieldVisitor& argField);

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    std::string text() const { return _text.Get(); }

private:
    std::shared_ptr<Sprite> _sprite;
    LocString _text;
};

/// An image and its label.
class KRTTextGraphicPair : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    void SetImageAndText(const KRTTextGraphicDefinition& argDefinition);
    void SetImageAndText(const std::shared_ptr<Sprite>& argSprite, const std::string& argText);

    Ref<Image> image;
    Ref<Text> label;
};

class KRTHotSwapTextGraphicDefinitionBank : public KRTHotSwapBank<KRTTextGraphicDefinition> {};
template <typename EnumType>
using KRTTypedHotSwapTextGraphicDefinitionBank = KRTEnumTypedHotSwapBank<KRTHotSwapTextGraphicDefinitionBank, EnumType>;

class KRTHotSwapTextGraphicPair : public KRTHotSwapper<KRTTextGraphicDefinition, KRTHotSwapTextGraphicDefinitionBank> {
public:
    using KRTHotSwapper::SwapTo;

    void Fields(FieldVisitor& argField) override;
    void SwapTo(int argImageIndex) override;
    Ref<KRTTextGraphicPair> targetTextGraphicPair() const {
        return _targetTextGraphicPair ? _targetTextGraphicPair : GetComponent<KRTTextGraphicPair>();
    }

private:
    Ref<KRTTextGraphicPair> _targetTextGraphicPair;
};

class KRTHotSwapTextureBank : public KRTHotSwapBank<std::shared_ptr<Texture>> {};
template <typename EnumType>
using KRTTypedHotSwapTextureBank = KRTEnumTypedHotSwapBank<KRTHotSwapTextureBank, EnumType>;

/// Swaps the main texture of one of a mesh renderer's materials.
class KRTHotSwapMeshRendererMaterialBase : public KRTHotSwapper<std::shared_ptr<Texture>, KRTHotSwapTextureBank> {
public:
    using KRTHotSwapper::SwapTo;

    void Fields(FieldVisitor& argField) override;
    void SwapTo(int argImageIndex) override;
    Ref<MeshRenderer> targetMeshRenderer() const;

    int materialIndex() const { return _materialIndex; }
    /// Clamped. The newly chosen material takes the current texture.
    void setMaterialIndex(int argIndex);
    /// The highest material index.
    int GetNumMaterials() const;
    virtual std::shared_ptr<Material> targetMaterial() const = 0;

protected:
    int clampedMaterialIndex() const { return Clamp(_materialIndex, 0, GetNumMaterials()); }

private:
    Ref<MeshRenderer> _targetMeshRenderer;
    int _materialIndex = 0;
};

/// Changes this renderer alone.
class KRTHotSwapMeshRendererMaterial : public KRTHotSwapMeshRendererMaterialBase {
public:
    std::shared_ptr<Material> targetMaterial() const override;
};

/// Changes every renderer that shares the material.
class KRTHotSwapMeshRendererSharedMaterial : public KRTHotSwapMeshRendererMaterialBase {
public:
    std::shared_ptr<Material> targetMaterial() const override;
};
