/*
 * Shows short texts that are pooled, pushed inside the visible screen and animated by a tween.
 * GetPopupTextTween fetches an effect, fills and places it, and returns a tween that shows it when
 * it begins and gives it back to the pool when it completes. The pool is shared by all popups and
 * made at the first request.
 */
#include "board/effects/LumPopupTextEffect.h"

#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "board/LumScenePool.h"
#include "platform/render/Camera.h"
#include "platform/text/Text.h"
#include "ui/tween/KRTEngineAnimationTweener.h"

namespace Lumara {

REGISTER_COMPONENT(LumPopupTextEffect);

namespace {

struct Pool {
    Ref<SceneObject> root;
    KRTPool<Ref<LumPopupTextEffect>> popupTextPool;
};
Static<Pool> pool;

/// Along one axis. A text that cannot fit stays where it is.
float GetPushInside(float argMin, float argMax, float argRoomMin, float argRoomMax) {
    // In a room from 0 to 10, a text from -1 to 3 is pushed by 1 and one from 8 to 12 by -2. As
    // the text is smaller than the room, at most one of the two terms is not zero. A text exactly
    // as wide as the room counts as not fitting.
    const bool fits = argRoomMax - argRoomMin > argMax - argMin;
    return fits ? std::max(argRoomMin - argMin, 0.f) - std::max(argMax - argRoomMax, 0.f) : 0;
}

}  // namespace

void LumPopupTextEffect::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("animationComponent", animationComponent);
    argField("textElement", textElement);
    argField("screenEdgePadding", screenEdgePadding);
    argField("extraTopPadding", extraTopPadding);
    argField("maxTextScaleFactor", maxTextScaleFactor);
}

void LumPopupTextEffect::InitializePool() {
    pool->root = SceneObject::Create("[PopupTextEffect Pool]");
    InitScenePool(
        pool->popupTextPool, "PopupTextEffect", pool->root->transform(),
        [] { return LumBoardStage::popupTextEffectPrefab().Instantiate(pool->root->transform()); },
        [](LumPopupTextEffect& argEffect) { argEffect.SetText(""); });
    pool->popupTextPool.Prepopulate(POPUP_TEXT_POOL_INITIAL_COUNT);
}

void LumPopupTextEffect::SetText(const std::string& argText) {
    textElement->setText(argText);
}

KRTTweenerPtr LumPopupTextEffect::GetPopupTextTween(Vector3 argPosition, const std::string& argText, float argDelay) {
    if (!pool->root) {
        InitializePool();
    }
    const auto effect = pool->popupTextPool.Fetch();
    // The text has to be set before ClampToScreen, which measures its bounds.
    effect->SetText(argText);
    SetLayerOf(*effect, LumBoardStage::currentForegroundLayer());
    // It keeps its place on the screen until it shows.
    effect->transform().SetParent(LumBoardStage::currentCamera()->transform(), false);
    effect->ClampToScreen(argPosition);

    const auto tween = KRTEngineAnimationTweener::Create(
        effect->animationComponent, nullptr,
        {.delay = argDelay, .onComplete = [effect] { pool->popupTextPool.Return(effect); }});
    tween->onTweenBegan += [effect] {
        // Released from the camera, it stays at its place in the world from here on, even if the
        // camera moves.
        effect->transform().SetParent(nullptr);
        SetShown(effect, true);
    };
    return tween;
}

/// Around the effect's position.
Rect LumPopupTextEffect::GetMaxTextRect() const {
    const Vector2 size = textElement->textBounds().size() * Vector2(textElement->transform().localScale());
    // Reserves room for the largest size: bounds of 4 by 1 at a scale of 0.5 and a factor of 1.5
    // give 3 by 0.75.
    return Rect::FromCenter(transform().position(), size * maxTextScaleFactor);
}

void LumPopupTextEffect::ClampToScreen(Vector2 argPosition) {
    // Placed at the wanted spot first, because GetMaxTextRect centres its result on the current
    // position.
    transform().setPosition({argPosition, POPUP_TEXT_OFFSET_Z});
    const Rect text = GetMaxTextRect();
    // The padding is taken twice, once for each of two opposite edges.
    Rect room = Rect::FromCenter(LumBoardStage::currentCamera()->transform().position(),
                                 LumBoardStage::currentCameraRect().size() - 2.f * screenEdgePadding);
    room.height -= extraTopPadding;
    const Vector2 push(GetPushInside(text.xMin(), text.xMax(), room.xMin(), room.xMax()),
                       GetPushInside(text.yMin(), text.yMax(), room.yMin(), room.yMax()));
    transform().setPosition({argPosition + push, POPUP_TEXT_OFFSET_Z});
}

}  // namespace Lumara
