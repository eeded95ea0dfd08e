#pragma once

#include "platform/text/Text.h"
#include "ui/views/KRTMultiLayoutElementBase.h"
#include "ui/widgets/KRTButton.h"

class WBNLeaguesBadge;

/// What a results screen shows at its head after a league game: the tier's badge and title.
class WBNLeaguesResultsHeaderContentView : public Component, public KRTIMultiLayoutElement {
public:
    void Fields(FieldVisitor& argField) override;
    const KRTLayout& layoutType() const override { return _layoutType; }
    /// The title of the tier in which the game was played, and the badge of the player's tier.
    void Populate();
    void SetHeaderLabel(const std::string& argText) { leaguesSubHeaderLabel->setText(argText); }

private:
    KRTLayout _layoutType;
    Ref<Text> leaguesHeaderLabel;
    Ref<Text> leaguesSubHeaderLabel;
    Ref<WBNLeaguesBadge> leaguesBadge;
};

/// A results screen's head, which chooses between the screen's usual header and that of the leagues, and carries
/// the two arrows that turn the screen's pages.
class WBNLeaguesResultsHeaderView : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;

    /// The arrow action is told whether the left one was pressed.
    void Populate(Callback<void(bool)> argOnArrowDownAction);
    void SetHeaderLabel(const std::string& argText);
    void SetArrowButtonInteraction(bool argLeftPressed);
    void ControllerSwitchPage(bool argLeftPressed);
    bool HasArrowButtons() const { return leftArrowButton && rightArrowButton; }
    bool IsShowingLeaguesHeader() const { return leaguesHeaderContent->sceneObject().activeSelf(); }

private:
    Ref<SceneObject> defaultHeaderContent;
    Ref<Text> headerLabel;
    Ref<WBNLeaguesResultsHeaderContentView> leaguesHeaderContent;
    Ref<KRTTMPButton> leftArrowButton, rightArrowButton;
    Callback<void(bool)> onArrowDownAction;
};
