/*
 * Turns the layer table into masks, engine names and collision rules. ForEachLayer walks the
 * described enumerators, and the other functions build on it, so a layer's number and spelling
 * come from one place. DefineNames hands the result to the engine.
 */
#include "app/services/Layers.h"

#include "framework/engine/NavMeshMasks.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

namespace Client {

namespace {

// The walk sees what BOOST_DESCRIBE_ENUM lists, not the enum itself: a layer added to the enum
// alone would get no name, no mask bit and no rule against Zone.
template <class Visit>
void ForEachLayer(Visit&& visit) {
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Layers>>(
        [&](auto member) { visit(member.value, std::string(member.name)); });
}

} // namespace

// The remainder keeps the shift within the 32 bits, as a wider shift is undefined: layer 21 gives
// bit 21, 33 gives bit 1 and -1 gives bit 31.
uint32_t LayersUtility::ToMask(int layer) { return 1u << (static_cast<unsigned>(layer) % 32u); }

// Numbers without an enumerator, such as 3, 6 and 7, stay clear in the mask.
uint32_t LayersUtility::AllLayers() {
    uint32_t mask = 0;
    ForEachLayer([&](Layers layer, const std::string&) { mask |= ToMask(layer); });
    return mask;
}

// A value outside the table matches no enumerator and gives an empty string.
std::string LayersUtility::EngineName(Layers layer) {
    if (layer == Layers::IgnoreRaycast)
        return "Ignore Raycast";
    if (layer == Layers::N2DActivities)
        return "2DActivities";
    std::string name;
    ForEachLayer([&](Layers member, const std::string& text) {
        if (member == layer)
            name = text;
    });
    return name;
}

void LayersUtility::DefineNames() {
    ForEachLayer([](Layers layer, const std::string&) {
        Engine::Layers::Define(static_cast<int>(layer), EngineName(layer));
    });
    Tech::Vexel::NavMeshMasks::DefineAreas();
    // A zone's trigger feels only who walks: the child and the characters it can tap, never the
    // floor, the walls or the fittings it stands among.
    ForEachLayer([](Layers layer, const std::string&) {
        const bool walks = layer == Layers::Player || layer == Layers::INTERACT ||
                           layer == Layers::IgnoreRaycast || layer == Layers::NPC;
        // The flag says to ignore the pair: Zone with Player passes false and they meet, Zone with
        // GROUND passes true. Zone is not among the walkers, so two zones ignore each other as
        // well.
        Engine::Physics::IgnoreLayerCollision(static_cast<int>(Layers::Zone), static_cast<int>(layer),
                                              !walks);
    });
}

} // namespace Client
