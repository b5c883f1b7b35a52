/*
 * Emits a set number of particles and can cut their lives short together. ConfigureParticlesystem
 * derives the timings from the count and the system's own rate and lifetime, and Play, run as a
 * coroutine, uses them: it emits, waits, reports the end of emission and, when a cut is set, waits
 * again and shortens what is left. Configuration must therefore come before Play, as
 * ReconfigureAndPlayPS ensures.
 */
#include "app/widgets/ParticleSystemController.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <algorithm>

namespace Client::UiExtensions {

// The found system and the running coroutine are not copied; the copy gets its own in Awake and
// Start.
ParticleSystemController::ParticleSystemController(const ParticleSystemController& other)
    : Cloneable(other), _particleCount(other._particleCount),
      _triggerGenocideAfterDuration(other._triggerGenocideAfterDuration),
      _overridenDurationTillGenocide(other._overridenDurationTillGenocide),
      _lifeTimePercAfterGenocide(other._lifeTimePercAfterGenocide),
      _autoPlayWithParticleCount(other._autoPlayWithParticleCount),
      _itemsToSpeedRatio(other._itemsToSpeedRatio), _deathParticleDuration(other._deathParticleDuration) {}

Engine::ParticleSystem* ParticleSystemController::System() const { return _particleSystem.Get(); }

void ParticleSystemController::Awake() {
    _particleSystem =
        Engine::Weak<Engine::ParticleSystem>(Owner().GetComponentInChildren<Engine::ParticleSystem>(true));
}

void ParticleSystemController::Start() { ReconfigureAndPlayPS(); }

void ParticleSystemController::OnDestroy() {
    // Play uses members after its waits, so it must not resume once the component is gone.
    if (_playing && !_playing->IsDeleted())
        _playing->Delete();
}

void ParticleSystemController::ConfigureParticlesystem() {
    auto* system = _particleSystem.Get();
    if (system == nullptr)
        return;
    system->Stop();
    auto& main = system->main;
    // 30 particles at 10 a second take 3 s, and the extra 0.05 leaves time for the last one. The
    // rate must be above zero for a finite wait.
    _emissionDuration = static_cast<float>(_particleCount) / system->emission.rateOverTime.constant + 0.05f;
    _origParticleLifetime = main.startLifetime.constant;
    main.duration = _origParticleLifetime + _emissionDuration + _deathParticleDuration;
    if (_triggerGenocideAfterDuration || _overridenDurationTillGenocide > 0) {
        const float until =
            _overridenDurationTillGenocide > 0 ? _overridenDurationTillGenocide : main.duration;
        // Particles have to live past the cut for it to be what ends them. With a cut after 4 s, a
        // lifetime of 2 s and 0.5 kept, they start with 4 + 2 * 0.5 = 5 s.
        main.startLifetime = Engine::MinMaxCurve(until + _origParticleLifetime * _lifeTimePercAfterGenocide);
    }
    if (_itemsToSpeedRatio > 0)
        main.startSpeed.curveMultiplier =
            std::max(static_cast<float>(_particleCount) / _itemsToSpeedRatio, 2.0f);
}

void ParticleSystemController::ReconfigureAndPlayPS() {
    ConfigureParticlesystem();
    if (!_autoPlayWithParticleCount)
        return;
    // Ends the earlier run first, so that two runs do not switch the same emission on and off.
    if (_playing && !_playing->IsDeleted())
        _playing->Delete();
    Engine::Weak<ParticleSystemController> self(this);
    _playing = Engine::New<Tech::Flow::Coroutine>([self] { return self.operator->()->Play(); },
                                                  std::string("particle count"), true);
}

Tech::Flow::Routine ParticleSystemController::Play() {
    Engine::Weak<Engine::ParticleSystem> weak = _particleSystem;
    if (auto* system = weak.Get()) {
        system->emission.enabled = true;
        system->Play();
    }
    co_yield _emissionDuration;
    OnEmissionComplete();
    // The system is looked up again after each wait, as it may have been destroyed meanwhile.
    if (auto* system = weak.Get())
        system->emission.enabled = false;
    float wait = 0;
    // The lifetime flag wins when both cuts are set. The other cut counts from the start of play,
    // so the emission time is taken off: 4 - 3.05 leaves 0.95 s. A cut due before emission ends
    // leaves nothing to wait for and is dropped.
    if (_triggerGenocideAfterDuration)
        wait = _origParticleLifetime;
    else if (_overridenDurationTillGenocide > 0)
        wait = _overridenDurationTillGenocide - _emissionDuration;
    else
        co_return;
    if (wait <= 0)
        co_return;
    co_yield wait;
    auto* system = weak.Get();
    if (system == nullptr)
        co_return;
    // The lifetimes are changed on a copy, which takes effect only through SetParticles.
    std::vector<Engine::Particle> particles(system->GetParticles().begin(), system->GetParticles().end());
    for (auto& particle : particles)
        particle.remainingLifetime = RemainingParticleDurationAfterGenocide();
    system->SetParticles(std::move(particles));
}

void ParticleSystemController::SetMesh(Engine::Ref<Engine::Mesh> mesh,
                                       Engine::Ref<Engine::Material> material) {
    auto* system = _particleSystem.Get();
    auto* renderer = system ? system->Owner().GetComponent<Engine::ParticleSystemRenderer>() : nullptr;
    if (renderer == nullptr)
        return;
    renderer->SetMesh(std::move(mesh));
    // Replaces the whole material list with this single one.
    renderer->SetSharedMaterials({std::move(material)});
}

void ParticleSystemController::OnEmissionComplete() {
    if (EmissionComplete)
        EmissionComplete();
}

void ParticleSystemController::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    _particleCount = Int(reader, "count", _particleCount);
    _triggerGenocideAfterDuration = Bool(reader, "cut-after-lifetime", _triggerGenocideAfterDuration);
    _overridenDurationTillGenocide = Float(reader, "cut-after", _overridenDurationTillGenocide);
    _lifeTimePercAfterGenocide = Float(reader, "life-kept", _lifeTimePercAfterGenocide);
    _autoPlayWithParticleCount = Bool(reader, "auto-play", _autoPlayWithParticleCount);
    _itemsToSpeedRatio = Float(reader, "items-to-speed", _itemsToSpeedRatio);
    _deathParticleDuration = Float(reader, "death-duration", _deathParticleDuration);
}

} // namespace Client::UiExtensions
