#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// The state machines an animator runs: parameters, and layers of states joined by
/// transitions. States play one clip, or a one-dimensional blend of several by a float
/// parameter. Read from the content build's ".controller" documents or built in code.
class AnimatorController : public Object {
public:
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    /// One input of a blend: the clip, the parameter value at which it plays alone, its speed.
    struct BlendChild {
        Ref<AnimationClip> clip;
        float threshold = 0;
        float speed = 1;
    };
    struct State {
        std::string name;
        Ref<AnimationClip> clip;          ///< empty for a blend or a state without motion
        std::string blendParameter;       ///< set for a one-dimensional blend
        std::vector<BlendChild> children; ///< by rising threshold
        float speed = 1;
        std::string speedParameter; ///< a float that multiplies the speed, when named
        /// Whether the state repeats; unset, it follows its clip.
        std::optional<bool> loop;
        std::string tag;
    };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        int from = -1; ///< -1: from any state
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        float duration = 0.25f;
        bool fixedDuration = true; ///< seconds, or a share of the source state's length
        float offset = 0;          ///< where the destination starts, normalised
        bool canTransitionToSelf = false;
    };
    struct Layer {
        std::string name;
        float weight = 1;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    AnimatorController() = default;
    explicit AnimatorController(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::vector<Parameter>& Parameters() { return _parameters; }
    const std::vector<Parameter>& Parameters() const { return _parameters; }
    std::vector<Layer>& Layers() { return _layers; }
    const std::vector<Layer>& Layers() const { return _layers; }

    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
    /// Every clip of every state, each once, in the order of the layers and states.
    std::vector<Ref<AnimationClip>> AnimationClips() const;
    /// The first clip of that name; null when none.
    Ref<AnimationClip> FindClip(std::string_view name) const;

    /// Reads a controller document; clips load from the models they name. Throws
    /// InvalidArgumentError naming `address` and the failing part.
    static Ref<AnimatorController> FromJson(const nlohmann::ordered_json& document, std::string_view address);
    /// Through the asset store (".controller").
    static Ref<AnimatorController> Load(std::string_view address);

    std::string ToString() const override { return _name; }

private:
    std::string _name;
    std::vector<Parameter> _parameters;
    std::vector<Layer> _layers;
};

} // namespace Engine
