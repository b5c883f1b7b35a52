/*
 * Turns a parsed JSON document into an animation graph of parameters, layers, states and
 * transitions, and looks up its parts by name. FromJson works in a fixed order: parameters first,
 * then for each layer its states and after them its transitions, because each stage checks names
 * against what the earlier ones stored. The Reader helper carries the document's address through
 * the build so that failures can name it. RegisterControllerAssets splits loading from the asset
 * store into a parse step and a build step, joined by a small object that holds the parsed
 * document.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {

// Linear search that gives the first match, or -1. FromJson relies on both results: a negative one
// marks a name as undefined, and any other indexes _parameters to get the type.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name)
            return int(i);
    return -1;
}

// A layer index out of range gives -1, the same answer as an unknown state, so callers need no
// range check of their own.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || size_t(layer) >= _layers.size())
        return -1;
    const auto& states = _layers[size_t(layer)].states;
    // A state is named alone or by its full path, "Layer.State".
    const std::string& layerName = _layers[size_t(layer)].name;
    // In a layer "Base", the name "Base.Run" is looked up as "Run", while "Base." stays whole
    // because nothing follows the dot. The size test comes first so that the index of the dot lies
    // inside the name.
    if (name.size() > layerName.size() + 1 && name.starts_with(layerName) && name[layerName.size()] == '.')
        name = name.substr(layerName.size() + 1);
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return int(i);
    return -1;
}

std::vector<Ref<AnimationClip>> AnimatorController::AnimationClips() const {
    std::vector<Ref<AnimationClip>> clips;
    // Drops null clips, which blends and states without motion have, so FindClip can dereference
    // every entry. The search before the push keeps the order of first appearance.
    auto add = [&](const Ref<AnimationClip>& clip) {
        if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end())
            clips.push_back(clip);
    };
    for (const auto& layer : _layers)
        for (const auto& state : layer.states) {
            add(state.clip);
            for (const auto& child : state.children)
                add(child.clip);
        }
    return clips;
}

// Matches the clip's own name, not the name of the state that plays it. The clip list is rebuilt
// on every call, so the cost grows with the whole controller.
Ref<AnimationClip> AnimatorController::FindClip(std::string_view name) const {
    for (const auto& clip : AnimationClips())
        if (clip->Name() == name)
            return clip;
    return nullptr;
}

namespace {

using json = nlohmann::ordered_json;

// Folds a missing key and an explicit null into one answer, nullptr, so a null in the document
// reads like an absent field. The pointer leads into the object itself and is good only as long as
// that object lives unchanged.
const json* Field(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// Holds a view of the address, not a copy, so the caller's string must outlive the reader.
struct Reader {
    std::string_view address;

    // Being noreturn lets functions with a result, such as Clip and ParameterType, end in this
    // call without a return.
    [[noreturn]] void Fail(const std::string& what) const {
        throw InvalidArgumentError(Format("Animator controller \"{0}\": {1}", address, what));
    }

    // The fallback covers only an absent or null field; a value of another type, such as "2" in
    // quotes, throws instead of being replaced quietly.
    float Number(const json& object, const char* key, float fallback) const {
        const json* v = Field(object, key);
        if (!v)
            return fallback;
        if (!v->is_number())
            Fail(Format("\"{0}\" is not a number", key));
        return v->get<float>();
    }

    // Both keys are tested first because operator[] on a const JSON object requires the key to
    // exist.
    Ref<AnimationClip> Clip(const json& value) const {
        if (!value.is_object() || !Field(value, "Model") || !Field(value, "Clip"))
            Fail("a clip is {\"Model\": address, \"Clip\": name}");
        // The string conversions sit inside the try as well, so a "Model" that is a number fails
        // with the controller's address in the message, just as a failed load does.
        try {
            return AnimationClip::Load(value["Model"].get<std::string>(), value["Clip"].get<std::string>());
        } catch (const std::exception& e) {
            Fail(e.what());
        }
    }
};

AnimatorParameterType ParameterType(const Reader& reader, const std::string& name, const json& type) {
    // A type that is not a string becomes empty text, matches none of the names below and ends in
    // the same error as an unknown word. The comparison is case-sensitive.
    std::string text = type.is_string() ? type.get<std::string>() : "";
    if (text == "float")
        return AnimatorParameterType::Float;
    if (text == "int")
        return AnimatorParameterType::Int;
    if (text == "bool")
        return AnimatorParameterType::Bool;
    if (text == "trigger")
        return AnimatorParameterType::Trigger;
    reader.Fail(Format("the parameter \"{0}\" is of no known type (float, int, bool, trigger)", name));
}

} // namespace

Ref<AnimatorController> AnimatorController::FromJson(const nlohmann::ordered_json& document,
                                                     std::string_view address) {
    Reader reader{address};
    if (!document.is_object())
        reader.Fail("the document is not an object");
    // The fallback name is the last part of the address up to its first dot:
    // "actors/hero.v2.controller" gives "hero". Without a slash, find_last_of returns npos, and
    // npos + 1 wraps to 0, which keeps the whole address.
    std::string name(address.substr(address.find_last_of('/') + 1));
    name = name.substr(0, name.find('.'));
    if (const json* given = Field(document, "Name"); given && given->is_string())
        name = given->get<std::string>(); // addresses are lower case; the document keeps the case
    auto controller = New<AnimatorController>(name);
    if (const json* parameters = Field(document, "Parameters")) {
        if (!parameters->is_object())
            reader.Fail("\"Parameters\" is not an object");
        // The ordered JSON type keeps the keys as written, so parameter indices follow the
        // document.
        for (const auto& [key, type] : parameters->items()) {
            Parameter p;
            p.name = key;
            // A parameter is written short, "speed": "float", or long, "speed": {"Type": "float",
            // "Default": 1.5}. Only the long form can carry a default.
            p.type = ParameterType(reader, key, type.is_object() ? type.value("Type", json()) : type);
            if (type.is_object() && type.contains("Default")) {
                const json& d = type["Default"];
                // All three defaults are filled whatever the declared type: 2.7 gives 2.7, 2 and
                // true, while a boolean true gives 0, 0 and true.
                p.defaultFloat = d.is_number() ? d.get<float>() : 0.0f;
                p.defaultInt = d.is_number() ? int(d.get<double>()) : 0;
                p.defaultBool = d.is_boolean() ? d.get<bool>() : p.defaultFloat != 0;
            }
            controller->_parameters.push_back(std::move(p));
        }
    }
    const json* layers = Field(document, "Layers");
    if (!layers || !layers->is_array())
        reader.Fail("\"Layers\" is missing or not a list");
    for (const json& l : *layers) {
        Layer layer;
        layer.name = l.value("Name", "Base Layer");
        // The first layer has weight 1 and its "Weight" field is not read. The test works because
        // a layer joins _layers only at the end of its pass.
        layer.weight = controller->_layers.empty() ? 1.0f : reader.Number(l, "Weight", 1.0f);
        const json* states = Field(l, "States");
        if (!states || !states->is_object())
            reader.Fail(Format("the layer \"{0}\" has no states", layer.name));
        for (const auto& [stateName, s] : states->items()) {
            State state;
            state.name = stateName;
            if (const json* clip = Field(s, "Clip"))
                state.clip = reader.Clip(*clip);
            if (const json* blend = Field(s, "Blend")) {
                state.blendParameter = blend->value("Parameter", "");
                // Only the parameter's existence is checked, not its type. This is why
                // "Parameters" must be read before any layer.
                if (controller->FindParameter(state.blendParameter) < 0)
                    reader.Fail(Format("the state \"{0}\" blends by \"{1}\", which is no parameter",
                                       stateName, state.blendParameter));
                // value() returns a copy, which the loop keeps alive until it ends. A missing list
                // gives no children and is caught by the check after the sort.
                for (const json& c : blend->value("Children", json::array()))
                    state.children.push_back({reader.Clip(c.value("Clip", json())),
                                              reader.Number(c, "Threshold", 0),
                                              reader.Number(c, "Speed", 1)});
                // Children may be written in any order: thresholds 1, 0, 0.5 are stored as 0, 0.5,
                // 1. The order among equal thresholds is not defined.
                std::sort(state.children.begin(), state.children.end(),
                          [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
                if (state.children.empty())
                    reader.Fail(Format("the blend of state \"{0}\" has no clips", stateName));
            }
            state.speed = reader.Number(s, "Speed", 1.0f);
            state.speedParameter = s.value("SpeedParameter", "");
            if (!state.speedParameter.empty() && controller->FindParameter(state.speedParameter) < 0)
                reader.Fail(Format("the state \"{0}\" takes its speed from \"{1}\", which is no parameter",
                                   stateName, state.speedParameter));
            // Anything but a boolean leaves the optional unset, which keeps "not stated" apart
            // from false.
            if (const json* loop = Field(s, "Loop"); loop && loop->is_boolean())
                state.loop = loop->get<bool>();
            state.tag = s.value("Tag", "");
            // Events need a clip to land on, so those of a state that has only a blend are passed
            // over.
            if (const json* events = Field(s, "Events"); events && state.clip) {
                // Events of a state land on its clip, at a share of its length.
                for (const auto& [eventName, at] : events->items()) {
                    AnimationEvent event;
                    // A share of 0.5 on a clip of 2 seconds puts the event at 1 second; a value
                    // that is not a number puts it at the start.
                    event.time = (at.is_number() ? at.get<float>() : 0.0f) * state.clip->Length();
                    event.stringParameter = eventName;
                    bool known = false;
                    // States can share a clip, and the event must not be added to it twice. Exact
                    // comparison of the times works here because the same share and length give
                    // the same product.
                    for (const auto& e : state.clip->Events())
                        known |= e.stringParameter == eventName && e.time == event.time;
                    if (!known)
                        state.clip->AddEvent(std::move(event));
                }
            }
            layer.states.push_back(std::move(state));
        }
        Layer& built = layer;
        // Turns a state name into its index within this layer, so it may run only once all the
        // layer's states are in. Where allowed, "any" wins over a state of that name and gives -1.
        auto stateIndex = [&](const std::string& stateName, bool allowAny) {
            if (allowAny && stateName == "any")
                return -1;
            for (size_t i = 0; i < built.states.size(); ++i)
                if (built.states[i].name == stateName)
                    return int(i);
            reader.Fail(Format("the layer \"{0}\" has no state \"{1}\"", built.name, stateName));
        };
        // The first state is the default when none is named. A layer with an empty "States" object
        // fails here, since no name can be found in it.
        layer.defaultState =
            stateIndex(l.value("Default", layer.states.empty() ? "" : layer.states[0].name), false);
        for (const json& t : l.value("Transitions", json::array())) {
            Transition transition;
            transition.from = stateIndex(t.value("From", "any"), true);
            transition.to = stateIndex(t.value("To", ""), false);
            transition.duration = reader.Number(t, "Duration", 0.25f);
            transition.fixedDuration = !t.value("Normalised", false);
            transition.offset = reader.Number(t, "Offset", 0.0f);
            transition.canTransitionToSelf = t.value("ToSelf", false);
            if (const json* exit = Field(t, "ExitTime")) {
                transition.hasExitTime = true;
                transition.exitTime = exit->get<float>();
            }
            for (const json& c : t.value("When", json::array())) {
                Condition condition;
                condition.parameter = c.value("Parameter", "");
                int p = controller->FindParameter(condition.parameter);
                if (p < 0)
                    reader.Fail(
                        Format("a transition tests \"{0}\", which is no parameter", condition.parameter));
                std::string op = c.value("Op", "set");
                // The conditional yields a temporary JSON value in both cases; binding it to the
                // const reference keeps it alive to the end of the loop body.
                const json& value = c.contains("Value") ? c["Value"] : json();
                std::string text = value.is_string() ? value.get<std::string>() : "";
                float number = value.is_number() ? value.get<float>()
                               : text == "true"  ? 1.0f
                               : text == "false" ? 0.0f
                               : text.empty()    ? 0.0f
                                                 : std::stof(text);
                auto type = controller->_parameters[size_t(p)].type;
                // Flags have no number to compare, so equality turns into a plain set or unset
                // test: "==" with 1 and "!=" with 0 become If, "==" with 0 and "!=" with 1 become
                // IfNot.
                bool isFlag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                if (op == "set")
                    condition.mode = ConditionMode::If;
                else if (op == ">")
                    condition.mode = ConditionMode::Greater;
                else if (op == "<")
                    condition.mode = ConditionMode::Less;
                else if (op == "==")
                    condition.mode = isFlag ? (number != 0 ? ConditionMode::If : ConditionMode::IfNot)
                                            : ConditionMode::Equals;
                else if (op == "!=")
                    condition.mode = isFlag ? (number != 0 ? ConditionMode::IfNot : ConditionMode::If)
                                            : ConditionMode::NotEqual;
                else
                    reader.Fail(Format("a transition's test \"{0}\" is none of set, >, <, ==, !=", op));
                condition.threshold = number;
                transition.conditions.push_back(condition);
            }
            // With neither a condition nor an exit time, nothing would say when the transition is
            // due.
            if (!transition.hasExitTime && transition.conditions.empty())
                reader.Fail(
                    Format("the transition from \"{0}\" to \"{1}\" has neither a test nor an exit time",
                           t.value("From", "any"), t.value("To", "")));
            layer.transitions.push_back(std::move(transition));
        }
        controller->_layers.push_back(std::move(layer));
    }
    // An empty "Layers" list passes the earlier check of its type and is caught here, so a
    // returned controller has at least one layer.
    if (controller->_layers.empty())
        reader.Fail("there is no layer");
    return controller;
}

namespace {
/// What the decoder hands the main thread: the parsed document.
struct ControllerDocument : Object {
    explicit ControllerDocument(nlohmann::ordered_json json) : document(std::move(json)) {}
    nlohmann::ordered_json document;
};
} // namespace

void RegisterControllerAssets() {
    AssetStore::RegisterKind(
        ".controller",
        [](std::string bytes, const std::string&) -> Ref<Object> {
            // Parse errors are rethrown as the engine's own Error type, so the JSON library's
            // exceptions do not leave this step.
            try {
                return New<ControllerDocument>(nlohmann::ordered_json::parse(bytes));
            } catch (const nlohmann::json::exception& e) {
                throw Error(std::string("not valid JSON (") + e.what() + ")");
            }
        },
        [](Ref<Object> decoded, const std::string& address) -> Ref<Object> {
            // Clips come from models, which load on the main thread.
            return AnimatorController::FromJson(static_cast<ControllerDocument&>(*decoded).document, address);
        });
}

Ref<AnimatorController> AnimatorController::Load(std::string_view address) {
    return AssetStore::Load<AnimatorController>(address);
}

} // namespace Engine
