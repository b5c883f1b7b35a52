/*
 * Simulates particle effects: emission, movement, ageing and the play state. Update calls Step
 * once a frame, which moves the living particles, then runs the system's clock and lets EmitOver
 * work out the births due in that time. EmitAged creates them through Spawn and moves each one on
 * by the time since its birth, so the result depends little on frame length. Play, Stop, Pause and
 * Clear change the state, and CheckStopped raises Stopped once a run is over. Random values come
 * from one generator per system, so the order of draws matters for repeatable effects.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Clock.h"
#include "engine/core/StaticReset.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

constexpr glm::vec3 WorldGravity{0, -9.81f, 0};

uint64_t& AutoSeedCounter() {
    // The initialiser runs once, on first use, so the reset handler is registered a single time.
    // The reset puts the count back to 0, and the same series of automatic seeds follows for the
    // same base seed.
    static uint64_t counter = [] {
        StaticReset::Register("Engine::ParticleSystem", [] { AutoSeedCounter() = 0; });
        return uint64_t(0);
    }();
    return counter;
}

uint32_t NextAutoSeed() {
    // The counter goes up before use, so each call mixes a different input. The shifts and
    // multiplications spread that small difference over all bits, so systems made one after
    // another get unrelated seeds.
    uint64_t z = RandomSeed::Get() + 0x9E3779B97F4A7C15ull * ++AutoSeedCounter();
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t(z ^ (z >> 31));
}

/// "name": a number, or "name" and "name-max": a value picked between the two.
void ReadRange(const TemplateReader& reader, const char* key, MinMaxCurve& curve) {
    std::string maxKey = std::string(key) + "-max";
    if (!JsonFields::Has(reader, key) && !JsonFields::Has(reader, maxKey))
        return;
    // When only the "-max" key is given, the low end is the curve's present value at its start. A
    // speed of 5 with "speed-max" 8 becomes 5 to 8. The new curve has multiplier 1, since the old
    // one is already in this value.
    float low = JsonFields::Float(reader, key, curve.Evaluate(0, 0));
    if (JsonFields::Has(reader, maxKey))
        curve = MinMaxCurve(low, JsonFields::Float(reader, maxKey, low));
    else
        curve = MinMaxCurve(low);
}

const nlohmann::json* List(const TemplateReader& reader, const char* key) {
    auto it = reader.Json().find(key);
    // Null means there is nothing to apply and callers keep their settings. An empty list is
    // returned as a list, and callers treat it as a request to clear.
    if (it == reader.Json().end() || it->is_null())
        return nullptr;
    if (!it->is_array())
        reader.Fail(std::string("\"") + key + "\" is a list");
    return &*it;
}

} // namespace

// Members are initialised in the order the class declares them, so `_seed` has to come before
// `_random` there.
ParticleSystem::ParticleSystem() : _seed(NextAutoSeed()), _random(_seed) {}

// Copies the settings but not the living particles or the clock. A copy with automatic seeding
// draws a new seed, so clones look different; with a fixed seed the copy repeats the original's
// sequence.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable(other), main(other.main), emission(other.emission), shape(other.shape),
      colorOverLifetime(other.colorOverLifetime), sizeOverLifetime(other.sizeOverLifetime),
      useAutoRandomSeed(other.useAutoRandomSeed),
      _seed(other.useAutoRandomSeed ? NextAutoSeed() : other._seed), _random(_seed) {}

// Only stores the seed. The generator takes it up in Restart, at the next Play from the stopped
// state.
void ParticleSystem::SetRandomSeed(uint32_t seed) {
    useAutoRandomSeed = false;
    _seed = seed;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren || !OwnerOrNull())
        return {this};
    return Owner().GetComponentsInChildren<ParticleSystem>(false);
}

// Living particles are left alone, so playing again soon after a stop lets the old ones finish
// beside the new.
void ParticleSystem::Restart() {
    _time = 0;
    _totalTime = 0;
    _rateCarry = 0;
    // Rewinds the generator before the delay is drawn, so a fixed seed repeats the delay as well
    // as the particles.
    if (!useAutoRandomSeed)
        _random.seed(_seed);
    _delayLeft = std::max(0.0f, main.startDelay.Evaluate(0, Random01()));
    _emitting = true;
}

void ParticleSystem::Play(bool withChildren) {
    for (auto* system : Family(withChildren)) {
        // Only a stopped system starts from the beginning; a paused one goes on from where its
        // clock stood.
        if (system->_state == State::Stopped)
            system->Restart();
        system->_state = State::Playing;
        // Lets the end of this run be announced again.
        system->_announcedStop = false;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (auto* system : Family(withChildren)) {
        // Unless they are cleared, the particles keep moving, because Step skips only paused
        // systems. CheckStopped announces the stop when the last one has died.
        system->_state = State::Stopped;
        system->_emitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear)
            system->_particles.clear();
        system->CheckStopped();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (auto* system : Family(withChildren))
        if (system->_state == State::Playing)
            system->_state = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (auto* system : Family(withChildren)) {
        system->_particles.clear();
        system->CheckStopped();
    }
}

void ParticleSystem::Emit(int count) {
    // Emit works on a stopped system too. Clearing the flag lets Stopped be raised when these
    // particles are gone.
    _announcedStop = false;
    EmitAged(count, 0);
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (auto* system : Family(withChildren)) {
        if (restart) {
            system->_particles.clear();
            // Play restarts the clock only from Stopped, so the state is forced here first.
            system->_state = State::Stopped;
        }
        if (system->_state != State::Playing)
            system->Play(false);
        // The whole time is taken as one step, and the system stays in the playing state
        // afterwards.
        system->Step(seconds);
    }
}

bool ParticleSystem::IsEmitting() const noexcept { return _state == State::Playing && _emitting; }

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& s) {
        // A paused system without particles still counts as alive if it has more to emit once
        // resumed.
        return !s._particles.empty() || s._state == State::Playing ||
               (s._state == State::Paused && s._emitting);
    };
    if (!withChildren || !OwnerOrNull())
        return alive(*this);
    for (auto* system : Owner().GetComponentsInChildren<ParticleSystem>(false))
        if (alive(*system))
            return true;
    return false;
}

void ParticleSystem::SetParticles(std::vector<Particle> particles) {
    // Expired particles are dropped before the swap. If none remain, CheckStopped may announce the
    // end.
    std::erase_if(particles, [](const Particle& p) { return p.remainingLifetime <= 0; });
    _particles = std::move(particles);
    CheckStopped();
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
    if (!colorOverLifetime.enabled)
        return particle.startColor;
    return particle.startColor * colorOverLifetime.color.Evaluate(particle.Age01());
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    if (!sizeOverLifetime.enabled)
        return particle.startSize;
    return particle.startSize * sizeOverLifetime.size.Evaluate(particle.Age01());
}

glm::mat4 ParticleSystem::SimulationToWorld() const {
    if (main.simulationSpace == ParticleSimulationSpace::World || !OwnerOrNull())
        return glm::mat4(1);
    return GetTransform().LocalToWorldMatrix();
}

// For a 32-bit draw the shift leaves 24 bits, which a float holds exactly. The largest, 16777215 /
// 16777216, stays below 1, so the result is never rounded up to 1.
float ParticleSystem::Random01() { return float(_random() >> 8) * (1.0f / 16777216.0f); }

glm::vec3 ParticleSystem::Gravity() const {
    glm::vec3 g = WorldGravity * main.gravityModifier;
    // Local particles keep their velocity in the object's space, so gravity is turned into that
    // space. They then fall downwards in the world even when the object is tilted.
    if (main.simulationSpace == ParticleSimulationSpace::Local && OwnerOrNull())
        g = GetTransform().InverseTransformDirection(g);
    return g;
}

// Each property draws its random number even when its mode ignores it, so changing one from a
// constant to a range does not shift the draws of the others.
Particle ParticleSystem::Spawn() {
    float t = main.duration > 0 ? _time / main.duration : 0;
    Particle p;
    // The lower bound keeps a new particle alive even when the setting is zero or negative.
    p.startLifetime = std::max(1e-4f, main.startLifetime.Evaluate(t, Random01()));
    p.remainingLifetime = p.startLifetime;
    float speed = main.startSpeed.Evaluate(t, Random01());
    p.startSize = main.startSize.Evaluate(t, Random01());
    p.rotation = main.startRotation.Evaluate(t, Random01());
    p.startColor = main.startColor.Evaluate(Random01());
    p.randomSeed = uint32_t(_random());

    glm::vec3 position(0), direction(0, 0, 1);
    if (shape.enabled) {
        const float tau = glm::two_pi<float>();
        // All three are drawn whatever the shape is, so each shape uses up the same number of
        // draws.
        float u = Random01(), v = Random01(), w = Random01();
        float phi = glm::radians(std::clamp(shape.arc, 0.0f, 360.0f)) * u;
        auto unitSphere = [&] {
            // An even height with an even angle covers the sphere evenly, without crowding at the
            // poles. With v = 0.5 the height is 0 and the ring radius 1. The clamp guards the root
            // against rounding.
            float z = 2 * v - 1, r = std::sqrt(std::max(0.0f, 1 - z * z));
            return glm::vec3(r * std::cos(u * tau), r * std::sin(u * tau), z);
        };
        switch (shape.shapeType) {
        case ParticleShapeType::Point: direction = unitSphere(); break;
        case ParticleShapeType::Sphere:
        case ParticleShapeType::Hemisphere: {
            direction = unitSphere();
            if (shape.shapeType == ParticleShapeType::Hemisphere)
                direction.z = std::abs(direction.z);
            // The cube root fills the volume evenly: the inner half of the radius holds an eighth
            // of the volume, and w = 0.125 gives exactly half the radius.
            position = direction * shape.radius * (shape.emitFromShell ? 1.0f : std::cbrt(w));
            break;
        }
        case ParticleShapeType::Cone: {
            // The square root spreads the births evenly over the disc. The same share sets the
            // tilt, so the centre shoots straight and the rim at the full angle: with angle 30 and
            // v = 0.25 the share is 0.5 and the tilt 15 degrees.
            float share = shape.emitFromShell ? 1.0f : std::sqrt(v);
            float tilt = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) * share;
            position = glm::vec3(std::cos(phi), std::sin(phi), 0) * shape.radius * share;
            direction = {std::cos(phi) * std::sin(tilt), std::sin(phi) * std::sin(tilt), std::cos(tilt)};
            break;
        }
        case ParticleShapeType::Box:
            position = (glm::vec3(u, v, w) - 0.5f) * shape.boxSize;
            direction = {0, 0, 1};
            break;
        case ParticleShapeType::Circle: {
            float share = shape.emitFromShell ? 1.0f : std::sqrt(v);
            direction = {std::cos(phi), std::sin(phi), 0};
            position = direction * shape.radius * share;
            break;
        }
        }
        // The turn comes before the offset, so `shape.position` itself is not rotated.
        if (shape.rotation != glm::vec3(0)) {
            glm::quat turn(glm::radians(shape.rotation));
            position = turn * position;
            direction = turn * direction;
        }
        position += shape.position;
    }
    if (main.simulationSpace == ParticleSimulationSpace::World && OwnerOrNull()) {
        p.position = GetTransform().TransformPoint(position);
        // The direction is only rotated, so the object's scale does not change the speed.
        p.velocity = GetTransform().Rotation() * direction * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    return p;
}

bool ParticleSystem::Move(Particle& particle, float dt, const glm::vec3& gravity) const {
    particle.remainingLifetime -= dt;
    if (particle.remainingLifetime <= 0)
        return false;
    particle.velocity += gravity * dt;
    particle.position += particle.velocity * dt;
    return true;
}

void ParticleSystem::EmitAged(int count, float age) {
    glm::vec3 gravity = Gravity();
    // Births stop at the particle limit; those over it are dropped, not kept for later.
    for (int i = 0; i < count && int(_particles.size()) < main.maxParticles; ++i) {
        Particle p = Spawn();
        // A particle whose life is shorter than its age at the end of the step is never added.
        if (age <= 0 || Move(p, age, gravity))
            _particles.push_back(p);
    }
}

// Covers the system's clock from `from` up to but not including `to`. `after` is the part of the
// step still to come after `to`, and it is added to each particle's age.
void ParticleSystem::EmitOver(float from, float to, float after) {
    if (!emission.enabled || to <= from)
        return;
    float t = main.duration > 0 ? from / main.duration : 0;
    // The fraction is carried to the next call, so low rates still emit. At rate 10 and 0.016 s
    // steps each call adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
    _rateCarry += std::max(0.0f, emission.rateOverTime.Evaluate(t, 0.5f)) * (to - from);
    int count = int(_rateCarry);
    _rateCarry -= float(count);
    // Spread over the interval, so a steady stream does not come in clumps.
    for (int i = 0; i < count; ++i) {
        // Births sit in the middle of equal slices. Two over 0 to 0.1 are born at 0.025 and 0.075,
        // and so are aged 0.075 and 0.025 at the end.
        float born = from + (to - from) * (float(i) + 0.5f) / float(count);
        EmitAged(1, to - born + after);
    }
    for (const auto& burst : emission.bursts)
        for (int cycle = 0; cycle < std::max(1, burst.cycles); ++cycle) {
            float at = burst.time + float(cycle) * burst.interval;
            // The half-open range makes a burst on the border of two steps fire once, in the later
            // one. The chance is drawn only when it is below 1.
            if (at >= from && at < to && (burst.probability >= 1 || Random01() < burst.probability))
                EmitAged(burst.count, to - at + after);
        }
}

void ParticleSystem::Step(float seconds) {
    if (_state == State::Paused || seconds <= 0)
        return;
    float dt = seconds * main.simulationSpeed;
    glm::vec3 gravity = Gravity();
    // Existing particles move before any are emitted. New ones are already aged by EmitAged and
    // would otherwise move twice.
    std::erase_if(_particles, [&](Particle& p) { return !Move(p, dt, gravity); });
    if (_state == State::Playing) {
        _totalTime += dt;
        float left = dt;
        // The start delay uses up its share of the step first, and only the rest goes to emission.
        if (_delayLeft > 0) {
            float wait = std::min(_delayLeft, left);
            _delayLeft -= wait;
            left -= wait;
        }
        // Splits the step wherever the duration ends. With duration 1, clock 0.9 and a looping
        // step of 0.3, it emits over 0.9 to 1 with 0.2 still to come, then over 0 to 0.2 of the
        // next round.
        while (left > 0 && _emitting) {
            // The lower bound lets each round of a loop use up time even when the duration is set
            // to zero.
            float duration = std::max(main.duration, 1e-3f);
            float end = _time + left;
            if (end < duration) {
                EmitOver(_time, end, 0);
                _time = end;
                break;
            }
            float used = duration - _time;
            EmitOver(_time, duration, left - used);
            left -= used;
            if (main.loop) {
                _time = 0;
            } else {
                _time = duration;
                _emitting = false;
            }
        }
        // A system that does not loop counts as playing until its last particle has died.
        if (!_emitting && _particles.empty())
            _state = State::Stopped;
    }
    CheckStopped();
}

void ParticleSystem::CheckStopped() {
    if (_announcedStop || _state == State::Playing || !_particles.empty())
        return;
    // A paused system that can still emit has not ended, even with no particles.
    if (_state == State::Paused && _emitting)
        return;
    // Set before raising, so a handler that calls Stop or Clear does not raise the event again. A
    // handler that calls Play clears the flag, and that stays in force.
    _announcedStop = true;
    Stopped.Raise();
}

void ParticleSystem::OnEnable() {
    // At the next update, so code that adds a system and sets it up in the same frame is heard.
    _playPending = true;
}

void ParticleSystem::OnDisable() {
    _playPending = false;
    // An inactive effect shows nothing; it starts afresh when it is shown again.
    _particles.clear();
    _state = State::Stopped;
    _emitting = false;
    CheckStopped();
}

void ParticleSystem::Update() {
    // The request is used up here whether or not it leads to a start. A system that other code has
    // already started is left as it is.
    if (std::exchange(_playPending, false) && main.playOnAwake && IsStopped())
        Play(false);
    Step(Engine::Time::DeltaTime());
}

void ParticleSystem::Read(TemplateReader& reader) {
    using namespace JsonFields;
    main.duration = Float(reader, "duration", main.duration);
    main.loop = Bool(reader, "loop", main.loop);
    main.playOnAwake = Bool(reader, "play-on-start", main.playOnAwake);
    ReadRange(reader, "delay", main.startDelay);
    ReadRange(reader, "lifetime", main.startLifetime);
    ReadRange(reader, "speed", main.startSpeed);
    ReadRange(reader, "size", main.startSize);
    ReadRange(reader, "rotation", main.startRotation);
    if (Has(reader, "colour")) {
        Color low = ColorField(reader, "colour", Color::White());
        main.startColor = Has(reader, "colour-max")
                              ? MinMaxGradient(low, ColorField(reader, "colour-max", low))
                              : MinMaxGradient(low);
    }
    main.gravityModifier = Float(reader, "gravity", main.gravityModifier);
    main.maxParticles = Int(reader, "max-particles", main.maxParticles);
    main.simulationSpace =
        Choice(reader, "space",
               {{"local", ParticleSimulationSpace::Local}, {"world", ParticleSimulationSpace::World}},
               ParticleSimulationSpace::Local);

    if (Has(reader, "rate"))
        emission.rateOverTime = MinMaxCurve(Float(reader, "rate", 0));
    // The short form is one burst at time 0. "bursts" is read afterwards and replaces it when both
    // are given.
    if (Has(reader, "burst"))
        emission.bursts = {ParticleBurst{0, Int(reader, "burst", 0), 1, 0.01f, 1}};
    if (const auto* bursts = List(reader, "bursts")) {
        emission.bursts.clear();
        for (const auto& b : *bursts) {
            if (!b.is_array() || b.size() < 2 || b.size() > 4 || !b[0].is_number() || !b[1].is_number())
                reader.Fail("\"bursts\" is a list of [time, count, cycles, interval]");
            // The entry [0.5, 20, 3, 0.1] emits 20 particles at each of 0.5, 0.6 and 0.7. Left
            // out, the last two default to one cycle and 0.01.
            ParticleBurst burst{b[0].get<float>(), b[1].get<int>(), 1, 0.01f, 1};
            if (b.size() > 2)
                burst.cycles = b[2].get<int>();
            if (b.size() > 3)
                burst.interval = b[3].get<float>();
            emission.bursts.push_back(burst);
        }
    }

    std::string kind = String(reader, "shape", "");
    static const std::pair<const char*, ParticleShapeType> shapes[] = {
        {"point", ParticleShapeType::Point},
        {"sphere", ParticleShapeType::Sphere},
        {"hemisphere", ParticleShapeType::Hemisphere},
        {"cone", ParticleShapeType::Cone},
        {"box", ParticleShapeType::Box},
        {"circle", ParticleShapeType::Circle}};
    if (!kind.empty()) {
        auto it =
            std::find_if(std::begin(shapes), std::end(shapes), [&](auto& s) { return kind == s.first; });
        // Relies on Fail not returning, since the end of the table must not be read below.
        if (it == std::end(shapes))
            reader.Fail("\"shape\" is point, sphere, hemisphere, cone, box or circle, not \"" + kind + "\"");
        shape.shapeType = it->second;
    }
    shape.radius = Float(reader, "radius", shape.radius);
    shape.angle = Float(reader, "angle", shape.angle);
    shape.arc = Float(reader, "arc", shape.arc);
    shape.boxSize = Vec3(reader, "box", shape.boxSize);
    shape.emitFromShell = Bool(reader, "shell", shape.emitFromShell);
    shape.rotation = Vec3(reader, "shape-rotation", shape.rotation);

    if (const auto* colours = List(reader, "colour-over-life")) {
        std::vector<Color> keys;
        for (const auto& c : *colours) {
            try {
                keys.push_back(ParseColor(c));
            } catch (const std::exception& e) {
                reader.Fail(std::string("\"colour-over-life\": ") + e.what());
            }
        }
        // An empty list switches the effect off, and particles keep their start colour.
        colorOverLifetime.enabled = !keys.empty();
        colorOverLifetime.color = ParticleGradient::Even(keys);
    }
    if (const auto* sizes = List(reader, "size-over-life")) {
        std::vector<float> keys;
        for (const auto& s : *sizes) {
            if (!s.is_number())
                reader.Fail("\"size-over-life\" is a list of numbers");
            keys.push_back(s.get<float>());
        }
        sizeOverLifetime.enabled = !keys.empty();
        sizeOverLifetime.size = EvenCurve(keys);
    }
    if (Has(reader, "seed")) {
        SetRandomSeed(uint32_t(Int(reader, "seed", 0)));
        // SetRandomSeed does not touch the generator, so it is seeded here for particles emitted
        // before the first Play.
        _random.seed(_seed);
    }
}

} // namespace Engine
