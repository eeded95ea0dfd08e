/*
 * Fades a coloured graphic in and out, and lets several views share one such dimmer. `Dim` and
 * `Clear` either set the colour at once or go through `Tween`, which replaces the running fade,
 * and a graphic that has become transparent is disabled. The shared dimmer lists its users in the
 * order they were added, and the last one receives the clicks. `AddUser` and `RemoveUser` choose
 * the fade settings before they call `Dim` or `Clear`, since a fade reads them as it is created.
 */
#include "ui/views/KRTBackgroundDimmer.h"

#include "platform/canvas/EventTrigger.h"
#include "platform/canvas/Graphic.h"
#include "ui/tween/KRTPropertyTweeners.h"

REGISTER_COMPONENT(KRTBackgroundDimmer);
REGISTER_COMPONENT(KRTBackgroundDimmerShared);

namespace {

constexpr float FADE_DELAY = 0.1f;
constexpr float DEFAULT_FADE_DURATION = 0.2f;
constexpr float SAFE_AREA_FADE_DURATION = 0.35f;
constexpr float LEAST_VISIBLE_ALPHA = 0.01f;
constexpr float SAME_COLOR_SQUARED_DISTANCE = 1e-10f;

}  // namespace

void KRTBackgroundDimmer::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("target", target);
    argField("tweenDuration", tweenDuration);
    argField("tweenEasingTypeIn", tweenEasingTypeIn);
    argField("tweenEasingTypeOut", tweenEasingTypeOut);
    argField("customEndColor", customEndColor);
}

void KRTBackgroundDimmer::OnCreate() {
    // The copy of a live dimmer has its trigger already.
    const auto existing = target->GetComponent<EventTrigger>();
    const auto trigger = existing ? existing : target->sceneObject().AddComponent<EventTrigger>();
    trigger->onPointerClick += Bind(this, [this](const PointerEvent&) { OnEventTriggerClicked(); });
    target->setRaycastTarget(true);
    useCustomEndColor = HasOwnEndColor();
}

void KRTBackgroundDimmer::Dim(bool argInstant, Action argOnComplete) {
    if (GetEndColor().a > 0) {
        target->setEnabled(true);
    }
    target->transform().setLocalScale({OVER_SIZE_DIM_SCALE, OVER_SIZE_DIM_SCALE, 1});
    // `Clear` switches this off for its fade-out, so it has to be switched on again here.
    target->setRaycastTarget(true);
    if (argInstant) {
        // A fade left running would overwrite the colour set below.
        StopFade();
        target->setColor(GetEndColor());
        argOnComplete();
    } else {
        Tween(Color::CLEAR, GetEndColor(), false, std::move(argOnComplete));
    }
}

void KRTBackgroundDimmer::Clear(bool argInstant, Action argOnComplete) {
    // A target that is already transparent has nothing to fade, so the action may run before
    // `Clear` returns even when `argInstant` is false.
    if (argInstant || target->color().a == 0) {
        StopFade();
        target->setColor(Color::CLEAR);
        target->setEnabled(false);
        argOnComplete();
    } else {
        // A dimmer on its way out no longer stands between the player and what it uncovers.
        target->setRaycastTarget(false);
        Tween(GetEndColor(), Color::CLEAR, true, std::move(argOnComplete));
    }
    // `SetCustomEndColor` raises the flag even for the default colour. This goes back to judging
    // by the colour itself, after the fade above has read its end colour.
    useCustomEndColor = HasOwnEndColor();
}

void KRTBackgroundDimmer::Tween(Color argFrom, Color argTo, bool argIsOutTween, Action argOnComplete) {
    StopFade();
    // The action runs last, so that it may start the next fade.
    const Action onFaded = Bind(this, [this, argOnComplete] {
        TweenFinished();
        argOnComplete();
    });
    tweener = KRTUIGraphicColorTweener::GetPooledTween(
        argFrom, argTo, target,
        {tweenDuration, FADE_DELAY, argIsOutTween ? tweenEasingTypeOut : tweenEasingTypeIn, onFaded});
    // The tweener writes nothing during `FADE_DELAY`, so without this the old colour would stay
    // for another 0.1 seconds.
    target->setColor(argFrom);
    tweener->Start();
}

void KRTBackgroundDimmer::TweenFinished() {
    // Lets go of the finished tweener, so that a later `StopFade` finds nothing to remove.
    tweener = nullptr;
    if (target && target->color().a == 0) {
        target->setEnabled(false);
    }
}

void KRTBackgroundDimmer::StopFade() {
    if (const auto fade = std::exchange(tweener, nullptr)) {
        // Leaves the colour where it is and skips the completion callback, so the action given to
        // an interrupted fade never runs.
        fade->Remove(false, false);
    }
}

bool KRTBackgroundDimmer::isVisible() const {
    // The enabled flag is not enough: the target is already enabled during the fade delay, while
    // it is still transparent.
    return target->enabled() && target->color().a > LEAST_VISIBLE_ALPHA;
}

bool KRTBackgroundDimmer::HasOwnEndColor() const {
    const Vector4 difference = (customEndColor - DEFAULT_GLOBAL_END_COLOR).ToVector();
    // Compares squared lengths and so needs no root: the limit of 1e-10 is a distance of 1e-5 over
    // all four channels.
    return glm::dot(difference, difference) >= SAME_COLOR_SQUARED_DISTANCE;
}

void KRTBackgroundDimmer::SetCustomEndColor(Color argCustomEndColor) {
    useCustomEndColor = true;
    customEndColor = argCustomEndColor;
}

void KRTBackgroundDimmer::ResetCustomEndColor() {
    useCustomEndColor = false;
    customEndColor = DEFAULT_GLOBAL_END_COLOR;
}

void KRTBackgroundDimmer::SetupSafeAreaDim() {
    SetCustomEndColor(Color::BLACK);
    tweenDuration = SAFE_AREA_FADE_DURATION;
    tweenEasingTypeIn = TweenEasing::CubeIn;
    tweenEasingTypeOut = TweenEasing::CubeOut;
}

void KRTBackgroundDimmer::ResetToDefaultDarkening() {
    tweenDuration = DEFAULT_FADE_DURATION;
    tweenEasingTypeIn = tweenEasingTypeOut = TweenEasing::IOSEaseOut;
}

void KRTBackgroundDimmerShared::AddUser(const Ref<KRTIDimmableView>& argUser, OnBackgroundDimmerClicked argDelOnTouch) {
    sceneObject().SetActive(true);
    // Entries of destroyed views go first, since `users.back().user` is dereferenced below.
    std::erase_if(users, [](const DimUser& argOther) { return !argOther.user; });
    const bool isSafeAreaDim = argUser->ShouldDoSafeAreaDim();
    if (isSafeAreaDim) {
        SetupSafeAreaDim();
    } else {
        ResetToDefaultDarkening();
    }

    const Ref<Transform> view = argUser.As<Component>()->transform();
    // Full-screen views that follow each other share one black layer, below the first of them.
    if (!(isSafeAreaDim && HasUsers() && users.back().user->ShouldDoSafeAreaDim())) {
        MoveBehind(*view);
    }
    users.push_back({argUser, view, std::move(argDelOnTouch)});
    // A dimmer that already shows changes at once; a fade would start from clear and make the
    // background flash.
    Dim(isVisible());
}

void KRTBackgroundDimmerShared::RemoveUser(const Ref<KRTIDimmableView>& argUser) {
    // Drops destroyed users along with the given one, so whatever is left at the back can be
    // dereferenced.
    std::erase_if(users, [&](const DimUser& argOther) { return argOther.user == argUser || !argOther.user; });
    if (users.empty()) {
        // Comes before `Clear`, so that the fade-out uses the default duration and easing.
        ResetToDefaultDarkening();
        Clear();
        return;
    }
    if (!users.back().user->ShouldDoSafeAreaDim()) {
        ResetToDefaultDarkening();
    }
    MoveBehind(*users.back().userTransform);
    Dim(true);
}

bool KRTBackgroundDimmerShared::HasUser(const Ref<KRTIDimmableView>& argUser) const {
    return std::ranges::find(users, argUser, &DimUser::user) != users.end();
}

void KRTBackgroundDimmerShared::OnEventTriggerClicked() {
    // The last view may have been destroyed without being removed; the click is then ignored.
    if (HasUsers() && users.back().user) {
        users.back().delOnTouch(*this);
    }
}

void KRTBackgroundDimmerShared::MoveBehind(const Transform& argView) {
    const int viewIndex = argView.siblingIndex();
    // Puts the dimmer directly below the view, given that both have the same parent. Coming from
    // below, its departure shifts the view down by one: from 1, with the view at 4, it takes 3 and
    // the view ends up at 4 again. Coming from above, say from 6, it takes 4 and pushes the view
    // to 5.
    transform().SetSiblingIndex(transform().siblingIndex() < viewIndex ? viewIndex - 1 : viewIndex);
}
