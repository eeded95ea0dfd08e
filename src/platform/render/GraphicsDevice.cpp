#include "platform/render/GraphicsDevice.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>
// After the core functions, whose types it uses.
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <numeric>
#include <string_view>

#include "platform/assets/Material.h"
#include "platform/host/GlWindow.h"
#include "platform/host/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextureUploader.h"
#include "platform/scene/FrameTime.h"

namespace platform {
namespace {

using BatchState = DrawList::Batch::State;

// The stencil's top bit is the sprite mask; the others count the pushed masks that a pixel is inside.
constexpr GLuint SPRITE_MASK_BIT = 0x80;
constexpr GLuint MASK_DEPTH_BITS = 0x7F;
GraphicsDevice* currentDevice = nullptr;

struct Program {
    GLuint id;
    /// Where its uniforms are, found once: a frame sets them for hundreds of batches.
    GLint worldToClip = -1;
    GLint colorAdd = -1;
    GLint effectColor = -1;
    GLint effect = -1;
    GLint rowsScale = -1;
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
    const auto at = [&](const char* name) { return glGetUniformLocation(program, name); };
    return {program, at("worldToClip"), at("colorAdd"), at("effectColor"), at("effect"), at("rowsScale")};
}

Shader ShaderOf(const BatchState& state) {
    return state.material ? state.material->shader : Shader::Plain;
}

/// The features of the shader that draws a batch, one bit each, in the order of `FEATURES`.
constexpr const char* FEATURES[] = {"DISTANCE_FIELD", "MASK", "RECOLOR", "GLEAM", "STRIPES", "COLOR_ADD"};

unsigned FeaturesOf(const BatchState& state) {
    const bool wanted[] = {state.texture && state.texture->format() == TextureFormat::DistanceField,
                           state.action != DrawList::Action::Draw,
                           ShaderOf(state) == Shader::Recolor,
                           ShaderOf(state) == Shader::Gleam,
                           ShaderOf(state) == Shader::Stripes,
                           state.material && state.material->HasProperty("_ColorAdd")};
    unsigned features = 0;
    for (size_t feature = 0; feature < std::size(wanted); ++feature) {
        features |= unsigned(wanted[feature]) << feature;
    }
    return features;
}

/// The lines that switch those features on in the shaders' source.
std::string DefinesOf(unsigned features) {
    std::string defines;
    for (size_t feature = 0; feature < std::size(FEATURES); ++feature) {
        defines += features >> feature & 1 ? fmt::format("#define {}\n", FEATURES[feature]) : "";
    }
    return defines;
}

void SetMaterialUniforms(const Program& program, const Material& material, Vector2 targetSize) {
    const MaterialUniforms uniforms = UniformsOf(material, targetSize);
    glUniform3fv(program.colorAdd, 1, &uniforms.colorAdd[0]);
    glUniform3fv(program.effectColor, 1, &uniforms.effectColor[0]);
    glUniform3fv(program.effect, 1, &uniforms.effect[0]);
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

/// The box that holds both.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const Vector2Int min = glm::min(a.min, b.min);
    return {min, glm::max(a.min + a.size, b.min + b.size) - min};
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

/// The box of the triangle from that index.
PixelRect BoxOf(const DrawList& list, uint32_t at, const RenderPass& pass, Vector2 size) {
    const auto clip = [&](uint32_t corner) {
        return pass.worldToClip * Vector4(list.vertices()[list.indices()[at + corner]].position, 1);
    };
    return TriangleBox(clip(0), clip(1), clip(2), size);
}

/// The fewest and the most texels that a pixel of the batch's triangles spans, as the sampler may reckon it to choose a
/// level of the texture's mipmaps; none where no triangle shows. The sampler takes the length of a pixel's step in the
/// texture, or something near it: the longer side of the step, never longer, counts for the fewest, and the sum of
/// its sides, never shorter, for the most.
std::optional<std::pair<float, float>> TexelsPerPixel(const DrawList& list, const DrawList::Batch& batch,
                                                      const RenderPass& pass, Vector2 size) {
    const Vector2 textureSize(batch.state.texture->width(), batch.state.texture->height());
    float fewest = std::numeric_limits<float>::infinity();
    float most = 0;
    for (uint32_t at = batch.firstIndex; at + 2 < batch.firstIndex + batch.indexCount; at += 3) {
        std::array<Vector2, 3> pixel;
        std::array<Vector2, 3> texel;
        for (size_t corner = 0; corner < 3; ++corner) {
            const Vertex& vertex = list.vertices()[list.indices()[at + corner]];
            const Vector4 clip = pass.worldToClip * Vector4(vertex.position, 1);
            if (clip.w <= 0) {
                return std::pair(0.f, std::numeric_limits<float>::infinity());
            }
            pixel[corner] = (Vector2(clip) / clip.w * 0.5f + 0.5f) * size;
            texel[corner] = vertex.uv * textureSize;
        }
        const Vector2 across = pixel[1] - pixel[0];
        const Vector2 up = pixel[2] - pixel[0];
        const float area = across.x * up.y - across.y * up.x;
        // A triangle seen edge on covers no pixel.
        if (std::abs(area) < 1e-3f) {
            continue;
        }
        const Vector2 alongAcross = texel[1] - texel[0];
        const Vector2 alongUp = texel[2] - texel[0];
        const Vector2 perX = (alongAcross * up.y - alongUp * across.y) / area;
        const Vector2 perY = (alongUp * across.x - alongAcross * up.x) / area;
        fewest = std::min(fewest, std::max({std::abs(perX.x), std::abs(perX.y), std::abs(perY.x), std::abs(perY.y)}));
        most = std::max({most, std::abs(perX.x) + std::abs(perX.y), std::abs(perY.x) + std::abs(perY.y)});
    }
    return most > 0 ? std::optional(std::pair(fewest, most)) : std::nullopt;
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

struct GraphicsDevice::Resources {
    /// Goes after the device's life, when the context may be gone.
    TextureUploader uploader;
    /// Expires with the device, and with it everything that was uploaded.
    std::shared_ptr<void> life;
    /// By their features.
    std::array<std::optional<Program>, 1 << std::size(FEATURES)> programs;
    std::array<GLuint, 2> buffers{};
    /// Found when the first picture laid out as the window is made.
    std::optional<std::optional<WindowLayout>> windowLayout;
    /// Whether pixels are read in the window's order of colours; found at the first read.
    std::optional<bool> readsBlueFirst;
    /// Where each triangle of the pass being drawn lies, kept between passes.
    std::vector<PixelRect> triangleBoxes;
    /// Rows read from the bottom up, kept between reads.
    std::vector<uint32_t> readRows;
    /// The pictures that lie in memory as the window's pixels do.
    std::vector<std::weak_ptr<const RenderTexture>> laidOutAsWindow;
    size_t handOvers = 0;

    explicit Resources(const std::shared_ptr<void>& made) : uploader(made), life(made) {}
};

GraphicsDevice::GraphicsDevice() : resources_(std::make_unique<Resources>(std::make_shared<char>())) {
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

std::weak_ptr<void> GraphicsDevice::life() const {
    return resources_->life;
}

namespace {

/// Puts on the device the vertices and indices of those batches of a list that are shown, in buffers of the whole
/// list's size.
void UploadShown(const DrawList& list, std::span<const DrawList::Batch> batches, const auto& shown) {
    // A drawing of a few tiles draws a few of the batches of each list: copying only their span saves copying the
    // rest, and touching memory for it.
    uint32_t firstIndex = ~uint32_t(0);
    uint32_t endIndex = 0;
    uint32_t firstVertex = ~uint32_t(0);
    uint32_t endVertex = 0;
    for (size_t index = 0; index < batches.size(); ++index) {
        const DrawList::Batch& batch = batches[index];
        if (batch.indexCount == 0 || !shown(index)) {
            continue;
        }
        firstIndex = std::min(firstIndex, batch.firstIndex);
        endIndex = std::max(endIndex, batch.firstIndex + batch.indexCount);
        for (const uint32_t vertex : list.indices().subspan(batch.firstIndex, batch.indexCount)) {
            firstVertex = std::min(firstVertex, vertex);
            endVertex = std::max(endVertex, vertex + 1);
        }
    }
    const auto upload = [](GLenum target, auto all, uint32_t from, uint32_t end) {
        glBufferData(target, GLsizeiptr(all.size_bytes()), nullptr, GL_STREAM_DRAW);
        if (from < end) {
            glBufferSubData(target, GLintptr(from * sizeof(all[0])), GLsizeiptr((end - from) * sizeof(all[0])),
                            all.data() + from);
        }
    };
    upload(GL_ARRAY_BUFFER, list.vertices(), firstVertex, endVertex);
    upload(GL_ELEMENT_ARRAY_BUFFER, list.indices(), firstIndex, endIndex);
}

}  // namespace

void GraphicsDevice::Draw(const DrawList& list, const RenderPass& pass) {
    const Vector2 size =
        pass.target ? Vector2(pass.target->width(), pass.target->height()) : Vector2(Screen::width(), Screen::height());
    resources_->uploader.CountDraw(pass.only.empty()
                                       ? size.x * size.y
                                       : std::transform_reduce(pass.only.begin(), pass.only.end(), 0.0, std::plus(),
                                                               [](const PixelRect& rectangle) {
                                                                   return double(rectangle.size.x) * rectangle.size.y;
                                                               }));
    BindTarget(pass.target);
    if (pass.target) {
        pass.target->MarkChanged();
    }
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    ClearTarget(list, pass);

    const std::span<const DrawList::Batch> all = list.batches();
    const size_t first = std::min(pass.firstBatch, all.size());
    const std::span<const DrawList::Batch> batches =
        all.subspan(first, std::clamp(pass.endBatch, first, all.size()) - first);
    // Drawn only in some rectangles, a batch that none of them meets costs nothing, neither its state nor its share of
    // the buffers: an idle frame that draws a few tiles again walks hundreds of such. In each rectangle that it meets,
    // a batch is drawn from the first of its triangles there to the last, which on the map's large batches spares the
    // driver most of them.
    std::vector<PixelRect> boxes;
    std::vector<size_t> firstTriangles;
    // Found by whoever found what changed, or here.
    const bool given =
        pass.triangleBoxes.size() == list.indices().size() / 3 &&
        std::ranges::all_of(batches, [](const DrawList::Batch& batch) { return batch.firstIndex % 3 == 0; });
    std::vector<PixelRect>& found = resources_->triangleBoxes;
    found.clear();
    if (!pass.only.empty()) {
        firstTriangles.reserve(batches.size());
        for (const DrawList::Batch& batch : batches) {
            firstTriangles.push_back(given ? batch.firstIndex / 3 : found.size());
            for (uint32_t at = batch.firstIndex; !given && at + 3 <= batch.firstIndex + batch.indexCount; at += 3) {
                found.push_back(BoxOf(list, at, pass, size));
            }
        }
    }
    const std::span<const PixelRect> triangles = given ? pass.triangleBoxes : std::span<const PixelRect>(found);
    if (!pass.only.empty()) {
        boxes.reserve(batches.size());
        for (size_t index = 0; index < batches.size(); ++index) {
            const auto each = triangles.subspan(firstTriangles[index], batches[index].indexCount / 3);
            PixelRect box = each.empty() ? PixelRect{Vector2Int(size), -Vector2Int(size)} : each.front();
            for (const PixelRect& triangle : each) {
                box = Union(box, triangle);
            }
            boxes.push_back(box);
        }
    }
    const auto meetsAny = [&](const PixelRect& box) {
        return std::ranges::any_of(pass.only, [&](const PixelRect& rectangle) { return rectangle.Overlaps(box); });
    };
    if (!pass.only.empty() && std::ranges::none_of(boxes, meetsAny)) {
        if (pass.handOver) {
            HandOver();
        }
        return;
    }
    if (pass.only.empty()) {
        glBufferData(GL_ARRAY_BUFFER, list.vertices().size_bytes(), list.vertices().data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.indices().size_bytes(), list.indices().data(), GL_STREAM_DRAW);
    } else {
        UploadShown(list, batches, [&](size_t index) { return meetsAny(boxes[index]); });
    }

    // Known for the whole pass before any texture is bound, a picture goes on the device once with all it needs.
    for (size_t index = 0; index < batches.size(); ++index) {
        const DrawList::Batch& batch = batches[index];
        if (batch.state.texture && batch.state.texture->hasMipmaps && (pass.only.empty() || meetsAny(boxes[index]))) {
            if (const auto texelsPerPixel = TexelsPerPixel(list, batch, pass, size)) {
                TextureUploader::NoteSampled(*batch.state.texture, texelsPerPixel->first, texelsPerPixel->second);
            }
        }
    }
    for (size_t index = 0; index < batches.size(); ++index) {
        const auto& [state, firstIndex, indexCount] = batches[index];
        const PixelRect box = pass.only.empty() ? PixelRect{} : boxes[index];
        if (!pass.only.empty() && !meetsAny(box)) {
            continue;
        }
        std::optional<Program>& built = resources_->programs[FeaturesOf(state)];
        if (!built) {
            built = BuildProgram(DefinesOf(FeaturesOf(state)));
        }
        const Program& program = *built;
        glUseProgram(program.id);
        glUniformMatrix4fv(program.worldToClip, 1, GL_FALSE, &pass.worldToClip[0][0]);
        if (state.material) {
            SetMaterialUniforms(program, *state.material, size);
        }
        BindTexture(state.texture ? *state.texture : *Texture::White());
        if (state.texture && state.texture->format() == TextureFormat::DistanceField) {
            glUniform1f(program.rowsScale, float(state.texture->height()) / float(state.texture->uploaded_->rows));
        }
        const bool additive = ShaderOf(state) == Shader::Additive;
        glBlendFuncSeparate(GL_ONE, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, additive ? GL_ZERO : GL_ONE,
                            additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        SetStencil(state);
        const std::optional<PixelRect> clip =
            state.clip ? std::optional(ClipInPixels(*state.clip, pass.worldToClip, size)) : std::nullopt;
        ForEachRectangle(pass, [&](const std::optional<PixelRect>& rectangle) {
            uint32_t from = firstIndex;
            uint32_t count = indexCount;
            if (rectangle) {
                if (!rectangle->Overlaps(box)) {
                    return;
                }
                const auto each = triangles.subspan(firstTriangles[index], indexCount / 3);
                const auto meets = [&](const PixelRect& triangle) { return rectangle->Overlaps(triangle); };
                const auto firstMet = std::ranges::find_if(each, meets);
                if (firstMet == each.end()) {
                    return;
                }
                const auto lastMet = std::ranges::find_if(each.rbegin(), each.rend(), meets).base();
                from = firstIndex + 3 * uint32_t(firstMet - each.begin());
                count = 3 * uint32_t(lastMet - firstMet);
            }
            Scissor(Intersection(clip, rectangle));
            glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(from * sizeof(uint32_t)));
        });
    }
    // A software driver gathers what is drawn into one piece of work, which it starts only when told or when something
    // needs it done, and keeps every texture and buffer that piece reads, deleted or not, until it has run. Handed
    // over as each pass ends, what it holds stays small: without this the peak over 200 levels was 20 MB higher. The
    // passes of a drawing of a few tiles go over together, as the last ends.
    if (pass.handOver) {
        HandOver();
    }
}

void GraphicsDevice::HandOver() {
    glFlush();
    ++resources_->handOvers;
}

size_t GraphicsDevice::handOvers() const {
    return resources_->handOvers;
}

Bitmap GraphicsDevice::ReadPixels(const RenderTexture& texture) {
    Bitmap picture(texture.width(), texture.height());
    BindTarget(&texture);
    glReadPixels(0, 0, picture.width(), picture.height(), GL_RGBA, GL_UNSIGNED_BYTE, &picture.at(0, 0));
    picture.Unpremultiply();
    return picture;
}

std::shared_ptr<RenderTexture> GraphicsDevice::MakeLaidOutAsWindow(Vector2Int size) {
    if (!resources_->windowLayout) {
        resources_->windowLayout = FindWindowLayout();
    }
    auto made = std::make_shared<RenderTexture>(size.x, size.y);
    if (*resources_->windowLayout) {
        resources_->laidOutAsWindow.emplace_back(made);
    }
    return made;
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

void GraphicsDevice::PutOnWindow(const RenderTexture& picture) {
    BindTarget(&picture);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, picture.width(), picture.height(), 0, 0, picture.width(), picture.height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GraphicsDevice::ReadAsWindowPixels(const RenderTexture& picture, const PixelRect& rectangle, uint32_t* into,
                                        size_t stride) {
    const auto width = size_t(rectangle.size.x);
    const auto height = size_t(rectangle.size.y);
    if (!resources_->readsBlueFirst) {
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        resources_->readsBlueFirst =
            extensions && std::string_view(extensions).find("GL_EXT_read_format_bgra") != std::string_view::npos;
    }
    BindTarget(&picture);
    // A picture laid out as the window keeps its rows from the top, in the window's order of colours: read as it lies,
    // straight into place, its rows are the window's, and the read is the only copy.
    if (*resources_->readsBlueFirst && LaysOutAsWindow(picture)) {
        const auto setRowsFromTop = (**resources_->windowLayout).setRowsFromTop;
        setRowsFromTop(GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_FALSE);
        glPixelStorei(GL_PACK_ROW_LENGTH, GLint(stride));
        glReadPixels(rectangle.min.x, picture.height() - rectangle.min.y - rectangle.size.y, rectangle.size.x,
                     rectangle.size.y, GL_BGRA_EXT, GL_UNSIGNED_BYTE, into);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        setRowsFromTop(GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // Read from the bottom row up; in the window's order of colours where the driver can.
    // Grown only: each rectangle is read whole over what the last left.
    std::vector<uint32_t>& read = resources_->readRows;
    if (read.size() < width * height) {
        read.resize(width * height);
    }
    glReadPixels(rectangle.min.x, rectangle.min.y, rectangle.size.x, rectangle.size.y,
                 *resources_->readsBlueFirst ? GL_BGRA_EXT : GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (size_t row = 0; row < height; ++row) {
        const uint32_t* from = read.data() + (height - 1 - row) * width;
        uint32_t* to = into + row * stride;
        if (*resources_->readsBlueFirst) {
            std::memcpy(to, from, width * sizeof(uint32_t));
            continue;
        }
        // Red in the lowest byte.
        std::transform(from, from + width, to,
                       [](uint32_t rgba) { return (rgba & 0xFF) << 16 | (rgba & 0xFF00) | (rgba >> 16 & 0xFF); });
    }
}

std::vector<uint32_t> GraphicsDevice::ReadAsWindowPixels(const RenderTexture& picture, const PixelRect& rectangle) {
    std::vector<uint32_t> pixels(size_t(rectangle.size.x) * rectangle.size.y);
    ReadAsWindowPixels(picture, rectangle, pixels.data(), size_t(rectangle.size.x));
    return pixels;
}

bool GraphicsDevice::drawsInSoftware() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = renderer ? renderer : "";
    return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos;
}

bool GraphicsDevice::LaysOutAsWindow(const Texture& texture) const {
    std::erase_if(resources_->laidOutAsWindow, [](const auto& picture) { return picture.expired(); });
    return std::ranges::any_of(resources_->laidOutAsWindow,
                               [&](const auto& picture) { return picture.lock().get() == &texture; });
}

void GraphicsDevice::KeepDrawn(const Texture& texture) {
    TextureUploader::KeepDrawn(texture);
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
        uploaded.Count(uploaded.bytes + size_t(target->width()) * target->height(), false);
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

void GraphicsDevice::BindTexture(const Texture& texture) {
    resources_->uploader.Bind(texture, !resources_->uploader.IsOnDevice(texture) && LaysOutAsWindow(texture));
}

void GraphicsDevice::DecodeAhead(const std::shared_ptr<Texture>& texture) {
    if (currentDevice) {
        currentDevice->resources_->uploader.DecodeAhead(texture);
    }
}

void GraphicsDevice::DecodeAtOnce(const std::shared_ptr<Texture>& texture) {
    if (currentDevice) {
        currentDevice->resources_->uploader.DecodeAtOnce(texture);
    }
}

void GraphicsDevice::UploadDecodedAhead() {
    resources_->uploader.UploadDecodedAhead();
}

void GraphicsDevice::ReleaseIdleTextures() {
    resources_->uploader.ReleaseIdleTextures();
}

bool GraphicsDevice::LetGoOf(const Texture& texture) {
    return currentDevice && currentDevice->resources_->uploader.LetGoOf(texture);
}

void GraphicsDevice::LetGoOfWhatWasNotDrawnSince(double seconds) {
    if (currentDevice) {
        currentDevice->resources_->uploader.LetGoOfWhatWasNotDrawnSince(seconds);
    }
}

}  // namespace platform
