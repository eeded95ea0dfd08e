#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

/// What one row of a list shows and does. Its kinds are in "WBNListViewEntryModels.h".
class WBNListViewEntryModelBase {
public:
    virtual ~WBNListViewEntryModelBase() = default;

    /// The class of the view that shows it.
    virtual const std::type_info& viewType() const = 0;

    /// Finds the row's views again. Several rows may share one.
    std::string ID;
};

using WBNListViewEntryModelPtr = std::shared_ptr<WBNListViewEntryModelBase>;
using WBNListViewEntries = std::vector<WBNListViewEntryModelPtr>;
