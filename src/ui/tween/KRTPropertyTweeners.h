/*
 * Splits a property tween into a shared part and a small part for each property. A factory of the
 * pool template calls `Init`, which stores timing, range and target; each step then goes through
 * `PerformTween`, which interpolates and passes the value to the concrete class's `Write`. A new
 * property needs a class that names its value and target types and overrides `Write`, plus an
 * `Init` if it takes further arguments.
 */
#pragma once

// Tweeners of one colour or number of an object. They stay between their two values, whatever the easing. Unless a
// class has an `Init` of its own, its `GetPooledTween` and `Create` take (from, to, target, timing).

#include <string>
#include <vector>

#include "ui/tween/KRTPooledTweener.h"

namespace platform {
// Forward declarations are enough for the `Ref`s and references below; the `Write` bodies need the
// full types and so live in the .cpp.
class AudioSource;
class CanvasGroup;
class Graphic;
class LayoutElement;
class Material;
class MeshFilter;
class Slider;
class SpriteRenderer;
class Text;
}  // namespace platform

// `Value` can be any type that `Lerp` can mix by a float factor; the classes below use `float` and
// `Color`.
template <typename Value, typename Target>
class KRTPropertyTweenerBase : public KRTTweenerBase, public KRTIValueTweener<Value>, public KRTITargetTweener<Target> {
public:
    void Init(Value argFrom, Value argTo, Ref<Target> argTarget, KRTTweenTiming argTiming = {}) {
        KRTTweenerBase::Init(std::move(argTiming));
        // `this->` is needed because the member sits in a base that depends on a template
        // parameter, where a plain name is not looked up.
        this->SetRange(argFrom, argTo);
        this->target_ = std::move(argTarget);
    }

    // Runs when the tweener returns to its pool. Dropping the target keeps an idle tweener from
    // referring to it, and turns a stray `PerformTween` into a no-op.
    void CleanupTweenForReuse() override {
        KRTTweenerBase::CleanupTweenForReuse();
        this->target_ = nullptr;
    }

protected:
    // Without a target nothing is written and `value_` keeps its last value. Otherwise `value_` is
    // stored first and so matches what `Write` gets: from 2 to 4, a factor of 0.25 gives 2.5.
    void PerformTween(float argTweenFactor, bool) final {
        if (Target* target = this->target_.get()) {
            this->value_ = Lerp(this->from_, this->to_, argTweenFactor);
            Write(*target, this->value_);
        }
    }

    // Gets a target already checked for null. Overrides can be private, since the call is made
    // through this class.
    virtual void Write(Target& argTarget, Value argValue) = 0;
};

// `Tweener` is the class being defined, so each class gets a pool of its own type. `Further` lists
// the arguments between target and timing, and must match the class's `Init` in type and order,
// because the factories pass them straight on.
template <typename Tweener, typename Value, typename Target, typename... Further>
using KRTPropertyTweener =
    KRTPooledTweener<Tweener, KRTPropertyTweenerBase<Value, Target>, Value, Value, Ref<Target>, Further...>;

class KRTCanvasGroupAlphaTweener : public KRTPropertyTweener<KRTCanvasGroupAlphaTweener, float, CanvasGroup> {
    void Write(CanvasGroup& argTarget, float argValue) override;
};

class KRTUIGraphicColorTweener : public KRTPropertyTweener<KRTUIGraphicColorTweener, Color, Graphic> {
    void Write(Graphic& argTarget, Color argValue) override;
};

class KRTTextColorTweener : public KRTPropertyTweener<KRTTextColorTweener, Color, Text> {
    void Write(Text& argTarget, Color argValue) override;
};

class KRTSliderValueTweener : public KRTPropertyTweener<KRTSliderValueTweener, float, Slider> {
    void Write(Slider& argTarget, float argValue) override;
};

enum class LayoutElementProperty { MinWidth, MinHeight, PreferredWidth, PreferredHeight };

class KRTLayoutElementTweener
    : public KRTPropertyTweener<KRTLayoutElementTweener, float, LayoutElement, LayoutElementProperty> {
public:
    // Hides the base's `Init`, and `argProperty` has no default, so a caller has to choose a
    // property.
    void Init(float argFrom, float argTo, Ref<LayoutElement> argTarget, LayoutElementProperty argProperty,
              KRTTweenTiming argTiming = {});

private:
    void Write(LayoutElement& argTarget, float argValue) override;

    LayoutElementProperty propertyToTween = LayoutElementProperty::MinWidth;
};

/// Counts a label from one number to another. Without a formatter it writes nothing.
class KRTNumericLabelTweener
    : public KRTPropertyTweener<KRTNumericLabelTweener, float, Text, Callback<std::string(float)>> {
public:
    using ValueFormatter = Callback<std::string(float)>;

    void Init(float argFrom, float argTo, Ref<Text> argTarget, ValueFormatter argValueFormatter,
              KRTTweenTiming argTiming = {});
    void HoldCallbacks(KRTCallbackHold argHold) override;

private:
    void Write(Text& argTarget, float argValue) override;

    ValueFormatter valueFormatter;
};

class KRTSpriteRendererColorTweener : public KRTPropertyTweener<KRTSpriteRendererColorTweener, Color, SpriteRenderer> {
    void Write(SpriteRenderer& argTarget, Color argValue) override;
};

/// It does not own the material: pass `material.get()`.
class KRTMaterialColorTweener : public KRTPropertyTweener<KRTMaterialColorTweener, Color, Material> {
    void Write(Material& argTarget, Color argValue) override;
};

class KRTMaterialColorNamedTweener
    : public KRTPropertyTweener<KRTMaterialColorNamedTweener, Color, Material, std::string> {
public:
    void Init(Color argFrom, Color argTo, Ref<Material> argTarget, std::string argColorName,
              KRTTweenTiming argTiming = {});

private:
    void Write(Material& argTarget, Color argValue) override;

    // Passed to the material on every write, so it must be set before the first step.
    std::string colorName;
};

/// Gives every vertex of a mesh the colour.
class KRTVertexColorTweener : public KRTPropertyTweener<KRTVertexColorTweener, Color, MeshFilter> {
    void Write(MeshFilter& argTarget, Color argValue) override;
};

/// Nothing moves on screen, so it lets the frame rate drop.
class KRTAudioSourceVolumeTweener : public KRTPropertyTweener<KRTAudioSourceVolumeTweener, float, AudioSource> {
public:
    // Takes the same arguments as the base's `Init` but hides it, so both factories come through
    // here and pick up the frame rate setting.
    void Init(float argFrom, float argTo, Ref<AudioSource> argTarget, KRTTweenTiming argTiming = {});

private:
    void Write(AudioSource& argTarget, float argValue) override;
};
