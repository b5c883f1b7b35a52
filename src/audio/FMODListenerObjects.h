#pragma once

#include "audio/FMODListener.h"

#include <functional>

namespace Tech::FMOD {

/// A transform that a listener object moves: position and facing, kept upright.
class ListenerTransform : public ISoundTransform {
public:
    bool Alive() const override { return true; }
    Sound::Attributes3D Attributes() const override { return _attributes; }
    void SetPosition(Sound::Vector position) { _attributes.Position = position; }
    /// Faces `forward` (any length), upright about the world's up direction.
    void SetForward(Sound::Vector forward);

private:
    Sound::Attributes3D _attributes;
};

/// Where the render camera is and where it looks; the game camera supplies it.
using CameraSource = std::function<std::optional<Sound::Attributes3D>()>;

/// A listener at the render camera, looking where the camera looks (its heading and pitch).
class CameraFMODListener : public Flow::Service {
public:
    static inline CameraSource Camera;

    explicit CameraFMODListener(Scope* scope);
    static Ref<CameraFMODListener> Create(Scope* scope);
    static void Dispose();
    static CameraFMODListener* Current();

    /// Makes the sound listener; until then the object neither moves nor is heard.
    void Instantiate();
    bool IsInstantiated() const { return _fmodListener != nullptr; }
    void Step() override;
    void Suspend() override;
    void Resume() override;
    using Service::Suspend;

    const Ref<ListenerTransform>& Transform() const { return _transform; }

private:
    Ref<Scope> _scope;
    Ref<ListenerTransform> _transform;
    Ref<FMODListener> _fmodListener;
};

/// A listener at the player, looking along the line from the camera to the player.
class PlayerListener : public Flow::Service {
public:
    using PlayerSource = std::function<std::optional<Sound::Vector>()>;

    PlayerListener(PlayerSource player, Scope* scope);
    void Instantiate();
    void Step() override;
    void Suspend() override;
    void Resume() override;
    using Service::Suspend;

    const Ref<ListenerTransform>& Transform() const { return _transform; }

private:
    PlayerSource _player;
    Ref<Scope> _scope;
    Ref<ListenerTransform> _transform;
    Ref<FMODListener> _fmodListener;
};

} // namespace Tech::FMOD
