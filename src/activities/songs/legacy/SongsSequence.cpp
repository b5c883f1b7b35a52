/*
 * Plays a song show from its document: the actions in its groups are turned into callbacks that
 * run as the music reaches their section. Construction copies the document, fills the variable
 * table and creates the scene objects that can be named up front; the timeline then asks
 * CreateEvent for a callback per node, and each callback ends in Perform. Music markers drive the
 * timeline, while a choice on the selection board writes variables that later actions read. The
 * members share two tables: scene objects by name, and variables, which the timeline is given too.
 * Objects load and instantiate over time, so actions that come early are hung on the object's own
 * events.
 */
#include "activities/songs/legacy/SongsSequence.h"

#include "activities/songs/legacy/Band.h"
#include "activities/songs/legacy/Curtains.h"
#include "activities/songs/legacy/SelectionUI.h"
#include "activities/songs/legacy/SongsTimeline.h"
#include "assets/Activities.h"

#include "activities/ActivityMainLoop.h"
#include "app/animation/AnimationUtility.h"
#include "audio/FMODEvent.h"
#include "world/actors/ActorController.h"
#include "world/data/ActorNames.h"
#include "world/students/Student.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Barrier.h"
#include "framework/flow/Future.h"
#include "framework/general/AssemblyUtil.h"
#include "framework/general/NumberText.h"
#include "framework/scene/PhysicalGeneric.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Activities::Songs::Legacy {

namespace {

using Tech::General::NumberText;
using Tech::Vexel::Physical;
using Pictures = Client::Assets::Activities::Common::Content::Pictures;

/// A parameter of the action as text: a text as it stands, a number or a truth value in its
/// written form; nothing when absent.
std::string ParamText(const ActionNode& action, std::string_view key) {
    // A null member counts as absent. Numbers pass through float, so a whole number above 16777216
    // may come out rounded, and an array or object is given as its JSON text.
    auto value = action.GetParamValue(key);
    if (!value || value->is_null())
        return {};
    if (value->is_string())
        return value->get<std::string>();
    if (value->is_boolean())
        return value->get<bool>() ? "True" : "False";
    if (value->is_number())
        return ValueText(value->get<float>());
    return value->dump();
}

// A JSON truth value is taken as it is; anything else goes through its text form, so the string
// "True" is parsed too. Text that the parser rejects counts as false instead of stopping the show.
bool ParamTruth(const ActionNode& action, std::string_view key) {
    auto value = action.GetParamValue(key);
    if (value && value->is_boolean())
        return value->get<bool>();
    try {
        return NumberText::ParseBoolean(ParamText(action, key));
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<Engine::EnumKey> ResolveKey(const std::string& text) {
    return Tech::General::AssemblyUtil::EnumParse(text);
}

} // namespace

// The lookup reads the member Chunk, since the parameter has already been moved into the base. The
// document is copied, so later changes to the shared collection do not reach a show that is being
// played.
SongsSequence::SongsSequence(ActivityMainLoop& activity, LegacySongSerializableChunk chunk)
    : SongsShow(activity, std::move(chunk)) {
    if (const auto* document = SongsDocuments::GetByName(Chunk.Song))
        _document = *document;
    else
        throw Engine::InvalidOperationError("The song " + Chunk.Song + " has no show document");
}

SongsSequence::~SongsSequence() = default;

std::optional<Engine::EnumKey> SongsSequence::MusicAsset() const { return _document.Song; }

// The first camera in document order decides, even when its asset resolves to nothing; later
// cameras are not tried.
std::optional<Engine::EnumKey> SongsSequence::CameraController() const {
    for (const auto& node : _document.Physicals.Nodes)
        if (node.Type == PhysicalNodeType::Camera)
            return node.Object();
    return std::nullopt;
}

// Variables are filled before the objects and the timeline are made. An unknown asset or character
// throws here, before the timeline exists, so such a document fails at construction and not in the
// middle of the song.
void SongsSequence::OnConstructed() {
    SongsShow::OnConstructed();
    auto* activity = Activity.Get();
    // The positions the board reports as chosen are indexes into this list.
    _contentItems.assign(Chunk.Item1.begin(), Chunk.Item1.end());
    _contentSelectedIndexes.clear();
    // Texts first, then truth values, then reals: a name given twice keeps its later kind.
    for (auto kind :
         {VariableNodeSupportType::STRING, VariableNodeSupportType::BOOL, VariableNodeSupportType::FLOAT})
        for (const auto& variable : _document.Variables.Nodes())
            if (variable.Type == kind)
                (*_variables)[variable.Name] = variable.InitialValue();
    for (const auto& node : _document.Physicals.Nodes) {
        const std::string name = node.Name.value_or("");
        // An asset with a "$" in it cannot be resolved yet, because its variable may depend on
        // what is chosen on the board. Such an object is left out of the map, and its Load action
        // creates it later. An object created here already holds its name, so a Load action for it
        // does nothing.
        if (node.Type == PhysicalNodeType::Generic && !VariableNode::ContainsEnclosedVariables(node.Asset)) {
            auto key = node.Object();
            if (!key)
                throw Engine::InvalidOperationError(node.Asset + " does not exist!");
            _physicals[name] =
                Engine::New<Tech::Vexel::PhysicalGeneric>(*activity, Tech::Vexel::Assets::AssetKey(*key));
        } else if (node.Type == PhysicalNodeType::Student) {
            auto actor = Engine::TryParseEnum<Stories::ActorNames>(node.Asset, true);
            if (!actor)
                throw Engine::InvalidOperationError(node.Asset + " is no character of the show");
            _physicals[name] = Engine::New<Physicals::StudentNamed>(*activity, *actor);
        } else if (node.Type == PhysicalNodeType::SelectionUI && !SelectionUI) {
            // Only the first SelectionUI node gets a board, as the member is set from then on. An
            // item that names no picture leaves its place on the board unset.
            auto board = Engine::New<SelectionUIExtended>(*activity);
            board->OnSelected.Add(this, [this] { OnBoardSelected(); });
            for (int i = 0; i < LegacySongSerializableChunk::NumItems; ++i)
                if (auto picture = Engine::TryParseEnum<Pictures>(_contentItems[size_t(i)], true))
                    board->Items[i] = Engine::EnumKey(*picture);
            _physicals[name] = board;
            SelectionUI = board;
        }
    }
    _timeline = Engine::New<SongsTimeline>(_document.Sequence, _variables,
                                           [this](const SequenceNode& node) { return CreateEvent(node); });
    _timeline->DependsOn(activity);
    // The handler holds the timeline weakly, so the subscription does not keep it alive, and a
    // marker that arrives after its deletion is dropped.
    Music->OnNewTimelineMarker.Add(_timeline.Get(), [timeline = Engine::Weak<SongsTimeline>(_timeline.Get())](
                                                        const std::string& marker) {
        if (auto* clock = timeline.Get(); clock && !clock->IsDeleted())
            clock->OnSectionChanged(marker);
    });
}

// Publishes the choice as variables numbered by accepted items, not by position on the board. With
// four items and chosen indexes 2, -1, 0, the -1 is skipped without using up a number: item0 and
// itemIndex0 describe item 2, item1 and itemIndex1 describe item 0. The index is stored as a float
// because SetFloat accepts no other kind of variable.
void SongsSequence::OnBoardSelected() {
    auto* board = SelectionUI.Get();
    if (!board)
        return;
    int i = 0;
    for (int index : board->ChosenItems) {
        if (index < 0 || size_t(index) >= _contentItems.size())
            continue;
        (*_variables)["item" + std::to_string(i)] = _contentItems[size_t(index)];
        (*_variables)["itemIndex" + std::to_string(i)] = float(index);
        ++i;
        _contentSelectedIndexes.push_back(index);
    }
    // The board stays for a while after the choice. Its entry is emptied and not erased, so the
    // name still counts as created: a later Instantiate on it is passed over instead of throwing.
    NewScheduleOnce(500, [this] {
        for (auto& [name, physical] : _physicals)
            if (physical && physical.Get() == SelectionUI.Get()) {
                physical->Delete();
                physical = nullptr;
            }
    });
}

// Gives null alike for an unknown name, an emptied entry and an object already deleted, so callers
// need a single check. Code that must tell "not created" from "gone" asks the map itself, as
// Instantiate does.
Physical* SongsSequence::Mapped(const std::string& name) const {
    auto found = _physicals.find(name);
    if (found == _physicals.end() || !found->second || found->second->IsDeleted())
        return nullptr;
    return found->second.Get();
}

Physical* SongsSequence::GetPhysical(const std::string& name) const { return Mapped(name); }

// Loads the animator controllers the students start with, after the base has loaded its own
// content. InstantiatePhysical looks a controller up once and does not wait, so these have to be
// in the map before the student is instantiated.
Tech::Flow::Routine SongsSequence::LoadContent() {
    co_yield SongsShow::LoadContent();
    auto* activity = Activity.Get();
    // The activity may have gone while the base was loading.
    if (!activity)
        co_return;
    auto barrier = NewBarrier();
    for (const auto& node : _document.Physicals.Nodes) {
        if (node.Type != PhysicalNodeType::Student || node.AnimatorController.empty())
            continue;
        // A controller name that does not resolve is skipped, and the student then starts without
        // it.
        auto key = ResolveKey(node.AnimatorController);
        if (!key)
            continue;
        auto load = Tech::Vexel::Assets::Asset::LoadAsync<Engine::AnimatorController>(
            Tech::Vexel::Assets::AssetKey(*key), activity);
        const std::string name = node.Name.value_or("");
        // The result is collected when the future ends, and a load that failed has no value to
        // file. The name is captured by copy because the handler runs after this loop pass is
        // over; the future is captured weakly so that its own handler does not keep it alive.
        load->Deleted.Add(this,
                          [this, name,
                           weak = Engine::Weak<Tech::Flow::Future<Engine::Ref<Engine::AnimatorController>>>(
                               load.Get())](Tech::Flow::Transient&) {
                              if (auto* arrived = weak.Get(); arrived && arrived->Available())
                                  _runtimeAnimatorControllers[name] = arrived->Value();
                          });
        barrier->Add(load);
    }
    co_yield barrier;
}

// Runs straight from the Instantiate action or later from the object's Loaded event. The name is
// therefore looked up again: an object destroyed while it was loading is left alone.
void SongsSequence::InstantiatePhysical(const PhysicalNode& node) {
    auto* physical = Mapped(node.Name.value_or(""));
    if (!physical)
        return;
    physical->Instantiate();
    if (auto* student = dynamic_cast<Physicals::StudentNamed*>(physical)) {
        auto* controller = student->GetActorController();
        if (!controller)
            return;
        controller->SetIsStatic(true);
        auto found = _runtimeAnimatorControllers.find(node.Name.value_or(""));
        if (found != _runtimeAnimatorControllers.end())
            controller->PushAnimatorControllerImmediately(found->second);
    }
}

// Applies a change now if the object is instantiated, otherwise once it is, so a SetPosition that
// fires ahead of the instantiation is not lost. The name is resolved at the call: if it is given
// to another object meanwhile, the change still goes to the first one. The handler sits on the
// object's own event and so holds it weakly.
void SongsSequence::WhenInstantiated(const std::string& name, std::function<void(Physical&)> apply) {
    auto* physical = Mapped(name);
    if (!physical)
        return;
    if (physical->IsInstatiated()) {
        apply(*physical);
        return;
    }
    physical->Instantiated.Add(this, [weak = Engine::Weak<Physical>(physical), apply] {
        if (auto* ready = weak.Get(); ready && !ready->IsDeleted())
            apply(*ready);
    });
}

// Checks the node when the callback is made, so an unknown object, an unsupported action or a
// missing group throws here and not when the action is due.
SongsSequence::Action SongsSequence::CreateEvent(const SequenceNode& node) {
    const auto* physical = _document.Physicals.GetNode(node.PhysicalId);
    if (!physical)
        throw Engine::InvalidOperationError("physical  of Id=" + node.PhysicalId.ToString() +
                                            " does not exist!");
    if (!PhysicalActionMap::IsSupported(physical->Type, node.Action.Type))
        throw Engine::InvalidOperationError(
            "physical=" + physical->Name.value_or("") + "of type=" + Engine::EnumName(physical->Type) +
            " is using unsupported action=" + Engine::EnumName(node.Action.Type));
    const SequenceGroup* group = nullptr;
    for (const auto& candidate : _document.Sequence.Groups)
        if (candidate.Id == node.GroupId)
            group = &candidate;
    if (!group)
        throw Engine::InvalidOperationError("group of Id=" + node.GroupId.ToString() + " does not exist!");
    const float time = group->Timeline;
    // The callback owns copies of the node and the action, so it keeps no pointers into the
    // document's vectors.
    PhysicalNode target = *physical;
    ActionNode action = node.Action;
    Engine::Weak<SongsSequence> weak(this);
    return [weak, time, target, action] {
        auto* self = weak.Get();
        if (!self || self->IsDeleted())
            return;
        // Listeners are told first, so they hear of an action even if performing it throws.
        self->OnSequence.Raise(time, target.Name.value_or(""), action.Type,
                               action.DisplayParam(self->_document));
        self->Perform(target, action);
    };
}

// A target that Mapped cannot give is passed over quietly. Errors are kept for what the document
// got wrong, such as an asset that does not resolve or an Instantiate for a name that is not in
// the map.
void SongsSequence::Perform(const PhysicalNode& node, const ActionNode& action) {
    auto* activity = Activity.Get();
    const std::string name = node.Name.value_or("");
    switch (action.Type) {
    case ActionNodeType::Load: {
        // One object per name: a second Load does nothing until Destroy has erased the entry.
        if (_physicals.contains(name) || !activity)
            return;
        std::string asset = node.Asset;
        // Works on a copy, as the node keeps its reference. With item0 holding "apple",
        // "Fruits.${item0}" becomes "Fruits.Apple"; the raised first letter lets a lower-case
        // value match a capitalised key.
        VariableNode::InjectVariableValue(asset, *_variables, true);
        auto key = ResolveKey(asset);
        if (!key)
            throw Engine::InvalidOperationError(asset + " does not exist!");
        auto physical =
            Engine::New<Tech::Vexel::PhysicalGeneric>(*activity, Tech::Vexel::Assets::AssetKey(*key));
        // Filed before loading starts, so an Instantiate that follows at once finds the name and
        // can wait for Loaded.
        _physicals[name] = physical;
        NewCoroutine([physical]() { return physical->Load(); });
        return;
    }
    case ActionNodeType::Instantiate: {
        if (!PhysicalActionMap::IsARealPhysicalType(node.Type))
            return;
        // A name missing from the map is an error, while an entry that is emptied or deleted just
        // ends the action below.
        if (!_physicals.contains(name))
            throw Engine::InvalidOperationError("Physical " + name + " has not been created!");
        auto* physical = Mapped(name);
        if (!physical)
            return;
        if (physical->IsLoaded()) {
            InstantiatePhysical(node);
            return;
        }
        // The node is captured by copy, since the handler may run long after this call has
        // returned.
        physical->Loaded.Add(this, [this, node] { InstantiatePhysical(node); });
        return;
    }
    case ActionNodeType::SetParent: {
        auto parentId = Engine::Guid::Parse(ParamText(action, ActionNode::ParentKey));
        const auto* parentNode = parentId ? _document.Physicals.GetNode(*parentId) : nullptr;
        auto* parent = parentNode ? Mapped(parentNode->Name.value_or("")) : nullptr;
        // Only the child is waited for. If the parent has no scene node at this moment, the action
        // is dropped and not retried.
        if (!parent || !parent->HasSceneNode())
            return;
        const std::string bone = ParamText(action, ActionNode::BoneKey);
        Engine::SceneObject* under = &parent->SceneNode();
        // The default bone name stands for the parent's own object; another name is searched for
        // below it, and the action is dropped if it is not found.
        if (bone != ActionNode::DefaultBoneName) {
            auto* child = parent->GetTransform().Find(bone);
            if (!child)
                return;
            under = &child->Owner();
        }
        // The bone is held weakly because it may be gone by the time the child is instantiated.
        WhenInstantiated(name, [under = Engine::Weak<Engine::SceneObject>(under)](Physical& physical) {
            if (auto* object = under.Get())
                physical.SetParent(*object, true);
        });
        return;
    }
    case ActionNodeType::SetPosition:
    case ActionNodeType::SetRotation:
    case ActionNodeType::SetScale: {
        // The vector is read now, though it may be applied later. Rotations are written in
        // degrees, while glm builds a quaternion from radians, hence the factor of pi / 180: 90
        // becomes about 1.5708.
        const glm::vec3 v = ActionNode::ObjectToVector3(action.Param);
        const auto type = action.Type;
        WhenInstantiated(name, [v, type](Physical& physical) {
            if (type == ActionNodeType::SetPosition)
                physical.SetLocalPosition(v);
            else if (type == ActionNodeType::SetScale)
                physical.SetLocalScale(v);
            else
                physical.SetLocalRotation(glm::quat(v * 0.017453292f));
        });
        return;
    }
    case ActionNodeType::Destroy: {
        auto found = _physicals.find(name);
        if (found == _physicals.end())
            return;
        if (found->second && !found->second->IsDeleted())
            found->second->Delete();
        // Erasing the entry frees the name, so a later Load can create the object anew, and an
        // Instantiate without one throws.
        _physicals.erase(found);
        return;
    }
    case ActionNodeType::PushAnimatorController: {
        auto* student = dynamic_cast<Physicals::StudentNamed*>(Mapped(name));
        auto controllerName = ActionNode::ObjectToStudentACName(action.Param);
        auto key = controllerName ? ResolveKey(*controllerName) : std::nullopt;
        if (student && student->GetActorController() && key)
            student->GetActorController()->PushAnimatorController(Tech::Vexel::Assets::AssetKey(*key));
        return;
    }
    case ActionNodeType::PopAnimatorController: {
        auto* student = dynamic_cast<Physicals::StudentNamed*>(Mapped(name));
        if (student && student->GetActorController())
            student->GetActorController()->PopAnimationController();
        return;
    }
    case ActionNodeType::PlayAnimation: {
        std::string state = ActionNode::ObjectToAnimation(action.Param);
        // The state name is resolved before the target is looked up, so a bad variable reference
        // throws even when there is no object to animate.
        VariableNode::InjectVariableValue(state, *_variables, true);
        auto* physical = Mapped(name);
        if (!physical || !physical->HasSceneNode())
            return;
        const Animation animation(state);
        if (auto* student = dynamic_cast<Physicals::StudentNamed*>(physical)) {
            if (auto* controller = student->GetActorController())
                controller->PlayAnimation(animation, 0, std::nullopt, 0.2f);
            return;
        }
        // An animator on the object itself is preferred; its children are searched only when it
        // has none.
        auto* animator = physical->SceneNode().GetComponent<Engine::Animator>();
        if (!animator)
            animator = physical->SceneNode().GetComponentInChildren<Engine::Animator>(true);
        if (animator)
            AnimationUtility::Play(*animator, animation, 0);
        return;
    }
    case ActionNodeType::SetShoot:
        if (Camera)
            Camera->Run(ParamText(action, ActionNode::AnimationKey),
                        ParamTruth(action, ActionNode::ValueKey));
        return;
    case ActionNodeType::SetBool:
        if (auto* music = MusicEvent())
            music->SetBool(ParamText(action, ActionNode::KeyKey), ParamTruth(action, ActionNode::ValueKey));
        return;
    case ActionNodeType::SetFloat: {
        const std::string text = ParamText(action, ActionNode::ValueKey);
        float value = 0;
        // A text with a "$" is taken as one whole reference: "${itemIndex0}" is stripped to
        // "itemIndex0" and looked up. Text around the reference would become part of the name, so
        // "1${x}" looks for "1x". The variable must hold a float; a text variable throws even if
        // it reads as a number.
        if (VariableNode::ContainsEnclosedVariables(text)) {
            auto found = _variables->find(VariableNode::DiscloseVariableName(text));
            if (found == _variables->end() || !std::holds_alternative<float>(found->second))
                throw Engine::InvalidOperationError("Variable " + VariableNode::DiscloseVariableName(text) +
                                                    " holds no number to set " +
                                                    ParamText(action, ActionNode::KeyKey) + " to");
            value = std::get<float>(found->second);
        } else {
            value = NumberText::ParseSingle(text);
        }
        if (auto* music = MusicEvent())
            music->SetFloat(ParamText(action, ActionNode::KeyKey), value);
        return;
    }
    case ActionNodeType::SetSing: {
        std::string sing = ParamText(action, ActionNode::SingKey);
        // The same whole-text lookup as in SetFloat, but a variable that is missing or holds no
        // text gives an empty name instead of an error.
        if (VariableNode::ContainsEnclosedVariables(sing)) {
            auto found = _variables->find(VariableNode::DiscloseVariableName(sing));
            sing = found != _variables->end() && std::holds_alternative<std::string>(found->second)
                       ? std::get<std::string>(found->second)
                       : std::string();
        }
        FMODSing(sing);
        return;
    }
    case ActionNodeType::StopBand: Band->Ends(); return;
    case ActionNodeType::CloseCurtains: Curtains->Close(); return;
    }
}

// Tells the music which entry is sung by its place in each parameter's list, counted from 1. With
// the list "a", "b", "c", singing "b" sets the parameter to 2. A parameter whose list lacks the
// name keeps its present value, and the first match counts if a name is repeated.
void SongsSequence::FMODSing(const std::string& sing) {
    auto* music = MusicEvent();
    const auto& table = Data::Parameters();
    const auto* song = table.Find(Chunk.Song);
    if (!music || !song)
        return;
    for (int p = 0; p < LegacySongSerializableChunk::NumParams; ++p) {
        const auto& param = Chunk.Param(p);
        const auto* list = param.empty() ? nullptr : song->Find(param);
        if (!list)
            continue;
        auto at = std::find(list->begin(), list->end(), sing);
        if (at != list->end())
            music->SetFloat(param, float(at - list->begin() + 1));
    }
}

// Starts the music after the intro, then holds the show open until the curtains are closed, which
// the CloseCurtains action does. The end depends on the curtains and not on the music, so a
// document without that action needs something else to close them.
Tech::Flow::Routine SongsSequence::Run() {
    co_yield RunIntro();
    if (auto* music = MusicEvent())
        music->Play(false);
    Band->ResetAnimations();
    while (Curtains->IsOpen)
        co_yield nullptr;
    co_yield 1000;
}

} // namespace Client::Activities::Songs::Legacy
