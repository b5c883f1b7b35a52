#pragma once

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Model;

/// Puts a model's nodes directly under its object when it wakes: meshes with their renderers,
/// optionally one material for all of them, colours for named material slots, and a blob
/// shadow sized to the model.
class ModelInstance : public Cloneable<ModelInstance, Component> {
public:
    const std::string& Address() const { return _address; }
    void SetAddress(std::string address) { _address = std::move(address); }
    void SetMaterial(Ref<Material> material) { _material = std::move(material); }
    void SetShadow(bool shadow) { _shadow = shadow; }
    /// The lightmap entry and the place in it of the model's still meshes (see Renderer).
    void SetLightmap(int index, glm::vec4 scaleOffset) {
        _lightmapIndex = index, _lightmapScaleOffset = scaleOffset;
    }
    /// The colour of every material of the model named `slot`.
    void SetSlotColor(std::string slot, const Color& color);

    /// The object holding the model's nodes once awake: the component's own object.
    SceneObject* Built() const { return _built.Get(); }

protected:
    void Awake() override;
    void Read(TemplateReader& reader) override;

private:
    std::string _address;
    Ref<Material> _material;
    bool _shadow = false;
    int _lightmapIndex = -1;
    glm::vec4 _lightmapScaleOffset{1, 1, 0, 0};
    std::vector<std::pair<std::string, Color>> _slotColors;
    Weak<SceneObject> _built;
    /// The counts that waking took (the model's), given back when the component is freed;
    /// never those of a template or scene being built around it. A copy starts with none.
    struct HeldCounts {
        std::vector<std::string> Addresses;
        uint64_t Generation = 0;
        HeldCounts() = default;
        HeldCounts(const HeldCounts&) {}
        HeldCounts& operator=(const HeldCounts&) { return *this; }
        ~HeldCounts();
    };
    HeldCounts _held;
};

} // namespace Engine
