#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class SceneObject;

/// How clips reach a float of an object: a getter (for the value the object has when nothing
/// animates it) and a setter.
struct FloatProperty {
    std::function<float()> get;
    std::function<void(float)> set;
};

/// The animatable float properties by component kind. The engine's own kinds are built in:
/// "Transform" (localPosition, localEulerAngles and localScale, each .x .y .z), "RectTransform"
/// (anchoredPosition, sizeDelta, pivot, anchorMin, anchorMax, each .x .y), "Graphic" (color.r
/// .g .b .a), "Material" (any float property of the first renderer's material, or one channel
/// of a colour: "_Color.a") and "SceneObject" ("active", on above 0.5). Other libraries add
/// kinds of their own.
class AnimationProperties {
public:
    using Resolver = std::function<std::optional<FloatProperty>(SceneObject&, std::string_view property)>;

    static void Register(std::string kind, Resolver resolver);
    /// Empty when the object lacks the kind or the kind lacks the property.
    static std::optional<FloatProperty> Find(SceneObject& object, std::string_view kind,
                                             std::string_view property);
};

} // namespace Engine
