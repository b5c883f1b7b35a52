/*
 * Keeps the 32 layer names in one table, created on first use, and answers lookups by scanning it.
 * A callback registered with StaticReset puts the default names back.
 */
#include "engine/scene/Layers.h"

#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"

#include <array>

namespace Engine {

namespace {
using Names = std::array<std::string, 32>;
Names Defaults() {
    Names names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
Names& TheNames() {
    static Names* names = [] {
        StaticReset::Register("Engine.Layers", [] { TheNames() = Defaults(); });
        return new Names(Defaults());
    }();
    return *names;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& names = TheNames();
    // Unnamed slots are skipped, so an empty name gives -1 instead of the first free layer. If two
    // layers share a name, the lower number wins.
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == name)
            return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer > 31)
        return {};
    return TheNames()[static_cast<size_t>(layer)];
}

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer > 31)
        throw InvalidArgumentError("A layer is a number from 0 to 31, not " + std::to_string(layer));
    TheNames()[static_cast<size_t>(layer)] = std::move(name);
}

// With the default names, "Default" and "UI" set bits 0 and 5, which gives 1 + 32 = 33.
uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto name : names)
        if (int layer = NameToLayer(name); layer >= 0)
            mask |= 1u << layer;
    return mask;
}

} // namespace Engine
