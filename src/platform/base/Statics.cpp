#include "platform/base/Statics.h"

#include <deque>

namespace platform {
namespace {

std::deque<std::function<void()>>& Resets() {
    static auto* resets = new std::deque<std::function<void()>>;
    return *resets;
}

}  // namespace

void OnResetStatics(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ResetStatics() {
    // A value's destructor may write to a static that was already reset; the second pass clears that.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = Resets().size(); i-- > 0;) {
            Resets()[i]();
        }
    }
}

}  // namespace platform
