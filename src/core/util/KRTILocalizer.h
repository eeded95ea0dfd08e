#pragma once

#include <string>

#include "core/Prelude.h"
#include "platform/base/Culture.h"

/// What the core asks of localisation, which lives above it.
class KRTILocalizer {
public:
    virtual ~KRTILocalizer() = default;

    virtual const Culture& currentCulture() = 0;
    /// Minutes and seconds in the language being shown.
    virtual std::string ToTimeString(int argSeconds) = 0;

    /// Called once, while the program starts, with an object that lives as long as the program.
    static void Install(KRTILocalizer& argLocalizer);
    /// In a program without localisation: the invariant culture and "2:05".
    static KRTILocalizer& instance();
};
