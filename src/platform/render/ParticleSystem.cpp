/*
 * Simulates particles on the CPU and draws them as textured quads. Each late frame, `Simulate`
 * first ages and moves the live particles, then lets `RunEmission` work out how many new ones the
 * rates and bursts owe; `Draw` only reads the result. New particles enter through `EmitAround`,
 * whether they come from the rates, a burst, a call to `Emit` or the death of another system's
 * particle. Their positions and velocities are in world or local units depending on `space`, and
 * code that touches them has to handle both. `Start` resets the clock and the emission state, but
 * leaves live particles alone.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/scene/FrameTime.h"

namespace platform {

REGISTER_COMPONENT(ParticleSystem);

namespace {

Vector2 Heading(float degrees) {
    return {std::cos(degrees * DEG_TO_RAD), std::sin(degrees * DEG_TO_RAD)};
}

// Measures the loop, then walks the same share of it. On a square with sides of 2, a fraction of
// 0.6 is 4.8 of 8: two sides are used up and 0.8 is left, so the point lies 0.4 of the way along
// the third. Two equal points in a row make a side of 0, which the comparison skips before it
// could divide by it.
Vector2 PointAlongLoop(const std::vector<Vector2>& path, float fraction) {
    const auto next = [&](size_t i) { return path[(i + 1) % path.size()]; };
    float remaining = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        remaining += glm::distance(path[i], next(i)) * fraction;
    }
    for (size_t i = 0; i < path.size(); ++i) {
        const float side = glm::distance(path[i], next(i));
        if (remaining < side) {
            return Lerp(path[i], next(i), remaining / side);
        }
        remaining -= side;
    }
    // Reached when the fraction is 1 or rounding leaves a little over: the loop closes at its
    // first point.
    return path.empty() ? Vector2() : path.front();
}

}  // namespace

void FieldTraits<MinMax>::Load(const DataNode& node, MinMax& value, const LoadContext&) {
    const Vector2 ends = LoadValue<Vector2>(node);
    value = {ends.x, ends.y};
}

void FieldTraits<MinMaxGradient>::Load(const DataNode& node, MinMaxGradient& value, const LoadContext& context) {
    // Drops the earlier value, so that an authored colour does not mix with a gradient or palette
    // set before.
    value = {};
    if (!node.isMap()) {
        LoadField(node, value.colorMax);
        return;
    }
    FieldVisitor field;
    field("colorMin", value.colorMin);
    field("colorMax", value.colorMax);
    field("gradientMin", value.gradientMin);
    field("gradientMax", value.gradientMax);
    field("palette", value.palette);
    field.Load(node, context);
}

void ParticleSystem::Burst::Fields(FieldVisitor& field) {
    field("time", time);
    field("count", count);
}

void ParticleSystem::Fields(FieldVisitor& field) {
    Renderer::Fields(field);
    field("playOnAwake", playOnAwake);
    field("loop", loop);
    field("prewarm", prewarm);
    field("duration", duration);
    field("startDelay", startDelay);
    field("randomSeed", randomSeed);
    field("space", space);
    field("rate", rate);
    field("rateOverDistance", rateOverDistance);
    field("bursts", bursts);
    field("maxParticles", maxParticles);
    field("shape", shape);
    field("radius", radius);
    field("box", box);
    field("path", path);
    field("direction", direction);
    field("spread", spread);
    field("sprites", sprites);
    field("lifetime", lifetime);
    field("speed", speed);
    field("size", size);
    field("rotation", rotation);
    field("spin", spin);
    field("startColor", startColor);
    field("gravity", gravity);
    field("drag", drag);
    field("sway", sway);
    field("flutter", flutter);
    field("stretch", stretch);
    field("sizeOverLifetime", sizeOverLifetime);
    field("colorOverLifetime", colorOverLifetime);
    field("deathCount", deathCount);
    field("deathEmitter", deathEmitter, Optional);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        // Only this system: a child that should start does so by its own `playOnAwake`.
        Play(false);
    }
}

// The pause is heeded only here. A direct `Simulate` still moves a paused system, and `Play` does
// not resume it.
void ParticleSystem::OnLateFrame() {
    if (!paused_) {
        Simulate(FrameTime::current().deltaTime);
    }
}

std::vector<Ref<ParticleSystem>> ParticleSystem::Family(bool withChildren) const {
    return withChildren ? GetComponentsInChildren<ParticleSystem>()
                        : std::vector<Ref<ParticleSystem>>{const_cast<ParticleSystem*>(this)};
}

void ParticleSystem::Play(bool withChildren) {
    for (const Ref<ParticleSystem>& system : Family(withChildren)) {
        // A loop that is already emitting keeps its clock, while a system that does not loop
        // starts over even in the middle of its run.
        if (!system->loop || !system->emitting_) {
            system->Start();
        }
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (const Ref<ParticleSystem>& system : Family(withChildren)) {
        // Live particles still move and age until their lifetime ends, unless they are cleared
        // below.
        system->emitting_ = false;
    }
    if (behavior == StopBehavior::StopEmittingAndClear) {
        Clear(withChildren);
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (const Ref<ParticleSystem>& system : Family(withChildren)) {
        system->particles_.clear();
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A system waiting out its `startDelay` is emitting already, so it counts as alive before its
    // first particle.
    return std::ranges::any_of(Family(withChildren),
                               [](const auto& system) { return system->emitting_ || !system->particles_.empty(); });
}

void ParticleSystem::Start() {
    if (randomSeed) {
        random_ = Random(*randomSeed);
        // Keeps `EmitAround` from replacing the seeded generator.
        seeded_ = true;
    }
    emitting_ = true;
    time_ = -startDelay;
    owed_ = 0;
    // Otherwise the way travelled since the last run would count towards `rateOverDistance`.
    lastPosition_.reset();

    constexpr float PREWARM_STEP = 0.1f;
    // Running for the longest lifetime is enough, as older particles would be gone by now. With a
    // maximum of 0.25 it takes three steps, at 0, 0.1 and 0.2.
    for (float warmed = 0; loop && prewarm && warmed < lifetime.max; warmed += PREWARM_STEP) {
        Simulate(PREWARM_STEP);
    }
}

void ParticleSystem::Simulate(float seconds) {
    // Moving comes first, so that particles emitted in this step are not moved until the next one.
    MoveParticles(seconds);
    if (emitting_) {
        RunEmission(seconds);
    }
}

// In the world, lengths must still follow the object's scale.
float ParticleSystem::unitLength() const {
    // Local particles get the scale from the matrix in `Draw` instead. The absolute value keeps
    // lengths positive on a mirrored object.
    return space == Space::World ? std::abs(transform().worldScale().x) : 1;
}

void ParticleSystem::MoveParticles(float seconds) {
    if (particles_.empty()) {
        return;
    }
    const float fall = gravity * unitLength() * seconds;
    // An exponential makes the slowing independent of the frame rate: two steps of 0.5 seconds
    // slow as much as one of 1.
    const float slowing = std::exp(-drag * seconds);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity = (particle.velocity - Vector2(0, fall)) * slowing;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
        // Emitting into this same system would grow `particles_` while the loop runs over it and
        // break the iteration.
        if (particle.age >= particle.lifetime && deathEmitter && deathEmitter != this) {
            const Vector3 place(particle.position, 0);
            // `EmitAround` takes a point in the world, so a local place is converted first.
            deathEmitter->EmitAround(space == Space::World ? place : transform().TransformPoint(place), deathCount);
        }
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::RunEmission(float seconds) {
    const Vector3 position = transform().position();
    // Stored even during the delay, so that movement in earlier delayed steps earns no particles.
    // The first step after `Start` has no earlier position and counts as no movement.
    const Vector3 before = std::exchange(lastPosition_, position).value_or(position);
    const float from = std::exchange(time_, time_ + seconds);
    if (time_ <= 0) {
        return;
    }

    // Only the part of the step after the delay and, without a loop, before the end earns
    // particles: from 0.9 to 1.15 with a duration of 1 gives 0.1 seconds.
    const float activeSeconds = (loop ? time_ : std::min(time_, duration)) - std::max(from, 0.f);
    owed_ += rate * activeSeconds;
    if (rateOverDistance != 0) {
        // Measured in the object's own units, so a scaled effect emits as densely in proportion to
        // its size.
        owed_ += rateOverDistance * glm::length(transform().InverseTransformVector(position - before));
    }
    const int due = std::min(FloorToInt(owed_), maxParticles);
    // Only the fraction carries over: at 0.5 a step, every second step emits one. Whole particles
    // cut off by the cap above are dropped, so a long frame is not made up for later.
    owed_ -= std::floor(owed_);
    for (int i = 1; i <= due; ++i) {
        // Spread along the way travelled, so that a fast object leaves an even trail and not
        // clumps: four particles go at 1/4, 1/2, 3/4 and the end.
        EmitAround(space == Space::World ? Lerp(before, position, float(i) / due) : position, 1);
    }

    EmitBursts(from, time_);
    if (time_ >= duration) {
        // A loop without a duration ends here, which also keeps `fmod` from dividing by 0.
        emitting_ = loop && duration > 0;
        if (emitting_) {
            time_ = std::fmod(time_, duration);
            // The bursts at the start of the new cycle fall in this same step. Going from 0.9 to
            // 1.2 with a duration of 1 covers 0.9 to 1.2 above and 0 to 0.2 here.
            EmitBursts(0, time_);
        }
    }
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const Burst& burst : bursts) {
        // The start is included and the end is not, so a burst that falls on the border between
        // two steps fires once.
        if (burst.time >= from && burst.time < to) {
            Emit(burst.count);
        }
    }
}

void ParticleSystem::Emit(int count) {
    EmitAround(transform().position(), count);
}

void ParticleSystem::EmitAround(Vector3 worldOrigin, int count) {
    // Done here and not in `Start`, because `Emit` or another system's `deathEmitter` can add
    // particles to a system that was never played.
    if (!std::exchange(seeded_, true)) {
        random_ = Random();
    }
    const Vector2 localOrigin =
        space == Space::World ? Vector2(0) : Vector2(transform().InverseTransformPoint(worldOrigin));
    // Particles beyond `maxParticles` are dropped, not queued.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        Particle particle = NewParticle();
        // World particles take on the object's turn and scale once, at birth, and no longer follow
        // it. Local ones stay in its units and move with it.
        if (space == Space::World) {
            particle.position = worldOrigin + transform().TransformVector({particle.position, 0});
            particle.velocity = transform().TransformVector({particle.velocity, 0});
            particle.size *= unitLength();
        } else {
            particle.position += localOrigin;
        }
        particles_.push_back(particle);
    }
}

ParticleSystem::Particle ParticleSystem::NewParticle() {
    const Vector2 heading = Heading(direction + spread * Pick({-0.5f, 0.5f}));
    // The braces fix the order of the random draws from top to bottom. Changing that order, or
    // adding a draw, changes what an existing `randomSeed` produces.
    return {.position = PickPlace(heading),
            .velocity = heading * Pick(speed),
            .lifetime = Pick(lifetime),
            .size = Pick(size),
            .rotation = Pick(rotation),
            .spin = Pick(spin),
            .variation = static_cast<float>(random_.NextDouble()),
            .startColor = Color32::From(PickColor())};
}

Vector2 ParticleSystem::PickPlace(Vector2 heading) {
    switch (shape) {
        case Shape::Circle:
            // The square root spreads particles evenly over the area: a quarter of them fall
            // within half the radius, which holds a quarter of the circle. Without it they would
            // crowd the centre.
            return heading * radius * std::sqrt(Pick({0, 1}));
        case Shape::Ring:
            return heading * radius;
        case Shape::Box:
            return box * Vector2{Pick({-0.5f, 0.5f}), Pick({-0.5f, 0.5f})};
        case Shape::Path:
            return PointAlongLoop(path, Pick({0, 1}));
    }
    return {};
}

Color ParticleSystem::PickColor() {
    const float blend = Pick({0, 1});
    Color color = Lerp(startColor.colorMin.value_or(startColor.colorMax), startColor.colorMax, blend);
    // Two gradients override the colours, and so does `gradientMax` alone, where `blend` picks the
    // point along it. The palette then multiplies whichever was chosen, so with the default white
    // it shows unchanged.
    if (startColor.gradientMin && startColor.gradientMax) {
        const float progress = InverseLerp(0, duration, time_);
        color = Lerp(startColor.gradientMin->Evaluate(progress), startColor.gradientMax->Evaluate(progress), blend);
    } else if (startColor.gradientMax) {
        color = startColor.gradientMax->Evaluate(blend);
    }
    const std::vector<Color>& palette = startColor.palette;
    return palette.empty() ? color : color * palette[random_.Next(std::ssize(palette))];
}

void ParticleSystem::Draw(DrawList& list, const Camera&) {
    const Matrix4 toWorld = space == Space::World ? Matrix4(1) : transform().localToWorld();
    const Sprite* replacement = sharedMaterial ? sharedMaterial->sprite.get() : nullptr;
    Geometry& geometry = Scratch();
    const Texture* texture = nullptr;
    for (const Particle& particle : particles_) {
        // Three sprites and a variation of 0.7 give 2.1, so the third. The limit matters because
        // the variation can round up to 1 as a float. The index is not used when `sprites` is
        // empty.
        const size_t pick = std::min<size_t>(particle.variation * sprites.size(), sprites.size() - 1);
        // A sprite in the material takes the place of the whole list.
        const Sprite* sprite = replacement || sprites.empty() ? replacement : sprites[pick].get();
        if (sprite && sprite->texture.get() != texture) {
            // Hands over what was gathered under the former texture and switches to the new one.
            // Particles keep their order, so sprites that alternate between textures cost a
            // submission at each change, while those on one atlas share one.
            Submit(list, geometry, toWorld, std::exchange(texture, sprite->texture.get()));
            geometry.Clear();
        }
        AddQuad(geometry, particle, sprite);
    }
    Submit(list, geometry, toWorld, texture);
}

void ParticleSystem::AddQuad(Geometry& geometry, const Particle& particle, const Sprite* sprite) const {
    const float life = particle.age / particle.lifetime;
    // Scatters the particles over many turns of the waves below, so that they do not swing or
    // flutter in step.
    const float phase = particle.variation * 100;
    // The longer side becomes 1: a 200 by 100 sprite at size 0.5 is 0.5 wide and 0.25 high.
    const Vector2 proportions = sprite ? sprite->size / std::max(sprite->size.x, sprite->size.y) : Vector2(1);
    Vector2 half = proportions * (particle.size * sizeOverLifetime.Evaluate(life) / 2);
    if (flutter != 0) {
        // Goes below 0 for half of each turn, which mirrors the quad as if its back were showing.
        half.y *= std::cos(2 * PI * flutter * particle.age + phase);
    }

    Vector2 axis = Heading(particle.rotation);
    // Motion overrides `rotation`; a particle at rest has no direction and keeps it. At a pace of
    // 4, a stretch of 0.1 makes the quad 0.4 longer.
    if (const float pace = glm::length(particle.velocity); stretch > 0 && pace > 0) {
        axis = particle.velocity / pace;
        half.x += pace * stretch / 2;
    }
    Vector2 center = particle.position;
    if (sway != 0) {
        // Taking away the sine of the phase makes the swing start from 0 at birth. It shifts only
        // the picture: `position`, and so the place where `deathEmitter` emits, is without it.
        center.x += sway * unitLength() * (std::sin(3 * particle.age + phase) - std::sin(phase));
    }

    const Vector2 across = axis * half.x;
    const Vector2 up = Vector2(-axis.y, axis.x) * half.y;
    const Rect uv = sprite ? sprite->uv : Rect();
    const Color32 color = Color32::From(particle.startColor.ToColor() * colorOverLifetime.Evaluate(life));
    geometry.AddQuad(
        {{center - across - up, 0}, uv.min(), color}, {{center - across + up, 0}, {uv.xMin(), uv.yMax()}, color},
        {{center + across + up, 0}, uv.max(), color}, {{center + across - up, 0}, {uv.xMax(), uv.yMin()}, color});
}

}  // namespace platform
