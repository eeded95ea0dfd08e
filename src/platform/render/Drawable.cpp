#include "platform/render/Drawable.h"

#include "platform/render/Camera.h"
#include "platform/render/SortAxis.h"

namespace platform {

REGISTER_COMPONENT(SortingGroup);

void Drawable::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("sortingOrder", sortingOrder);
}

bool Drawable::IsSeenBy(const Camera& camera) const {
    return camera.cullingMask.Contains(sceneObject().layer());
}

void Drawable::DrawSorted(std::span<Drawable* const> drawables, DrawList& list, const Camera& camera) {
    struct Entry {
        std::tuple<bool, int, float> key;
        Drawable* drawable;
    };
    const Ref<SortAxis> custom = camera.GetComponent<SortAxis>();
    const Vector3 away = custom ? custom->axis : SortAxis::DEPTH;
    std::vector<Entry> entries;
    entries.reserve(drawables.size());
    for (Drawable* drawable : drawables) {
        if (drawable->IsSeenBy(camera)) {
            const float distance = glm::dot(drawable->transform().position(), away);
            entries.push_back({{!drawable->isMask(), drawable->sortingOrder, -distance}, drawable});
        }
    }
    std::ranges::stable_sort(entries, {}, &Entry::key);
    for (const Entry& entry : entries) {
        entry.drawable->Draw(list, camera);
    }
}

}  // namespace platform
