#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/Statics.h"
#include "platform/host/Screen.h"
#include "platform/render/Drawable.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/scene/Scene.h"

namespace platform {

REGISTER_COMPONENT(Camera);

/// The enabled cameras and drawables, found again whenever the scene's structure has changed.
class RenderIndex {
public:
    static const RenderIndex& current() {
        static Static<RenderIndex> index;
        if (std::exchange(index->version_, Scene::structureVersion()) != Scene::structureVersion()) {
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
                drawable->members_.clear();
                if (drawable->isGroup()) {
                    Place(*drawable, std::exchange(group, drawable));
                } else {
                    own_.push_back(drawable);
                }
            } else if (auto* camera = dynamic_cast<Camera*>(component.get())) {
                cameras.emplace_back(camera);
            }
        }
        for (size_t i = firstOwn; i < own_.size(); ++i) {
            Place(*own_[i], group);
        }
        own_.resize(firstOwn);
        for (const auto& child : object.childObjects()) {
            Visit(*child, group);
        }
    }

    void Place(Drawable& drawable, Drawable* group) {
        (group && drawable.joinsGroup() ? group->members_ : drawables).push_back(&drawable);
    }

    unsigned version_ = 0;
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
    std::vector<Ref<Camera>> cameras = RenderIndex::current().cameras;
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth; });
    return cameras;
}

Ref<Camera> Camera::main() {
    const std::vector<Ref<Camera>>& cameras = RenderIndex::current().cameras;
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
    const Matrix4 view = glm::translate(glm::mat4_cast(glm::inverse(transform().rotation())), -transform().position());
    return glm::scale(Matrix4(1), {1, 1, -1}) * view;
}

Matrix4 Camera::projection() const {
    const Vector2 half(orthographicSize * aspect(), orthographicSize);
    return projection_.value_or(glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane));
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 seen = worldToCamera() * Vector4(world, 1);
    return {Vector2(projection() * seen) * 0.5f + 0.5f, -seen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Matrix4 toClip = projection();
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

void Camera::Collect(DrawList& list) const {
    Drawable::DrawSorted(RenderIndex::current().drawables, list, *this);
}

void Camera::Render(const RenderTexture* screen) const {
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
    if (std::ranges::none_of(cameras, paintsScreen)) {
        GraphicsDevice::Get().Draw({}, {.target = screen, .clearColor = Color::BLACK});
    }
    std::set<const RenderTexture*> started;
    for (const Ref<Camera>& camera : cameras) {
        const RenderTexture* texture = camera->targetTexture.get();
        if (texture && started.insert(texture).second && !camera->backgroundColor) {
            GraphicsDevice::Get().Draw({}, {.target = texture, .clearColor = Color::CLEAR});
        }
        camera->Render(screen);
    }
    GraphicsDevice::Get().ReleaseIdleTextures();
}

namespace {

/// A picture stays the same this many frames from some place in the order of drawing on before all drawn up to there
/// is kept in a picture of its own.
constexpr int FRAMES_BEFORE_BACKDROP = 10;

/// All that a kept picture draws up to some place, kept so that the changes are drawn only over it.
struct Backdrop {
    std::shared_ptr<RenderTexture> picture;
    FrameDamage::Boundary until;
};

/// What the last picture kept between frames was drawn from.
struct KeptPicture {
    FrameDamage damage;
    std::vector<DrawList> lists;
    std::vector<FrameDamage::Pass> passes;
    const RenderTexture* target = nullptr;
    /// Of the target as this left it: another means that something else drew into it, or that it is another.
    uint64_t targetVersion = 0;
    std::optional<Backdrop> backdrop;
    /// How far the picture has been the same as the one before, and for how many frames in a row that far.
    FrameDamage::Boundary still;
    int stillFrames = 0;
};

/// Keeps the backdrop while what it shows is drawn as it was, and makes one anew once the picture has been the same
/// up to a place for a while.
void UpdateBackdrop(KeptPicture& kept, const RenderTexture& picture) {
    const FrameDamage::Boundary still = kept.damage.stillUntil();
    kept.stillFrames = still == kept.still ? kept.stillFrames + 1 : 0;
    kept.still = still;
    // A picture drawn whole, as after a change of size, has no piece drawn as before.
    if (kept.backdrop && (still.pieces < kept.backdrop->until.pieces || !kept.damage.FollowsOn(kept.backdrop->until))) {
        kept.backdrop.reset();
    }
    // Nothing is gained where nothing or all changes.
    if (kept.stillFrames < FRAMES_BEFORE_BACKDROP || still.pieces == 0 || still.pass >= kept.passes.size() ||
        (kept.backdrop && kept.backdrop->until == still)) {
        return;
    }
    GraphicsDevice& device = GraphicsDevice::Get();
    std::shared_ptr<RenderTexture> backdrop =
        kept.backdrop ? std::move(kept.backdrop->picture) : device.MakeLike(picture);
    device.Draw({}, {.target = backdrop.get(), .clearColor = Color::BLACK});
    for (size_t index = kept.damage.firstPassShown(); index < still.pass; ++index) {
        RenderPass pass = kept.passes[index].pass;
        pass.target = backdrop.get();
        device.Draw(*kept.passes[index].list, pass);
    }
    if (still.batch > 0) {
        RenderPass pass = kept.passes[still.pass].pass;
        pass.target = backdrop.get();
        pass.endBatch = still.batch;
        device.Draw(*kept.passes[still.pass].list, pass);
    }
    kept.backdrop = Backdrop{std::move(backdrop), still};
}

}  // namespace

bool RenderChanges(const RenderTexture& picture) {
    static Static<KeptPicture> kept;
    const std::vector<Ref<Camera>> cameras = Camera::all();
    GraphicsDevice& device = GraphicsDevice::Get();
    if (&picture != kept->target || picture.contentVersion() != kept->targetVersion) {
        kept->damage.Reset();
        kept->target = &picture;
    }
    // What a camera draws into a texture shows in no triangle of its own: such frames are drawn whole.
    if (std::ranges::any_of(cameras, [](const Ref<Camera>& camera) { return camera->targetTexture != nullptr; })) {
        kept->damage.Reset();
        RenderCameras(&picture);
        return true;
    }
    device.UploadDecodedAhead();

    kept->lists.resize(cameras.size() + 1);
    kept->passes.clear();
    if (std::ranges::none_of(cameras, [](const Ref<Camera>& camera) { return camera->backgroundColor.has_value(); })) {
        kept->lists.back().Clear();
        kept->passes.push_back({&kept->lists.back(), {.clearColor = Color::BLACK}});
    }
    for (size_t index = 0; index < cameras.size(); ++index) {
        const Camera& camera = *cameras[index];
        DrawList& list = kept->lists[index];
        list.Clear();
        camera.Collect(list);
        kept->passes.push_back(
            {&list,
             {.worldToClip = camera.projection() * camera.worldToCamera(), .clearColor = camera.backgroundColor}});
    }

    const std::vector<PixelRect> changed =
        kept->damage.Update(kept->passes, Vector2Int(picture.width(), picture.height()));
    UpdateBackdrop(*kept, picture);
    // Drawn from the backdrop on, or from the first pass shown.
    FrameDamage::Boundary from{kept->damage.firstPassShown(), 0, 0};
    if (kept->backdrop && !changed.empty()) {
        from = kept->backdrop->until;
        device.Copy(*kept->backdrop->picture, picture, changed);
    }
    // The rectangles do not overlap, so each pass may draw into all of them before the next.
    for (size_t index = from.pass; index < kept->passes.size() && !changed.empty(); ++index) {
        RenderPass inChanged = kept->passes[index].pass;
        inChanged.target = &picture;
        inChanged.only = changed;
        if (index == from.pass && from.batch > 0) {
            inChanged.firstBatch = from.batch;
            inChanged.clearColor.reset();
        }
        device.Draw(*kept->passes[index].list, inChanged);
    }
    // A picture that stays on screen keeps what it shows.
    for (const FrameDamage::Pass& pass : kept->passes) {
        for (const DrawList::Batch& batch : pass.list->batches()) {
            if (batch.state.texture) {
                device.KeepDrawn(*batch.state.texture);
            }
        }
    }
    device.ReleaseIdleTextures();
    kept->targetVersion = picture.contentVersion();
    return !changed.empty();
}

bool RenderCamerasToWindow(bool mustShow) {
    GraphicsDevice& device = GraphicsDevice::Get();
    if (!RenderChanges(device.WindowCopy()) && !mustShow) {
        return false;
    }
    device.CopyToWindow();
    return true;
}

Bitmap CaptureScreen(int superSize) {
    const RenderTexture screen(Screen::width() * superSize, Screen::height() * superSize);
    RenderCameras(&screen);
    return screen.ReadPixels();
}

}  // namespace platform
