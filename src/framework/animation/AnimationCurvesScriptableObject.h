#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <string_view>

namespace Tech::Vexel::Animation {

/// A set of named curves, one for each animation clip that needs one (mouth shapes, face frames),
/// read from a JSON text asset: {"Curves": [{"Name": "Talk", "Stepped": true,
/// "Keys": [[time, value], ...]}]}. A stepped curve holds each value until the next key.
class AnimationCurvesScriptableObject : public Engine::Object {
public:
    /// Throws InvalidOperationError on a document that is not such a set.
    static Engine::Ref<AnimationCurvesScriptableObject> Parse(std::string_view json, std::string_view name);

    /// The curve recorded for the clip of that name, or null.
    const Engine::AnimationCurve* GetCurve(std::string_view clipName) const;
    size_t Count() const noexcept { return _curves.size(); }

    void Add(std::string clipName, Engine::AnimationCurve curve) {
        _curves[std::move(clipName)] = std::move(curve);
    }
    std::string ToString() const override { return _name; }

private:
    std::string _name;
    std::map<std::string, Engine::AnimationCurve, std::less<>> _curves;
};

} // namespace Tech::Vexel::Animation
