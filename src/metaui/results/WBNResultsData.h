#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/tween/KRTPropertyTweeners.h"

/// The value of one cell of the results table.
class WBNIResultsValue {
public:
    virtual ~WBNIResultsValue() = default;
};

/// A cell that shows its text as it is.
class WBNResultsStaticValue : public WBNIResultsValue {
public:
    explicit WBNResultsStaticValue(std::string argValue) : text(std::move(argValue)) {}

    std::string text;
};

/// A cell that counts up from 0 to its number.
class WBNResultsTweenedValue : public WBNIResultsValue {
public:
    WBNResultsTweenedValue(float argTargetValue, KRTNumericLabelTweener::ValueFormatter argValueFormatter)
        : targetValue(argTargetValue), valueFormatter(std::move(argValueFormatter)) {}

    float targetValue;
    KRTNumericLabelTweener::ValueFormatter valueFormatter;
};

/// What a game puts in the results table: two columns under titles, and a row for each result.
class WBNResultsData {
public:
    struct WBNResultDataRow {
        WBNResultDataRow(std::string argTitle, std::shared_ptr<WBNIResultsValue> argLeftValue,
                         std::shared_ptr<WBNIResultsValue> argRightValue, bool argNewPersonalRecord)
            : rowTitle(std::move(argTitle)),
              leftColumnValue(std::move(argLeftValue)),
              rightColumnValue(std::move(argRightValue)),
              newPersonalRecord(argNewPersonalRecord) {}
        WBNResultDataRow(std::string argTitle, std::string argLeftValue, std::string argRightValue,
                         bool argNewPersonalRecord)
            : WBNResultDataRow(std::move(argTitle), std::make_shared<WBNResultsStaticValue>(std::move(argLeftValue)),
                               std::make_shared<WBNResultsStaticValue>(std::move(argRightValue)),
                               argNewPersonalRecord) {}

        std::string rowTitle;
        std::shared_ptr<WBNIResultsValue> leftColumnValue;
        std::shared_ptr<WBNIResultsValue> rightColumnValue;
        /// These two travel with the row for the game, which shows the record star itself.
        bool newPersonalRecord = false;
        int leaderboardRank = 0;
    };

    WBNResultsData(std::string argLeftColumnTitle, std::string argRightColumnTitle,
                   std::vector<WBNResultDataRow> argRows)
        : leftColumnTitle(std::move(argLeftColumnTitle)),
          rightColumnTitle(std::move(argRightColumnTitle)),
          resultRows(std::move(argRows)) {}

    std::string leftColumnTitle;
    std::string rightColumnTitle;
    std::vector<WBNResultDataRow> resultRows;
};

/// An index into a results layout's icons.
enum class WBNResultIcons : int32_t { Stars = 0, Crown = 1, JeweledCrown = 2, MultiplayerGameLost = 3 };
