/*
 * Plays a bomb's clip and, after a start delay, damages the cells around it ring by ring. A fuse
 * process holds the bomb's own cell until detonation, when a ring process takes over and holds the
 * whole square. The ring process advances through its own DoUpdate and not through the effect's
 * sequence, so the blast can go on after the effect has reported completion.
 */
#include "board/effects/LumBombSpecialTriggerEffect.h"

#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "board/view/LumBoardView.h"
#include "game/logic/LumGameLogic.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumBombSpecialTriggerEffect);

namespace {

LumCellRange SquareAround(Vector2Int argCenter, int argRadius) {
    return {argCenter - argRadius, 2 * argRadius + 1, 2 * argRadius + 1, LumCellRange::Order::ByColumns};
}

// Radius 1 gives the 8 cells around the centre and radius 2 the next 16. Cells off the board drop
// out, so a bomb in a corner has 3 in its first ring.
std::vector<Vector2Int> RingAround(Vector2Int argCenter, int argRadius) {
    const LumCellRange inside = SquareAround(argCenter, argRadius - 1);
    std::vector<Vector2Int> ring;
    for (const Vector2Int& cell : SquareAround(argCenter, argRadius)) {
        if (!inside.contains(cell) && liveLevel().IsPositionBoundsValid(cell)) {
            ring.push_back(cell);
        }
    }
    return ring;
}

/// Holds the whole square of a blast while it damages one ring after another.
class LumBombRingProcess : public LumCascadeProcess {
public:
    LumBombRingProcess(DamageParamsInfo argDamage, Vector2Int argCenter, int argMaxRadius, float argRadiusDelay)
        : damage(std::move(argDamage)), center(argCenter), maxRadius(argMaxRadius), radiusDelay(argRadiusDelay) {
        SuspendPositions(SquareAround(center, maxRadius));
    }

    void DoUpdate(KRTTimeVals argTimeVals) override {
        if (!isRunning()) {
            return;
        }
        // Finishing waits for the update after the last ring, so the square is still held during
        // that damage. A maxRadius of 0 finishes without damaging anything.
        if (radius > maxRadius) {
            FinishProcess();
        } else if (delayTimer < radiusDelay) {
            // With a delay of 0.1 and updates of 0.04, three updates reach 0.12 and the fourth
            // damages a ring. The excess is dropped, not carried over.
            delayTimer += argTimeVals.deltaGameTime();
        } else {
            delayTimer = 0;
            DamageNextRing();
        }
    }

private:
    void DamageNextRing() {
        LumGameLogic::instance()->ApplyDamageToObjectsAt(RingAround(center, radius), damage);
        // The comparison uses the radius before it counts up, so the push happens once, together
        // with the outermost ring.
        if (radius++ == maxRadius) {
            LumBoardView::instance()->AddExplosionForce(center, {}, animParams().bombExplosionForce,
                                                        animParams().bombExplosionPropagationMaxDepth);
        }
    }

    DamageParamsInfo damage;
    Vector2Int center;
    int maxRadius;
    float radiusDelay;
    // Starts at 1, so the rings leave out the centre cell.
    int radius = 1;
    float delayTimer = 0;
};

}  // namespace

void LumBombSpecialTriggerEffect::Fields(FieldVisitor& argField) {
    LumSpecialTriggerEffect::Fields(argField);
    argField("bombExplodeAnimClip", bombExplodeAnimClip);
    argField("maxRadius", maxRadius);
    argField("startDelay", startDelay);
    argField("radiusDelay", radiusDelay);
    argField("isDoubleBomb", isDoubleBomb);
}

void LumBombSpecialTriggerEffect::Play(Action argOnComplete) {
    const LumAudioHooks& sounds = LumAudioHooks::instance();
    // The double bomb differs here in sound and shake only; its reach comes from maxRadius.
    PlayOwnSound(isDoubleBomb ? sounds.doubleBombExplode : sounds.bombExplode);
    const auto fuse = std::make_shared<LumCascadeProcess>();
    fuse->SuspendPosition(gridPosition);
    LumGameLogic::instance()->StartCascadeProcess(fuse);

    const auto detonate = [this, fuse] {
        // The ring process is started in the same call that ends the fuse, so no update falls
        // between the two.
        fuse->FinishProcess();
        LumGameLogic::instance()->StartCascadeProcess(GetApplySpecialDamageBombCascadeProcess());
        LumBoardStage::ShakeScreen(isDoubleBomb ? animParams().doubleBombSpecialScreenShakeParams
                                                : animParams().bombSpecialScreenShakeParams);
    };
    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweeners({KRTEngineAnimationTweener::Create(animationController, bombExplodeAnimClip),
                           KRTGenericTweener::CreateDelay(startDelay, Bind(this, detonate))});
    sequence->onSequenceCompleted += [argOnComplete](bool, bool) { argOnComplete(); };
    sequence->StartSequence();
}

LumCascadeProcessPtr LumBombSpecialTriggerEffect::GetApplySpecialDamageBombCascadeProcess() const {
    // The process gets copies of these values and does not read them from the effect later.
    return std::make_shared<LumBombRingProcess>(damageParamsInfo, gridPosition, maxRadius, radiusDelay);
}

}  // namespace Lumara
