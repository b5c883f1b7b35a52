#include "engine/tween/TweenKinds.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Engine::TweenKinds {

namespace {
bool IsLocal(const Tween& tween) { return tween.Options().IsLocal; }

/// The end of a turn from `from` to `to` degrees, the short way round on each axis.
glm::vec3 ShortWay(glm::vec3 from, glm::vec3 to) {
    glm::vec3 end;
    for (int i = 0; i < 3; ++i) {
        float delta = std::fmod(to[i] - from[i], 360.0f);
        if (delta > 180)
            delta -= 360;
        else if (delta < -180)
            delta += 360;
        end[i] = from[i] + delta;
    }
    return end;
}

/// The curve of punches, independent of the tween's ease: a swing that decays to rest.
float PunchCurve(float t) { return Ease(EaseType::Punch, t); }
} // namespace

glm::vec3 Read(const SceneObject& object, Channel channel, bool local) {
    const Transform& t = object.GetTransform();
    switch (channel) {
    case Channel::Position: return local ? t.LocalPosition() : t.Position();
    case Channel::Scale: return t.LocalScale();
    case Channel::Rotation: return local ? t.LocalEulerAngles() : t.EulerAngles();
    }
    return glm::vec3(0);
}

void Write(SceneObject& object, Channel channel, bool local, glm::vec3 value) {
    Transform& t = object.GetTransform();
    switch (channel) {
    case Channel::Position: local ? t.SetLocalPosition(value) : t.SetPosition(value); break;
    case Channel::Scale: t.SetLocalScale(value); break;
    case Channel::Rotation: local ? t.SetLocalEulerAngles(value) : t.SetEulerAngles(value); break;
    }
}

Pose::Pose(SceneObject& object, Channel channel, Mode mode, glm::vec3 value, TweenOptions options)
    : Tween(&object, std::move(options)), _channel(channel), _mode(mode), _value(value) {
    if (_mode == Mode::From) {
        // The object jumps to the start at once; the end is where it stood.
        _end = Read(object, _channel, IsLocal(*this));
        Write(object, _channel, IsLocal(*this), _value);
    }
}

void Pose::Begin() {
    _start = Read(*Target(), _channel, IsLocal(*this));
    switch (_mode) {
    case Mode::To: _end = _channel == Channel::Rotation ? ShortWay(_start, _value) : _value; break;
    case Mode::By: _end = _start + _value; break;
    case Mode::From: break;
    }
}

void Pose::Apply(float eased, float) {
    Write(*Target(), _channel, IsLocal(*this), _start + (_end - _start) * eased);
}

void Pose::Finish() {
    // Rotations land on the angles asked for, not on their unwrapped equivalents.
    glm::vec3 end = _channel == Channel::Rotation && _mode == Mode::To ? _value : _end;
    Write(*Target(), _channel, IsLocal(*this), end);
}

void Look::Begin() {
    // The transform's own look-at gives the end; the object is put back until the tween runs.
    Transform& t = Target()->GetTransform();
    _start = t.Rotation();
    t.LookAt(_point, _up);
    _end = t.Rotation();
    t.SetRotation(_start);
}

void Look::Apply(float eased, float) {
    Target()->GetTransform().SetRotation(glm::slerp(_start, _end, eased));
}

void Look::Finish() { Target()->GetTransform().SetRotation(_end); }

void Wobble::Begin() { _base = Read(*Target(), _channel, IsLocal(*this)); }

void Wobble::Apply(float, float fraction) {
    glm::vec3 offset;
    if (_mode == Mode::Punch) {
        offset = _amount * PunchCurve(fraction);
    } else {
        std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
        float fade = 1 - fraction;
        offset = glm::vec3(spread(*_random), spread(*_random), spread(*_random)) * _amount * fade;
    }
    Write(*Target(), _channel, IsLocal(*this), _base + offset);
}

void Wobble::Finish() { Write(*Target(), _channel, IsLocal(*this), _base); }

} // namespace Engine::TweenKinds
