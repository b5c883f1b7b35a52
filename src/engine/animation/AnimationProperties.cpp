/*
 * Resolves a kind and a property name to a getter and setter for one float of an object. Find
 * picks the resolver by kind; the resolver checks that the object and the name fit, then captures
 * a weak reference and the channel index. Vector properties are set one channel at a time by
 * reading the whole value, replacing that channel and writing it back, so curves on x and y of one
 * property do not undo each other.
 */
#include "engine/animation/AnimationProperties.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <map>

namespace Engine {

namespace {

/// "name.x" -> ("name", 0); a property without a component is ("name", -1).
std::pair<std::string_view, int> Split(std::string_view property) {
    // The suffix must be one letter after the last dot: in "localPosition.x" the dot is at 13 and
    // the size is 15, so dot + 2 matches. "_Threshold" and any longer suffix come back whole with
    // -1.
    size_t dot = property.rfind('.');
    if (dot == std::string_view::npos || dot + 2 != property.size())
        return {property, -1};
    char c = property[dot + 1];
    // Position and colour letters share the indices, so "color.x" and "color.r" reach the same
    // channel.
    int index = c == 'x' || c == 'r'   ? 0
                : c == 'y' || c == 'g' ? 1
                : c == 'z' || c == 'b' ? 2
                : c == 'w' || c == 'a' ? 3
                                       : -1;
    return index < 0 ? std::pair{property, -1} : std::pair{property.substr(0, dot), index};
}

template <class V, class Get, class Set>
std::optional<FloatProperty> Component(int index, Get get, Set set) {
    // Refuses a missing channel (-1) and one the vector lacks: "pivot.z" is index 2 of a vec2.
    if (index < 0 || index >= int(V::length()))
        return std::nullopt;
    return FloatProperty{[get, index] { return get()[index]; },
                         [get, set, index](float value) {
                             // Reads afresh on each call, so a channel written just before by
                             // another curve is kept.
                             V v = get();
                             v[index] = value;
                             set(v);
                         }};
}

std::optional<FloatProperty> TransformProperty(SceneObject& object, std::string_view property) {
    auto [name, index] = Split(property);
    // The closures outlive this call, so they hold a weak reference and look the transform up each
    // time they run.
    Weak<Transform> weak(&object.GetTransform());
    auto t = [weak]() -> Transform& { return *weak; };
    if (name == "localPosition" || name == "m_LocalPosition")
        return Component<glm::vec3>(
            index, [t] { return t().LocalPosition(); }, [t](glm::vec3 v) { t().SetLocalPosition(v); });
    if (name == "localEulerAngles" || name == "localEulerAnglesRaw")
        return Component<glm::vec3>(
            index, [t] { return t().LocalEulerAngles(); }, [t](glm::vec3 v) { t().SetLocalEulerAngles(v); });
    if (name == "localScale" || name == "m_LocalScale")
        return Component<glm::vec3>(
            index, [t] { return t().LocalScale(); }, [t](glm::vec3 v) { t().SetLocalScale(v); });
    return std::nullopt;
}

std::optional<FloatProperty> RectProperty(SceneObject& object, std::string_view property) {
    // An object with a plain transform still answers to this kind, through the transform's own
    // properties. The last line falls back in the same way, so "localPosition.x" works on a
    // rectangle too.
    auto* rect = dynamic_cast<UI::RectTransform*>(&object.GetTransform());
    if (!rect)
        return TransformProperty(object, property);
    auto [name, index] = Split(property);
    Weak<UI::RectTransform> weak(rect);
    auto r = [weak]() -> UI::RectTransform& { return *weak; };
    if (name == "anchoredPosition")
        return Component<glm::vec2>(
            index, [r] { return r().AnchoredPosition(); }, [r](glm::vec2 v) { r().SetAnchoredPosition(v); });
    if (name == "sizeDelta")
        return Component<glm::vec2>(
            index, [r] { return r().SizeDelta(); }, [r](glm::vec2 v) { r().SetSizeDelta(v); });
    if (name == "pivot")
        return Component<glm::vec2>(
            index, [r] { return r().Pivot(); }, [r](glm::vec2 v) { r().SetPivot(v); });
    if (name == "anchorMin")
        return Component<glm::vec2>(
            index, [r] { return r().AnchorMin(); }, [r](glm::vec2 v) { r().SetAnchorMin(v); });
    if (name == "anchorMax")
        return Component<glm::vec2>(
            index, [r] { return r().AnchorMax(); }, [r](glm::vec2 v) { r().SetAnchorMax(v); });
    return TransformProperty(object, property);
}

std::optional<FloatProperty> GraphicProperty(SceneObject& object, std::string_view property) {
    auto* graphic = object.GetComponent<UI::Graphic>();
    auto [name, index] = Split(property);
    // A bare "color" is refused, since one float cannot stand for four channels.
    if (!graphic || (name != "color" && name != "m_Color") || index < 0)
        return std::nullopt;
    Weak<UI::Graphic> weak(graphic);
    return FloatProperty{[weak, index] { return weak->GetColor().ToVec4()[index]; },
                         [weak, index](float value) {
                             glm::vec4 c = weak->GetColor().ToVec4();
                             if (c[index] == value)
                                 return; // an unchanged colour would rebuild the canvas for nothing
                             c[index] = value;
                             weak->SetColor(Color(c.x, c.y, c.z, c.w));
                         }};
}

std::optional<FloatProperty> MaterialProperty(SceneObject& object, std::string_view property) {
    auto* renderer = object.GetComponent<Renderer>();
    // Asks for the shared material, so that the check alone does not request the renderer's own
    // copy; the getter and setter do that when they run.
    if (!renderer || !renderer->SharedMaterial())
        return std::nullopt;
    auto [name, index] = Split(property);
    // "_Color.a" gives the uniform "_Color" with channel 3, and "_Threshold" a plain float. It is
    // copied into a string because the closures outlive the view passed in.
    std::string uniform(index < 0 ? property : name);
    Weak<Renderer> weak(renderer);
    // The renderer's own copy of its material, so that animating one object leaves the others.
    auto material = [weak] { return weak->GetMaterial(); };
    if (index < 0)
        return FloatProperty{[material, uniform] { return material()->GetFloat(uniform); },
                             [material, uniform](float v) { material()->SetFloat(uniform, v); }};
    return FloatProperty{[material, uniform, index] { return material()->GetVector(uniform)[index]; },
                         [material, uniform, index](float v) {
                             auto m = material();
                             glm::vec4 c = m->GetVector(uniform);
                             c[index] = v;
                             m->SetVector(uniform, c);
                         }};
}

std::optional<FloatProperty> ObjectProperty(SceneObject& object, std::string_view property) {
    if (property != "active" && property != "m_IsActive")
        return std::nullopt;
    Weak<SceneObject> weak(&object);
    return FloatProperty{[weak] { return weak->ActiveSelf() ? 1.0f : 0.0f; },
                         [weak](float v) {
                             // Acts just when the state changes. The threshold itself counts as
                             // off: 0.5 deactivates, 0.51 activates.
                             if (weak->ActiveSelf() != (v > 0.5f))
                                 weak->SetActive(v > 0.5f);
                         }};
}

std::map<std::string, AnimationProperties::Resolver, std::less<>>& Registry() {
    // Built on first use, so a kind can be registered from another file's static initialisation.
    // The transparent comparator lets Find search with a string_view without making a string.
    static std::map<std::string, AnimationProperties::Resolver, std::less<>> registry = {
        {"Transform", TransformProperty}, {"RectTransform", RectProperty}, {"Graphic", GraphicProperty},
        {"Material", MaterialProperty},   {"SceneObject", ObjectProperty},
    };
    return registry;
}

} // namespace

void AnimationProperties::Register(std::string kind, Resolver resolver) {
    // Registering a known kind replaces its resolver, the built-in ones included.
    Registry()[std::move(kind)] = std::move(resolver);
}

std::optional<FloatProperty> AnimationProperties::Find(SceneObject& object, std::string_view kind,
                                                       std::string_view property) {
    auto it = Registry().find(kind);
    if (it == Registry().end())
        return std::nullopt;
    // An unknown kind and a refused property give the same empty result; the animator leaves such
    // a curve unbound.
    return it->second(object, property);
}

} // namespace Engine
