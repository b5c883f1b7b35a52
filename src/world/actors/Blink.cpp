/*
 * Squashes a character's eye joints along local y for a moment, then waits a random time before
 * doing so again. Start gathers the joints and draws the first wait; after that LateUpdate counts
 * down _wait or counts up _blinkTime, where a negative _blinkTime means no blink is running. _eyes
 * and _restScaleY are parallel lists, so FindEyes rebuilds both together.
 */
#include "world/actors/Blink.h"

#include "framework/general/Rand.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Client::Physicals {

namespace {

/// Eye joints carry "eye_l" or "eye_r" in their names ("skin_eye_l_jnt").
bool IsEyeJoint(const std::string& name) {
    return name.find("eye_l") != std::string::npos || name.find("eye_r") != std::string::npos;
}

void CollectEyes(Engine::Transform& transform, std::vector<Engine::Weak<Engine::Transform>>& eyes) {
    if (IsEyeJoint(transform.Owner().Name()))
        eyes.emplace_back(&transform);
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        CollectEyes(transform.Child(i), eyes);
}

} // namespace

void Blink::Register() { Engine::ComponentTypes::Register<Blink>("Blink"); }

void Blink::Read(Engine::TemplateReader& reader) {
    const auto& json = reader.Json();
    auto found = json.find("interval");
    if (found == json.end())
        return;
    if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() || !(*found)[1].is_number())
        throw Engine::InvalidArgumentError("Blink: \"interval\" must be two numbers of seconds");
    _interval = {(*found)[0].get<float>(), (*found)[1].get<float>()};
    if (_interval.x < 0 || _interval.y < _interval.x)
        throw Engine::InvalidArgumentError("Blink: the interval must run from a shorter to a longer wait");
}

void Blink::Start() {
    FindEyes();
    ScheduleNext();
}

void Blink::FindEyes() {
    _eyes.clear();
    CollectEyes(Owner().GetTransform(), _eyes);
    _restScaleY.clear();
    for (auto& eye : _eyes)
        _restScaleY.push_back(eye.Get()->LocalScale().y);
}

void Blink::ScheduleNext() {
    // SetInterval doesn't check the order of its two values as Read does, so the upper bound is
    // raised to the lower here: (5, 2) gives a wait of 5.
    _wait = Tech::General::Rand::NextFloat(_interval.x, std::max(_interval.x, _interval.y));
}

void Blink::LateUpdate() {
    float dt = Engine::Time::DeltaTime();
    if (_blinkTime < 0) {
        _wait -= dt;
        if (_wait > 0)
            return;
        _blinkTime = 0;
    }
    _blinkTime += dt;
    // This must come before the loop below, which uses each eye without a null test.
    if (std::any_of(_eyes.begin(), _eyes.end(), [](const auto& eye) { return !eye.IsAlive(); }))
        FindEyes();
    // Clamping makes the last step land on t = 1, where squash is 1 and the rest scale is restored
    // exactly. At 0.06 s t is 0.25 and squash 0.55; at 0.12 s t is 0.5 and squash 0.1.
    float t = std::min(_blinkTime / BlinkSeconds, 1.0f);
    // Down and up again: fully shut half-way through.
    float squash = 1.0f - 0.9f * (1.0f - std::fabs(2.0f * t - 1.0f));
    for (size_t i = 0; i < _eyes.size(); ++i) {
        auto* eye = _eyes[i].Get();
        auto scale = eye->LocalScale();
        scale.y = _restScaleY[i] * squash;
        eye->SetLocalScale(scale);
    }
    if (t >= 1) {
        _blinkTime = -1;
        ScheduleNext();
    }
}

} // namespace Client::Physicals
