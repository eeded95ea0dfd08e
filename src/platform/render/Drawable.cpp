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
    // Most of what is asked about lies beside the view or on layers the camera does not see, and each is three objects
    // of its own, far apart in memory and mostly no longer in the cache since the last drawing: they are asked for
    // some steps ahead, each as soon as the one that says where it lies is there.
    constexpr size_t FETCH_DRAWABLE = 9;
    constexpr size_t FETCH_OBJECT = 6;
    constexpr size_t FETCH_TRANSFORM = 3;
    for (size_t index = 0; index < drawables.size(); ++index) {
        if (index + FETCH_DRAWABLE < drawables.size()) {
            const auto* ahead = reinterpret_cast<const char*>(drawables[index + FETCH_DRAWABLE]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        if (index + FETCH_OBJECT < drawables.size()) {
            drawables[index + FETCH_OBJECT]->sceneObject().Prefetch();
        }
        if (index + FETCH_TRANSFORM < drawables.size()) {
            drawables[index + FETCH_TRANSFORM]->transform().PrefetchWorld();
        }
        Drawable* drawable = drawables[index];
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
