// The showcase's results screen, avatar selector and customization picker, with what a game gives them.

#include "host/ShowcaseUIManager.h"
#include "metaui/carousel/WBNAvatarSelectorController.h"
#include "metaui/customization/WBNCustomizationOption.h"
#include "metaui/customization/WBNCustomizeItem.h"
#include "metaui/customization/WBNCustomizePickerController.h"
#include "metaui/customization/WBNCustomizePreviewController.h"
#include "metaui/results/WBNResultsController.h"
#include "metaui/results/WBNResultsElementsRow.h"
#include "platform/assets/Texture.h"
#include "platform/canvas/Image.h"
#include "ui/text/KRTLocalization.h"

namespace {

constexpr float RECORD_STAR_TURN_SECONDS = 3;

/// What the showcase offers to choose from.
class ShowcaseCustomizationOptions : public DataAsset {
public:
    // These names tie the asset's entries to the members, so renaming one means changing the asset
    // too.
    void Fields(FieldVisitor& argField) override {
        argField("avatars", avatars);
        argField("backgrounds", backgrounds);
        argField("grounds", grounds);
        argField("grid", grid);
    }

    WBNAvatarDefinitions avatars;
    std::vector<std::shared_ptr<WBNResourcesBackgroundOption>> backgrounds;
    std::vector<std::shared_ptr<WBNResourcesBackgroundOption>> grounds;
    std::vector<WBNCustomizePickerLayoutParams> grid;
};

REGISTER_ASSET(ShowcaseCustomizationOptions);

// Rounds first, so a value that is still counting up shows no decimals: 12399.6 becomes 12400 and
// reads "12,400" in a culture that groups thousands with commas.
std::string Counted(float argValue) {
    return ToText(RoundToInt(argValue), "N0", KRTLocalization::currentCulture());
}

}  // namespace

/// Shows a background as a game would: cropped to the screen's shape and, if it asks, turned in landscape.
class ShowcaseBackgroundPreviewElements : public WBNCustomizePreviewElements {
public:
    void Fields(FieldVisitor& argField) override {
        // The base class visits its own fields too; without this call they would be left out.
        WBNCustomizePreviewElements::Fields(argField);
        argField("picture", picture);
    }

    // The first choice that is a background is loaded and the rest are ignored. If none is a
    // background, whatever was loaded earlier stays and is only placed again.
    void LoadPreviewForChoices(const WBNCustomizationChoices& argChoices) override {
        for (const auto& [category, option] : argChoices) {
            if (const auto background = std::dynamic_pointer_cast<WBNBackgroundOption>(option)) {
                loaded = background->LoadBackground();
                shown = background;
                break;
            }
        }
        Place();
    }

    // The crop and the turn both depend on the size of the picture's area, so they are worked out
    // again for the new layout.
    void HandleLayoutChanged(const KRTLayout&) override { Place(); }

    void CleanupResources() override {
        if (picture) {
            // The picture lets go of the texture before it is unloaded, so it is not left showing
            // a released asset.
            picture->setTexture(Texture::White());
        }
        KRTAssetExtensions::UnloadSafely(loaded);
        // With both members empty, Place does nothing until another background is loaded.
        loaded = nullptr;
        shown = nullptr;
    }

private:
    void Place() {
        // A layout change can arrive before a background is loaded or after the cleanup, and then
        // there is nothing to place.
        if (!shown || !loaded) {
            return;
        }
        const Rect area = picture->rectTransform().rect();
        picture->setTexture(loaded->asset());
        picture->setUvRect(shown->GetUVRectForBackground(area.width, area.height));
        shown->RotateBackgroundIfNeeded(area.width, area.height, &picture->transform());
    }

    Ref<RawImage> picture;
    KRTAssetPtr<Texture> loaded;
    std::shared_ptr<WBNBackgroundOption> shown;
};

REGISTER_COMPONENT(ShowcaseBackgroundPreviewElements);

// Remembers what was chosen between visits to the avatar selector and the picker, which are
// instantiated each time they open.
struct ShowcaseUIManager::Choices {
    std::shared_ptr<ShowcaseCustomizationOptions> options =
        LoadAsset<ShowcaseCustomizationOptions>("tuning/showcase_customization");
    // A position in the avatar list, not an avatar's unique id.
    int avatarIndex = 0;
    // Both choices have the same general type, so that one pointer to member can name either of
    // them in ShowCustomizePicker.
    std::shared_ptr<WBNCustomizationOption> background;
    std::shared_ptr<WBNCustomizationOption> ground;
};

void ShowcaseUIManager::AddResultsDemos() {
    // Created before any button is added, because the avatar and customization demos read it when
    // pressed.
    choices = std::make_shared<Choices>();
    // The asset must list at least two backgrounds and one ground, as at throws on a shorter list.
    choices->background = choices->options->backgrounds.at(1);
    choices->ground = choices->options->grounds.at(0);
    for (const bool isRanked : {false, true}) {
        AddDemo(isRanked ? "Ranked" : "Results", [this, isRanked] { ShowResults(isRanked); });
    }
    AddDemo("Avatar", Bind(this, &ShowcaseUIManager::ShowAvatarSelector));
    AddDemo("Customize", Bind(this, &ShowcaseUIManager::ShowCustomizePicker));
}

// Both buttons fill the same screen, so each call sets every part again, even the empty info text,
// which would otherwise keep the line of an earlier unranked result.
void ShowcaseUIManager::ShowResults(bool argIsRanked) {
    using Row = WBNResultsData::WBNResultDataRow;
    // Pairs a number with the function that turns it into text, so the value can be formatted at
    // each step of its count. The time row passes ready-made text instead.
    const auto counted = [](float argValue) { return std::make_shared<WBNResultsTweenedValue>(argValue, &Counted); };
    resultsScreen->SetHeaderText(argIsRanked ? "Daily Challenge"
                                             : KRTLocalization::GetTranslatedValue(LocKey::WBN_RESULTS));
    resultsScreen->SetSubHeaderText(argIsRanked ? "Rank 3 of 50" : "New high score!", !argIsRanked);
    resultsScreen->SetInfoText(argIsRanked ? "" : "Level 12, the Lantern Meadow");
    std::vector<Row> rows{{"Score", counted(12400), counted(11980), true},
                          {"Moves left", counted(7), counted(9), false},
                          {"Time", "2:05", "2:40", false}};
    // An unranked result has four rows, a ranked one three.
    if (!argIsRanked) {
        rows.push_back({"Stars", counted(3), counted(3), false});
    }
    resultsScreen->InsertTableEntries({"This game", "Best", std::move(rows)});
    resultsScreen->SetResultIcon(argIsRanked ? WBNResultIcons::JeweledCrown : WBNResultIcons::Stars);
    resultsScreen->SetupButtonOne(KRTLocalization::GetTranslatedValue(LocKey::WBN_MENU),
                                  Bind(this, [this] { DismissResultsScreen(Reporting("menu")); }));
    resultsScreen->SetupButtonTwo(KRTLocalization::GetTranslatedValue(LocKey::WBN_NEXT_DEAL),
                                  Bind(this, [this] { DismissResultsScreen(Reporting("next game")); }));
    for (const auto& layout : resultsScreen->GetInstancedLayouts()) {
        // Comes after the table is filled, since it needs the first row, the score. The star is
        // stopped in both cases because the screen is reused: a ranked result shown after an
        // unranked one would otherwise keep it turning. Each instanced layout has its own rows,
        // hence the loop.
        layout->GetResultRows().front()->StopStarRotation();
        if (!argIsRanked) {
            layout->GetResultRows().front()->StartStarRotation(RECORD_STAR_TURN_SECONDS);
        }
    }
    ShowResultsScreen();
}

void ShowcaseUIManager::ShowAvatarSelector() {
    const auto selector = InstantiateMultiLayoutUI<WBNAvatarSelectorController>(prefabDefs().avatarSelectorPath);
    selector->LoadWithAvatarDefinitions(choices->options->avatars);
    selector->SetData(choices->avatarIndex);
    selector->SetTitleText(KRTLocalization::GetTranslatedValue(LocKey::WBN_AVATAR_SELECTION));
    selector->SetHeaderText(KRTLocalization::GetTranslatedValue(LocKey::WBN_CHOOSE_A_PROFILE_IMAGE_DESC));
    selector->SetEditNameText("Lantern Fox");
    selector->SetEditNameVisible(true);
    // The selector answers with a unique id but is opened with a position, so the id is looked up
    // in the list. With ids 10, 20 and 30, choosing 20 stores position 1.
    selector->SetOnDoneButtonPressed(Bind(this, [this, selector](int argUniqueId) {
        const auto& avatars = choices->options->avatars;
        const auto chosen = std::ranges::find(avatars, argUniqueId, &WBNAvatarDefinition::uniqueId);
        choices->avatarIndex = static_cast<int>(chosen - avatars.begin());
        Report(Format("avatar {0}", argUniqueId));
        DismissView(selector);
    }));
    selector->SetOnEditNameButtonPressed(Reporting("edit name"));
    // Leaving this way does not touch the stored position, so the next visit opens on the same
    // avatar.
    selector->SetOnBackButtonPressed(Bind(this, [this, selector] {
        Report("kept the avatar");
        DismissView(selector);
    }));
    ShowView(selector);
}

// Needs an object named "Backdrop" beneath the parent of the demo buttons. It takes the option
// type that carries a resource path, from which the sprite is found.
void ShowcaseUIManager::ShowBackdrop(const WBNResourcesBackgroundOption& argBackground) {
    const auto backdrop = demoButtons->parent()->sceneObject().FindDescendant("Backdrop")->GetComponent<Image>();
    backdrop->setSprite(Sprite::Find(argBackground.background.GetFixedPath()));
}

void ShowcaseUIManager::ShowCustomizePicker() {
    const ShowcaseCustomizationOptions& options = *choices->options;
    const auto createItem =
        Bind(this, [] { return Template<WBNCustomizeItem>("metaui/customization/background_item").Instantiate(); });
    // Builds one category from its name, its options and the field of Choices that it reads and
    // writes. Passing the field as a pointer to member lets both categories share this code. The
    // reference captures serve only while the categories are built; the stored callbacks copy the
    // pointer and go through this manager.
    const auto makeCategory = [&](LocKey argName, const auto& argOptions,
                                  std::shared_ptr<WBNCustomizationOption> Choices::*argChoice) {
        return std::make_shared<WBNCustomizationCategory>(
            argName, WBNCustomizationOptions(argOptions.begin(), argOptions.end()), options.grid, createItem,
            Bind(this,
                 [this, argChoice](const std::shared_ptr<WBNCustomizationOption>& argOption) {
                     (*choices).*argChoice = argOption;
                     // Only the background category changes the screen behind the buttons; a
                     // ground is just remembered. The static cast holds because this category is
                     // filled from options.backgrounds alone, whose elements have that type.
                     if (argChoice == &Choices::background) {
                         ShowBackdrop(*std::static_pointer_cast<WBNResourcesBackgroundOption>(argOption));
                     }
                 }),
            Bind(this, [this, argChoice] { return (*choices).*argChoice; }));
    };
    const std::vector<WBNCustomizationCategoryPtr> categories{
        makeCategory(LocKey::WBN_BACKGROUND, options.backgrounds, &Choices::background),
        makeCategory(LocKey::WBN_THEMES, options.grounds, &Choices::ground)};

    const auto picker = InstantiateMultiLayoutUI(Template<WBNCustomizePickerController>("metaui/customization/picker"));
    picker->Configure(categories, categories.front());
    picker->ForEachLayout(&WBNCustomizePickerElements::SetTabBadgeEnabled, 1, true);
    picker->SetCancelButtonCB(Bind(this, [this, picker] {
        Report("closed the picker");
        DismissView(picker);
    }));
    // The picker is not dismissed, so the preview opens while it is still there. Storing the
    // choice is left to the category's own callback; this one reports the pick and, once the
    // preview applies it, reports that as well.
    picker->SetSelectionCB(Bind(this, [this](const WBNCustomizationCategoryPtr& argCategory,
                                             const std::shared_ptr<WBNCustomizationOption>& argOption) {
        Report(Format("picked {0}", argOption->uniqueId()));
        const auto preview =
            InstantiateMultiLayoutUI(Template<WBNCustomizePreviewController>("showcase/background_preview"));
        // The preview gets a single pair of category and option, which is the kind of list that
        // LoadPreviewForChoices searches for a background.
        preview->Configure({{argCategory, argOption}});
        preview->SetOptionsAppliedCB(
            Bind(this, [this, argOption] { Report(Format("applied {0}", argOption->uniqueId())); }));
        ShowView(preview);
    }));
    ShowView(picker);
}
