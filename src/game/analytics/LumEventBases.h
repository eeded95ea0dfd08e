#pragma once

#include <algorithm>

#include "services/analytics/KRTAnalyticsEvents.h"

namespace Lumara::LumAnalyticsEvents {

inline constexpr const char* POPUP_NAME_PARAMETER_NAME = "parameter_popup_name";
inline constexpr const char* POPUP_OPTION_PARAMETER_NAME = "parameter_popup_option";
inline constexpr const char* BOOSTER_TYPE_PARAMETER_NAME = "parameter_booster_type";

inline void AddAsTexts(const KRTTypedParams& argColumns, KRTTextParams& argParams) {
    for (const auto& [key, value] : argColumns) {
        argParams[key] = KRTParamToText(value);
    }
}

/// A text literal as a template argument.
template <size_t Size>
struct EventName {
    constexpr EventName(const char (&argText)[Size]) { std::copy_n(argText, Size, text); }

    char text[Size];
};

/// Gives a name to a kind of event whose constructor takes the name first.
template <EventName Name, typename Kind = KRTFlurryTdEventBase>
class Named : public Kind {
public:
    static constexpr const char* EVENT_NAME = Name.text;

    template <typename... Args>
    explicit Named(Args&&... argArguments) : Kind(EVENT_NAME, std::forward<Args>(argArguments)...) {}
};

/// An event whose own parameters are all known when it is made.
template <typename Base>
class WithColumns : public Base {
public:
    explicit WithColumns(const std::string& argName, KRTTypedParams argColumns = {})
        : Base(argName), columns(std::move(argColumns)) {}

    void FillTreasureDataParams(KRTTypedParams& argParams) const override {
        Base::FillTreasureDataParams(argParams);
        for (const auto& [key, value] : columns) {
            argParams[key] = value;
        }
    }

protected:
    KRTTypedParams columns;
};

/// Goes to the table service alone.
using TableEvent = WithColumns<KRTTreasureDataEventBase>;
/// Goes to both services; only the table gets the parameters.
using ColumnEvent = WithColumns<KRTFlurryTdEventBase>;

/// Goes to both services with the same parameters.
class MirroredEvent : public ColumnEvent {
public:
    using ColumnEvent::ColumnEvent;

    void FillFlurryParameters(KRTTextParams& argParams) const override { AddAsTexts(columns, argParams); }
};

}  // namespace Lumara::LumAnalyticsEvents
