/*
 * Lists the properties of the conversation, battle and crowd spots for the serializer, and edits
 * the list of spots a hotspot group holds. Links to other placed objects go through the reference
 * helpers of EditorObject, which check the kind of each object assigned, while plain settings are
 * exposed as fields.
 */
#include "world/editor/EditorObjectCrowds.h"

#include "world/editor/EditorObjectCamera.h"
#include "world/editor/EditorObjectKinds.h"

#include <algorithm>

namespace Client::EditorWorldData {

Areas::AreaNames EditorObjectNpcHotspot::Area() const { return EditorObjectTrigger::SceneArea(); }

void EditorObjectNpcHotspot::DescribeProperties(std::vector<EditorProperty>& properties) {
    properties.push_back(ReferenceProperty("Camera", Camera));
    properties.push_back(ReferenceProperty("PlayerPosition", PlayerPosition));
    properties.push_back(ReferenceProperty("NpcPosition", NpcPosition));
    // Read-only: the empty setter reflects that the area is worked out from the scene at each read
    // and is not stored on the hotspot.
    properties.push_back({"Area", [this] { return EditorValue(Engine::EnumKey(Area())); }, {}, std::nullopt});
    properties.push_back(FieldProperty("IsDefaultHotspot", IsDefaultHotspot));
}

// Compares by object identity, so adding a spot that is already listed leaves both the list and
// its order unchanged.
void EditorObjectHotspotGroup::AddHotspot(EditorObjectNpcHotspot& hotspot) {
    auto held = [&](const auto& weak) { return weak.Get() == &hotspot; };
    if (std::none_of(_hotspots.begin(), _hotspots.end(), held))
        _hotspots.emplace_back(&hotspot);
}

// Removes every entry for the spot, not just the first: A, B, A becomes B after deleting A.
// Deleting a spot that is not listed does nothing.
void EditorObjectHotspotGroup::DeleteHotspot(EditorObjectNpcHotspot& hotspot) {
    std::erase_if(_hotspots, [&](const auto& weak) { return weak.Get() == &hotspot; });
}

void EditorObjectHotspotGroup::DescribeProperties(std::vector<EditorProperty>& properties) {
    // Assigning this property replaces the whole list without the duplicate check of AddHotspot.
    properties.push_back(ReferencesProperty("Hotspots", _hotspots));
}

void EditorObjectCombatHotspot::DescribeProperties(std::vector<EditorProperty>& properties) {
    properties.push_back(FieldProperty("Boss", Boss));
    properties.push_back(ReferenceProperty("PlayerPosition", PlayerPosition));
    properties.push_back(ReferenceProperty("EnemyPosition", EnemyPosition));
    properties.push_back(ReferenceProperty("Camera", Camera));
    properties.push_back(ReferenceProperty("NpcHotspot", NpcHotspot));
}

void EditorObjectCrowdSpot::DescribeProperties(std::vector<EditorProperty>& properties) {
    properties.push_back(FieldProperty("AllowHackysack", AllowHackysack));
    properties.push_back(FieldProperty("AllowYoyo", AllowYoyo));
    properties.push_back(FieldProperty("AllowPicnic", AllowPicnic));
    properties.push_back(FieldProperty("AllowTalking", AllowTalking));
    properties.push_back(FieldProperty("AllowSittingBench", AllowSittingBench));
    properties.push_back(FieldProperty("AllowLeaningWall", AllowLeaningWall));
    // Accepts editor objects of any kind, because the element type is the common base.
    properties.push_back(ReferencesProperty("Objects", Objects));
}

void EditorObjectCrowdGroup::DescribeProperties(std::vector<EditorProperty>& properties) {
    properties.push_back(FieldProperty("TraversalNPC", TraversalNPC));
    properties.push_back(FieldProperty("NonTraversalNPC", NonTraversalNPC));
    // Each entry must be an EditorObjectCrowdSpot; assigning another kind throws an
    // InvalidArgumentError that names the object's ID.
    properties.push_back(ReferencesProperty("Spots", Spots));
}

void EditorObjectStudentCrowdSpot::DescribeProperties(std::vector<EditorProperty>& properties) {
    properties.push_back(FieldProperty("SittingAllowed", SittingAllowed));
}

void EditorObjectStudentCrowdSpots::DescribeProperties(std::vector<EditorProperty>& properties) {
    properties.push_back(FieldProperty("MinNpc", MinNpc));
    properties.push_back(FieldProperty("MaxNpc", MaxNpc));
    properties.push_back(FieldProperty("SpotRange", SpotRange));
    properties.push_back(FieldProperty("WalkOnly", WalkOnly));
    // Takes only EditorObjectStudentCrowdSpot entries; an EditorObjectCrowdSpot is an unrelated
    // kind and is refused.
    properties.push_back(ReferencesProperty("Spots", Spots));
}

} // namespace Client::EditorWorldData
