/*
 * Finds the scene's enabled cameras and drawables, converts points between world, viewport and
 * screen, and paints a frame. RenderIndex walks the scene only when its structure has changed, and
 * keeps the lists that all, main and Collect read. RenderCameras goes through the cameras by
 * depth; each gathers a draw list and gives it to the graphics device with its matrix.
 * CaptureScreen runs the same path into a texture and reads that back.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "platform/base/Statics.h"
#include "platform/host/Screen.h"
#include "platform/render/Drawable.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/scene/Scene.h"

namespace platform {

REGISTER_COMPONENT(Camera);

/// The enabled cameras and drawables, found again whenever the scene's structure has changed.
class RenderIndex {
public:
    // The reference is to the one shared index, which a later call may clear and fill again, so a
    // caller that runs other code meanwhile should copy what it needs.
    static const RenderIndex& current() {
        static Static<RenderIndex> index;
        if (Scene::StructureChangedSince(index->version_)) {
            index->cameras.clear();
            index->drawables.clear();
            for (const Ref<SceneObject>& root : Scene::roots()) {
                index->Visit(*root, nullptr);
            }
        }
        return *index;
    }

    std::vector<Ref<Camera>> cameras;
    /// Those that no group draws.
    std::vector<Drawable*> drawables;

private:
    void Visit(const SceneObject& object, Drawable* group) {
        // Ends the walk for the whole branch: children of an inactive object are not visited.
        if (!object.activeInHierarchy()) {
            return;
        }
        // The object's own drawables join the group that it starts, so they are placed once all are seen.
        const size_t firstOwn = own_.size();
        for (const auto& component : object.addedComponents()) {
            if (!component->isActiveAndEnabled()) {
                continue;
            }
            if (auto* drawable = dynamic_cast<Drawable*>(component.get())) {
                // Members left from the last walk go before new ones come. This is early enough,
                // as an object's own drawables and its children are placed after this loop.
                drawable->members_.clear();
                if (drawable->isGroup()) {
                    // The group itself is placed in the group around it, and only then becomes the
                    // current one. A second group on the same object therefore lands inside the
                    // first, if it joins groups.
                    Place(*drawable, std::exchange(group, drawable));
                } else {
                    own_.push_back(drawable);
                }
            } else if (auto* camera = dynamic_cast<Camera*>(component.get())) {
                cameras.emplace_back(camera);
            }
        }
        // With a sprite listed before a group on the same object, the sprite still becomes the
        // group's member, because the group is known by now.
        for (size_t i = firstOwn; i < own_.size(); ++i) {
            Place(*own_[i], group);
        }
        own_.resize(firstOwn);
        for (const auto& child : object.childObjects()) {
            // The group is passed by value, so one that a child starts holds for that child's
            // branch and not for its siblings.
            Visit(*child, group);
        }
    }

    void Place(Drawable& drawable, Drawable* group) {
        (group && drawable.joinsGroup() ? group->members_ : drawables).push_back(&drawable);
    }

    std::optional<Scene::StructureVersion> version_;
    /// Scratch for `Visit`, kept to save an allocation an object.
    std::vector<Drawable*> own_;
};

void Camera::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("orthographicSize", orthographicSize);
    field("nearClipPlane", nearClipPlane);
    field("farClipPlane", farClipPlane);
    field("depth", depth);
    field("cullingMask", cullingMask);
    field("backgroundColor", backgroundColor);
    field("isMain", isMain);
}

std::vector<Ref<Camera>> Camera::all() {
    // A copy, so that sorting leaves the index in scene order. The sort is stable: cameras of
    // equal depth keep that order, and the later one paints over the earlier.
    std::vector<Ref<Camera>> cameras = RenderIndex::current().cameras;
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth; });
    return cameras;
}

Ref<Camera> Camera::main() {
    const std::vector<Ref<Camera>>& cameras = RenderIndex::current().cameras;
    // The first in scene order, whatever its depth; null when no enabled camera is marked.
    const auto found = std::ranges::find_if(cameras, [](const Ref<Camera>& camera) { return camera->isMain; });
    return found == cameras.end() ? nullptr : *found;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}

int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / pixelHeight();
}

Matrix4 Camera::worldToCamera() const {
    // The inverse of the camera's placing: translate multiplies on the right, so a point is first
    // moved by the negated position and then turned back. The scale that follows flips z, since
    // the camera looks along its own +z while glm's projections look along -z.
    const Matrix4 view = glm::translate(glm::mat4_cast(glm::inverse(transform().rotation())), -transform().position());
    return glm::scale(Matrix4(1), {1, 1, -1}) * view;
}

Matrix4 Camera::projection() const {
    // orthographicSize is half the height seen: with 5 and a picture of 2000 by 1000, the view
    // spans -10 to 10 across and -5 to 5 up. A projection set explicitly takes its place.
    const Vector2 half(orthographicSize * aspect(), orthographicSize);
    return projection_.value_or(glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane));
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 seen = worldToCamera() * Vector4(world, 1);
    // Clip space from -1 to 1 becomes 0 to 1, with the lower left at 0. The z is the distance
    // ahead of the camera: from z = -10, unturned, a point at the origin gives 10.
    return {Vector2(projection() * seen) * 0.5f + 0.5f, -seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Matrix4 toClip = projection();
    // Finds where a point straight ahead at this depth lands in clip space, which is off the
    // middle when the projection is off centre. The rest of the offset is undone by the inverse of
    // the 2 by 2 part. With half sizes of 10 and 5, viewport (1, 0.5, 3) gives 10 to the right, 0
    // up and 3 ahead.
    const Vector2 onAxis(toClip * Vector4(0, 0, -viewport.z, 1));
    const Vector2 across = glm::inverse(glm::mat2(toClip)) * (Vector2(viewport) * 2.f - 1.f - onAxis);
    return transform().position() + transform().rotation() * Vector3(across, viewport.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToViewportPoint(world) * Vector3(pixelWidth(), pixelHeight(), 1);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(screen / Vector3(pixelWidth(), pixelHeight(), 1));
}

bool Camera::Reaches(const Rect& area, const Matrix4& toWorld) const {
    // While Collect runs, its stored matrix spares working out the camera's again for each area
    // tested.
    const Matrix4 toClip = (collectingToClip_ ? *collectingToClip_ : projection() * worldToCamera()) * toWorld;
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    // All four corners are needed, as a turned area may have its extremes at any of them.
    for (const Vector2& corner : {area.min(), area.max(), Vector2(area.x, area.yMax()), Vector2(area.xMax(), area.y)}) {
        const Vector4 clip = toClip * Vector4(corner, 0, 1);
        if (clip.w <= 0) {
            // Behind the eye of a projection in perspective, which has no such simple answer.
            return true;
        }
        low = glm::min(low, Vector2(clip) / clip.w);
        high = glm::max(high, Vector2(clip) / clip.w);
    }
    // Compares the box around the corners with the view, so a turned area just outside may still
    // count as reached, and one that touches the edge does.
    return low.x <= 1 && low.y <= 1 && high.x >= -1 && high.y >= -1;
}

void Camera::Collect(DrawList& list) const {
    collectingToClip_ = projection() * worldToCamera();
    try {
        Drawable::DrawSorted(RenderIndex::current().drawables, list, *this);
    } catch (...) {
        // Cleared on a throw too, or later calls to Reaches would use the matrix of a camera that
        // may have moved since.
        collectingToClip_.reset();
        throw;
    }
    collectingToClip_.reset();
}

void Camera::Render(const RenderTexture* screen) const {
    // One list serves the cameras in turn and is emptied before each, so its contents last only
    // until the next Render.
    static Static<DrawList> list;
    list->Clear();
    Collect(*list);
    GraphicsDevice::Get().Draw(
        *list, {targetTexture ? targetTexture.get() : screen, projection() * worldToCamera(), backgroundColor});
}

void RenderCameras(const RenderTexture* screen) {
    GraphicsDevice::Get().UploadDecodedAhead();
    const std::vector<Ref<Camera>> cameras = Camera::all();
    const auto paintsScreen = [](const Ref<Camera>& camera) {
        return !camera->targetTexture && camera->backgroundColor;
    };
    // Without a camera that paints a background on the screen, the last frame would show through,
    // so it is cleared to black first.
    if (std::ranges::none_of(cameras, paintsScreen)) {
        GraphicsDevice::Get().Draw({}, {.target = screen, .clearColor = Color::BLACK});
    }
    std::set<const RenderTexture*> started;
    for (const Ref<Camera>& camera : cameras) {
        const RenderTexture* texture = camera->targetTexture.get();
        // The insert comes before the look at the background, so a texture counts as started by
        // its first camera either way. If two cameras share one and the first has a background,
        // the second draws over it without clearing.
        if (texture && started.insert(texture).second && !camera->backgroundColor) {
            GraphicsDevice::Get().Draw({}, {.target = texture, .clearColor = Color::CLEAR});
        }
        camera->Render(screen);
    }
    GraphicsDevice::Get().ReleaseIdleTextures();
}

Bitmap CaptureScreen(int superSize) {
    // Pictures taken one after another, as a script's or a benchmark's are, draw into the same target: making one on
    // the device for each cost more than the reading back.
    static Static<std::unique_ptr<RenderTexture>> kept;
    // Both sides grow by the same factor, so the cameras' aspect, taken from Screen, still fits:
    // 1920 by 1080 at 2 gives 3840 by 2160.
    const Vector2Int size(Screen::width() * superSize, Screen::height() * superSize);
    if (!*kept || (*kept)->width() != size.x || (*kept)->height() != size.y) {
        *kept = std::make_unique<RenderTexture>(size.x, size.y);
    }
    // Every pixel of it is painted again: by a camera's background, or black where none has one.
    const RenderTexture& screen = **kept;
    RenderCameras(&screen);
    return screen.ReadPixels();
}

}  // namespace platform
