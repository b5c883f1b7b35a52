#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <functional>
#include <random>

namespace Engine::TweenKinds {

/// A value moved from one end to the other and handed to a callback.
template <class T>
class Value : public Tween {
public:
    Value(SceneObject* owner, T from, T to, TweenOptions options, std::function<void(T)> onUpdate)
        : Tween(owner, std::move(options)), _from(from), _to(to), _onUpdate(std::move(onUpdate)) {}

protected:
    void Apply(float eased, float) override { Send(_from + (_to - _from) * eased); }
    void Finish() override { Send(_to); }

private:
    void Send(T value) {
        if (_onUpdate)
            _onUpdate(value);
    }
    T _from;
    T _to;
    std::function<void(T)> _onUpdate;
};

/// Which pose channel a transform tween drives.
enum class Channel { Position, Scale, Rotation };

glm::vec3 Read(const SceneObject& object, Channel channel, bool local);
void Write(SceneObject& object, Channel channel, bool local, glm::vec3 value);

/// From the value at the start to an end fixed then: To, By or back to the original (From).
class Pose : public Tween {
public:
    enum class Mode { To, By, From };
    Pose(SceneObject& object, Channel channel, Mode mode, glm::vec3 value, TweenOptions options);

protected:
    void Begin() override;
    void Apply(float eased, float) override;
    void Finish() override;

private:
    Channel _channel;
    Mode _mode;
    glm::vec3 _value;
    glm::vec3 _start{0};
    glm::vec3 _end{0};
};

/// Turns toward a world point by spherical interpolation.
class Look : public Tween {
public:
    Look(SceneObject& object, glm::vec3 point, glm::vec3 up, TweenOptions options)
        : Tween(&object, std::move(options)), _point(point), _up(up) {}

protected:
    void Begin() override;
    void Apply(float eased, float) override;
    void Finish() override;

private:
    glm::vec3 _point;
    glm::vec3 _up;
    glm::quat _start{1, 0, 0, 0};
    glm::quat _end{1, 0, 0, 0};
};

/// Swings (punch) or jitters (shake) around the value at the start, and ends on it.
class Wobble : public Tween {
public:
    enum class Mode { Punch, Shake };
    Wobble(SceneObject& object, Channel channel, Mode mode, glm::vec3 amount, TweenOptions options,
           std::mt19937* random)
        : Tween(&object, std::move(options)), _channel(channel), _mode(mode), _amount(amount),
          _random(random) {}

protected:
    void Begin() override;
    void Apply(float eased, float fraction) override;
    void Finish() override;

private:
    Channel _channel;
    Mode _mode;
    glm::vec3 _amount;
    std::mt19937* _random;
    glm::vec3 _base{0};
};

} // namespace Engine::TweenKinds
