/*
 * Steers sound listeners from the camera and the player. Each listener object shares its transform
 * with an FMODListener made in Instantiate, so updating the transform in Step is enough to move
 * what is heard. Both kinds read the static Camera source, which may be unset or return nothing.
 * Suspending and resuming are passed on to the inner listener.
 */
#include "audio/FMODListenerObjects.h"

#include "engine/core/StaticReset.h"

#include <cmath>

namespace Tech::FMOD {

void ListenerTransform::SetForward(Sound::Vector f) {
    float length = std::sqrt(f.X * f.X + f.Y * f.Y + f.Z * f.Z);
    if (length < 1e-6f)
        return; // no direction: keep the last facing
    f = {f.X / length, f.Y / length, f.Z / length};
    // The world's up made square to the facing, so the listener never rolls.
    Sound::Vector up{-f.Y * f.X, 1 - f.Y * f.Y, -f.Y * f.Z};
    // A facing of (0, 0.6, 0.8) gives (0, 0.64, -0.48) with length 0.8, so up becomes (0, 0.8,
    // -0.6).
    float upLength = std::sqrt(up.X * up.X + up.Y * up.Y + up.Z * up.Z);
    _attributes.Forward = f;
    // Facing straight up or down leaves nothing to normalise, so the previous up is kept.
    if (upLength > 1e-6f)
        _attributes.Up = {up.X / upLength, up.Y / upLength, up.Z / upLength};
}

namespace {
Ref<CameraFMODListener> CurrentCamera;
}

CameraFMODListener::CameraFMODListener(Scope* scope) : Service("service"), _scope(scope) {
    DependsOn(scope);
    _transform = Engine::New<ListenerTransform>();
}

Ref<CameraFMODListener> CameraFMODListener::Create(Scope* scope) {
    static bool registered = [] {
        Engine::StaticReset::Register("Tech.FMOD.CameraFMODListener", [] { CurrentCamera = nullptr; });
        return true;
    }();
    (void)registered;
    CurrentCamera = Engine::New<CameraFMODListener>(scope);
    return CurrentCamera;
}

void CameraFMODListener::Dispose() {
    if (CurrentCamera) {
        // Suspend comes before Delete because it also reaches the inner sound listener.
        CurrentCamera->Suspend();
        CurrentCamera->Delete();
    }
    CurrentCamera = nullptr;
}

CameraFMODListener* CameraFMODListener::Current() { return CurrentCamera.Get(); }

void CameraFMODListener::Instantiate() {
    Name = "Camera Listener";
    _fmodListener = Engine::New<FMODListener>(_transform, _scope.Get());
}

void CameraFMODListener::Step() {
    if (!IsInstantiated() || !Camera)
        return;
    // Without a camera this frame the transform keeps its last position and facing.
    if (auto camera = Camera()) {
        _transform->SetPosition(camera->Position);
        _transform->SetForward(camera->Forward);
    }
}

void CameraFMODListener::Suspend() {
    if (_fmodListener)
        _fmodListener->Suspend();
    Service::Suspend();
}

void CameraFMODListener::Resume() {
    // Reverses the order of Suspend: this object resumes first, then the inner listener.
    Service::Resume();
    if (_fmodListener)
        _fmodListener->Resume();
}

PlayerListener::PlayerListener(PlayerSource player, Scope* scope)
    : Service("service"), _player(std::move(player)), _scope(scope) {
    DependsOn(scope);
    _transform = Engine::New<ListenerTransform>();
}

void PlayerListener::Instantiate() {
    Name = "Player Listener";
    _fmodListener = Engine::New<FMODListener>(_transform, _scope.Get());
}

void PlayerListener::Step() {
    if (!_fmodListener || !_player)
        return;
    auto player = _player();
    if (!player)
        return;
    _transform->SetPosition(*player);
    // A player at (3, 1, 5) and a camera at (3, 4, 1) give (0, -3, 4), which SetForward scales to
    // (0, -0.6, 0.8). Without a camera the position still follows the player and the facing stays
    // as it was.
    if (auto camera = CameraFMODListener::Camera ? CameraFMODListener::Camera() : std::nullopt)
        _transform->SetForward(
            {player->X - camera->Position.X, player->Y - camera->Position.Y, player->Z - camera->Position.Z});
}

void PlayerListener::Suspend() {
    if (_fmodListener)
        _fmodListener->Suspend();
    Service::Suspend();
}

void PlayerListener::Resume() {
    Service::Resume();
    if (_fmodListener)
        _fmodListener->Resume();
}

} // namespace Tech::FMOD
