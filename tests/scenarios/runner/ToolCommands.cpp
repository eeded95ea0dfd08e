/*
 * Adds the script command "tool-views", which puts the level tools' views on the UI's root canvas
 * and fills their grid with nine cells. The cells share one popup and one MessageLines object: a
 * tap rewrites the first line, the finger entering or leaving a cell rewrites the second, and
 * either one shows the popup again with both lines. Handlers own the popup and the lines through
 * counted references, because they run long after the command has returned. The popup's button
 * shrinks it away and then switches it off.
 */
#include "engine/objects/LumObjectBase.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/text/Text.h"
#include "scenarios/runner/Scenario.h"
#include "tools/LumToolsUtil.h"
#include "tools/Match3AnimController.h"
#include "tools/views/LumToolsCellView.h"
#include "ui/views/KRTUIManager.h"

namespace {

using namespace Lumara;

constexpr int GRID_SIDE = 3;
constexpr float POPUP_FADE = 0.3f;

std::string Describe(const LumToolsCellView& argCell) {
    return Format("{0}, {1}", argCell.gridPosition().x, argCell.gridPosition().y);
}

/// A cell that shows a gem and its colours when tapped, and tells where the finger is.
/// The message's first line tells of the last tap, its second of the finger.
struct MessageLines {
    std::string tap = "Tap a crate";
    std::string finger;
};

void SetUpCell(LumToolsCellView& argCell, Vector2Int argPosition, const Ref<LumToolsTextPopup>& argMessage,
               const std::shared_ptr<MessageLines>& argLines) {
    // The scale goes back to 1 because the popup's button leaves it shrunk to nothing; switching
    // the object on alone would show a popup of no size.
    const auto show = [argMessage, argLines] {
        argMessage->sceneObject().SetActive(true);
        argMessage->transform().setLocalScale(Vector3(1));
        argMessage->text->setText(argLines->tap + "\n" + argLines->finger);
    };
    const auto say = [argLines, show](const std::string& argText) {
        argLines->tap = argText;
        show();
    };
    // Init is given the position first, since Describe reads it back from the cell for the corner
    // text below.
    argCell.Init(
        argPosition, LumLevelLayer::Base,
        [argLines, show](LumToolsCellView& argOver) {
            argLines->finger = "Over " + Describe(argOver);
            show();
        },
        [argLines, show](LumToolsCellView& argLeft) {
            argLines->finger = "Left " + Describe(argLeft);
            show();
        });
    // Counts the cells row by row from 0: x = 2, y = 1 gives 2 + 1 * 3 = 5, and the cell is
    // labelled "6".
    const int colour = argPosition.x + argPosition.y * GRID_SIDE;
    argCell.text_1x1->setText(Format("{0}", colour + 1));
    argCell.cornerText->setText(Describe(argCell));
    argCell.objectNameLabel->setText("Crate");
    argCell.image_1x1->setSprite(Sprite::Find("pieces/box_1"));
    // The cell is captured by reference, so this handler must not outlive it; the popup and the
    // lines come along inside say.
    argCell.touchContainerButton->onClick += [&argCell, say, colour] {
        const auto& library = LumObjectDefinitionLibrary::Current();
        LumObjectObstacle obstacle(*library.FindGemDefinitionForColorIndex(0));
        std::vector<int> colours;
        // Gives one to four colours, starting from the cell's own number and wrapping at five. For
        // cell number 7, 7 % 4 = 3 allows four passes, which yield 2, 3, 4 and 0. The first pass
        // is always made, so the list has a front for the tint below, and four steps in a cycle of
        // five cannot repeat a colour.
        for (int i = 0; i <= colour % 4; ++i) {
            colours.push_back((colour + i) % 5);
        }
        obstacle.TakeColorConstraints(std::move(colours));
        argCell.UpdateColorSelectedImages(obstacle);
        // One text stands for all of them, so each tap flips the texts between shown and hidden.
        const bool wasShowing = argCell.text_1x1->sceneObject().activeSelf();
        argCell.SetAllTextEnabled(!wasShowing);
        argCell.image_1x1->transform().setLocalScale(Vector3(1));
        // The crate bounces, tinted with the first colour.
        argCell.image_1x1->setColor(LumToolsUtil::GetTintColorForObject(obstacle.colorConstraints().front()));
        // Half a sine wave takes the scale from 1 up to 1.2 at the middle and back to 1. Progress
        // is capped at 1, as the sine would turn negative beyond it and shrink the crate.
        Match3AnimController::Animate(POPUP_FADE, 0, [image = argCell.image_1x1](float argProgress) {
            const float scale = 1 + 0.2f * std::sin(std::min(argProgress, 1.f) * PI);
            image->transform().setLocalScale(Vector3(scale, scale, 1));
        });
        say(Format("Colours of {0}: {1}", Describe(argCell), obstacle.colorConstraints().size()));
    };
}

/// Opens the level tools' views over whatever is showing.
void ShowToolViews(Scenario& argScenario, ScenarioWords&) {
    LumObjectDefinitionLibrary::UseGameCatalogue();
    const auto canvas = KRTUIManager::instance()->GetUIRootCanvas().item1;
    const Ref<SceneObject> views = Template<>("showcase/tool_views").Instantiate(canvas->transform());
    const auto message = views->GetComponentInChildren<LumToolsTextPopup>();
    const auto lines = std::make_shared<MessageLines>();
    message->text->setText(lines->tap);
    const auto grid = views->FindDescendant("Grid");
    for (int y = 0; y < GRID_SIDE; ++y) {
        for (int x = 0; x < GRID_SIDE; ++x) {
            const Ref<LumToolsCellView> cell =
                Template<LumToolsCellView>("tools/cell_view").Instantiate(grid->transform());
            cell->sceneObject().setName(Format("Cell{0}{1}", x, y));
            SetUpCell(*cell, {x, y}, message, lines);
        }
    }
    // Animating changes the scale alone, so a second call with the same delay switches the object
    // off once the shrinking is over.
    message->okButton->onClick += [message] {
        Match3AnimController::Animate(POPUP_FADE, 0, [message](float argProgress) {
            const float scale = std::max(0.f, 1 - argProgress);
            message->transform().setLocalScale(Vector3(scale, scale, 1));
        });
        Match3AnimController::PerformAfter(POPUP_FADE, [message] { message->sceneObject().SetActive(false); });
    };
    argScenario.RunFrames();
}

const bool ADDED = Scenario::AddCommands({{"tool-views", &ShowToolViews}});

}  // namespace
