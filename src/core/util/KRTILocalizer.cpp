#include "core/util/KRTILocalizer.h"

#include "platform/base/Format.h"

namespace {

class InvariantLocalizer : public KRTILocalizer {
public:
    const Culture& currentCulture() override { return Culture::Invariant(); }
    std::string ToTimeString(int argSeconds) override { return Format("{0}:{1:D2}", argSeconds / 60, argSeconds % 60); }
};

/// Part of how the program is put together, so it does not reset.
constinit KRTILocalizer* installed = nullptr;

}  // namespace

void KRTILocalizer::Install(KRTILocalizer& argLocalizer) {
    installed = &argLocalizer;
}

KRTILocalizer& KRTILocalizer::instance() {
    static InvariantLocalizer invariant;
    return installed ? *installed : invariant;
}
