/*
 * Ties each kind of list entry to the view class that shows it, by answering viewType() with that
 * class's typeid. typeid needs the complete view type, so the view headers are included here; the
 * models' own header can't include them, because they include it.
 */
#include "metaui/list/WBNListViewEntryModels.h"

#include "metaui/list/WBNListViewEntryViewHeader.h"
#include "metaui/list/WBNListViewEntryViews.h"

// Leaves the description and onLongPressed empty and the icon index at -1, so a link made this way
// has no icon until the caller sets one.
std::shared_ptr<WBNListViewEntryModelLink> WBNListViewEntryModelLink::Create(std::string argID, std::string argName,
                                                                             Action argOnSelected) {
    auto link = std::make_shared<WBNListViewEntryModelLink>();
    link->ID = std::move(argID);
    link->name = std::move(argName);
    link->onSelected = std::move(argOnSelected);
    return link;
}

const std::type_info& WBNListViewEntryModelLink::viewType() const {
    return typeid(WBNListViewEntryViewLink);
}

const std::type_info& WBNListViewEntryModelStat::viewType() const {
    return typeid(WBNListViewEntryViewStat);
}

const std::type_info& WBNListViewEntryModelToggle::viewType() const {
    return typeid(WBNListViewEntryViewToggle);
}

const std::type_info& WBNListViewEntryModelToggleGroup::viewType() const {
    return typeid(WBNListViewEntryViewToggleGroup);
}

const std::type_info& WBNListViewEntryModelHeader::viewType() const {
    return typeid(WBNListViewEntryViewHeader);
}

const std::type_info& KRTListViewEntryModelSpacer::viewType() const {
    return typeid(WBNListViewEntryViewSpacer);
}
