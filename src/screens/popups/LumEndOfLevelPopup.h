#pragma once

#include <memory>

#include "screens/popups/LumPopup.h"
#include "ui/views/KRTWindowScaler.h"

class KRTAudioRequest;

namespace Lumara {

/// The widgets of a popup that wears flames on a challenge level.
class LumChallengePopupElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override {
        KRTMultiLayoutElementBase::Fields(argField);
        argField("challengeLevelFireHeight", _challengeLevelFireHeight);
    }

    /// How far the flames rise above the panel.
    float challengeLevelFireHeight() const { return _challengeLevelFireHeight; }

private:
    float _challengeLevelFireHeight = 550;
};

/// The crackle of those flames.
class LumChallengeFireSound {
public:
    ~LumChallengeFireSound() { Stop(); }

    void Start();
    void Stop();

private:
    std::shared_ptr<KRTAudioRequest> request;
};

/// The results tray, as the popups that end a level use it.
namespace LumResultsTray {
/// False when it has no promotions.
bool Attach();
void Open();
void HandleLayoutChanged();
void Detach();
float GetHeight();
}  // namespace LumResultsTray

/// The frame of the popups that end a level: the results, the failure and the two offers to continue.
template <typename Elements>
class LumEndOfLevelPopup : public LumPopup<Elements> {
public:
    void SetIsChallengeLevel(bool argIsChallengeLevel) { isChallengeLevel = argIsChallengeLevel; }

    void ViewWillBeShown() override {
        isCrossPromoTrayAttached = LumResultsTray::Attach();
        if (isCrossPromoTrayAttached) {
            UpdateRectTransformSize(*this->currentlyDisplayedElement());
        }
    }
    void ViewWasShown() override { LumResultsTray::Open(); }
    void ViewWillBeDismissed() override { LumResultsTray::Detach(); }

    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override {
        LumPopup<Elements>::HandleLayoutChanged(argCurrentLayout);
        if (isCrossPromoTrayAttached) {
            LumResultsTray::HandleLayoutChanged();
        }
    }

    /// Centres the panel together with its flames, in the room that the tray leaves, and shrinks it to fit above the
    /// tray.
    void UpdateRectTransformSize(const KRTIMultiLayoutElementFull& argElement) override {
        LumPopup<Elements>::UpdateRectTransformSize(argElement);
        const auto& elements = dynamic_cast<const Elements&>(argElement);
        const float below = isCrossPromoTrayAttached ? LumResultsTray::GetHeight() : 0;
        const float above = isChallengeLevel ? elements.challengeLevelFireHeight() : 0;
        RectTransform& rect = this->rectTransform();
        rect.setAnchoredPosition(rect.anchoredPosition() + Vector2(0, 0.5f * (below - above)));
        if (const auto scaler = elements.template GetComponentInChildren<KRTWindowScaler>(true)) {
            scaler->setReservedHeight(below);
        }
    }

protected:
    bool isChallengeLevel = false;

private:
    bool isCrossPromoTrayAttached = false;
};

}  // namespace Lumara
