#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Toggle.h"
#include "platform/text/Text.h"

/// A graphic, and its colour in each state of a toggle. "Active" means interactable.
class KRTToggleColorTarget {
public:
    enum class ColorState { ActiveOn, ActiveOff, InactiveOn, InactiveOff };

    void Fields(FieldVisitor& argField);

    void SetColorForState(bool argInteractable, bool argIsOn) const;
    Color GetColorForState(bool argInteractable, bool argIsOn) const;
    bool UpdateColors(ColorState argState, Color argColor);
    Color GetColor(ColorState argState) const;
    const Ref<Graphic>& GetGraphic() const { return graphic; }

private:
    Ref<Graphic> graphic;
    /// By `ColorState`.
    std::array<Color, 4> colors{Color::WHITE, Color::WHITE, Color::WHITE, Color::WHITE};
};

/// A toggle with a label, an icon for each value and graphics that change colour with its state.
class KRTToggle : public Toggle {
public:
    using OnKRTToggleValueChanged = Callback<void(KRTToggle&, bool)>;

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;

    void SetIsOn(bool argIsOn);
    void UpdateColorTargets();
    void InitializeDynamicToggle(const std::string& argLabel, std::shared_ptr<Sprite> argIconOn,
                                 std::shared_ptr<Sprite> argIconOff);

    OnKRTToggleValueChanged onToggleValueChanged;
    Ref<Image> targetIcon;
    std::shared_ptr<Sprite> iconOff;
    std::shared_ptr<Sprite> iconOn;
    Ref<Text> label;
    std::vector<KRTToggleColorTarget> colorTargets;

protected:
    void DoStateTransition(SelectionState argState, bool argInstant) override;

private:
    void HandleValueChanged(bool argIsOn);
};
