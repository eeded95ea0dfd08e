/*
 * Exposes the header's layout type as a field and fits its rectangle to the safe area on layout
 * changes.
 */
#include "metaui/header/WBNHeaderElementsBase.h"

#include "ui/views/KRTUIManager.h"

void WBNHeaderElementsBase::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("layoutType", _layoutType);
}

void WBNHeaderElementsBase::HandleLayoutChanged(const KRTLayout&) {
    KRTUIManager::instance()->UpdateFullscreenRectTransformToSafeAreaSize(rectTransform());
}
