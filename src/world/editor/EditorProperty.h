#pragma once

#include "world/data/RuntimeObjects.h"
#include "world/editor/EditorSplineControlPoint.h"
#include "world/editor/MouldTypeObject.h"

#include "framework/animation/BezierSpline.h"

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Client::EditorWorldData {

class EditorObject;

/// A placed object's reference to another placed object; null when none.
using EditorReference = EditorObject*;
using EditorReferences = std::optional<std::vector<EditorObject*>>;
using ControlPoints = std::vector<EditorSplineControlPoint>;

/// The value of one property of an editor object, in one of the forms the serializer knows.
using EditorValue =
    std::variant<bool, int32_t, int64_t, float, std::string, glm::vec2, glm::vec3, glm::vec4, glm::quat,
                 Engine::Color, Engine::EnumKey, SceneObjectReference, EditorReference, EditorReferences,
                 Engine::Ref<Tech::Vexel::Splines::BezierSpline>, ControlPoints, std::vector<std::string>,
                 std::vector<CameraNode>, MouldTypeObject, MouldTypes, EditorObjects::SerializableFieldInfo>;

/// Marks a property that generated code holds only when the object agrees (`ShouldSerialize`):
/// the camera settings that one camera mode alone uses.
struct SerializeCondition {
    Engine::EnumKey Condition;
};

/// One named property of an editor-object kind, read and written through the object. The
/// serializer sees an object only through these, so a kind's new property needs no change there.
struct EditorProperty {
    std::string Name;
    std::function<EditorValue()> Get;
    /// Empty for a read-only property, which text files do not hold.
    std::function<void(const EditorValue&)> Set;
    /// The condition under which alone the property is written as code, if any.
    std::optional<SerializeCondition> Condition;

    bool Writable() const { return static_cast<bool>(Set); }
};

/// Accessors of a field of the object for a property list.
template <class T>
EditorProperty FieldProperty(std::string name, T& field) {
    return {std::move(name), [&field] { return EditorValue(field); },
            [&field](const EditorValue& value) { field = std::get<T>(value); }, std::nullopt};
}

/// A property the object reads and writes through a getter and a setter of its own.
template <class T, class O>
EditorProperty AccessorProperty(std::string name, O& object, T (O::*get)() const, void (O::*set)(T)) {
    return {std::move(name), [&object, get] { return EditorValue((object.*get)()); },
            [&object, set](const EditorValue& value) { (object.*set)(std::get<T>(value)); }, std::nullopt};
}

/// Accessors of an enumeration field, held as its boxed key.
template <class E>
EditorProperty EnumProperty(std::string name, E& field) {
    return {std::move(name), [&field] { return EditorValue(Engine::EnumKey(field)); },
            [&field](const EditorValue& value) { field = std::get<Engine::EnumKey>(value).As<E>(); },
            std::nullopt};
}

} // namespace Client::EditorWorldData
