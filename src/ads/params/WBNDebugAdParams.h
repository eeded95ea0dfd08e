#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/storage/KRTISaveable.h"

class WBNListViewEntryModelLink;

/// A developer's tool: it lists the ad-parameter files on the development server and remembers the one that is chosen.
class WBNDebugAdParams : public Object, public KRTISaveable {
public:
    static constexpr const char* OFF = "OFF";

    explicit WBNDebugAdParams(std::string argAppFolderName);

    /// `OFF`, then the server's files. Empty until it has answered.
    const std::vector<std::string>& adParamOptions() const { return options; }
    const std::optional<std::string>& debugAdParamName() const { return chosenName; }
    std::optional<std::string> debugAdParamUrl() const;

    // The two entries for a debug menu.
    std::shared_ptr<WBNListViewEntryModelLink> GetDebugListItemView();
    std::shared_ptr<WBNListViewEntryModelLink> GetDebugAdParamListItemView();

    void ShowSelectCustomAdParamListView();
    void SelectCustomAdParam(const std::string& argName);
    /// Asks, then wipes the local data and quits. The next start finds the same file chosen.
    void ResetEverythingExceptCustomAdParams();

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

private:
    void DownloadAdParamsOptions();
    std::string folderUrl() const;

    std::string appFolderName;
    std::vector<std::string> options;
    std::optional<std::string> chosenName;
};
