/*
 * Builds and keeps the rows of one layout. `AddEntries` matches each model's `viewType` to a
 * prefab, makes a view under the scroll content and then hands it the model, and the views stay in
 * `_entryViews` at the index of their model. Refreshing, clearing and looking up rows all work on
 * that list. The rest moves the scroll content or fits the scroll area below the header.
 */
#include "metaui/list/WBNListViewElements.h"

#include "ads/banner/KRTBannerAd.h"
#include "core/logging/KRTLogger.h"
#include "core/scene/ScrollRectExtensions.h"
#include "platform/canvas/ScrollView.h"
#include "platform/text/Text.h"
#include "ui/tween/KRTValueTweeners.h"
#include "ui/widgets/KRTButton.h"

REGISTER_COMPONENT(WBNListViewElements);

void WBNListViewElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("areBannerAdsSupported", _areBannerAdsSupported);
    argField("bannerAdPosition", bannerAdPosition);
    argField("bannerAd", bannerAd, Optional);
    argField("viewElementPrefabs", viewElementPrefabs);
    argField("titleLabel", titleLabel);
    argField("scrollRect", _scrollRect);
    argField("headerArea", headerArea, Optional);
    argField("scrollArea", scrollArea, Optional);
    argField("doneButton", doneButton);
    argField("doneButtonLabel", doneButtonLabel);
    argField("resetButton", resetButton, Optional);
}

void WBNListViewElements::SetDoneButtonCallback(const Action& argCallback) {
    doneButton->onClick += argCallback;
}

void WBNListViewElements::SetScrollRectValueChangedCallback(const Callback<void(Vector2)>& argCallback) {
    _scrollRect->onValueChanged += Bind(this, [this, callback = argCallback.Weak()](Vector2 argPosition) {
        // A list that fits can still report a position without having been scrolled. With a
        // viewport 800 high and content of 600, nothing is passed on.
        if (_scrollRect->viewport->rect().height < _scrollRect->content->rect().height) {
            callback(argPosition);
        }
    });
}

void WBNListViewElements::SetLabelStrings(const std::string& argTitleString, const std::string& argDoneButtonString) {
    titleLabel->setText(argTitleString);
    doneButtonLabel->setText(argDoneButtonString);
}

void WBNListViewElements::ConfigureResetButton(const std::string& argButtonTitle, Action argOnPressed) {
    if (resetButton) {
        resetButton->sceneObject().SetActive(true);
        resetButton->label->setText(argButtonTitle);
        resetButton->onClick += argOnPressed;
    }
}

void WBNListViewElements::IndexViewPrefabs() {
    for (const auto& prefab : viewElementPrefabs) {
        // Dereferencing the prototype gives its actual class, which has to equal a model's
        // `viewType` exactly, so a prefab of a derived class does not match. Of two prefabs of one
        // class the first is kept and the second is logged.
        const std::type_info& type = typeid(*prefab.prototype());
        if (!viewPrefabsByType.emplace(type, prefab).second) {
            KRTLogger::LogErrorFormat(
                "Prefab of type {0} already exists. Only one prefab of each type should be in the list of view element "
                "prefabs.",
                TypeName(type));
        }
    }
}

Ref<WBNListViewEntryBase> WBNListViewElements::CreateView(const WBNListViewEntryModelBase& argModel) {
    const auto found = viewPrefabsByType.find(argModel.viewType());
    if (found == viewPrefabsByType.end()) {
        KRTLogger::LogErrorFormat("Could not find prefab that matches type {0}.", TypeName(argModel.viewType()));
        // The caller stores the null as well, so that views and models still line up by index.
        return nullptr;
    }
    return found->second.Instantiate(_scrollRect->content);
}

void WBNListViewElements::AddEntries(const WBNListViewEntries& argEntries) {
    if (viewPrefabsByType.empty()) {
        IndexViewPrefabs();
    }
    // Every view is made first, because a header groups those that follow it.
    _entryViews.clear();
    for (const auto& model : argEntries) {
        _entryViews.push_back(CreateView(*model));
    }
    for (size_t i = 0; i < argEntries.size(); ++i) {
        if (_entryViews[i]) {
            _entryViews[i]->PopulateWithData(argEntries[i]);
        }
    }
}

void WBNListViewElements::ClearEntries() {
    ForEachEntryView([](WBNListViewEntryBase& argView) { argView.sceneObject().Destroy(); });
    _entryViews.clear();
}

void WBNListViewElements::Refresh() {
    ForEachEntryView(&WBNListViewEntryBase::Refresh);
}

void WBNListViewElements::ForEachEntryView(const std::function<void(WBNListViewEntryBase&)>& argAction) const {
    // Goes through a copy, so the action may add or clear rows without upsetting the loop.
    for (const auto& view : std::vector(_entryViews)) {
        if (view) {
            argAction(*view);
        }
    }
}

void WBNListViewElements::ResetScrollRect() {
    ScrollRectExtensions::ResetToTop(*_scrollRect);
}

void WBNListViewElements::FocusOnEntry(const WBNListViewEntryBase& argView, float argTweenDuration,
                                       bool argAlignWithTop) {
    // In the viewport's own units, which differ from the canvas's where the window is scaled.
    const RectTransform& viewport = *_scrollRect->viewport;
    const auto corners = argView.rectTransform().GetWorldCorners();
    // Both distances grow downwards. With a viewport from 0 to -500 and a row from -600 to -700,
    // `belowTop` is 600 and `belowBottom` is 200, so the content moves by 200, or by 600 to align
    // with the top. A row from 50 to -50 has a `belowTop` of -50 and moves the content back by 50.
    // A row wholly in view gives 0, even with `argAlignWithTop`.
    const float belowTop = viewport.rect().yMax() - viewport.InverseTransformPoint(corners[1]).y;
    const float belowBottom = viewport.rect().yMin() - viewport.InverseTransformPoint(corners[0]).y;
    float distance = 0;
    if (belowTop < 0) {
        distance = belowTop;
    } else if (belowBottom > 0) {
        distance = argAlignWithTop ? belowTop : belowBottom;
    }

    const float from = _scrollRect->content->anchoredPosition().y;
    const auto scrollTo = Bind(this, [this](float argY) {
        _scrollRect->content->setAnchoredPosition({_scrollRect->content->anchoredPosition().x, argY});
    });
    KRTFloatValueTweener::GetPooledTween(from, from + distance, scrollTo, {argTweenDuration, 0, TweenEasing::QuadOut})
        ->Start();
}

void WBNListViewElements::FocusOnEntry(const WBNListViewEntryModelPtr& argModel, float argTweenDuration,
                                       bool argAlignWithTop) {
    // Looks for the very same model object, not one with an equal ID, and does nothing if this
    // layout has no view for it.
    const auto found = std::ranges::find_if(
        _entryViews, [&](const auto& argView) { return argView && argView->dataModel == argModel; });
    if (found != _entryViews.end()) {
        FocusOnEntry(**found, argTweenDuration, argAlignWithTop);
    }
}

void WBNListViewElements::FitListBelowHeader() {
    if (isCovering() && headerArea && scrollArea) {
        // The banner may have just changed the header's height, so the header is laid out before
        // it is read. At a height of 120, the top edge of the scroll area goes 120 below its
        // anchor.
        Layout::RebuildNow(*headerArea);
        scrollArea->setOffsetMax({scrollArea->offsetMax().x, -headerArea->rect().height});
    }
}
