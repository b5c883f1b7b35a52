/*
 * Turns a JSON document into a map from clip name to curve, which GetCurve then searches.
 */
#include "framework/animation/AnimationCurvesScriptableObject.h"

#include "engine/core/Errors.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Tech::Vexel::Animation {

Engine::Ref<AnimationCurvesScriptableObject> AnimationCurvesScriptableObject::Parse(std::string_view json,
                                                                                    std::string_view name) {
    auto set = Engine::New<AnimationCurvesScriptableObject>();
    set->_name = std::string(name);
    // A missing field, a wrong type and malformed JSON all surface as nlohmann exceptions, so this
    // one handler turns each into an error naming the asset. The half-filled set is dropped.
    try {
        auto document = nlohmann::json::parse(json);
        for (const auto& entry : document.at("Curves")) {
            bool stepped = entry.value("Stepped", false);
            std::vector<Engine::Keyframe> keys;
            for (const auto& key : entry.at("Keys")) {
                Engine::Keyframe frame;
                frame.time = key.at(0).get<float>();
                frame.value = key.at(1).get<float>();
                // An infinite tangent marks the segment after this key as a step rather than a
                // slope to the next value.
                if (stepped)
                    frame.outTangent = std::numeric_limits<float>::infinity();
                keys.push_back(frame);
            }
            // Add assigns by name, so a later entry with the same name replaces the earlier curve.
            set->Add(entry.at("Name").get<std::string>(), Engine::AnimationCurve(std::move(keys)));
        }
    } catch (const nlohmann::json::exception& e) {
        throw Engine::InvalidOperationError("The curves of " + std::string(name) +
                                            " cannot be read: " + e.what());
    }
    return set;
}

// The pointer leads into the map: it stays valid only while the set lives, and a later Add under
// the same name changes the curve behind it.
const Engine::AnimationCurve* AnimationCurvesScriptableObject::GetCurve(std::string_view clipName) const {
    auto found = _curves.find(clipName);
    return found == _curves.end() ? nullptr : &found->second;
}

} // namespace Tech::Vexel::Animation
