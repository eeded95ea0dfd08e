#pragma once

#include "core/Prelude.h"
#include "metaui/list/WBNListViewEntryModelBase.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

class KRTBadge;

/// The view of one row. Its template has a `LayoutElement` whose minimum height is the row's.
class WBNListViewEntryBase : public Component {
public:
    virtual void PopulateWithData(WBNListViewEntryModelPtr argData) = 0;
    /// Shows its model again.
    virtual void Refresh() = 0;
    // For the rows that have a button.
    virtual void AddBadgeToButton(const Template<KRTBadge>& /*argBadgePrefab*/, int /*argCount*/) {}
    virtual void RemoveBadgeFromButton() {}

    WBNListViewEntryModelPtr dataModel;
};

template <typename TModel>
class WBNListViewEntryViewBase : public WBNListViewEntryBase {
public:
    void PopulateWithData(WBNListViewEntryModelPtr argData) override { dataModel = std::move(argData); }
    void Refresh() override { PopulateWithData(dataModel); }

    /// Null for a model of another class.
    std::shared_ptr<TModel> model() const { return std::dynamic_pointer_cast<TModel>(dataModel); }
};
