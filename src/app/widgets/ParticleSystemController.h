#pragma once

#include "framework/flow/Coroutine.h"

#include "engine/scene/Component.h"

#include <functional>

namespace Engine {
class Material;
class Mesh;
class ParticleSystem;
} // namespace Engine

namespace Client::UiExtensions {

/// Turns a particle system into an emitter of a fixed number of particles: the emission time
/// comes from the count and the system's rate, the system lasts for the emission and the
/// particles' lives, the speed can grow with the count, and the particles left can be cut short
/// after a while.
class ParticleSystemController : public Engine::Cloneable<ParticleSystemController, Engine::Component> {
public:
    ParticleSystemController() = default;
    ParticleSystemController(const ParticleSystemController& other);

    int _particleCount = 50;
    bool _triggerGenocideAfterDuration = false;
    float _overridenDurationTillGenocide = 0;
    float _lifeTimePercAfterGenocide = 1;
    bool _autoPlayWithParticleCount = true;
    float _itemsToSpeedRatio = 0;
    float _deathParticleDuration = 1;
    /// Raised when emission ends.
    std::function<void()> EmissionComplete;

    void ConfigureParticlesystem();
    void ReconfigureAndPlayPS();
    /// The emission and the early cut, in seconds of game time.
    Tech::Flow::Routine Play();
    void SetParticleCount(int count) { _particleCount = count; }
    void SetGenocideDuration(float overridenDurationTillGenocide) {
        _overridenDurationTillGenocide = overridenDurationTillGenocide;
    }
    void SetMesh(Engine::Ref<Engine::Mesh> mesh, Engine::Ref<Engine::Material> material);
    void OnEmissionComplete();

    float TotalDuration() const { return _emissionDuration + _origParticleLifetime; }
    float RemainingParticleDurationAfterGenocide() const {
        return _origParticleLifetime * _lifeTimePercAfterGenocide;
    }
    float EmissionDuration() const noexcept { return _emissionDuration; }
    Engine::ParticleSystem* System() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Read(Engine::TemplateReader& reader) override;

private:
    Engine::Weak<Engine::ParticleSystem> _particleSystem;
    float _origParticleLifetime = 0;
    float _emissionDuration = 0;
    Engine::Ref<Tech::Flow::Coroutine> _playing;
};

} // namespace Client::UiExtensions
