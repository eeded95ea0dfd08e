/*
 * Holds the start-up that trigger effects share, while subclasses supply Play. PlayEffect must
 * store the parameters and the cell first, since both the optional hit on the own cell and Play
 * read them.
 */
#include "board/effects/LumSpecialTriggerEffect.h"

#include "board/LumBoardSupport.h"
#include "game/logic/LumGameLogic.h"

namespace Lumara {

void LumSpecialTriggerEffect::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("animationController", animationController);
    argField("targetShakeAnimClip", targetShakeAnimClip, Optional);
}

void LumSpecialTriggerEffect::PlayEffect(const DamageParamsInfo& argDamageParamsInfo, Vector2Int argStartGridPos,
                                         Action argOnComplete, bool argDamageOrigin) {
    damageParamsInfo = argDamageParamsInfo;
    gridPosition = argStartGridPos;
    if (argDamageOrigin) {
        LumGameLogic::instance()->ApplyDamageToObjectAt(damageParamsInfo.At(gridPosition));
    }
    sceneObject().SetActive(true);
    Play(std::move(argOnComplete));
}

void LumSpecialTriggerEffect::StopCurrentStateAnimation() {
    FinishClip(*animationController);
    // The shake may leave the object tilted, so the rotation is put back to none.
    animationController->transform().setLocalRotation({});
}

}  // namespace Lumara
