#pragma once

#include <memory>
#include <type_traits>

#include "core/Prelude.h"
#include "core/text/LocKey.h"

namespace platform {
struct Sprite;
}

namespace WBN::UI {

/// One button of the play menu.
struct WBNPlayButtonConfig {
    WBNPlayButtonConfig(int argId, LocKey argLabel, std::shared_ptr<Sprite> argIcon, Action argCallback)
        : id(argId), labelLocKey(argLabel), icon(std::move(argIcon)), clickAction(std::move(argCallback)) {}

    template <typename Id>
    requires std::is_enum_v<Id> WBNPlayButtonConfig(Id argId, LocKey argLabel, std::shared_ptr<Sprite> argIcon,
                                                    Action argCallback)
        : WBNPlayButtonConfig(static_cast<int>(argId), argLabel, std::move(argIcon), std::move(argCallback)) {}

    /// Unique within a menu.
    int id;
    LocKey labelLocKey;
    std::shared_ptr<Sprite> icon;
    Action clickAction;
};

/// Where a button of the simple style stands in its stack, which chooses its shape.
enum class SimpleButtonType { Top, Middle, Bottom, Single };

}  // namespace WBN::UI
