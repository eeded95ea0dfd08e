#include "platform/render/GraphicsDevice.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>
// After the core functions, whose types it uses.
#include <GLES2/gl2ext.h>

#include <malloc.h>

#include <bit>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <numeric>
#include <thread>

#include "platform/assets/Material.h"
#include "platform/base/Clock.h"
#include "platform/host/GlWindow.h"
#include "platform/host/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/render/Shaders.h"
#include "platform/scene/FrameTime.h"

namespace platform {
namespace {

using BatchState = DrawList::Batch::State;

// The stencil's top bit is the sprite mask; the others count the pushed masks that a pixel is inside.
constexpr GLuint SPRITE_MASK_BIT = 0x80;
constexpr GLuint MASK_DEPTH_BITS = 0x7F;
constexpr int LAST_MIPMAP_LEVEL = 2;
constexpr int LARGE_BLOCK_BYTES = 256 * 1024;
/// A picture that can be read again from its source leaves the device after this long without being drawn: long
/// enough that the map's and a level's art stay while the player goes back and forth, so that only the art of places
/// left behind (a part of the map, an event, the loading screen) is read again if it is ever wanted.
constexpr double SECONDS_BEFORE_IDLE_RELEASE = 60;
/// Pictures' worth of room kept on the device for those decoded ahead. Making room for a page costs a few
/// milliseconds, as the driver clears memory it has just been given; copying a picture into room already made costs
/// a fraction of that.
constexpr size_t ROOMS_KEPT = 2;
/// A frame that draws less than this share of the screen has time to spare for such work.
constexpr double LIGHT_FRAME_SHARE = 0.25;

GraphicsDevice* currentDevice = nullptr;

struct Program {
    GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }

    GLuint id;
};

Program BuildProgram(const std::string& features) {
    const GLuint program = glCreateProgram();
    for (const auto& [stage, source] :
         {std::pair{GL_VERTEX_SHADER, VERTEX_SHADER}, {GL_FRAGMENT_SHADER, FRAGMENT_SHADER}}) {
        const GLuint shader = glCreateShader(stage);
        const char* const parts[] = {"#version 300 es\n", features.c_str(), source};
        glShaderSource(shader, 3, parts, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, 1024> problem{};
        glGetProgramInfoLog(program, problem.size(), nullptr, problem.data());
        throw std::runtime_error(std::string("A shader does not compile: ") + problem.data());
    }
    return {program};
}

Shader ShaderOf(const BatchState& state) {
    return state.material ? state.material->shader : Shader::Plain;
}

std::string FeaturesOf(const BatchState& state) {
    const std::pair<bool, const char*> all[] = {
        {state.texture && state.texture->format() == TextureFormat::DistanceField, "DISTANCE_FIELD"},
        {state.action != DrawList::Action::Draw, "MASK"},
        {ShaderOf(state) == Shader::Recolor, "RECOLOR"},
        {ShaderOf(state) == Shader::Gleam, "GLEAM"},
        {ShaderOf(state) == Shader::Stripes, "STRIPES"},
        {state.material && state.material->HasProperty("_ColorAdd"), "COLOR_ADD"}};
    std::string features;
    for (const auto& [wanted, name] : all) {
        features += wanted ? fmt::format("#define {}\n", name) : "";
    }
    return features;
}

void SetMaterialUniforms(const Program& program, const Material& material, Vector2 targetSize) {
    const MaterialUniforms uniforms = UniformsOf(material, targetSize);
    glUniform3fv(program.Uniform("colorAdd"), 1, &uniforms.colorAdd[0]);
    glUniform3fv(program.Uniform("effectColor"), 1, &uniforms.effectColor[0]);
    glUniform3fv(program.Uniform("effect"), 1, &uniforms.effect[0]);
}

void SetEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

void SetStencil(const BatchState& state) {
    using enum DrawList::Action;
    const bool draws = state.action == Draw;
    const bool usesSpriteMask = state.maskInteraction != SpriteMaskInteraction::None;
    glColorMask(draws, draws, draws, draws);
    SetEnabled(GL_STENCIL_TEST, !draws || usesSpriteMask || state.maskDepth > 0);
    if (state.action == MarkSpriteMask) {
        glStencilMask(SPRITE_MASK_BIT);
        glStencilFunc(GL_ALWAYS, SPRITE_MASK_BIT, 0);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        return;
    }
    const bool inside = state.maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    glStencilMask(MASK_DEPTH_BITS);
    glStencilFunc(GL_EQUAL, state.maskDepth | (inside ? SPRITE_MASK_BIT : 0),
                  MASK_DEPTH_BITS | (usesSpriteMask ? SPRITE_MASK_BIT : 0));
    glStencilOp(GL_KEEP, GL_KEEP, draws ? GL_KEEP : state.action == PushMask ? GL_INCR : GL_DECR);
}

PixelRect ClipInPixels(const Rect& clip, const Matrix4& worldToClip, Vector2 targetSize) {
    const auto toPixels = [&](Vector2 world) {
        const Vector2 viewport = Vector2(worldToClip * Vector4(world, 0, 1)) * 0.5f + 0.5f;
        return Vector2Int(glm::round(glm::clamp(viewport, 0.f, 1.f) * targetSize));
    };
    const Vector2Int min = toPixels(clip.min());
    return {min, glm::max(toPixels(clip.max()) - min, 0)};
}

void Scissor(const std::optional<PixelRect>& rect) {
    SetEnabled(GL_SCISSOR_TEST, rect.has_value());
    if (rect) {
        glScissor(rect->min.x, rect->min.y, rect->size.x, rect->size.y);
    }
}

std::optional<PixelRect> Intersection(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (!a || !b) {
        return a ? a : b;
    }
    const Vector2Int min = glm::max(a->min, b->min);
    return PixelRect{min, glm::max(glm::min(a->min + a->size, b->min + b->size) - min, 0)};
}

/// Each rectangle of the pass in turn, or nothing when it has none.
template <typename Action>
void ForEachRectangle(const RenderPass& pass, Action action) {
    if (pass.only.empty()) {
        return action(std::optional<PixelRect>());
    }
    for (const PixelRect& rectangle : pass.only) {
        action(std::optional(rectangle));
    }
}

/// The pixels that some of the triangles may touch, with a pixel to spare around them.
PixelRect BoxOf(const DrawList& list, uint32_t firstIndex, uint32_t indexCount, const RenderPass& pass, Vector2 size) {
    Vector2 low(std::numeric_limits<float>::max());
    Vector2 high(std::numeric_limits<float>::lowest());
    for (uint32_t at = firstIndex; at < firstIndex + indexCount; ++at) {
        const Vector4 clip = pass.worldToClip * Vector4(list.vertices()[list.indices()[at]].position, 1);
        if (clip.w <= 0) {
            return {{0, 0}, Vector2Int(size)};
        }
        const Vector2 pixel = (Vector2(clip) / clip.w * 0.5f + 0.5f) * size;
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    const Vector2 min = glm::clamp(glm::floor(low) - 1.f, Vector2(0), size);
    const Vector2 max = glm::clamp(glm::ceil(high) + 1.f, Vector2(0), size);
    return {Vector2Int(min), Vector2Int(max - min)};
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return glm::all(glm::lessThan(a.min, b.min + b.size)) && glm::all(glm::lessThan(b.min, a.min + a.size));
}

void ClearTarget(const DrawList& list, const RenderPass& pass) {
    const std::optional<Color>& color = pass.clearColor;
    const auto usesStencil = [](const DrawList::Batch& batch) {
        return batch.state.action != DrawList::Action::Draw ||
               batch.state.maskInteraction != SpriteMaskInteraction::None;
    };
    glColorMask(true, true, true, true);
    glStencilMask(0xFF);
    if (color) {
        glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
    }
    const GLbitfield buffers = (color ? GL_COLOR_BUFFER_BIT : 0) |
                               (std::ranges::any_of(list.batches(), usesStencil) ? GL_STENCIL_BUFFER_BIT : 0);
    if (buffers) {
        ForEachRectangle(pass, [&](const std::optional<PixelRect>& rectangle) {
            Scissor(rectangle);
            glClear(buffers);
        });
    }
}

/// How a picture can be laid out as the window's pixels are, so that a copy onto the window is one of plain memory.
struct WindowLayout {
    /// Lets a framebuffer keep its rows from the top down, as a window's are.
    PFNGLFRAMEBUFFERPARAMETERIMESAPROC setRowsFromTop = nullptr;
};

/// Windows on the desktop keep their colours as blue, green, red, and their rows from the top down. Without a way to
/// lay a picture out as that, none is found, and the copy onto the window is drawn.
std::optional<WindowLayout> FindWindowLayout() {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const auto has = [&](std::string_view name) {
        return extensions && std::string_view(extensions).find(name) != std::string_view::npos;
    };
    const auto setRowsFromTop =
        reinterpret_cast<PFNGLFRAMEBUFFERPARAMETERIMESAPROC>(eglGetProcAddress("glFramebufferParameteriMESA"));
    if (!has("GL_EXT_texture_format_BGRA8888") || !has("GL_MESA_framebuffer_flip_y") || !setRowsFromTop) {
        return std::nullopt;
    }
    return WindowLayout{setRowsFromTop};
}

void DescribeAttribute(GLuint location, GLint count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

}  // namespace

/// Decodes pictures one after another on a thread of its own, which it ends after finishing what it was given.
class PictureDecoder {
public:
    static PictureDecoder& Get() {
        static PictureDecoder decoder;
        return decoder;
    }

    std::future<Bitmap> Decode(std::function<Bitmap()> source) {
        std::packaged_task<Bitmap()> task([source = std::move(source)] {
            Bitmap picture = source();
            picture.Premultiply();
            return picture;
        });
        std::future<Bitmap> result = task.get_future();
        {
            const std::scoped_lock lock(mutex_);
            waiting_.push_back(std::move(task));
        }
        wake_.notify_one();
        return result;
    }

private:
    PictureDecoder() : thread_([this](const std::stop_token& stop) { Run(stop); }) {}

    void Run(const std::stop_token& stop) {
        while (true) {
            std::packaged_task<Bitmap()> task;
            {
                std::unique_lock lock(mutex_);
                if (!wake_.wait(lock, stop, [this] { return !waiting_.empty(); })) {
                    return;
                }
                task = std::move(waiting_.front());
                waiting_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::packaged_task<Bitmap()>> waiting_;
    // Last, so that it starts after the rest is made and stops before the rest goes.
    std::jthread thread_;
};

MaterialUniforms UniformsOf(const Material& material, Vector2 targetSize) {
    const Color add = material.GetColor("_ColorAdd");
    const Color color = material.color();
    const bool stripes = material.shader == Shader::Stripes;
    const float strength = material.GetFloat(stripes ? "_StripeAlpha" : "_EffectToggle", 1);
    const float period = std::min(targetSize.x, targetSize.y) * (stripes ? 0.05f : 1.2f);
    const double periodsGone = FrameTime::current().time * material.GetFloat("_Speed", 0.5f);
    return {{add.r, add.g, add.b},
            {color.r, color.g, color.b},
            {strength, period, static_cast<float>(periodsGone - std::floor(periodsGone))}};
}

/// The storage that a picture takes on the device.
struct StorageShape {
    bool operator==(const StorageShape&) const = default;

    Vector2Int size{0};
    int levels = 1;
};

StorageShape ShapeFor(const Texture& texture, Vector2Int size) {
    // Room for every level at once: mipmaps made later would move the whole picture to a larger block.
    const int largestLevel = std::bit_width(unsigned(std::max(size.x, size.y))) - 1;
    return {size, texture.hasMipmaps ? std::min(LAST_MIPMAP_LEVEL, largestLevel) + 1 : 1};
}

struct GraphicsDevice::Resources {
    /// Storage made on the device before a picture wanted it.
    struct Room {
        StorageShape shape;
        std::shared_ptr<Texture::Uploaded> storage;
    };

    /// Made for pictures decoded ahead, oldest first. It goes after the device's life, when the context may be gone.
    std::vector<Room> rooms;
    /// Expires with the device, and with it everything that was uploaded.
    std::shared_ptr<void> life = std::make_shared<char>();
    std::map<std::string, Program> programs;
    std::array<GLuint, 2> buffers{};
    /// The uploads that their textures can make again. An entry whose upload has gone names a texture that may be gone.
    std::vector<std::pair<const Texture*, std::weak_ptr<Texture::Uploaded>>> reloadable;
    /// Pictures being decoded ahead, by when they were asked for.
    std::deque<std::weak_ptr<const Texture>> decodingAhead;
    /// The storage of the last picture decoded ahead that the device took, and when: while pictures of that shape
    /// keep coming, frames that draw little make room for the next.
    std::optional<StorageShape> lastAheadShape;
    double lastAheadTime = 0;
    /// The pixels drawn since the device last looked for a picture decoded ahead, more than once where passes
    /// overlap.
    double pixelsDrawn = std::numeric_limits<double>::infinity();
    double now = 0;
    std::shared_ptr<RenderTexture> windowCopy;
    /// Found when the window copy is first made.
    std::optional<std::optional<WindowLayout>> windowLayout;
    /// The pictures that lie in memory as the window's pixels do.
    std::vector<std::weak_ptr<const RenderTexture>> laidOutAsWindow;
};

struct Texture::Uploaded {
    ~Uploaded() {
        if (!deviceLife.expired()) {
            glDeleteTextures(1, &texture);
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(1, &stencil);
        }
    }

    std::weak_ptr<void> deviceLife;
    double lastDrawn = 0;
    GLuint texture = 0;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    GLuint framebuffer = 0;
    GLuint stencil = 0;
};

GraphicsDevice::GraphicsDevice() : resources_(std::make_unique<Resources>()) {
    // Pictures, and the driver's copies of them, come and go in blocks of megabytes. Each gets a mapping of its own,
    // so that the memory goes back to the system as soon as it is freed, rather than staying in the heap for good.
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
    glGenBuffers(2, resources_->buffers.data());
    glBindBuffer(GL_ARRAY_BUFFER, resources_->buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, resources_->buffers[1]);
    DescribeAttribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
    DescribeAttribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    DescribeAttribute(3, 2, GL_FLOAT, offsetof(Vertex, edge));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glEnable(GL_BLEND);
    glDisable(GL_DITHER);
    currentDevice = this;
}

// The programs and buffers go with the context.
GraphicsDevice::~GraphicsDevice() {
    currentDevice = nullptr;
}

GraphicsDevice& GraphicsDevice::Get() {
    if (!currentDevice) {
        struct Offscreen {
            GlWindow window{GlWindow::Kind::Offscreen};
            GraphicsDevice device;
        };
        static Offscreen offscreen;
        currentDevice = &offscreen.device;
    }
    return *currentDevice;
}

void GraphicsDevice::Draw(const DrawList& list, const RenderPass& pass) {
    resources_->now = Clock::Seconds();
    const Vector2 size =
        pass.target ? Vector2(pass.target->width(), pass.target->height()) : Vector2(Screen::width(), Screen::height());
    resources_->pixelsDrawn +=
        pass.only.empty() ? size.x * size.y
                          : std::transform_reduce(
                                pass.only.begin(), pass.only.end(), 0.0, std::plus(),
                                [](const PixelRect& rectangle) { return double(rectangle.size.x) * rectangle.size.y; });
    BindTarget(pass.target);
    if (pass.target) {
        pass.target->MarkChanged();
    }
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    ClearTarget(list, pass);
    glBufferData(GL_ARRAY_BUFFER, list.vertices().size_bytes(), list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.indices().size_bytes(), list.indices().data(), GL_STREAM_DRAW);

    const std::span<const DrawList::Batch> batches = list.batches();
    const size_t first = std::min(pass.firstBatch, batches.size());
    for (const auto& [state, firstIndex, indexCount] :
         batches.subspan(first, std::clamp(pass.endBatch, first, batches.size()) - first)) {
        const std::string features = FeaturesOf(state);
        if (!resources_->programs.contains(features)) {
            resources_->programs.emplace(features, BuildProgram(features));
        }
        const Program& program = resources_->programs.at(features);
        glUseProgram(program.id);
        glUniformMatrix4fv(program.Uniform("worldToClip"), 1, GL_FALSE, &pass.worldToClip[0][0]);
        if (state.material) {
            SetMaterialUniforms(program, *state.material, size);
        }
        BindTexture(state.texture ? *state.texture : *Texture::White());
        const bool additive = ShaderOf(state) == Shader::Additive;
        glBlendFuncSeparate(GL_ONE, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, additive ? GL_ZERO : GL_ONE,
                            additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        SetStencil(state);
        const std::optional<PixelRect> clip =
            state.clip ? std::optional(ClipInPixels(*state.clip, pass.worldToClip, size)) : std::nullopt;
        const PixelRect box = pass.only.empty() ? PixelRect{} : BoxOf(list, firstIndex, indexCount, pass, size);
        ForEachRectangle(pass, [&](const std::optional<PixelRect>& rectangle) {
            if (rectangle && !Overlap(*rectangle, box)) {
                return;
            }
            Scissor(Intersection(clip, rectangle));
            glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)));
        });
    }
}

Bitmap GraphicsDevice::ReadPixels(const RenderTexture& texture) {
    Bitmap picture(texture.width(), texture.height());
    BindTarget(&texture);
    glReadPixels(0, 0, picture.width(), picture.height(), GL_RGBA, GL_UNSIGNED_BYTE, &picture.at(0, 0));
    picture.Unpremultiply();
    return picture;
}

const RenderTexture& GraphicsDevice::WindowCopy() {
    std::shared_ptr<RenderTexture>& copy = resources_->windowCopy;
    if (!copy || copy->width() != Screen::width() || copy->height() != Screen::height()) {
        if (!resources_->windowLayout) {
            resources_->windowLayout = FindWindowLayout();
        }
        copy = std::make_shared<RenderTexture>(Screen::width(), Screen::height());
        if (*resources_->windowLayout) {
            resources_->laidOutAsWindow.emplace_back(copy);
        }
    }
    return *copy;
}

std::shared_ptr<RenderTexture> GraphicsDevice::MakeLike(const RenderTexture& picture) {
    auto made = std::make_shared<RenderTexture>(picture.width(), picture.height());
    if (LaysOutAsWindow(picture)) {
        resources_->laidOutAsWindow.emplace_back(made);
    }
    return made;
}

void GraphicsDevice::Copy(const RenderTexture& from, const RenderTexture& to, std::span<const PixelRect> rectangles) {
    BindTarget(&to);
    to.MarkChanged();
    const GLuint drawn = to.uploaded_->framebuffer;
    BindTarget(&from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawn);
    glDisable(GL_SCISSOR_TEST);
    for (const PixelRect& rectangle : rectangles) {
        const Vector2Int max = rectangle.min + rectangle.size;
        glBlitFramebuffer(rectangle.min.x, rectangle.min.y, max.x, max.y, rectangle.min.x, rectangle.min.y, max.x,
                          max.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GraphicsDevice::CopyToWindow() {
    const RenderTexture& picture = WindowCopy();
    BindTarget(&picture);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, picture.width(), picture.height(), 0, 0, picture.width(), picture.height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GraphicsDevice::LaysOutAsWindow(const Texture& texture) const {
    std::erase_if(resources_->laidOutAsWindow, [](const auto& picture) { return picture.expired(); });
    return std::ranges::any_of(resources_->laidOutAsWindow,
                               [&](const auto& picture) { return picture.lock().get() == &texture; });
}

void GraphicsDevice::KeepDrawn(const Texture& texture) {
    if (texture.uploaded_) {
        texture.uploaded_->lastDrawn = Clock::Seconds();
    }
}

Bitmap RenderTexture::ReadPixels() const {
    return GraphicsDevice::Get().ReadPixels(*this);
}

void GraphicsDevice::BindTarget(const RenderTexture* target) {
    if (!target) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    BindTexture(*target);
    Texture::Uploaded& uploaded = *target->uploaded_;
    if (uploaded.framebuffer == 0) {
        glGenRenderbuffers(1, &uploaded.stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, uploaded.stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, target->width(), target->height());
        glGenFramebuffers(1, &uploaded.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, uploaded.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, uploaded.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, uploaded.stencil);
        if (LaysOutAsWindow(*target)) {
            (**resources_->windowLayout).setRowsFromTop(GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, uploaded.framebuffer);
}

namespace {

void ApplyWrapMode(TextureWrapMode mode) {
    const GLint wrap = mode == TextureWrapMode::Repeat   ? GL_REPEAT
                       : mode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                         : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

void GraphicsDevice::BindTexture(const Texture& texture) {
    if (!texture.uploaded_ || texture.uploaded_->deviceLife.expired()) {
        Upload(texture);
    }
    glBindTexture(GL_TEXTURE_2D, texture.uploaded_->texture);
    texture.uploaded_->lastDrawn = resources_->now;
    // A texture's wrapping may change after it was first drawn.
    if (texture.uploaded_->wrapMode != texture.wrapMode) {
        ApplyWrapMode(texture.wrapMode);
        texture.uploaded_->wrapMode = texture.wrapMode;
    }
    if (const int rows = texture.endStaleRow_ - texture.firstStaleRow_; rows > 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texture.firstStaleRow_, texture.width(), rows, GL_RED, GL_UNSIGNED_BYTE,
                        &texture.distances_[size_t(texture.firstStaleRow_) * texture.width()]);
        texture.firstStaleRow_ = texture.endStaleRow_ = 0;
    }
}

std::shared_ptr<Texture::Uploaded> GraphicsDevice::NewStorage() const {
    auto uploaded = std::make_shared<Texture::Uploaded>();
    uploaded->deviceLife = resources_->life;
    glGenTextures(1, &uploaded->texture);
    glBindTexture(GL_TEXTURE_2D, uploaded->texture);
    return uploaded;
}

void GraphicsDevice::MakeRoom(const StorageShape& shape) {
    std::vector<Resources::Room>& rooms = resources_->rooms;
    if (rooms.size() >= ROOMS_KEPT) {
        rooms.erase(rooms.begin());
    }
    std::shared_ptr<Texture::Uploaded> storage = NewStorage();
    glTexStorage2D(GL_TEXTURE_2D, shape.levels, GL_RGBA8, shape.size.x, shape.size.y);
    rooms.push_back({shape, std::move(storage)});
}

bool GraphicsDevice::HasRoom(const StorageShape& shape) const {
    return std::ranges::find(resources_->rooms, shape, &Resources::Room::shape) != resources_->rooms.end();
}

void GraphicsDevice::Upload(const Texture& texture) {
    std::shared_ptr<Texture::Uploaded> uploaded;
    if (LaysOutAsWindow(texture)) {
        uploaded = NewStorage();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, texture.width(), texture.height(), 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                     nullptr);
    } else if (texture.format() == TextureFormat::DistanceField) {
        uploaded = NewStorage();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width(), texture.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     texture.distances_.data());
    } else if (texture.decodedAhead_.valid()) {
        // Should it still be on the worker, waiting for it costs less than decoding it again.
        const Bitmap picture = texture.decodedAhead_.get();
        uploaded = UploadPremultiplied(texture, picture);
        resources_->lastAheadShape = ShapeFor(texture, {picture.width(), picture.height()});
        resources_->lastAheadTime = resources_->now;
    } else {
        // A picture that nobody reads again is handed over rather than copied.
        Bitmap picture = !texture.picture_.pixels().empty()
                             ? (texture.isReadable() ? texture.picture_ : std::move(texture.picture_))
                         : texture.source_ ? texture.source_()
                                           : Bitmap(texture.width(), texture.height());
        picture.Premultiply();
        uploaded = UploadPremultiplied(texture, picture);
    }

    ApplyWrapMode(texture.wrapMode);
    uploaded->wrapMode = texture.wrapMode;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    if (texture.hasMipmaps) {
        // Coarser levels would blend the neighbours on an atlas page.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, LAST_MIPMAP_LEVEL);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    uploaded->lastDrawn = resources_->now;
    if (texture.source_) {
        resources_->reloadable.emplace_back(&texture, uploaded);
    }
    texture.uploaded_ = std::move(uploaded);
}

std::shared_ptr<Texture::Uploaded> GraphicsDevice::UploadPremultiplied(const Texture& texture, const Bitmap& picture) {
    const StorageShape shape = ShapeFor(texture, {picture.width(), picture.height()});
    std::vector<Resources::Room>& rooms = resources_->rooms;
    const auto room = std::ranges::find(rooms, shape, &Resources::Room::shape);
    std::shared_ptr<Texture::Uploaded> uploaded;
    if (room != rooms.end()) {
        uploaded = std::move(room->storage);
        rooms.erase(room);
        glBindTexture(GL_TEXTURE_2D, uploaded->texture);
    } else {
        uploaded = NewStorage();
        glTexStorage2D(GL_TEXTURE_2D, shape.levels, GL_RGBA8, shape.size.x, shape.size.y);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.width(), picture.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    picture.pixels().data());
    if (!texture.isReadable()) {
        texture.picture_ = {};
    }
    return uploaded;
}

void GraphicsDevice::DecodeAhead(const std::shared_ptr<Texture>& texture) {
    const bool onDevice = texture->uploaded_ && !texture->uploaded_->deviceLife.expired();
    if (!currentDevice || !texture->decodesAnywhere || !texture->source_ || onDevice ||
        texture->decodedAhead_.valid() || !texture->picture_.pixels().empty()) {
        return;
    }
    texture->decodedAhead_ = PictureDecoder::Get().Decode(texture->source_);
    currentDevice->resources_->decodingAhead.push_back(texture);
}

void GraphicsDevice::UploadDecodedAhead() {
    Resources& resources = *resources_;
    resources.now = Clock::Seconds();
    // The frame before drew little, such as a few sparks moving over a still screen, and this one is likely to
    // draw little too.
    const bool idle =
        std::exchange(resources.pixelsDrawn, 0) < double(Screen::width()) * Screen::height() * LIGHT_FRAME_SHARE;
    std::deque<std::weak_ptr<const Texture>>& decoding = resources.decodingAhead;
    // A picture that was drawn, or that nobody holds any more, has left the queue's hands.
    std::erase_if(decoding, [](const std::weak_ptr<const Texture>& entry) {
        const std::shared_ptr<const Texture> texture = entry.lock();
        return !texture || !texture->decodedAhead_.valid();
    });
    const auto ready = std::ranges::find_if(decoding, [](const std::weak_ptr<const Texture>& entry) {
        return entry.lock()->decodedAhead_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (ready != decoding.end()) {
        const std::shared_ptr<const Texture> texture = ready->lock();
        const StorageShape shape = ShapeFor(*texture, {texture->width(), texture->height()});
        // A frame that draws makes the room or fills it, not both.
        if (!idle && texture->format() != TextureFormat::DistanceField && !HasRoom(shape)) {
            MakeRoom(shape);
            return;
        }
        decoding.erase(ready);
        Upload(*texture);
        return;
    }
    // While pictures of a shape come one after another, as the map's do, frames that draw little make room for more.
    const std::optional<StorageShape>& wanted = resources.lastAheadShape;
    if (idle && wanted && resources.now - resources.lastAheadTime < SECONDS_BEFORE_IDLE_RELEASE &&
        std::ranges::count(resources.rooms, *wanted, &Resources::Room::shape) < std::ptrdiff_t(ROOMS_KEPT)) {
        MakeRoom(*wanted);
    }
}

void GraphicsDevice::ReleaseIdleTextures() {
    const double now = Clock::Seconds();
    if (now - resources_->lastAheadTime >= SECONDS_BEFORE_IDLE_RELEASE) {
        resources_->rooms.clear();
    }
    std::erase_if(resources_->reloadable, [&](const auto& entry) {
        const std::shared_ptr<Texture::Uploaded> uploaded = entry.second.lock();
        if (uploaded && now - uploaded->lastDrawn < SECONDS_BEFORE_IDLE_RELEASE) {
            return false;
        }
        // The texture is alive while it holds its upload, and only it does.
        if (uploaded) {
            entry.first->uploaded_.reset();
        }
        return true;
    });
}

}  // namespace platform
