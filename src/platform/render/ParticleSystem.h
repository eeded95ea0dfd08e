#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/AnimationCurve.h"

namespace platform {

/// A number that each particle draws for itself. Authored as one number or `[min, max]`.
struct MinMax {
    float min = 0;
    float max = 0;
};

/// A colour that each particle draws for itself. Authored as one colour, `{colorMin, colorMax}`, `{gradientMax}` (any
/// point of it), `{gradientMin, gradientMax}` (between the two, at the system's time) or `{palette: [...]}`.
struct MinMaxGradient {
    /// The colour when there is only one.
    Color colorMax = Color::WHITE;
    std::optional<Color> colorMin;
    std::optional<Gradient> gradientMin;
    std::optional<Gradient> gradientMax;
    /// One of these multiplies the colour.
    std::vector<Color> palette;
};

template <>
struct FieldTraits<MinMax> {
    static void Load(const DataNode& node, MinMax& value, const LoadContext&);
};

template <>
struct FieldTraits<MinMaxGradient> {
    static void Load(const DataNode& node, MinMaxGradient& value, const LoadContext& context);
};

/// Emits, moves and draws sprites; it is its own renderer. Every public field below is authored under its name.
/// Lengths are in its object's units, so an effect made for the board needs `scale: 256` on a canvas. Times are scaled
/// seconds, and angles are degrees anticlockwise from the x axis.
class ParticleSystem : public Renderer {
public:
    enum class Shape {
        /// Anywhere within `radius`, heading outwards, within `spread` around `direction`.
        Circle,
        /// The same, but at `radius`.
        Ring,
        /// Anywhere within `box`, heading within `spread` around `direction`.
        Box,
        /// The same, but along the closed line through `path`.
        Path
    };
    enum class Space { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct Burst {
        void Fields(FieldVisitor& field);

        float time = 0;
        int count = 1;
    };

    struct Particle {
        Vector2 position{0};
        Vector2 velocity{0};
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float spin = 0;
        /// 0 to 1: picks the sprite and sets it apart in its sway and flutter.
        float variation = 0;
        Color32 startColor = Color32::WHITE;
    };

    void Fields(FieldVisitor& field) override;
    void OnEnable() override;
    void OnDisable() override { Stop(false, StopBehavior::StopEmittingAndClear); }
    void OnLateFrame() override;
    void Draw(DrawList& list, const Camera& camera) override;

    /// Starts emitting from time 0, unless it is already looping. Live particles stay.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    /// Adds particles now, playing or not.
    void Emit(int count);
    /// Moves this system on, as every frame does.
    void Simulate(float seconds);

    bool isEmitting() const { return emitting_; }
    /// Holds every particle where it is, and emits none, until resumed.
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    /// Whether it emits or still has particles.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<Particle> particles() { return particles_; }

    bool playOnAwake = true;
    bool loop = false;
    /// A loop starts as though it had been running for a while.
    bool prewarm = false;
    float duration = 1;
    float startDelay = 0;
    /// Makes every `Play` the same.
    std::optional<int> randomSeed;
    /// In the world, particles stay behind when the object moves.
    Space space = Space::Local;

    /// Particles a second, and for each unit that the object travels.
    float rate = 0;
    float rateOverDistance = 0;
    std::vector<Burst> bursts;
    int maxParticles = 1000;

    Shape shape = Shape::Circle;
    float radius = 0;
    Vector2 box{1};
    std::vector<Vector2> path;
    float direction = 90;
    float spread = 360;

    /// Each particle takes one. Without any, and without one in the material, particles are squares.
    std::vector<std::shared_ptr<Sprite>> sprites;
    MinMax lifetime{1, 1};
    MinMax speed{1, 1};
    /// Of the sprite's longer side.
    MinMax size{0.25f, 0.25f};
    MinMax rotation;
    /// Degrees a second.
    MinMax spin;
    MinMaxGradient startColor;

    /// Downwards, in units a second squared.
    float gravity = 0;
    /// The speed falls by a factor of e in 1 / drag seconds.
    float drag = 0;
    /// How far particles swing from side to side.
    float sway = 0;
    /// Turns a second about their own long axis, as paper does.
    float flutter = 0;
    /// Above 0, the sprite's x axis points along the motion, and grows by the way covered in that many seconds.
    float stretch = 0;
    AnimationCurve sizeOverLifetime = AnimationCurve::Constant(1);
    Gradient colorOverLifetime;

    /// Another system, which emits `deathCount` particles where each of this one's ends.
    Ref<ParticleSystem> deathEmitter;
    int deathCount = 1;

private:
    std::vector<Ref<ParticleSystem>> Family(bool withChildren) const;
    void Start();
    void MoveParticles(float seconds);
    void RunEmission(float seconds);
    void EmitBursts(float from, float to);
    void EmitAround(Vector3 worldOrigin, int count);
    Particle NewParticle();
    Vector2 PickPlace(Vector2 heading);
    Color PickColor();
    float Pick(MinMax range) { return random_.NextFloat(range.min, range.max); }
    float unitLength() const;
    void AddQuad(Geometry& geometry, const Particle& particle, const Sprite* sprite) const;

    std::vector<Particle> particles_;
    Random random_{0};
    bool seeded_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    /// Within the current cycle; negative during the delay.
    float time_ = 0;
    /// The fraction of a particle that the rates have earned.
    float owed_ = 0;
    std::optional<Vector3> lastPosition_;
};

}  // namespace platform
