/*
 * Rebuilds editor objects from the runtime records of the generated tables. Import works in
 * passes: it first creates a sub-area for each table and an object for each record, then copies
 * the records' values, then runs PostLoad. The passes share a Lookup from record address to editor
 * object, through which references between records become references between objects. MakeKind
 * picks the component for a record and Fill expects that same pairing, so a new kind with values
 * of its own needs a branch in both. Parents are worked out from the field names, where
 * underscores mark the levels.
 */
#include "world/editor/WorldDataImport.h"

#include "world/editor/EditorObjectCamera.h"
#include "world/editor/EditorObjectCrowds.h"
#include "world/editor/EditorObjectInteractives.h"
#include "world/editor/EditorObjectKinds.h"
#include "world/editor/EditorObjectSounds.h"
#include "world/editor/EditorObjectSpline.h"

#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"
#include "framework/assets/AssetNames.h"

#include "engine/core/Guid.h"
#include "engine/scene/Transform.h"

#include <functional>
#include <map>

namespace Client::EditorWorldData {

using namespace RuntimeObjects;
using namespace EditorObjects;

namespace {

using Lookup = std::map<const RuntimeObject*, EditorObject*>;

// True for T and for anything derived from it, which is why the order of the tests in MakeKind
// matters.
template <class T>
bool Is(const RuntimeObject& record) {
    return dynamic_cast<const T*>(&record) != nullptr;
}

/// The editor-object kind that becomes the record's kind, most derived kinds first.
EditorObject& MakeKind(Engine::SceneObject& object, const RuntimeObject& record) {
    if (Is<RuntimeObjectCamera>(record))
        return object.AddComponent<EditorObjectCamera>();
    if (Is<RuntimeObjectSpline>(record))
        return object.AddComponent<EditorObjectSpline>();
    if (Is<RuntimeObjectTriggerDoorWay>(record))
        return object.AddComponent<EditorObjectTriggerDoorWay>();
    if (Is<RuntimeObjectTriggerCamera>(record))
        return object.AddComponent<EditorObjectTriggerCamera>();
    if (Is<RuntimeObjectTriggerCameraThreshold>(record))
        return object.AddComponent<EditorObjectTriggerCameraThreshold>();
    // Reached only after the door, camera and threshold triggers: their records match this test as
    // well and would lose their own fields here.
    if (Is<RuntimeObjectTrigger>(record))
        return object.AddComponent<EditorObjectTrigger>();
    if (Is<RuntimeObjectActionPoint>(record))
        return object.AddComponent<EditorObjectActionPoint>();
    if (Is<RuntimeObjectGroup>(record))
        return object.AddComponent<EditorObjectGroup>();
    if (Is<RuntimeObjectCrowdGroup>(record))
        return object.AddComponent<EditorObjectCrowdGroup>();
    if (Is<RuntimeObjectCrowdSpot>(record))
        return object.AddComponent<EditorObjectCrowdSpot>();
    if (Is<RuntimeObjectNpcHotspot>(record))
        return object.AddComponent<EditorObjectNpcHotspot>();
    if (Is<RuntimeObjectHotspotGroup>(record))
        return object.AddComponent<EditorObjectHotspotGroup>();
    if (Is<RuntimeObjectCombatHotspot>(record))
        return object.AddComponent<EditorObjectCombatHotspot>();
    if (Is<RuntimeObjectStudentCrowdSpots>(record))
        return object.AddComponent<EditorObjectStudentCrowdSpots>();
    if (Is<RuntimeObjectStudentCrowdSpot>(record))
        return object.AddComponent<EditorObjectStudentCrowdSpot>();
    if (Is<RuntimeObjectFMODEventInstance>(record))
        return object.AddComponent<EditorObjectFMODEventInstance>();
    if (Is<RuntimeObjectFMODEventKey>(record))
        return object.AddComponent<EditorObjectFMODEventKey>();
    if (Is<RuntimeObjectActivityLauncher>(record))
        return object.AddComponent<EditorObjectActivityLauncher>();
    // Has to come before the test for NewInteractiveRuntimeObject, since a launcher record is one
    // of those too.
    if (Is<InteractiveActivityLauncherRuntimeObject>(record))
        return object.AddComponent<InteractiveActivityLauncher>();
    if (Is<NewInteractiveRuntimeObject>(record))
        return object.AddComponent<NewInteractiveEditorObject>();
    if (Is<InteractableLearningRuntimeObject>(record))
        return object.AddComponent<InteractableLearningEditorObject>();
    // A record of no listed kind becomes a plain EditorObject, which gets its placement and
    // identity in Import and nothing more from Fill.
    return object.AddComponent<EditorObject>();
}

// The result is empty for a null record, for one that is not in the lookup, and for one whose
// object is not an E. The key is the record's address, so an equal copy of a record would not be
// found.
template <class E, class R>
Engine::Weak<E> Find(const Lookup& lookup, const Engine::Ref<R>& record) {
    if (!record)
        return {};
    auto it = lookup.find(record.Get());
    return it == lookup.end() ? Engine::Weak<E>() : Engine::Weak<E>(dynamic_cast<E*>(it->second));
}

// Keeps length and order: a record that cannot be resolved leaves an empty entry in its place, so
// three records give three entries.
template <class E, class R>
std::vector<Engine::Weak<E>> FindAll(const Lookup& lookup, const std::vector<Engine::Ref<R>>& records) {
    std::vector<Engine::Weak<E>> out;
    for (const auto& record : records)
        out.push_back(Find<E>(lookup, record));
    return out;
}

// Gives "Type.Member" with the enumeration's full name; an empty key is handled first, as it has
// no type to ask.
SerializableFieldInfo Member(const Engine::EnumKey& key) {
    return key.Empty() ? SerializableFieldInfo()
                       : SerializableFieldInfo(key.Type()->FullName() + "." + key.ToString());
}

/// The member of the avatar's animator table whose state the record names; none for a state the
/// table lacks.
SerializableFieldInfo PlayerAnimation(const std::string& state) {
    using Kid = Client::Animations::World::Physicals::Actors::Player::StudentAnimController::
        StudentAnimControllerAnimations;
    const auto& table = Kid::Table();
    for (const auto& member : table.Members)
        if (member.Handle->Name == state) {
            std::string type(table.FullName);
            // Each round replaces the first "::" left, so "A::B::C" becomes "A.B::C" and then
            // "A.B.C"; the loop ends when none remains.
            for (size_t at; (at = type.find("::")) != std::string::npos;)
                type.replace(at, 2, ".");
            return SerializableFieldInfo(type + "." + std::string(member.Name));
        }
    return {};
}

// A key that names an enumeration member loads its template here, and one whose member does not
// exist throws out of the import.
MouldTypeObject Mould(const std::string& key) {
    return key.empty() ? MouldTypeObject() : MouldTypeObject(key);
}

// Also runs for InteractiveActivityLauncher objects, whose launcher link Fill adds afterwards.
void FillInteractive(NewInteractiveEditorObject& e, const NewInteractiveRuntimeObject& r,
                     const Lookup& lookup) {
    e.CustomNameTag = r.CustomNameTag;
    e.SetInteractionPoint(r.InteractionPoint);
    e.SetInteractionPointRotation(r.InteractionPointRotation);
    e.MouldType = Mould(r.MouldType);
    e.PropType = Mould(r.PropType);
    // An absent list is left alone while an empty one becomes an empty list, so the two cases stay
    // distinct.
    if (r.PropTypes) {
        e.PropTypes = std::vector<MouldTypeObject>();
        for (const auto& key : *r.PropTypes)
            e.PropTypes->push_back(Mould(key));
    }
    e.PropBones = r.PropBones;
    e.InteractedCamera = Find<EditorObjectCamera>(lookup, r.InteractedCamera);
    e.InteractedCameraLerpMode = r.InteractedCameraLerpMode;
    e.InteractedCameraExitDelay = r.InteractedCameraExitDelay;
    e.PropLifetime = r.PropLifetime;
    e.UsesLoopingAnimation = r.UsesLoopingAnimation;
    // The record holds a state name but the editor object holds the table's member, hence the
    // search.
    e.PlayerAnimation = PlayerAnimation(r.PlayerAnimation);
    e.SetLightmapIndex(r.LightmapIndex);
    e.SetRealtimeLightmapIndex(r.RealtimeLightmapIndex);
    const auto& a = r.LightmapScaleOffset;
    const auto& b = r.RealtimeLightmapScaleOffset;
    e.SetLightmapScaleOffset({a[0], a[1], a[2], a[3]});
    e.SetRealtimeLightmapScaleOffset({b[0], b[1], b[2], b[3]});
    e.SceneObjRef = r.SceneObjRef;
}

/// Copies the record's own values into its editor object.
void Fill(EditorObject& object, const RuntimeObject& record, const Lookup& lookup) {
    // The object's kind selects the branch and the record is then cast by reference, which would
    // throw std::bad_cast on a mismatch. MakeKind chose the object's kind from this very record,
    // so the two agree. At most one branch of the outer chain runs.
    if (auto* e = dynamic_cast<EditorObjectCamera*>(&object)) {
        const auto& r = dynamic_cast<const RuntimeObjectCamera&>(record);
        // Assigns the CameraSettings part alone. The links below refer to records on one side and
        // to editor objects on the other, so each goes through the lookup.
        static_cast<CameraSettings&>(*e) = r;
        e->CameraA = Find<EditorObjectCamera>(lookup, r.CameraA);
        e->CameraB = Find<EditorObjectCamera>(lookup, r.CameraB);
        e->CameraSpline = Find<EditorObjectSpline>(lookup, r.CameraSpline);
        e->TrackSpline = Find<EditorObjectSpline>(lookup, r.TrackSpline);
    } else if (auto* e = dynamic_cast<EditorObjectSpline*>(&object)) {
        // The Ref is copied, not the spline, so record and editor object share one BezierSpline
        // and a change through either shows in both.
        e->Spline = dynamic_cast<const RuntimeObjectSpline&>(record).Spline;
    } else if (auto* e = dynamic_cast<EditorObjectTrigger*>(&object)) {
        const auto& r = dynamic_cast<const RuntimeObjectTrigger&>(record);
        e->InteractionPoint = r.InteractionPoint;
        // The special triggers are handled inside this branch because each is an
        // EditorObjectTrigger too and needs its InteractionPoint copied as well.
        if (auto* d = dynamic_cast<EditorObjectTriggerDoorWay*>(e)) {
            const auto& rd = dynamic_cast<const RuntimeObjectTriggerDoorWay&>(record);
            d->TargetArea = rd.TargetArea;
            d->FadeColor = rd.FadeColor;
            d->FadeDuration = rd.FadeDuration;
            d->TargetTriggerName = rd.TargetTriggerName;
            d->Transition = rd.Transition;
            d->ExitPoint = rd.ExitPoint;
            d->DoorType = rd.DoorType;
            d->DoorTransform = Find<EditorObject>(lookup, rd.DoorTransform);
        } else if (auto* c = dynamic_cast<EditorObjectTriggerCamera*>(e)) {
            const auto& rc = dynamic_cast<const RuntimeObjectTriggerCamera&>(record);
            c->Camera = Find<EditorObjectCamera>(lookup, rc.Camera);
            c->SmoothTransition = rc.SmoothTransition;
        } else if (auto* t = dynamic_cast<EditorObjectTriggerCameraThreshold*>(e)) {
            const auto& rt = dynamic_cast<const RuntimeObjectTriggerCameraThreshold&>(record);
            t->FrontCamera = Find<EditorObjectCamera>(lookup, rt.FrontCamera);
            t->BackCamera = Find<EditorObjectCamera>(lookup, rt.BackCamera);
            t->TransitionTime = rt.TransitionTime;
        }
    } else if (auto* e = dynamic_cast<EditorObjectActionPoint*>(&object)) {
        e->Radius = dynamic_cast<const RuntimeObjectActionPoint&>(record).Radius;
    } else if (auto* e = dynamic_cast<EditorObjectGroup*>(&object)) {
        e->Objects = FindAll<EditorObject>(lookup, dynamic_cast<const RuntimeObjectGroup&>(record).Objects);
    } else if (auto* e = dynamic_cast<EditorObjectCrowdGroup*>(&object)) {
        const auto& r = dynamic_cast<const RuntimeObjectCrowdGroup&>(record);
        static_cast<CrowdGroupSettings&>(*e) = r;
        e->Spots = FindAll<EditorObjectCrowdSpot>(lookup, r.Spots);
    } else if (auto* e = dynamic_cast<EditorObjectCrowdSpot*>(&object)) {
        const auto& r = dynamic_cast<const RuntimeObjectCrowdSpot&>(record);
        static_cast<CrowdSpotSettings&>(*e) = r;
        e->Objects = FindAll<EditorObject>(lookup, r.Objects);
    } else if (auto* e = dynamic_cast<EditorObjectNpcHotspot*>(&object)) {
        const auto& r = dynamic_cast<const RuntimeObjectNpcHotspot&>(record);
        e->Camera = Find<EditorObjectCamera>(lookup, r.Camera);
        e->PlayerPosition = Find<EditorObject>(lookup, r.PlayerPosition);
        e->NpcPosition = Find<EditorObject>(lookup, r.NpcPosition);
        e->IsDefaultHotspot = r.IsDefaultHotspot;
    } else if (auto* e = dynamic_cast<EditorObjectHotspotGroup*>(&object)) {
        e->SetHotspots(FindAll<EditorObjectNpcHotspot>(
            lookup, dynamic_cast<const RuntimeObjectHotspotGroup&>(record).Hotspots));
    } else if (auto* e = dynamic_cast<EditorObjectCombatHotspot*>(&object)) {
        const auto& r = dynamic_cast<const RuntimeObjectCombatHotspot&>(record);
        e->Boss = r.Boss;
        e->PlayerPosition = Find<EditorObject>(lookup, r.PlayerPosition);
        e->EnemyPosition = Find<EditorObject>(lookup, r.EnemyPosition);
        e->Camera = Find<EditorObjectCamera>(lookup, r.Camera);
        e->NpcHotspot = Find<EditorObjectNpcHotspot>(lookup, r.NpcHotspot);
    } else if (auto* e = dynamic_cast<EditorObjectStudentCrowdSpots*>(&object)) {
        const auto& r = dynamic_cast<const RuntimeObjectStudentCrowdSpots&>(record);
        static_cast<StudentCrowdSettings&>(*e) = r;
        e->Spots = FindAll<EditorObjectStudentCrowdSpot>(lookup, r.Spots);
    } else if (auto* e = dynamic_cast<EditorObjectStudentCrowdSpot*>(&object)) {
        e->SittingAllowed = dynamic_cast<const RuntimeObjectStudentCrowdSpot&>(record).SittingAllowed;
    } else if (auto* e = dynamic_cast<EditorObjectFMODEventInstance*>(&object)) {
        const auto& r = dynamic_cast<const RuntimeObjectFMODEventInstance&>(record);
        e->FMODEventKey = Member(r.FMODEventKey);
        e->OverrideAttenuation = r.OverrideAttenuation;
        e->MinAttenuation = r.MinAttenuation;
        e->MaxAttenuation = r.MaxAttenuation;
        e->FadeOutWhenStopping = r.FadeOutWhenStopping;
        e->TriggerOnce = r.TriggerOnce;
    } else if (auto* e = dynamic_cast<EditorObjectFMODEventKey*>(&object)) {
        e->FMODEventKey = Member(dynamic_cast<const RuntimeObjectFMODEventKey&>(record).FMODEventKey);
    } else if (auto* e = dynamic_cast<EditorObjectActivityLauncher*>(&object)) {
        const auto& r = dynamic_cast<const RuntimeObjectActivityLauncher&>(record);
        static_cast<ActivityLauncherSettings&>(*e) = r;
        e->RepresentativeObjectAssetKey = Mould(r.RepresentativeObjectAssetKey);
    } else if (auto* e = dynamic_cast<NewInteractiveEditorObject*>(&object)) {
        const auto& r = dynamic_cast<const NewInteractiveRuntimeObject&>(record);
        FillInteractive(*e, r, lookup);
        // A launcher is an interactive with one more link. The setter takes a reference, so it is
        // called only when the lookup found the launcher.
        if (auto* l = dynamic_cast<InteractiveActivityLauncher*>(e))
            if (auto launcher = Find<EditorObjectActivityLauncher>(
                    lookup, dynamic_cast<const InteractiveActivityLauncherRuntimeObject&>(record)
                                .RuntimeActivityLauncher))
                l->SetRuntimeActivityLauncher(*launcher.Get());
    } else if (auto* e = dynamic_cast<InteractableLearningEditorObject*>(&object)) {
        e->Words = dynamic_cast<const InteractableLearningRuntimeObject&>(record).Words;
    }
}

/// A record that only gathers others: nothing moves what stands below it.
bool IsFolder(const RuntimeObject& record) {
    // The comparison is exact: a record moved by 0.001 or scaled to 1.01 is no folder. The
    // quaternion is given w first, so 1, 0, 0, 0 means no rotation. The record's kind plays no
    // part.
    return record.Position() == glm::vec3(0.0f) && record.Rotation() == glm::quat(1, 0, 0, 0) &&
           record.LocalScale() == glm::vec3(1.0f);
}

/// The name a record's own object takes: a record that carries its name keeps it when it
/// gives the same identifier.
std::string OwnName(std::string name, const RuntimeObject& record) {
    const std::string* carried = nullptr;
    if (auto* interactive = dynamic_cast<const NewInteractiveRuntimeObject*>(&record))
        carried = &interactive->Name;
    else if (auto* battle = dynamic_cast<const RuntimeObjectCombatHotspot*>(&record))
        carried = &battle->Name;
    using Tech::General::AssetHelper;
    // The name compared is the one already shortened by its folder: for yard_bench below the
    // folder yard, the carried name is held against "bench".
    if (carried && !carried->empty() &&
        AssetHelper::SanitizeMemberName(*carried) == AssetHelper::SanitizeMemberName(name))
        return *carried;
    return name;
}

// Name-based GUIDs from one fixed space come out the same on each import. Another value here would
// change every imported ID, and with it the file names SaveAsText builds from them.
const Engine::Guid& IdentitySpace() {
    static const Engine::Guid space = *Engine::Guid::Parse("6f1d3c52-8a4e-4b07-9d2c-5e1f0a7b3c94");
    return space;
}

} // namespace

std::vector<ImportedObject> WorldDataImport::Import(const NamedTables& tables, Engine::Transform& root) {
    std::vector<ImportedObject> made;
    // Holds raw record pointers, as the lookup does, so the tables must keep their records until
    // the import returns.
    std::vector<std::pair<EditorObject*, const RuntimeObject*>> filled;
    Lookup lookup;
    for (const auto& [tableName, records] : tables) {
        auto subAreaObject = Engine::SceneObject::Create(tableName, &root.Owner());
        auto& subArea = subAreaObject->AddComponent<EditorObject>();
        subArea.ID = Engine::Guid::NameBased(IdentitySpace(), tableName).ToString();
        // A sub-area stands for a table and has no record: the result carries null for it, and it
        // never enters the list to be filled.
        made.push_back({&subArea, nullptr});
        std::map<std::string, const RuntimeObject*> byName;
        std::map<std::string, Engine::Ref<RuntimeObject>> byRef;
        // Indexes the table twice: raw pointers for the parent search, Refs for the result. A name
        // given twice keeps its last record.
        for (const auto& [name, record] : records) {
            byName[name] = record.Get();
            byRef[name] = record;
        }
        // Starts anew for each table, so the same field name in two tables makes two objects.
        std::map<std::string, EditorObject*> placed;
        std::function<EditorObject&(const std::string&)> place =
            [&](const std::string& name) -> EditorObject& {
            // A folder may have been placed already on behalf of a child listed before it.
            if (auto it = placed.find(name); it != placed.end())
                return *it->second;
            const auto& record = *byName.at(name);
            // Below the longest name that this one extends by "_" and a part, if that is a folder.
            EditorObject* parent = &subArea;
            std::string own = name;
            // For yard_north_bench the first cut gives the prefix yard_north; if no folder has
            // that name, the next gives yard, and the object becomes north_bench below it.
            // Stopping at cut 0 keeps a leading underscore from giving an empty prefix and cut - 1
            // from wrapping round.
            for (size_t cut = name.rfind('_'); cut != std::string::npos && cut > 0;
                 cut = name.rfind('_', cut - 1)) {
                auto prefix = name.substr(0, cut);
                auto found = byName.find(prefix);
                if (found != byName.end() && IsFolder(*found->second)) {
                    // Creates the folder first if need be. A prefix is shorter than its name, so
                    // the recursion ends.
                    parent = &place(prefix);
                    own = name.substr(cut + 1);
                    break;
                }
            }
            auto sceneObject = Engine::SceneObject::Create(OwnName(own, record), &parent->Owner());
            auto& object = MakeKind(*sceneObject, record);
            object.GetTransform().SetLocalScale(record.LocalScale());
            object.SetPosition(record.Position());
            object.SetRotation(record.Rotation());
            // The hashed text uses GetCodeSafeName, not the field name: in the table "Yard" the
            // code-safe name "Bench" gives "Yard/Bench".
            object.ID = Engine::Guid::NameBased(IdentitySpace(), tableName + "/" + object.GetCodeSafeName())
                            .ToString();
            placed[name] = &object;
            lookup[&record] = &object;
            filled.emplace_back(&object, &record);
            // A parent enters the result before its children, because place(prefix) has finished
            // by now.
            made.push_back({&object, byRef.at(name)});
            return object;
        };
        for (const auto& [name, record] : records)
            place(name);
    }
    // Waits for all tables: a record may refer to one listed later or in another table, and Find
    // would leave such a link empty.
    for (auto& [object, record] : filled)
        Fill(*object, *record, lookup);
    // Runs last, when filling is done for all objects; sub-areas take part although they were
    // never filled.
    for (auto& imported : made)
        imported.Object->PostLoad();
    return made;
}

} // namespace Client::EditorWorldData
