/*
 * Reads the shop's difficulty settings from JSON and works out the current customer rate and
 * attention growth from them. Each rate is a pair of values joined by a curve over the play time,
 * which comes from the timer given to `SetPlayTimer`. `FromJson` starts from the defaults,
 * overrides what the document names and throws on anything it cannot accept, so no half-read
 * settings are returned.
 */
#include "activities/shop/OrvaneMartSettings.h"

#include "activities/shop/PlayTimer.h"

#include "engine/core/Errors.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Client::Activities::OrvaneMart {

namespace {

// Blends from `min` to `max` by the curve's value, which is clamped so that an overshooting curve
// stays within the pair. `min` is the value at 0 and may be the larger one: from 10 to 4 with a
// curve value of 0.25 gives 10 - 6 * 0.25 = 8.5.
float Along(const Engine::AnimationCurve& curve, float share, float min, float max) {
    return min + (max - min) * std::clamp(curve.Evaluate(share), 0.0f, 1.0f);
}

[[noreturn]] void Fail(const std::string& what) {
    throw Engine::InvalidArgumentError("The shop's settings: " + what);
}

/// Straight between the keys: each key's slopes are those of the segments beside it.
Engine::AnimationCurve CurveOf(const nlohmann::json& keys, const char* name) {
    std::vector<Engine::Keyframe> frames;
    if (!keys.is_array() || keys.empty())
        Fail(std::string("\"") + name + "\" is a list of [time, value] keys");
    for (const auto& key : keys) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
            Fail(std::string("\"") + name + "\" is a list of [time, value] keys");
        // Slopes start at 0 and are filled in below; the outer sides of the first and last keys
        // keep that 0, as does a lone key.
        frames.push_back({key[0].get<float>(), key[1].get<float>(), 0, 0});
    }
    for (size_t i = 1; i < frames.size(); ++i) {
        // Equal times are refused too, since the slope below divides by their difference.
        if (frames[i].time <= frames[i - 1].time)
            Fail(std::string("the keys of \"") + name + "\" must come in time order");
        // For the keys [0, 0], [0.5, 1] and [1, 0.5] the slopes are 2 and -1, so the middle key
        // arrives with 2 and leaves with -1.
        float slope = (frames[i].value - frames[i - 1].value) / (frames[i].time - frames[i - 1].time);
        frames[i - 1].outTangent = slope;
        frames[i].inTangent = slope;
    }
    return Engine::AnimationCurve(std::move(frames));
}

} // namespace

void OrvaneMartSettings::SetPlayTimer(const Engine::Ref<PlayTimer>& timer) {
    // Held weakly, so the settings do not keep a finished timer alive.
    _currentPlayTimer = Engine::Weak<PlayTimer>(timer.Get());
}

float OrvaneMartSettings::CurrentPercentageOfPlayTime() const {
    auto* timer = _currentPlayTimer.Get();
    // Without a timer the share is 0, so both rates sit at the start of their curves. The timer's
    // value goes to the curves unscaled, so key times must use the same scale.
    return timer ? timer->PercentageOfPlayTimeElapsed() : 0.0f;
}

float OrvaneMartSettings::CurrentSecondsBetweenCustomerSpawns() const {
    return Along(CustomerSpawnCurve, CurrentPercentageOfPlayTime(), SecondsBetweenCustomerSpawnsMin,
                 SecondsBetweenCustomerSpawnsMax);
}

float OrvaneMartSettings::CurrentCustomerAttentionIncreasePerSecond() const {
    return Along(CustomerAttentionIncreaseCurve, CurrentPercentageOfPlayTime(),
                 CustomerAttentionIncreasePerSecondMin, CustomerAttentionIncreasePerSecondMax);
}

Engine::Ref<OrvaneMartSettings> OrvaneMartSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object())
        Fail("the document must be a mapping");
    static constexpr std::string_view Known[] = {"seconds-between-customers", "customer-curve",
                                                 "attention-per-second", "attention-curve",
                                                 "angriness-for-exclamation-mark"};
    // Unknown names are refused, so a misspelt setting ends in an error instead of leaving the
    // default in force unnoticed.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (std::find(std::begin(Known), std::end(Known), it.key()) == std::end(Known))
            Fail("there is no setting \"" + it.key() + "\"");
    auto settings = Engine::New<OrvaneMartSettings>();
    // An absent key leaves the defaults alone. A present one replaces both numbers, and they are
    // assigned after the whole pair has been checked.
    auto pair = [&](const char* key, float& first, float& second) {
        auto it = json.find(key);
        if (it == json.end())
            return;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            Fail(std::string("\"") + key + "\" is two numbers: at the curve's 0, then at its 1");
        first = (*it)[0].get<float>();
        second = (*it)[1].get<float>();
    };
    pair("seconds-between-customers", settings->SecondsBetweenCustomerSpawnsMin,
         settings->SecondsBetweenCustomerSpawnsMax);
    pair("attention-per-second", settings->CustomerAttentionIncreasePerSecondMin,
         settings->CustomerAttentionIncreasePerSecondMax);
    if (auto it = json.find("customer-curve"); it != json.end())
        settings->CustomerSpawnCurve = CurveOf(*it, "customer-curve");
    if (auto it = json.find("attention-curve"); it != json.end())
        settings->CustomerAttentionIncreaseCurve = CurveOf(*it, "attention-curve");
    if (auto it = json.find("angriness-for-exclamation-mark"); it != json.end()) {
        if (!it->is_number())
            Fail("\"angriness-for-exclamation-mark\" is a number");
        settings->AngrinessToBeginShowingExclamationMark = it->get<float>();
    }
    // Checked last, so it covers defaults and overrides alike. Testing the two ends is enough:
    // `Along` never leaves the range between them, so no moment of the shift gives less than a
    // second.
    if (settings->SecondsBetweenCustomerSpawnsMin < 1 || settings->SecondsBetweenCustomerSpawnsMax < 1)
        Fail("customers come at most once a second");
    return settings;
}

} // namespace Client::Activities::OrvaneMart
