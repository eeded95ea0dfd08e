#pragma once

#include <memory>

#include "screens/popups/LumPopup.h"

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

/// The frame of the popups that end a level: the results, the failure and the two offers to continue.
template <typename Elements>
class LumEndOfLevelPopup : public LumPopup<Elements> {
public:
    void SetIsChallengeLevel(bool argIsChallengeLevel) { isChallengeLevel = argIsChallengeLevel; }

    /// Centres the panel together with its flames.
    void UpdateRectTransformSize(const KRTIMultiLayoutElementFull& argElement) override {
        LumPopup<Elements>::UpdateRectTransformSize(argElement);
        if (isChallengeLevel) {
            const float offset = -0.5f * dynamic_cast<const Elements&>(argElement).challengeLevelFireHeight();
            RectTransform& rect = this->rectTransform();
            rect.setAnchoredPosition(rect.anchoredPosition() + Vector2(0, offset));
        }
    }

protected:
    bool isChallengeLevel = false;
};

}  // namespace Lumara
