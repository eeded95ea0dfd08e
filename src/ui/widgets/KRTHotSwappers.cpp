/*
 * Puts one item of a bank on a target: a sprite on an image, a sprite and its text on a pair, or a
 * texture on a material. Each SwapTo checks target, bank and index first, then writes the item and
 * records the index, so a refused swap leaves both the picture and the recorded index as they
 * were. The mesh swappers share this in their base and differ only in where targetMaterial gets
 * the material.
 */
#include "ui/widgets/KRTHotSwappers.h"

#include "core/logging/KRTLogger.h"
#include "platform/render/MeshRenderer.h"
#include "platform/text/Text.h"

REGISTER_ASSET(KRTHotSwapImageBank);
REGISTER_ASSET(KRTHotSwapTextGraphicDefinitionBank);
REGISTER_ASSET(KRTHotSwapTextureBank);
REGISTER_COMPONENT(KRTHotSwapImage);
REGISTER_COMPONENT(KRTTextGraphicPair);
REGISTER_COMPONENT(KRTHotSwapTextGraphicPair);
REGISTER_COMPONENT(KRTHotSwapMeshRendererMaterial);
REGISTER_COMPONENT(KRTHotSwapMeshRendererSharedMaterial);

namespace {

// Treats a missing target, a missing bank and an index out of range alike, with one error for all
// three. The bank is tested before its size is read. With 3 items, indexes 0 to 2 pass, while -1
// and 3 are refused.
template <typename Swapper>
bool CheckCanSwap(const Swapper& argSwapper, bool argHasTarget, int argIndex) {
    if (argHasTarget && argSwapper.bank() && argIndex >= 0 && argIndex < argSwapper.bank()->size()) {
        return true;
    }
    KRTLogger::LogErrorFormat(
        "{0} can not swap to index {1}. Make sure the index is in range and it is setup for hotswapping!",
        argSwapper.name(), argIndex);
    return false;
}

}  // namespace

void KRTHotSwapImage::Fields(FieldVisitor& argField) {
    KRTHotSwapper::Fields(argField);
    argField("targetImage", _targetImage, Optional);
}

void KRTHotSwapImage::SwapTo(int argImageIndex) {
    if (CheckCanSwap(*this, targetImage() != nullptr, argImageIndex)) {
        targetImage()->setSprite((*bank())[argImageIndex]);
        currentHotSwapIndex = argImageIndex;
    }
}

void KRTTextGraphicDefinition::Fields(FieldVisitor& argField) {
    argField("sprite", _sprite);
    argField("text", _text);
}

void KRTTextGraphicPair::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("image", image);
    argField("label", label);
}

void KRTTextGraphicPair::SetImageAndText(const KRTTextGraphicDefinition& argDefinition) {
    // The text is resolved to a plain string here, so the label keeps this moment's wording until
    // it is set again.
    SetImageAndText(argDefinition.sprite(), argDefinition.text());
}

void KRTTextGraphicPair::SetImageAndText(const std::shared_ptr<Sprite>& argSprite, const std::string& argText) {
    image->setSprite(argSprite);
    label->setText(argText);
}

void KRTHotSwapTextGraphicPair::Fields(FieldVisitor& argField) {
    KRTHotSwapper::Fields(argField);
    argField("targetTextGraphicPair", _targetTextGraphicPair, Optional);
}

void KRTHotSwapTextGraphicPair::SwapTo(int argImageIndex) {
    if (CheckCanSwap(*this, targetTextGraphicPair() != nullptr, argImageIndex)) {
        targetTextGraphicPair()->SetImageAndText((*bank())[argImageIndex]);
        currentHotSwapIndex = argImageIndex;
    }
}

void KRTHotSwapMeshRendererMaterialBase::Fields(FieldVisitor& argField) {
    KRTHotSwapper::Fields(argField);
    argField("targetMeshRenderer", _targetMeshRenderer, Optional);
    argField("materialIndex", _materialIndex);
}

void KRTHotSwapMeshRendererMaterialBase::SwapTo(int argImageIndex) {
    // The order matters: targetMaterial goes through the renderer, so the renderer has to be
    // tested first.
    if (!targetMeshRenderer() || !bank() || !targetMaterial()) {
        KRTLogger::LogError(name() + " is not set up for hot swapping!");
    } else if (CheckCanSwap(*this, true, argImageIndex)) {
        targetMaterial()->mainTexture = (*bank())[argImageIndex];
        currentHotSwapIndex = argImageIndex;
    }
}

Ref<MeshRenderer> KRTHotSwapMeshRendererMaterialBase::targetMeshRenderer() const {
    return _targetMeshRenderer ? _targetMeshRenderer : GetComponent<MeshRenderer>();
}

void KRTHotSwapMeshRendererMaterialBase::setMaterialIndex(int argIndex) {
    // GetNumMaterials is the count less one, so with three materials an index of 5 becomes 2.
    const int index = Clamp(argIndex, 0, GetNumMaterials());
    if (std::exchange(_materialIndex, index) != index) {
        // The material left behind keeps its texture, as only the newly chosen one is written.
        SwapTo(currentHotSwapIndex);
    }
}

int KRTHotSwapMeshRendererMaterialBase::GetNumMaterials() const {
    return targetMeshRenderer()->materialCount() - 1;
}

std::shared_ptr<Material> KRTHotSwapMeshRendererMaterial::targetMaterial() const {
    return targetMeshRenderer()->MaterialAt(clampedMaterialIndex());
}

std::shared_ptr<Material> KRTHotSwapMeshRendererSharedMaterial::targetMaterial() const {
    return targetMeshRenderer()->SharedMaterialAt(clampedMaterialIndex());
}
