#include "ui/views/KRTWindowScaler.h"

#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(KRTWindowScaler);

void KRTWindowScaler::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("content", content);
    argField("margin", margin);
    argField("tabletScale", tabletScale);
}

void KRTWindowScaler::Fit() {
    const auto manager = KRTUIManager::instance();
    if (!manager || KRTUIManager::currentLayout() == KRTLayout::UNSET) {
        return;
    }
    const Vector2 needed = glm::max(content->rect().size() + 2.f * margin, 1.f);
    const Vector2 room = manager->GetSafeAreaInUISpace().size() / needed;
    const float wanted = KRTUIManager::currentLayout().device == LayoutDevices::Tablet ? tabletScale : 1;
    transform().setLocalScale({Vector2(std::min({wanted, room.x, room.y})), 1});
}
