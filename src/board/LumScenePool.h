#pragma once

#include <string>

#include "core/Prelude.h"
#include "core/collections/KRTPool.h"
#include "platform/scene/Component.h"

namespace Lumara {

/// Sets up a pool of components whose objects wait, inactive, in a container. Their names tell their state: "[New
/// Gem]",
/// "[Fetched Gem]", "[Pooled Gem]". An item is handed out inactive.
template <typename Item>
void InitScenePool(KRTPool<Ref<Item>>& argPool, const std::string& argKind, const Ref<Transform>& argContainer,
                   std::type_identity_t<std::function<Ref<Item>()>> argCreate,
                   std::type_identity_t<std::function<void(Item&)>> argOnReturned = {}) {
    const std::string suffix = argKind.empty() ? "]" : " " + argKind + "]";
    const auto putAway = [argContainer](Item& argItem, const std::string& argName) {
        argItem.sceneObject().setName(argName);
        argItem.sceneObject().SetActive(false);
        if (argItem.transform().parent() != argContainer) {
            argItem.transform().SetParent(argContainer, false);
        }
    };
    argPool.Init(
        [=] {
            const Ref<Item> item = argCreate();
            putAway(*item, "[New" + suffix);
            return item;
        },
        [](const Ref<Item>& argItem) { argItem->sceneObject().Destroy(); },
        [name = "[Fetched" + suffix](const Ref<Item>& argItem) { argItem->sceneObject().setName(name); },
        [=, name = "[Pooled" + suffix](const Ref<Item>& argItem) {
            putAway(*argItem, name);
            if (argOnReturned) {
                argOnReturned(*argItem);
            }
        });
}

}  // namespace Lumara
