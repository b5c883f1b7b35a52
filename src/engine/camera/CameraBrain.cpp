/*
 * Picks the live virtual camera of the highest priority, blends when that choice changes, lays the
 * overrides on top and writes the result to the real camera and its transform. Enabled brains
 * enter a shared list, which the frame loop steps through UpdateAll. A step first updates the
 * virtual cameras, then works out the blend, then mixes the overrides in order, because the blend
 * and the overrides read the states those updates produce. The result is kept in _output, where
 * the next interrupted blend starts.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Engine {

namespace {

// The reset handler is registered once, when the list is first used. It empties the list in place,
// so references to it stay valid.
std::vector<CameraBrain*>& Brains() {
    static std::vector<CameraBrain*> brains = [] {
        StaticReset::Register("Engine::CameraBrain", [] { Brains().clear(); });
        return std::vector<CameraBrain*>();
    }();
    return brains;
}

// AnyCamera matches even when there is no camera. Any other pattern needs a camera with an owner,
// whose name must be equal to it.
bool Named(const std::string& pattern, const VirtualCamera* camera) {
    if (pattern == CameraBrain::AnyCamera)
        return true;
    return camera && camera->OwnerOrNull() && camera->Owner().Name() == pattern;
}

} // namespace

// The members left out of this list start at their defaults, so a copy has no active camera, no
// output and no CameraActivated handlers.
CameraBrain::CameraBrain(const CameraBrain& other)
    : Cloneable(other), DefaultBlend(other.DefaultBlend), CustomBlends(other.CustomBlends),
      UpdateMethod(other.UpdateMethod), WorldUp(other.WorldUp) {}

CameraBrain::~CameraBrain() { std::erase(Brains(), this); }

// An id that is not found, -1 included, adds a new entry under a fresh id, so callers must keep
// the returned value. Renewing an entry keeps its place in the stack.
int CameraBrain::SetCameraOverride(int overrideId, VirtualCamera* cameraA, VirtualCamera* cameraB,
                                   float weightB, float deltaTime) {
    float weight = std::clamp(weightB, 0.0f, 1.0f);
    for (auto& entry : _overrides)
        if (entry.Id == overrideId) {
            entry.A = Weak<VirtualCamera>(cameraA);
            entry.B = Weak<VirtualCamera>(cameraB);
            entry.Weight = weight;
            entry.DeltaTime = deltaTime;
            return overrideId;
        }
    int id = _nextOverrideId++;
    _overrides.push_back({id, Weak<VirtualCamera>(cameraA), Weak<VirtualCamera>(cameraB), weight, deltaTime});
    return id;
}

void CameraBrain::ReleaseCameraOverride(int overrideId) {
    std::erase_if(_overrides, [&](const Override& entry) { return entry.Id == overrideId; });
}

Camera* CameraBrain::OutputCamera() const { return OwnerOrNull() ? GetComponent<Camera>() : nullptr; }

// Equal priorities go to the camera with the larger LiveOrder. Null when no camera is live.
VirtualCamera* CameraBrain::ChooseCamera() const {
    VirtualCamera* best = nullptr;
    for (auto* camera : VirtualCamera::AllLive())
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->LiveOrder() > best->LiveOrder()))
            best = camera;
    return best;
}

CameraBlendDefinition CameraBrain::BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const {
    // An exact pair first, then one side named with the other any camera.
    const CustomBlend* match = nullptr;
    // Starting below zero lets a blend with AnyCamera on both sides, which scores 0, still beat
    // DefaultBlend. One named side scores 1 and two score 2; on a tie the earlier blend in the
    // list stays.
    int best = -1;
    for (const auto& blend : CustomBlends) {
        if (!Named(blend.From, from) || !Named(blend.To, to))
            continue;
        int score = (blend.From != AnyCamera ? 1 : 0) + (blend.To != AnyCamera ? 1 : 0);
        if (score > best)
            best = score, match = &blend;
    }
    return match ? match->Blend : DefaultBlend;
}

void CameraBrain::ManualUpdate() { UpdateBrain(Time::DeltaTime()); }

// Starts, advances or ends the priority blend and returns the state to show before overrides. On
// the frame of a switch Elapsed stays 0, so the weight is 0 and the view has not moved towards the
// new camera yet. With no camera to show it returns the last output.
CameraState CameraBrain::Blended(float deltaTime) {
    VirtualCamera* top = ChooseCamera();
    VirtualCamera* outgoing = _active.Get();
    if (top != outgoing) {
        CameraBlendDefinition definition = BlendBetween(outgoing, top);
        // Without an earlier output, or with neither an outgoing camera nor a running blend, there
        // is nothing to blend from, so the new camera is shown at once.
        if (top && _hasOutput && (outgoing || _blend) && !definition.IsCut()) {
            CameraBlend blend;
            if (_blend || !outgoing) {
                // From wherever the view is now, so a blend cut short does not jump.
                blend.FromState = _output;
            } else {
                blend.From = Weak<VirtualCamera>(outgoing);
                blend.FromState = outgoing->State();
            }
            blend.To = Weak<VirtualCamera>(top);
            blend.Definition = definition;
            _blend = blend;
        } else {
            _blend.reset();
        }
        // Set before the event is raised, so a handler that asks for ActiveVirtualCamera gets the
        // incoming camera.
        _active = Weak<VirtualCamera>(top);
        CameraActivated.Raise(top, outgoing);
    } else if (_blend) {
        _blend->Elapsed += std::max(0.0f, deltaTime);
    }

    if (_blend) {
        VirtualCamera* to = _blend->To.Get();
        // Dropping the blend falls through to the top camera's own state, which makes the end
        // exact.
        if (!to || _blend->IsComplete()) {
            _blend.reset();
        } else {
            // While the outgoing camera is live its motion carries on in the blend; otherwise the
            // last FromState stays frozen.
            if (VirtualCamera* from = _blend->From.Get(); from && from->IsLive())
                _blend->FromState = from->State();
            return CameraState::Lerp(_blend->FromState, to->State(), _blend->Weight());
        }
    }
    if (top)
        return top->State();
    return _output;
}

void CameraBrain::UpdateBrain(float deltaTime) {
    if (!OwnerOrNull())
        return;
    // Until something has been shown, the output follows the real camera's own pose and lens,
    // which gives overrides a base to mix with.
    if (!_hasOutput) {
        _output.Position = GetTransform().Position();
        _output.Rotation = GetTransform().Rotation();
        if (Camera* camera = OutputCamera())
            _output.Lens = LensSettings::FromCamera(*camera);
    }
    std::vector<VirtualCamera*> updated;
    // A camera is updated at most once per step, since a second update would advance its damping
    // twice. Overrides come first, so their time step wins for a camera that is also live.
    auto update = [&](VirtualCamera* camera, float dt) {
        if (!camera || !camera->OwnerOrNull() ||
            std::find(updated.begin(), updated.end(), camera) != updated.end())
            return;
        camera->UpdateCameraState(WorldUp, dt);
        updated.push_back(camera);
    };
    for (auto& entry : _overrides) {
        update(entry.A.Get(), entry.DeltaTime);
        update(entry.B.Get(), entry.DeltaTime);
        // The time step given with an override serves one update; later ones use the brain's,
        // unless SetCameraOverride supplies another.
        entry.DeltaTime = deltaTime;
    }
    for (auto* camera : VirtualCamera::AllLive())
        update(camera, deltaTime);

    bool anyCamera = !VirtualCamera::AllLive().empty();
    CameraState state = Blended(deltaTime);
    for (const auto& entry : _overrides) {
        VirtualCamera* a = entry.A.Get();
        VirtualCamera* b = entry.B.Get();
        anyCamera = anyCamera || a || b;
        // An empty side stands for the state built so far. With A empty and a weight of 0.25, the
        // view goes a quarter of the way from that state to B.
        state = CameraState::Lerp(a ? a->State() : state, b ? b->State() : state, entry.Weight);
    }
    // With no live camera and no override camera, the real camera is left where it is.
    if (!anyCamera)
        return;
    _output = state;
    _hasOutput = true;
    GetTransform().SetPositionAndRotation(state.Position, state.Rotation);
    if (Camera* camera = OutputCamera())
        state.Lens.ApplyTo(*camera);
}

void CameraBrain::OnEnable() {
    auto& brains = Brains();
    if (std::find(brains.begin(), brains.end(), this) == brains.end())
        brains.push_back(this);
}

void CameraBrain::OnDisable() { std::erase(Brains(), this); }

void CameraBrain::UpdateAll(float deltaTime) {
    auto brains = Brains();
    for (auto* brain : brains)
        if (brain->UpdateMethod == CameraUpdateMethod::LateUpdate && brain->IsActiveAndEnabled())
            brain->UpdateBrain(deltaTime);
}

// The flag keeps a second call from adding another handler, which would step the brains twice a
// frame.
void CameraBrain::AttachToFrameLoop() {
    static bool attached = false;
    if (attached)
        return;
    attached = true;
    Application::BeforeRender().Add([] { UpdateAll(Time::DeltaTime()); });
    // A reset clears the loop's handlers: attach again after it.
    StaticReset::Register("camera.loop", [] { attached = false; });
}

// Fields that are absent keep their current values. An unknown blend name is reported through the
// reader instead of escaping as a parse exception.
void CameraBrain::Read(TemplateReader& reader) {
    using namespace JsonFields;
    if (Has(reader, "blend")) {
        try {
            DefaultBlend.Style = ParseBlendStyle(String(reader, "blend", ""));
        } catch (const std::exception& e) {
            reader.Fail(e.what());
        }
    }
    DefaultBlend.Time = Float(reader, "blend-time", DefaultBlend.Time);
    if (Has(reader, "manual"))
        UpdateMethod =
            Bool(reader, "manual", false) ? CameraUpdateMethod::Manual : CameraUpdateMethod::LateUpdate;
}

} // namespace Engine
