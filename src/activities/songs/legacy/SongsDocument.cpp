/*
 * Reads the song show documents from JSON, holds them in memory by name, and turns them back into
 * JSON. Loading descends from the collection to a document, then to its sequence groups, nodes and
 * actions, its physicals and its variables; small readers at the top check the shape of the data
 * and report errors through one function. Nodes refer to groups and physicals by GUID, so sorting,
 * removal and display look those up when needed. Variables have a list of definitions, from which
 * a table of starting values is built and substituted into texts. The collection is shared by the
 * whole process.
 */
#include "activities/songs/legacy/SongsDocument.h"

#include "world/data/ActorNames.h"

#include "audio/BankEventsRegistry.h"

#include "assets/Activities.h"

#include "framework/assets/TextAssetReader.h"
#include "framework/flow/Future.h"

#include "framework/general/AssemblyUtil.h"
#include "framework/general/EnumUtil.h"
#include "framework/general/NumberText.h"
#include "framework/text/CultureInfo.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"

#include <algorithm>
#include <cctype>

namespace Client::Activities::Songs::Legacy {

namespace {

using Tech::General::NumberText;

// Marked as not returning, so functions that return a value can end a branch with this call. The
// common prefix tells in a log which content was at fault.
[[noreturn]] void Fail(const std::string& message) {
    throw Engine::InvalidOperationError("The song show documents: " + message);
}

// A member that is present but null is still returned here; only a missing one is an error. The
// reference points into the given object and lasts no longer than it does.
const Json& Member(const Json& map, std::string_view key) {
    if (!map.is_object())
        Fail("an entry that should be an object is " + std::string(map.type_name()));
    auto found = map.find(std::string(key));
    if (found == map.end())
        Fail("the member \"" + std::string(key) + "\" is missing");
    return *found;
}

// Treats a null member like a missing one and gives a null pointer for both. Something that is not
// an object is still an error, not an absence.
const Json* Optional(const Json& map, std::string_view key) {
    if (!map.is_object())
        Fail("an entry that should be an object is " + std::string(map.type_name()));
    auto found = map.find(std::string(key));
    return found == map.end() || found->is_null() ? nullptr : &*found;
}

/// A value read as text: texts as they stand, numbers and truth values in their text form.
std::string TextOf(const Json& value, std::string_view key) {
    // Scalars are brought to one text form so that a value may be written either way in the file:
    // true and "true" both reach ParseTruth as text. Null, arrays and objects have no such form
    // and fail.
    switch (value.type()) {
    case Json::value_t::string: return value.get<std::string>();
    case Json::value_t::boolean: return Engine::ToText(value.get<bool>());
    case Json::value_t::number_integer: return Engine::ToText(value.get<int64_t>());
    case Json::value_t::number_unsigned: return Engine::ToText(value.get<uint64_t>());
    case Json::value_t::number_float: return Engine::ToText(value.get<double>());
    default: Fail("the member \"" + std::string(key) + "\" holds " + value.type_name() + ", not a text");
    }
}

std::string ReadText(const Json& map, std::string_view key) { return TextOf(Member(map, key), key); }

// Absence gives an empty text, so the caller cannot tell a missing member from an empty one. A
// member holding an array or object still fails.
std::string ReadOptionalText(const Json& map, std::string_view key) {
    const Json* value = Optional(map, key);
    return value ? TextOf(*value, key) : std::string();
}

// The key serves just the error message, which names the member whose text was malformed.
Engine::Guid ParseGuid(const std::string& text, std::string_view key) {
    auto guid = Engine::Guid::Parse(text);
    if (!guid)
        Fail("the member \"" + std::string(key) + "\" holds \"" + text + "\", which is no GUID");
    return *guid;
}

Engine::Guid ReadGuid(const Json& map, std::string_view key) { return ParseGuid(ReadText(map, key), key); }

// Replaces the parser's own exception with one that names the member and quotes the text, since a
// bare parse error would not show where in the document it arose.
float ParseReal(const std::string& text, std::string_view key) {
    try {
        return NumberText::ParseSingle(text);
    } catch (const std::exception&) {
        Fail("the member \"" + std::string(key) + "\" holds \"" + text + "\", which is no number");
    }
}

bool ParseTruth(const std::string& text, std::string_view key) {
    try {
        return NumberText::ParseBoolean(text);
    } catch (const std::exception&) {
        Fail("the member \"" + std::string(key) + "\" holds \"" + text + "\", which is no truth value");
    }
}

// Returns a reference into the document and copies nothing. An empty array is accepted; a missing
// or null member is not.
const Json& ReadArray(const Json& map, std::string_view key) {
    const Json& value = Member(map, key);
    if (!value.is_array())
        Fail("the member \"" + std::string(key) + "\" must be an array");
    return value;
}

template <class E>
std::optional<E> EnumByName(const std::string& text) {
    // An unknown name gives nothing instead of an error, which leaves the decision to the caller:
    // action and physical types then fail, while a variable type falls back to STRING.
    return Engine::TryParseEnum<E>(text, true);
}

/// A parameter member as text, or nothing when absent.
std::string ParamText(const ActionNode& action, std::string_view key) {
    auto value = action.GetParamValue(key);
    if (!value || value->is_null())
        return std::string();
    // An array or object has no plain text, so TextOf throws and the compact JSON is shown
    // instead. A display text can therefore be built even from a parameter of unexpected shape.
    try {
        return TextOf(*value, key);
    } catch (const std::exception&) {
        return value->dump();
    }
}

/// A real member written in its shortest form; what does not read as a number stays as it is.
std::string RealParamText(const ActionNode& action, std::string_view key) {
    std::string text = ParamText(action, key);
    if (text.empty())
        return text;
    // The text need not be a number, so a failed parse is an expected outcome here and the
    // author's text is shown unchanged.
    try {
        return Engine::ToText(NumberText::ParseSingle(text));
    } catch (const std::exception&) {
        return text;
    }
}

// The truth-value counterpart of RealParamText: an absent member stays empty and a text that is no
// truth value is shown as written.
std::string TruthParamText(const ActionNode& action, std::string_view key) {
    std::string text = ParamText(action, key);
    if (text.empty())
        return text;
    try {
        return Engine::ToText(NumberText::ParseBoolean(text));
    } catch (const std::exception&) {
        return text;
    }
}

// Names are ordered by a fixed culture, so the result does not follow the language settings of the
// machine. It is built on first use and then reused.
const Tech::Localisation::CultureInfo& Culture() {
    static const Tech::Localisation::CultureInfo culture("en-GB");
    return culture;
}

std::string RemoveAll(std::string text, std::string_view what) {
    // The search starts again from the front after each removal, so an occurrence formed by
    // joining the two remaining parts goes too: "bbgm_gm_" without "bgm_" becomes "bgm_" and then
    // empty. The text to remove must not be empty, as that would be found forever.
    for (size_t at; (at = text.find(what)) != std::string::npos;)
        text.erase(at, what.size());
    return text;
}

} // namespace

// A value that holds none of the three kinds gives an empty text. InjectVariableValue tests for
// that state beforehand, because it treats a variable without a value as an error.
std::string ValueText(const VariableValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* truth = std::get_if<bool>(&value))
        return Engine::ToText(*truth);
    if (const auto* real = std::get_if<float>(&value))
        return Engine::ToText(*real);
    return std::string();
}

// ---- PhysicalActionMap ----

const std::vector<ActionNodeType>& PhysicalActionMap::SupportedActionNodeTypesOf(PhysicalNodeType type) {
    using A = ActionNodeType;
    // The lists are static, so the returned reference stays valid after the call and no list is
    // built per query.
    static const std::vector<A> camera{A::Instantiate, A::SetShoot};
    static const std::vector<A> selection{A::Instantiate};
    static const std::vector<A> setter{A::Instantiate, A::SetBool, A::SetFloat, A::SetSing};
    static const std::vector<A> stage{A::Instantiate, A::StopBand, A::CloseCurtains};
    static const std::vector<A> object{A::Load,
                                       A::Instantiate,
                                       A::SetParent,
                                       A::SetPosition,
                                       A::SetRotation,
                                       A::SetScale,
                                       A::PlayAnimation,
                                       A::PushAnimatorController,
                                       A::PopAnimatorController,
                                       A::Destroy};
    switch (type) {
    case PhysicalNodeType::Camera: return camera;
    case PhysicalNodeType::SelectionUI: return selection;
    case PhysicalNodeType::FMODSetter: return setter;
    case PhysicalNodeType::StageController: return stage;
    // Generic, Student and every type not named above share the full object list. A newly added
    // physical type gets this list too unless it is given a case of its own.
    default: return object;
    }
}

bool PhysicalActionMap::IsSupported(PhysicalNodeType physical, ActionNodeType action) {
    const auto& supported = SupportedActionNodeTypesOf(physical);
    return std::find(supported.begin(), supported.end(), action) != supported.end();
}

// A separate choice from the action lists: Camera, for example, has supported actions but does not
// count as real here.
bool PhysicalActionMap::IsARealPhysicalType(PhysicalNodeType type) {
    return type == PhysicalNodeType::Generic || type == PhysicalNodeType::Student ||
           type == PhysicalNodeType::SelectionUI;
}

// ---- ActionNode ----

ActionNode ActionNode::Create(const Json& map) {
    ActionNode action;
    std::string type = ReadText(map, TypeKey);
    auto parsed = EnumByName<ActionNodeType>(type);
    if (!parsed)
        Fail("\"" + type + "\" is no action type");
    action.Type = *parsed;
    // The parameter is copied without a look at its shape, and its contents are examined only when
    // read, for instance by ObjectToVector3. The member itself must exist, though it may be null.
    action.Param = Member(map, ParamKey);
    return action;
}

Json ActionNode::ToObject() const {
    Json object = Json::object();
    object[std::string(TypeKey)] = Engine::EnumName(Type);
    object[std::string(ParamKey)] = Param;
    return object;
}

// Returns a copy, so the caller may keep it. A parameter that is no object gives nothing, as does
// a missing key, while a key holding null gives a JSON null that ParamText then shows as empty.
std::optional<Json> ActionNode::GetParamValue(std::string_view key) const {
    if (!Param.is_object())
        return std::nullopt;
    auto found = Param.find(std::string(key));
    if (found == Param.end())
        return std::nullopt;
    return *found;
}

// Builds a one-line summary for display. It takes the whole document because SetParent stores the
// parent as a GUID and only the document's physicals can supply its name.
std::string ActionNode::DisplayParam(const SongsDocument& document) const {
    switch (Type) {
    case ActionNodeType::SetParent: {
        // The name stays empty when the GUID does not parse, when no physical has it, or when that
        // physical is unnamed. The line then begins "parent=, bone=" and no error is raised.
        std::string parentName;
        if (auto parent = Engine::Guid::Parse(ParamText(*this, ParentKey)))
            if (const auto* node = document.Physicals.GetNode(*parent))
                parentName = node->Name.value_or("");
        return "parent=" + parentName + ", bone=" + ParamText(*this, BoneKey);
    }
    case ActionNodeType::SetPosition:
    case ActionNodeType::SetRotation:
    case ActionNodeType::SetScale:
        return "x=" + RealParamText(*this, XKey) + ", y=" + RealParamText(*this, YKey) +
               ", z=" + RealParamText(*this, ZKey);
    case ActionNodeType::PushAnimatorController: return "studentAC=" + ParamText(*this, StudentACKey);
    case ActionNodeType::PlayAnimation: return "animation=" + ParamText(*this, AnimationKey);
    // This action shares its two keys with others: the shot's name is under the animation key and
    // the revert flag under the value key.
    case ActionNodeType::SetShoot:
        return "shoot=" + ParamText(*this, AnimationKey) + ", revert=" + TruthParamText(*this, ValueKey);
    case ActionNodeType::SetBool:
        return "key=" + ParamText(*this, KeyKey) + ", value=" + TruthParamText(*this, ValueKey);
    // The value is shown as stored, without number formatting, because CreateSetFloatParam keeps
    // it as a text.
    case ActionNodeType::SetFloat:
        return "key=" + ParamText(*this, KeyKey) + ", value=" + ParamText(*this, ValueKey);
    case ActionNodeType::SetSing: return "sing=" + ParamText(*this, SingKey);
    case ActionNodeType::StopBand: return "Stop the band";
    case ActionNodeType::CloseCurtains: return "Close the curtains";
    default: return std::string();
    }
}

// SetParent is the one action treated as pointing at a second physical. Any new action that stores
// a physical's GUID must be added here, or RemoveAllAssociated will leave it behind.
bool ActionNode::ContainsReference(const PhysicalNode& physical) const {
    if (Type != ActionNodeType::SetParent)
        return false;
    auto parent = Engine::Guid::Parse(ParamText(*this, ParentKey));
    return parent && *parent == physical.Id;
}

// All three axes are required and may be numbers or numeric texts. Unlike the display helpers,
// this throws on a missing or unreadable axis.
glm::vec3 ActionNode::ObjectToVector3(const Json& param) {
    auto axis = [&](std::string_view key) { return ParseReal(TextOf(Member(param, key), key), key); };
    return {axis(XKey), axis(YKey), axis(ZKey)};
}

Json ActionNode::Vector3ToObject(glm::vec3 v) {
    return Json{{std::string(XKey), v.x}, {std::string(YKey), v.y}, {std::string(ZKey), v.z}};
}

std::string ActionNode::ObjectToAnimation(const Json& param) { return ReadText(param, AnimationKey); }

// The doubled braces matter: a list of pairs headed by a text becomes an object, here the
// animation key with its name. With one pair of braces the two texts would form an array.
Json ActionNode::AnimationNameToObject(std::string_view name) {
    return Json{{std::string(AnimationKey), std::string(name)}};
}

// Lenient where ObjectToAnimation is strict: a parameter of the wrong shape, a missing key or a
// value that is not a text all give nothing.
std::optional<std::string> ActionNode::ObjectToStudentACName(const Json& param) {
    if (!param.is_object())
        return std::nullopt;
    auto found = param.find(std::string(StudentACKey));
    if (found == param.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

Json ActionNode::StudentACNameToObject(std::string_view name) {
    return Json{{std::string(StudentACKey), std::string(name)}};
}

// The value is stored as a JSON boolean, which the text readers also accept.
Json ActionNode::CreateSetBoolParam(std::string_view key, bool value) {
    return Json{{std::string(KeyKey), std::string(key)}, {std::string(ValueKey), value}};
}

// The value is stored as text, so it can hold something other than a plain number; nothing is
// parsed or checked at this point.
Json ActionNode::CreateSetFloatParam(std::string_view key, std::string_view value) {
    return Json{{std::string(KeyKey), std::string(key)}, {std::string(ValueKey), std::string(value)}};
}

// ---- PhysicalNode and PhysicalList ----

PhysicalNode PhysicalNode::Create(const Json& map) {
    PhysicalNode node;
    // The id is checked to be a text before parsing, because ReadText would also accept a number
    // or truth value and turn it into text.
    const Json& id = Member(map, "id");
    if (!id.is_string())
        Fail("a physical's \"id\" must be a text");
    node.Id = ParseGuid(id.get<std::string>(), "id");
    // A missing, null or non-text name leaves the physical unnamed; an empty text is kept as a
    // name that is set but empty.
    if (const Json* name = Optional(map, "name"); name && name->is_string())
        node.Name = name->get<std::string>();
    std::string type = ReadText(map, "type");
    auto parsed = EnumByName<PhysicalNodeType>(type);
    if (!parsed)
        Fail("\"" + type + "\" is no physical type");
    node.Type = *parsed;
    // An absent asset or controller reads as empty. Whether the asset names anything real is not
    // tested until Object is called.
    node.Asset = ReadOptionalText(map, "asset");
    node.AnimatorController = ReadOptionalText(map, "animatorcontroller");
    return node;
}

Json PhysicalNode::ToObject() const {
    Json object = Json::object();
    object["id"] = Id.ToString();
    // An unnamed physical is written with a null name, which Create reads back as unnamed.
    object["name"] = Name ? Json(*Name) : Json();
    object["type"] = Engine::EnumName(Type);
    object["asset"] = Asset;
    object["animatorcontroller"] = AnimatorController;
    return object;
}

// The asset text is resolved anew on each call. Generic and Camera assets are full names looked up
// across the registered enums, a Student's is looked up among the actor names, and the remaining
// types have no object.
std::optional<Engine::EnumKey> PhysicalNode::Object() const {
    switch (Type) {
    case PhysicalNodeType::Generic:
    case PhysicalNodeType::Camera: return Tech::General::AssemblyUtil::EnumParse(Asset);
    case PhysicalNodeType::Student: {
        Engine::EnumKey key;
        // An unknown actor gives nothing here instead of an exception.
        if (Tech::General::EnumUtil::TryParse(Engine::EnumType::Of<Stories::ActorNames>(), Asset, key))
            return key;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::string PhysicalNode::DisplayParam() const {
    // A failed lookup is swallowed on purpose, because the stored asset text below is still useful
    // to show. Types without an object take the same way out.
    try {
        if (auto object = Object())
            return Tech::General::AssemblyUtil::GetFullNameObject(*object);
    } catch (const std::exception&) {
    }
    return Asset;
}

// Replaces all three editable fields together, so a caller changing one must pass the current
// values of the others. Id and type stay, which keeps references from sequence nodes intact.
void PhysicalNode::Update(std::optional<std::string> name, std::string asset,
                          std::string animatorController) {
    Name = std::move(name);
    Asset = std::move(asset);
    AnimatorController = std::move(animatorController);
}

PhysicalList PhysicalList::Create(const Json& list) {
    PhysicalList physicals;
    for (const auto& entry : list)
        physicals.Nodes.push_back(PhysicalNode::Create(entry));
    return physicals;
}

Json PhysicalList::ToObject() const {
    Json list = Json::array();
    for (const auto& node : Nodes)
        list.push_back(node.ToObject());
    return list;
}

// Gives the first match, or null when there is none. The pointer goes into the vector, so adding
// or removing physicals may invalidate it.
const PhysicalNode* PhysicalList::GetNode(const Engine::Guid& id) const {
    for (const auto& node : Nodes)
        if (node.Id == id)
            return &node;
    return nullptr;
}

const PhysicalNode* PhysicalList::GetNode(std::string_view name) const {
    // Unnamed physicals are skipped, so a search for an empty name finds only one whose name is
    // set and empty.
    for (const auto& node : Nodes)
        if (node.Name && *node.Name == name)
            return &node;
    return nullptr;
}

// Compares addresses, not ids: the argument must be the element held in this list, and an equal
// copy removes nothing. RemoveById is the way to remove when only the id is known. The reference
// must not be used after the call.
void PhysicalList::Remove(const PhysicalNode& node) {
    auto found = std::find_if(Nodes.begin(), Nodes.end(), [&](const PhysicalNode& n) { return &n == &node; });
    if (found != Nodes.end())
        Nodes.erase(found);
}

void PhysicalList::RemoveById(const Engine::Guid& id) {
    std::erase_if(Nodes, [&](const PhysicalNode& n) { return n.Id == id; });
}

// ---- Sequence ----

SequenceNode SequenceNode::Create(const Json& map) {
    // The ids are read as given; nothing here tests that the group or the physical exists. A
    // node's group_id is stored beside its actual place in a group, and the two are expected to
    // agree.
    SequenceNode node;
    node.Id = ReadGuid(map, "id");
    node.GroupId = ReadGuid(map, "group_id");
    node.PhysicalId = ReadGuid(map, "physical_id");
    node.Action = ActionNode::Create(Member(map, "action"));
    return node;
}

Json SequenceNode::ToObject() const {
    Json object = Json::object();
    object["id"] = Id.ToString();
    object["group_id"] = GroupId.ToString();
    object["physical_id"] = PhysicalId.ToString();
    object["action"] = Action.ToObject();
    return object;
}

SequenceGroup SequenceGroup::Create(const Json& map) {
    SequenceGroup group;
    group.Id = ReadGuid(map, "id");
    group.Name = ReadText(map, "name");
    group.Section = ReadText(map, "section");
    // The timeline passes through text, so both 1.5 and "1.5" are accepted.
    group.Timeline = ParseReal(ReadText(map, "timeline"), "timeline");
    // The flag is optional: when it is absent or null, the group keeps the default of its type. A
    // value that is present must read as a truth value.
    if (Optional(map, "repeat"))
        group.Repeat = ParseTruth(ReadText(map, "repeat"), "repeat");
    group.Script = ReadOptionalText(map, "script");
    for (const auto& entry : ReadArray(map, "nodes"))
        group.Nodes.push_back(SequenceNode::Create(entry));
    return group;
}

Json SequenceGroup::ToObject() const {
    Json object = Json::object();
    object["id"] = Id.ToString();
    object["name"] = Name;
    object["section"] = Section;
    object["timeline"] = Timeline;
    object["repeat"] = Repeat;
    object["script"] = Script ? Json(*Script) : Json();
    Json nodes = Json::array();
    for (const auto& node : Nodes)
        nodes.push_back(node.ToObject());
    object["nodes"] = std::move(nodes);
    return object;
}

void SequenceGroup::Update(std::string name, std::string section, float timeline, bool repeat,
                           std::optional<std::string> script) {
    Name = std::move(name);
    Section = std::move(section);
    Timeline = timeline;
    Repeat = repeat;
    Script = std::move(script);
}

// The last node by position, which is the last in order only after Sort. Null for an empty group.
const SequenceNode* SequenceGroup::GetLastNode() const { return Nodes.empty() ? nullptr : &Nodes.back(); }

void SequenceGroup::Sort(const PhysicalList& physicals) {
    // A node whose physical is gone or unnamed sorts under the empty name, so sorting works on a
    // document with dangling references.
    auto nameOf = [&](const SequenceNode& node) {
        const auto* physical = physicals.GetNode(node.PhysicalId);
        return physical ? physical->Name.value_or("") : std::string();
    };
    // Orders by the numeric value of the action type first and by physical name second, so
    // reordering the enum changes the order of nodes. Nodes equal in both may end up in either
    // order, as this sort is not stable.
    std::sort(Nodes.begin(), Nodes.end(), [&](const SequenceNode& a, const SequenceNode& b) {
        if (a.Action.Type == b.Action.Type)
            return Culture().Compare(nameOf(a), nameOf(b)) < 0;
        return static_cast<int>(a.Action.Type) < static_cast<int>(b.Action.Type);
    });
}

std::string SequenceGroup::Remarks() const {
    std::string remarks;
    if (!Script || !Script->empty())
        remarks += "[S] ";
    if (Repeat)
        remarks += "[R] ";
    return remarks;
}

namespace {
// Gives a pointer that can be written through, for the edit methods below. It is valid until the
// vector of groups changes.
SequenceGroup* GroupOf(std::vector<SequenceGroup>& groups, const Engine::Guid& id) {
    auto found =
        std::find_if(groups.begin(), groups.end(), [&](const SequenceGroup& g) { return g.Id == id; });
    return found == groups.end() ? nullptr : &*found;
}
} // namespace

Sequence Sequence::Create(const Json& list) {
    Sequence sequence;
    for (const auto& entry : list)
        sequence.Groups.push_back(SequenceGroup::Create(entry));
    return sequence;
}

Json Sequence::ToObject() const {
    Json list = Json::array();
    for (const auto& group : Groups)
        list.push_back(group.ToObject());
    return list;
}

// Inserts a node or moves an existing one: any node with the same id is taken out of every group,
// then the new one goes to the end of the group it names. An edited node therefore loses its old
// position until the next Sort.
void Sequence::Upsert(const SequenceNode& node) {
    // Copied first because the argument may refer to a node inside one of these groups, and the
    // erase below would destroy or overwrite it.
    SequenceNode copy = node;
    for (auto& group : Groups)
        std::erase_if(group.Nodes, [&](const SequenceNode& n) { return n.Id == copy.Id; });
    auto* group = GroupOf(Groups, copy.GroupId);
    if (!group)
        throw Engine::InvalidOperationError("Tried to add node into non-exist group!");
    group->Nodes.push_back(std::move(copy));
}

// Looks in every group but removes at most one node from each, and an unknown id changes nothing.
// The parameter should not refer to the id inside a stored node, since erasing shifts the
// elements.
void Sequence::RemoveById(const Engine::Guid& id) {
    for (auto& group : Groups) {
        auto found = std::find_if(group.Nodes.begin(), group.Nodes.end(),
                                  [&](const SequenceNode& n) { return n.Id == id; });
        if (found != group.Nodes.end())
            group.Nodes.erase(found);
    }
}

// Searches the groups in order and returns a pointer into the group's vector; sorting or editing
// the sequence can make it stale.
const SequenceNode* Sequence::GetNode(const Engine::Guid& id) const {
    for (const auto& group : Groups)
        for (const auto& node : group.Nodes)
            if (node.Id == id)
                return &node;
    return nullptr;
}

const SequenceGroup* Sequence::GetFirstGroup() const { return Groups.empty() ? nullptr : &Groups.front(); }
const SequenceGroup* Sequence::GetLastGroup() const { return Groups.empty() ? nullptr : &Groups.back(); }
// Looks only at the last group, so the result is null when that group is empty, even if earlier
// groups hold nodes.
const SequenceNode* Sequence::GetLastNode() const {
    const auto* last = GetLastGroup();
    return last ? last->GetLastNode() : nullptr;
}

// An unknown group id is ignored without an error. The three group setters leave the order alone,
// so a change of section, timeline or name shows in the order only after Sort.
void Sequence::UpdateGroupSection(const Engine::Guid& groupId, std::string section) {
    if (auto* group = GroupOf(Groups, groupId))
        group->Section = std::move(section);
}

void Sequence::UpdateGroupTimeline(const Engine::Guid& groupId, float timeline) {
    if (auto* group = GroupOf(Groups, groupId))
        group->Timeline = timeline;
}

void Sequence::UpdateGroupName(const Engine::Guid& groupId, std::string name) {
    if (auto* group = GroupOf(Groups, groupId))
        group->Name = std::move(name);
}

void Sequence::Sort(const PhysicalList& physicals) {
    // Compares section, then timeline, then name. Groups at A 2, B 0 and A 1 come out as A 1, A 2,
    // B 0, because the timeline counts only within one section.
    std::sort(Groups.begin(), Groups.end(), [](const SequenceGroup& a, const SequenceGroup& b) {
        if (a.Section != b.Section)
            return Culture().Compare(a.Section, b.Section) < 0;
        if (a.Timeline == b.Timeline)
            return Culture().Compare(a.Name, b.Name) < 0;
        return a.Timeline < b.Timeline;
    });
    // The nodes are sorted after the groups have settled, each group by itself, with the physicals
    // supplying the names.
    for (auto& group : Groups)
        group.Sort(physicals);
}

// Removes the nodes that act on the physical and also those that attach something else to it,
// which would otherwise keep a GUID leading nowhere. Groups left empty stay in the sequence.
void Sequence::RemoveAllAssociated(const PhysicalNode& physical) {
    for (auto& group : Groups)
        std::erase_if(group.Nodes, [&](const SequenceNode& n) {
            return n.PhysicalId == physical.Id || n.Action.ContainsReference(physical);
        });
}

// Matches physical and action on the same node; a node of that type for another physical does not
// count.
bool Sequence::HasActionNodeType(const Engine::Guid& physicalId, ActionNodeType type) const {
    for (const auto& group : Groups)
        for (const auto& node : group.Nodes)
            if (node.PhysicalId == physicalId && node.Action.Type == type)
                return true;
    return false;
}

// ---- Variables ----

VariableNode VariableNode::Create(const Json& map) {
    VariableNode node;
    node.Name = ReadText(map, "name");
    // An unrecognised type name becomes STRING, so its default is kept as text and needs no
    // parsing. The type member itself must still be present.
    node.Type =
        EnumByName<VariableNodeSupportType>(ReadText(map, "type")).value_or(VariableNodeSupportType::STRING);
    node.DefaultValue = ReadText(map, "default_value");
    node.Locked = ParseTruth(ReadText(map, "locked"), "locked");
    return node;
}

Json VariableNode::ToObject() const {
    Json object = Json::object();
    object["name"] = Name;
    object["type"] = Engine::EnumName(Type);
    object["default_value"] = DefaultValue;
    // Written as text, while a group's repeat flag is written as a boolean. Reading accepts both,
    // because each goes through a text form.
    object["locked"] = Engine::ToText(Locked);
    return object;
}

// An empty default means false or 0 for the typed kinds, which gives the built-in itemIndex
// variables a start value of 0. A text that is not empty must parse, and the variable's name
// stands in the error for the member.
VariableValue VariableNode::InitialValue() const {
    switch (Type) {
    case VariableNodeSupportType::BOOL: return DefaultValue.empty() ? false : ParseTruth(DefaultValue, Name);
    case VariableNodeSupportType::FLOAT: return DefaultValue.empty() ? 0.0f : ParseReal(DefaultValue, Name);
    default: return DefaultValue;
    }
}

// Tests for a dollar sign only, the same condition that keeps InjectVariableValue looping. It does
// not tell whether a complete reference follows.
bool VariableNode::ContainsEnclosedVariables(const std::optional<std::string>& text) {
    return text && text->find('$') != std::string::npos;
}

// Drops the marker characters wherever they occur, so "${item0}" gives "item0". A variable whose
// own name contains one of them could not be found this way.
std::string VariableNode::DiscloseVariableName(std::string_view text) {
    std::string name;
    for (char c : text)
        if (c != '$' && c != '{' && c != '}')
            name += c;
    return name;
}

// Returns the reference with its markers, from the latest dollar sign before a closing brace up to
// that brace. In "${item${n}}" this is "${n}", so inner references are resolved first. Closing
// braces before any dollar sign are passed over, and nothing is returned if no pair is found.
std::optional<std::string> VariableNode::FindEnclosedVariable(std::string_view text) {
    std::optional<size_t> dollar;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$')
            dollar = i;
        else if (text[i] == '}' && dollar)
            return std::string(text.substr(*dollar, i - *dollar + 1));
    }
    return std::nullopt;
}

void VariableNode::InjectVariableValue(std::string& text, const VariableTable& variables, bool capitalise) {
    const std::string original = text;
    // Each round resolves one distinct reference. If n is the text "1", "${item${n}}" becomes
    // "${item1}" in the first round and the value of item1 in the second. Values may contain
    // references themselves, so a variable that leads back to itself would loop without end if the
    // rounds were not limited.
    for (int steps = 0; text.find('$') != std::string::npos; ++steps) {
        if (steps == MaxSubstitutions)
            throw Engine::InvalidOperationError(
                "The variables in \"" + original + "\" did not settle after " +
                std::to_string(MaxSubstitutions) + " substitutions: a variable refers to itself");
        auto reference = FindEnclosedVariable(text);
        // A dollar sign is present but no closing brace follows it, as in "5$". A literal dollar
        // sign therefore cannot stand in a text passed here.
        if (!reference)
            throw Engine::InvalidOperationError(
                "For some reason, it failed to disclose a variable name from \"" + text + "\"");
        std::string name = DiscloseVariableName(*reference);
        auto found = variables.find(name);
        if (found == variables.end())
            throw Engine::InvalidOperationError("Variable " + name + " does not exist!");
        if (std::holds_alternative<std::monostate>(found->second))
            throw Engine::InvalidOperationError("Variable " + name + " has no value to put into \"" +
                                                original + "\"");
        std::string value = ValueText(found->second);
        if (capitalise) {
            // Only the first character is raised, so "cat" becomes "Cat". The separate branch for
            // short values covers the empty text, for which value[0] would not be a character to
            // change.
            if (value.size() < 2)
                for (auto& c : value)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            else
                value[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
        }
        // Replaces every occurrence of this reference and moves on past the inserted value. If the
        // value contains the same reference, this inner loop still ends, and the limit on rounds
        // catches the repetition.
        for (size_t at = 0; (at = text.find(*reference, at)) != std::string::npos; at += value.size())
            text.replace(at, reference->size(), value);
    }
}

VariableList::VariableList() {
    // Every list starts with these eight locked variables, so a text can refer to them even in a
    // document that defines none.
    for (const char* name : {"item0", "item1", "item2", "item3"})
        Add(VariableNode{name, VariableNodeSupportType::STRING, "", true});
    for (const char* name : {"itemIndex0", "itemIndex1", "itemIndex2", "itemIndex3"})
        Add(VariableNode{name, VariableNodeSupportType::FLOAT, "", true});
}

VariableList VariableList::Create(const Json& list) {
    // Starts from the built-in variables and adds the file's entries by name, so a file need not
    // list the built-in ones.
    VariableList variables;
    for (const auto& entry : list)
        variables.Add(VariableNode::Create(entry));
    return variables;
}

Json VariableList::ToObject() const {
    Json list = Json::array();
    for (const auto& [name, node] : _nodes)
        list.push_back(node.ToObject());
    return list;
}

std::vector<VariableNode> VariableList::Nodes() const {
    std::vector<VariableNode> nodes;
    for (const auto& [name, node] : _nodes)
        nodes.push_back(node);
    return nodes;
}

void VariableList::Add(VariableNode node) {
    // The name is copied before the node is moved, because moving may empty the node's own name.
    std::string name = node.Name;
    _nodes.Set(name, std::move(node));
}

// The pointer leads into the list and is null for an unknown name.
const VariableNode* VariableList::GetNode(std::string_view name) const {
    return _nodes.Find(std::string(name));
}
void VariableList::Remove(const VariableNode& node) { _nodes.Erase(node.Name); }
void VariableList::RemoveByName(std::string_view name) { _nodes.Erase(std::string(name)); }

// Builds a fresh table on each call, so changes made to the values do not reach the definitions.
// It throws if a typed variable's default does not parse.
VariableTable VariableList::CreateTable() const {
    VariableTable table;
    for (const auto& [name, node] : _nodes)
        table[name] = node.InitialValue();
    return table;
}

// ---- SongsDocument ----

SongsDocument SongsDocument::Load(const Json& map) {
    SongsDocument document;
    document.Name = ReadText(map, "name");
    document.Directory = ReadText(map, "directory");
    std::string song = ReadText(map, "song");
    // A document without a song is written with an empty "song", so that is read as no song.
    try {
        if (!song.empty())
            document.Song = Tech::General::AssemblyUtil::EnumParse(song);
    } catch (const std::exception& e) {
        // The parser's own message is kept at the end, and the document's name is added to locate
        // the entry. The name was set above, so it can be read here.
        Fail("the song \"" + song + "\" of " + *document.Name + " is not a sound event: " + e.what());
    }
    document.Sequence = Sequence::Create(ReadArray(map, "sequence"));
    document.Physicals = PhysicalList::Create(ReadArray(map, "physicals"));
    // Older or simple documents may omit the variables; the built-in ones from the default
    // constructor then remain. A value that is present but no array is an error.
    if (const Json* variables = Optional(map, "variables")) {
        if (!variables->is_array())
            Fail("the member \"variables\" must be an array");
        document.Variables = VariableList::Create(*variables);
    }
    return document;
}

Json SongsDocument::ToObject() const {
    Json object = Json::object();
    object["name"] = Name ? Json(*Name) : Json();
    object["directory"] = Directory;
    // A document without a song gets an empty text, which Load reads as no song. A song is written
    // under its full name, the form that the lookup in Load takes.
    object["song"] = Song ? Tech::General::AssemblyUtil::GetFullNameObject(*Song) : std::string();
    object["sequence"] = Sequence.ToObject();
    object["physicals"] = Physicals.ToObject();
    object["variables"] = Variables.ToObject();
    return object;
}

// Physicals and sequence start empty, and the variables are the built-in ones. Nothing is checked,
// so Validate should be asked before the document is relied on.
SongsDocument SongsDocument::Create(std::string name, std::string directory,
                                    std::optional<Engine::EnumKey> song) {
    SongsDocument document;
    document.Name = std::move(name);
    document.Directory = std::move(directory);
    document.Song = song;
    return document;
}

// Reports the first problem only, in the order name, directory, song, and nothing when all three
// are set. The sequence and the physicals are not examined.
std::optional<std::string> SongsDocument::Validate() const {
    if (!Name || Name->empty())
        return "Please specify Name!";
    if (Directory.empty())
        return "Please select Director!";
    if (!Song)
        return "Please select Song!";
    return std::nullopt;
}

void SongsDocument::SortSequences() { Sequence.Sort(Physicals); }

std::string SongsDocument::FMODMarkerFormatter(const Engine::EnumKey& song) {
    // The prefix is removed and then put back where the registry's name needs it. A key whose text
    // is "bgm_farm" gives s = "farm" and a path ending in "farm_Bank+bgm_farm+Markers".
    std::string s = RemoveAll(song.ToString(), "bgm_");
    return "Client.FMOD.Generated.BankEvents.FMODBanks+" + s + "_Bank+bgm_" + s + "+Markers";
}

std::string SongsDocument::FMODParameterFormatter(const Engine::EnumKey& song) {
    std::string s = RemoveAll(song.ToString(), "bgm_");
    return "Client.FMOD.Generated.BankEvents.FMODBanks+" + s + "_Bank+bgm_" + s + "+Parameters";
}

std::vector<std::string> SongsDocument::Markers() const {
    std::vector<std::string> markers;
    if (!Song)
        return markers;
    using Client::FMOD::Generated::BankEvents::BankEventsRegistry;
    // The registry may have no entry for the song, in which case the list stays empty. Names that
    // do not contain "Marker_" are left out.
    if (auto names = BankEventsRegistry::MarkerNames(FMODMarkerFormatter(*Song)))
        for (auto& name : *names)
            if (name.find("Marker_") != std::string::npos)
                markers.push_back(name);
    return markers;
}

std::vector<std::string> SongsDocument::FMODParameters() const {
    std::vector<std::string> keys;
    if (!Song)
        return keys;
    using Client::FMOD::Generated::BankEvents::BankEventsRegistry;
    // Collects each parameter's key, which is not necessarily the member name it is registered
    // under.
    for (const auto& [member, parameter] : BankEventsRegistry::Parameters(FMODParameterFormatter(*Song)))
        keys.push_back(parameter->Key);
    return keys;
}

// ---- SongsDocuments ----

namespace {
Engine::OrderedMap<std::string, SongsDocument>& Collection() {
    // The show documents read from the content (an author's edits are filed here too): content, not a run's.
    static Engine::OrderedMap<std::string, SongsDocument> documents = [] {
        // The hook is registered once, when the collection is first used, and empties the
        // collection without destroying it.
        Engine::StaticReset::Register("Songs.Legacy.SongsDocuments", [] { SongsDocuments::Clear(); });
        return Engine::OrderedMap<std::string, SongsDocument>();
    }();
    return documents;
}
} // namespace

void SongsDocuments::Load(std::string_view text) {
    // A leading UTF-8 byte order mark is three bytes long and is not part of the JSON text.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // Exceptions are switched off for the parse, so malformed text comes back as a discarded value
    // and is reported through Fail like the other errors.
    Json decoded = Json::parse(text.begin(), text.end(), nullptr, false);
    if (decoded.is_discarded())
        Fail("the text is not JSON");
    if (!decoded.is_object())
        Fail("the top level must be an object, not " + std::string(decoded.type_name()));
    auto& collection = Collection();
    // A load replaces the collection instead of adding to it, so documents filed earlier with
    // Upsert are dropped.
    collection.Clear();
    for (const auto& [key, value] : decoded.items()) {
        if (!value.is_object())
            Fail("the document \"" + key + "\" is not an object");
        SongsDocument document = SongsDocument::Load(value);
        // Documents are filed under their own name, not under the member key, which serves only
        // the error message above. Erasing first lets a later document with the same name take the
        // place of an earlier one.
        std::string name = *document.Name;
        collection.Erase(name);
        collection.Insert(name, std::move(document));
    }
}

bool SongsDocuments::Contains(std::string_view name) { return Collection().Contains(std::string(name)); }

// Gives a pointer into the shared collection, null for an unknown name. It must not be kept across
// a load, a clear or the removal of that document.
const SongsDocument* SongsDocuments::GetByName(std::string_view name) {
    return Collection().Find(std::string(name));
}

std::vector<std::string> SongsDocuments::DocumentNames() {
    std::vector<std::string> names;
    for (const auto& [name, document] : Collection())
        names.push_back(document.Name.value_or(name));
    return names;
}

// Compares names alone: a different document with a name already filed counts as existing, and an
// unnamed one does not.
bool SongsDocuments::isExisted(const SongsDocument& document) {
    return document.Name && Contains(*document.Name);
}

void SongsDocuments::Upsert(SongsDocument document) {
    if (!document.Name)
        throw Engine::InvalidArgumentError("A song show document needs a name to be filed");
    // The name is copied out before the document is moved into the collection, since it also
    // serves as the key.
    std::string name = *document.Name;
    Collection().Set(name, std::move(document));
}

void SongsDocuments::Remove(const SongsDocument& document) {
    if (document.Name)
        Collection().Erase(*document.Name);
}

// Uses the collection's key as the member name and indents by four spaces. The text has the form
// Load takes: an object with one member per document.
std::string SongsDocuments::Save() {
    Json object = Json::object();
    for (const auto& [name, document] : Collection())
        object[name] = document.ToObject();
    return object.dump(4);
}

void SongsDocuments::Clear() { Collection().Clear(); }

Engine::Ref<Tech::Flow::Future<bool>> SongsDocuments::LoadAsync(Tech::Vexel::AssetOwner& scope) {
    return Tech::Vexel::Assets::ReadTextAssetAsync<bool>(Client::Assets::Activities::Songs::SongsDocuments,
                                                         &scope, "Load Songs Documents",
                                                         [](const Engine::TextAsset& asset) {
                                                             // Returning true depends on Load finishing, since an
                                                             // exception from a malformed document skips the line
                                                             // below.
                                                             Load(asset.Text());
                                                             return true;
                                                         });
}

} // namespace Client::Activities::Songs::Legacy
