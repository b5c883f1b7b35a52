/*
 * Implements the basic placed kinds and the table that turns a kind's name into a component.
 * Action points and doorways draw gizmos in the editor; triggers take their area from the active
 * scene, and the derived triggers extend the trigger's property list.
 * EditorObjectSerializer::CreateFromFile takes the kind's name from an object's text file and uses
 * the matching factory to add the component to a new scene object. A new kind needs an entry in
 * the table before its files can be opened.
 */
#include "world/editor/EditorObjectKinds.h"

#include "world/editor/EditorObjectCamera.h"
#include "world/editor/EditorObjectCrowds.h"
#include "world/editor/EditorObjectInteractives.h"
#include "world/editor/EditorObjectSounds.h"
#include "world/editor/EditorObjectSpline.h"

#include "framework/engine/DebugDraw.h"
#include "framework/general/Colours.h"

#include "engine/core/Errors.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Client::EditorWorldData {

void EditorObjectActionPoint::OnDrawGizmos() const {
    if (SitsUnderWorldDataRoot())
        return;
    const auto& green = Tech::General::Colours::Green;
    Tech::Vexel::DebugDrawing::DebugDraw::DrawSphere(GetTransform().Position(), Radius, green, true);
    DrawPreviewShape(green);
}

void EditorObjectActionPoint::DescribeProperties(std::vector<EditorProperty>& properties) {
    properties.push_back(FieldProperty("Radius", Radius));
}

// The members are saved by ID, so they must exist when the group's file is loaded. An ID that is
// not found leaves an empty entry in the list.
void EditorObjectGroup::DescribeProperties(std::vector<EditorProperty>& properties) {
    properties.push_back(ReferencesProperty("Objects", Objects));
}

// This asks the active scene, not the scene the trigger sits in. Saving a trigger as code
// therefore needs the scene of its area to be the active one.
Areas::AreaNames EditorObjectTrigger::SceneArea() {
    const auto& scene = Engine::SceneManager::ActiveScene().Name();
    auto area = Engine::TryParseEnum<Areas::AreaNames>(scene);
    if (!area)
        throw Engine::InvalidArgumentError("The scene " + scene + " is no area");
    return *area;
}

void EditorObjectTrigger::DescribeProperties(std::vector<EditorProperty>& properties) {
    // Area has a getter but no setter. The text writer and reader pass over properties that cannot
    // be written, so it is kept out of the file, while SaveAsCode still reads it and writes it to
    // the record. The getter captures this, so the list must not outlive the object.
    properties.push_back({"Area", [this] { return EditorValue(Engine::EnumKey(Area())); }, {}, std::nullopt});
    properties.push_back(FieldProperty("InteractionPoint", InteractionPoint));
}

// Runs after the constructor and after the base, so the scaled cube replaces a preview type that
// was set earlier.
void EditorObjectTriggerDoorWay::Awake() {
    EditorObjectTrigger::Awake();
    SetPreviewType(EditorObjectPreviewType::CubeScaled);
}

// The sphere is centred on InteractionPoint and not on the doorway itself, with a fixed radius of
// 0.3. Unlike the sphere of an action point, it disappears together with the preview shape.
void EditorObjectTriggerDoorWay::OnDrawGizmos() const {
    if (SitsUnderWorldDataRoot() || !DrawsPreviewShape())
        return;
    const auto& blue = Tech::General::Colours::Blue;
    Tech::Vexel::DebugDrawing::DebugDraw::DrawSphere(InteractionPoint, 0.3f, blue, true);
    DrawPreviewShape(blue);
}

// Calling the trigger's version first keeps Area and InteractionPoint in the list. The two camera
// triggers below do the same.
void EditorObjectTriggerDoorWay::DescribeProperties(std::vector<EditorProperty>& properties) {
    EditorObjectTrigger::DescribeProperties(properties);
    properties.push_back(EnumProperty("TargetArea", TargetArea));
    properties.push_back(FieldProperty("FadeColor", FadeColor));
    properties.push_back(FieldProperty("FadeDuration", FadeDuration));
    properties.push_back(FieldProperty("TargetTriggerName", TargetTriggerName));
    properties.push_back(EnumProperty("Transition", Transition));
    properties.push_back(FieldProperty("ExitPoint", ExitPoint));
    properties.push_back(EnumProperty("DoorType", DoorType));
    properties.push_back(ReferenceProperty("DoorTransform", DoorTransform));
}

void EditorObjectTriggerCamera::DescribeProperties(std::vector<EditorProperty>& properties) {
    EditorObjectTrigger::DescribeProperties(properties);
    properties.push_back(ReferenceProperty("Camera", Camera));
    properties.push_back(FieldProperty("SmoothTransition", SmoothTransition));
}

void EditorObjectTriggerCameraThreshold::DescribeProperties(std::vector<EditorProperty>& properties) {
    EditorObjectTrigger::DescribeProperties(properties);
    properties.push_back(ReferenceProperty("FrontCamera", FrontCamera));
    properties.push_back(ReferenceProperty("BackCamera", BackCamera));
    properties.push_back(FieldProperty("TransitionTime", TransitionTime));
}

// The table is built on the first call and shared by later ones. The reference is not const, so a
// change made through it is seen by every later lookup.
std::map<std::string, EditorObjectKinds::Factory>& EditorObjectKinds::Table() {
    static std::map<std::string, Factory> table = [] {
        std::map<std::string, Factory> kinds;
        // The type cannot be deduced from the arguments, hence the explicit operator() calls
        // below. The stored factories capture nothing and so may outlive this function. A name
        // added twice keeps the later factory.
        auto add = [&]<class T>(const char* name) {
            kinds[name] = [](Engine::SceneObject& object) -> EditorObject& {
                return object.AddComponent<T>();
            };
        };
        // These names are stored in the files, so renaming one makes CreateFromFile throw for
        // files written earlier. The kinds of the nested EditorObjects namespace are registered by
        // their bare names.
        add.operator()<EditorObject>("EditorObject");
        add.operator()<EditorObjectActionPoint>("EditorObjectActionPoint");
        add.operator()<EditorObjectCamera>("EditorObjectCamera");
        add.operator()<EditorObjectGroup>("EditorObjectGroup");
        add.operator()<EditorObjectSpline>("EditorObjectSpline");
        add.operator()<EditorObjectTrigger>("EditorObjectTrigger");
        add.operator()<EditorObjectTriggerCamera>("EditorObjectTriggerCamera");
        add.operator()<EditorObjectTriggerCameraThreshold>("EditorObjectTriggerCameraThreshold");
        add.operator()<EditorObjectTriggerDoorWay>("EditorObjectTriggerDoorWay");
        add.operator()<EditorObjectNpcHotspot>("EditorObjectNpcHotspot");
        add.operator()<EditorObjectHotspotGroup>("EditorObjectHotspotGroup");
        add.operator()<EditorObjectCombatHotspot>("EditorObjectCombatHotspot");
        add.operator()<EditorObjectCrowdGroup>("EditorObjectCrowdGroup");
        add.operator()<EditorObjectCrowdSpot>("EditorObjectCrowdSpot");
        add.operator()<EditorObjectStudentCrowdSpots>("EditorObjectStudentCrowdSpots");
        add.operator()<EditorObjectStudentCrowdSpot>("EditorObjectStudentCrowdSpot");
        add.operator()<EditorObjectFMODEventInstance>("EditorObjectFMODEventInstance");
        add.operator()<EditorObjectFMODEventKey>("EditorObjectFMODEventKey");
        add.operator()<EditorObjects::EditorObjectActivityLauncher>("EditorObjectActivityLauncher");
        add.operator()<EditorObjects::NewInteractiveEditorObject>("NewInteractiveEditorObject");
        add.operator()<EditorObjects::InteractiveActivityLauncher>("InteractiveActivityLauncher");
        add.operator()<InteractableLearningEditorObject>("InteractableLearningEditorObject");
        return kinds;
    }();
    return table;
}

} // namespace Client::EditorWorldData
