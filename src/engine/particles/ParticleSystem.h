#pragma once

#include "engine/core/Event.h"
#include "engine/particles/ParticleCurves.h"
#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace Engine {

/// Where live particles are kept: moving with the system's object, or left where they were born.
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleShapeType { Point, Sphere, Hemisphere, Cone, Box, Circle };

/// One live particle. Positions and velocities are in the system's simulation space.
struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    float rotation = 0; ///< degrees about the view axis (billboards) or about y (meshes)
    Color startColor = Color::White();
    uint32_t randomSeed = 0;

    /// Share of the life spent, 0 at birth and 1 at death.
    float Age01() const { return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

/// The system's run: how long one cycle lasts and what a new particle starts with.
struct ParticleMainModule {
    float duration = 5;
    bool loop = true;
    MinMaxCurve startDelay{0.0f};
    MinMaxCurve startLifetime{5.0f};
    MinMaxCurve startSpeed{5.0f};
    MinMaxCurve startSize{1.0f};
    MinMaxCurve startRotation{0.0f};
    MinMaxGradient startColor;
    /// Multiplies the world's gravity (9.81 down).
    float gravityModifier = 0;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1;
    bool playOnAwake = true;
    int maxParticles = 1000;
};

/// A number of particles emitted at once, `cycles` times `interval` seconds apart, from
/// `time` seconds into each cycle of the system.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
    float probability = 1;
};

struct ParticleEmissionModule {
    bool enabled = true;
    /// Particles a second; as a curve it is read over the cycle's duration.
    MinMaxCurve rateOverTime{10.0f};
    std::vector<ParticleBurst> bursts;
};

/// Where particles are born and which way they fly. Unturned, cones open along the object's +z;
/// circles lie in its xy plane; a box emits along +z from anywhere inside it.
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1;
    float angle = 25; ///< the cone's half angle, degrees
    glm::vec3 boxSize{1};
    float arc = 360; ///< degrees of the circle or cone used
    bool emitFromShell = false;
    glm::vec3 position{0};
    /// Turns the shape within the object (Euler degrees): (-90, 0, 0) makes a cone fire upwards.
    glm::vec3 rotation{0};
};

struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    /// Multiplies the start colour along the life.
    ParticleGradient color;
};

struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    /// Multiplies the start size along the life.
    AnimationCurve size;
};

/// Emits and moves particles: a rate and bursts over a cycle of `duration` seconds, born on a
/// shape with a start lifetime, speed, size and colour, pulled by gravity and tinted and
/// sized along their lives. It draws nothing itself: a particle renderer (world) or a canvas
/// particle renderer on the same object draws what it holds.
///
/// The same seed gives the same particles: with `useAutoRandomSeed` off, every play from the
/// start draws the same sequence; with it on, the seed comes from the run's shared seed and
/// the order systems were made, so a fixed run seed still repeats.
class ParticleSystem : public Cloneable<ParticleSystem, Component> {
public:
    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleSizeOverLifetimeModule sizeOverLifetime;
    bool useAutoRandomSeed = true;

    uint32_t RandomSeed() const noexcept { return _seed; }
    /// Fixes the seed (and turns the automatic seed off); takes effect at the next play from the start.
    void SetRandomSeed(uint32_t seed);

    /// Starts or resumes; a stopped system starts its cycle again from time 0.
    void Play(bool withChildren = true);
    /// Ends emission; with StopEmittingAndClear the live particles go too.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Freezes time and particles until Play.
    void Pause(bool withChildren = true);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, whether playing or not.
    void Emit(int count);
    /// Advances by `seconds` at once (as if that much time had passed), playing if needed.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    /// Steps the simulation by a frame's time; the frame loop calls it from Update.
    void Step(float seconds);

    bool IsPlaying() const noexcept { return _state == State::Playing; }
    bool IsPaused() const noexcept { return _state == State::Paused; }
    bool IsStopped() const noexcept { return _state == State::Stopped; }
    /// Playing and still within its emitting time (always, when looping).
    bool IsEmitting() const noexcept;
    /// Particles left, or more to come; with children, any system below counts too.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const noexcept { return int(_particles.size()); }
    /// Seconds into the current cycle.
    float Time() const noexcept { return _time; }
    /// Seconds since the last play from the start.
    float TotalTime() const noexcept { return _totalTime; }

    std::span<const Particle> GetParticles() const { return _particles; }
    /// Replaces the live particles (a particle with no remaining life is dropped).
    void SetParticles(std::vector<Particle> particles);

    /// The particle's colour and size now, with the over-lifetime modules applied.
    Color CurrentColor(const Particle& particle) const;
    float CurrentSize(const Particle& particle) const;
    /// Where particle positions are measured from: the object's matrix for local space,
    /// identity for world space.
    glm::mat4 SimulationToWorld() const;

    /// Raised once when the system has stopped and its last particle has died.
    Event<> Stopped;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Read(TemplateReader& reader) override;

private:
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> Family(bool withChildren);
    void Restart();
    /// Emits over the cycle times [from, to); `after` is the step's time left beyond `to`.
    void EmitOver(float from, float to, float after);
    void EmitAged(int count, float age);
    Particle Spawn();
    /// Moves one particle on; false once it has died.
    bool Move(Particle& particle, float dt, const glm::vec3& gravity) const;
    glm::vec3 Gravity() const;
    float Random01();
    void CheckStopped();

    std::vector<Particle> _particles;
    State _state = State::Stopped;
    bool _emitting = false;
    bool _announcedStop = true;
    bool _playPending = false;
    float _time = 0;
    float _totalTime = 0;
    float _delayLeft = 0;
    float _rateCarry = 0;
    uint32_t _seed = 0;
    std::mt19937 _random;
};

/// Registers "ParticleSystem", "ParticleRenderer" and "CanvasParticleRenderer" for documents.
void RegisterParticleKinds();

} // namespace Engine
