#include "ui/views/KRTWindowScaler.h"

#include "core/screen/KRTScreen.h"
#include "platform/canvas/Canvas.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(KRTWindowScaler);

void KRTWindowScaler::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("content", content);
    argField("margin", margin);
    argField("tabletScale", tabletScale);
}

void KRTWindowScaler::Fit() {
    // The boot screen's windows come before the UI manager.
    const auto manager = KRTUIManager::instance();
    const bool isManaged = manager && KRTUIManager::currentLayout() != KRTLayout::UNSET;
    const auto canvas = isManaged ? nullptr : GetComponentInParent<Canvas>();
    if (!isManaged && !canvas) {
        return;
    }
    const Rect area = isManaged ? manager->GetSafeAreaInUISpace() : canvas->rootCanvas()->rectTransform().rect();
    // A tablet's window shaped as a phone is arranged as one.
    const KRTLayout layout = isManaged ? KRTUIManager::currentLayout() : KRTUIManager::ScreenLayout();
    const bool isTablet = layout.device == LayoutDevices::Tablet && !layout.isPhoneShaped();

    // Centred, the window clears what is kept at the top when twice that is kept from its height.
    const float keptAtTop = isManaged ? 2 * manager->heightKeptAtTop() : 0;
    const Vector2 free = glm::max(area.size() - Vector2(0, reservedHeight + keptAtTop), 1.f);
    const Vector2 room = free / glm::max(content->rect().size() + 2.f * margin, 1.f);
    transform().setLocalScale({Vector2(std::min({isTablet ? tabletScale : 1, room.x, room.y})), 1});
}
