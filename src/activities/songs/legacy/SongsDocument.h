#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Guid.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

#include <boost/describe/enum.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Tech::Flow {
template <class T>
class Future;
}

namespace Tech::Vexel {
class AssetOwner;
}

namespace Client::Activities::Songs::Legacy {

/// What a show's scene object is, which decides what `Asset` names and which actions it takes.
enum class PhysicalNodeType : int32_t { Generic, Student, Camera, SelectionUI, FMODSetter, StageController };
BOOST_DESCRIBE_ENUM(PhysicalNodeType, Generic, Student, Camera, SelectionUI, FMODSetter, StageController)

enum class ActionNodeType : int32_t {
    Load,
    Instantiate,
    SetParent,
    SetPosition,
    SetRotation,
    SetScale,
    Destroy,
    PushAnimatorController,
    PopAnimatorController,
    PlayAnimation,
    SetShoot,
    SetBool,
    SetFloat,
    SetSing,
    StopBand,
    CloseCurtains,
};
BOOST_DESCRIBE_ENUM(ActionNodeType, Load, Instantiate, SetParent, SetPosition, SetRotation, SetScale, Destroy,
                    PushAnimatorController, PopAnimatorController, PlayAnimation, SetShoot, SetBool, SetFloat,
                    SetSing, StopBand, CloseCurtains)

enum class VariableNodeSupportType : int32_t { STRING, BOOL, FLOAT };
BOOST_DESCRIBE_ENUM(VariableNodeSupportType, STRING, BOOL, FLOAT)

using Json = nlohmann::ordered_json;

/// A show variable's value: none, a text, a truth value or a real.
using VariableValue = std::variant<std::monostate, std::string, bool, float>;
/// The variables of a running show by name.
using VariableTable = std::unordered_map<std::string, VariableValue>;

/// The text a value is written as: a real in its shortest form, a truth value as True or False.
std::string ValueText(const VariableValue& value);

/// The action types each kind of physical takes.
class PhysicalActionMap {
public:
    static const std::vector<ActionNodeType>& SupportedActionNodeTypesOf(PhysicalNodeType type);
    static bool IsSupported(PhysicalNodeType physical, ActionNodeType action);
    /// The kinds that have a scene object of their own to create.
    static bool IsARealPhysicalType(PhysicalNodeType type);
};

class SongsDocument;
struct PhysicalNode;

/// One action on a physical with its parameters, kept as they were decoded.
struct ActionNode {
    static constexpr std::string_view ParamKey = "param", TypeKey = "type", ParentKey = "parent",
                                      BoneKey = "bone", XKey = "x", YKey = "y", ZKey = "z",
                                      StudentACKey = "studentAC", AnimationKey = "animation", KeyKey = "key",
                                      ValueKey = "value", SingKey = "sing", DefaultBoneName = "root";

    ActionNodeType Type = ActionNodeType::Load;
    Json Param;

    static ActionNode Create(const Json& map);
    Json ToObject() const;

    /// The member of the parameters, or none.
    std::optional<Json> GetParamValue(std::string_view key) const;
    std::string DisplayParam(const SongsDocument& document) const;
    /// Whether the action is a SetParent onto `physical`.
    bool ContainsReference(const PhysicalNode& physical) const;

    static glm::vec3 ObjectToVector3(const Json& param);
    static Json Vector3ToObject(glm::vec3 v);
    /// The state name that "animation" holds.
    static std::string ObjectToAnimation(const Json& param);
    static Json AnimationNameToObject(std::string_view name);
    static std::optional<std::string> ObjectToStudentACName(const Json& param);
    static Json StudentACNameToObject(std::string_view name);
    static Json CreateSetBoolParam(std::string_view key, bool value);
    static Json CreateSetFloatParam(std::string_view key, std::string_view value);
};

/// A scene object of a show.
struct PhysicalNode {
    Engine::Guid Id;
    /// The key under which the show keeps the object; none when the file gave no text.
    std::optional<std::string> Name;
    PhysicalNodeType Type = PhysicalNodeType::Generic;
    std::string Asset;
    std::string AnimatorController;

    static PhysicalNode Create(const Json& map);
    Json ToObject() const;
    /// What `Asset` names: an asset key for Generic and Camera, a character for Student; none
    /// when the enumeration or the character is unknown. A malformed key name is an error.
    std::optional<Engine::EnumKey> Object() const;
    std::string DisplayParam() const;
    void Update(std::optional<std::string> name, std::string asset, std::string animatorController);
};

class PhysicalList {
public:
    std::vector<PhysicalNode> Nodes;

    static PhysicalList Create(const Json& list);
    Json ToObject() const;
    const PhysicalNode* GetNode(const Engine::Guid& id) const;
    const PhysicalNode* GetNode(std::string_view name) const;
    void Remove(const PhysicalNode& node);
    void RemoveById(const Engine::Guid& id);
};

struct SequenceNode {
    Engine::Guid Id, GroupId, PhysicalId;
    ActionNode Action;

    static SequenceNode Create(const Json& map);
    Json ToObject() const;
};

/// Actions that fire together at one time of one section of the song.
struct SequenceGroup {
    Engine::Guid Id;
    std::string Name;
    /// The safe name of the marker that starts the group's section.
    std::string Section;
    /// Seconds and frames at 60 a second: 2.30 is two and a half seconds into the section.
    float Timeline = 0;
    bool Repeat = false;
    std::optional<std::string> Script = std::string();
    std::vector<SequenceNode> Nodes;

    static SequenceGroup Create(const Json& map);
    Json ToObject() const;

    void Update(std::string name, std::string section, float timeline, bool repeat,
                std::optional<std::string> script);
    const SequenceNode* GetLastNode() const;
    void Sort(const PhysicalList& physicals);
    /// "[S] " for a group with a script, then "[R] " for one that repeats.
    std::string Remarks() const;
};

class Sequence {
public:
    std::vector<SequenceGroup> Groups;

    static Sequence Create(const Json& list);
    Json ToObject() const;

    /// Moves the node into the group its GroupId names; a missing group is an error, after
    /// the old copy has gone.
    void Upsert(const SequenceNode& node);
    void RemoveById(const Engine::Guid& id);
    const SequenceNode* GetNode(const Engine::Guid& id) const;
    const SequenceGroup* GetFirstGroup() const;
    const SequenceGroup* GetLastGroup() const;
    const SequenceNode* GetLastNode() const;
    void UpdateGroupSection(const Engine::Guid& groupId, std::string section);
    void UpdateGroupTimeline(const Engine::Guid& groupId, float timeline);
    void UpdateGroupName(const Engine::Guid& groupId, std::string name);
    /// Groups by section, then time, then name; the nodes of each by action, then physical.
    void Sort(const PhysicalList& physicals);
    void RemoveAllAssociated(const PhysicalNode& physical);
    bool HasActionNodeType(const Engine::Guid& physicalId, ActionNodeType type) const;
};

/// A show variable as declared; the built-ins are locked.
struct VariableNode {
    std::string Name;
    VariableNodeSupportType Type = VariableNodeSupportType::STRING;
    std::string DefaultValue;
    bool Locked = false;

    static VariableNode Create(const Json& map);
    Json ToObject() const;
    /// The value a show starts with.
    VariableValue InitialValue() const;

    /// Whether the text holds a "$".
    static bool ContainsEnclosedVariables(const std::optional<std::string>& text);
    /// The text without any "$", "{" or "}".
    static std::string DiscloseVariableName(std::string_view text);
    /// From the latest "$" before the first "}" after it, to that "}"; none without such a pair.
    static std::optional<std::string> FindEnclosedVariable(std::string_view text);
    /// Replaces every reference by its variable's value, its first letter raised with
    /// `capitalise`. A missing variable, one without a value, an unclosed reference or a
    /// substitution that does not settle (a variable that refers to itself) is an error.
    static void InjectVariableValue(std::string& text, const VariableTable& variables, bool capitalise);

    static constexpr int MaxSubstitutions = 64;
};

/// The variables of a document: the eight built-ins first, then the document's own.
class VariableList {
public:
    VariableList();

    static VariableList Create(const Json& list);
    Json ToObject() const;
    std::vector<VariableNode> Nodes() const;
    /// Adds the variable, or replaces the one of its name in place.
    void Add(VariableNode node);
    const VariableNode* GetNode(std::string_view name) const;
    void Remove(const VariableNode& node);
    void RemoveByName(std::string_view name);
    /// The table a show starts with.
    VariableTable CreateTable() const;

private:
    Engine::OrderedMap<std::string, VariableNode> _nodes;
};

/// A legacy song show: the song, its scene objects, its timed groups of actions and its variables.
class SongsDocument {
public:
    std::optional<std::string> Name;
    std::string Directory;
    /// The song's music event, or none.
    std::optional<Engine::EnumKey> Song;
    Sequence Sequence;
    PhysicalList Physicals;
    VariableList Variables;

    static SongsDocument Load(const Json& map);
    Json ToObject() const;

    static SongsDocument Create(std::string name, std::string directory, std::optional<Engine::EnumKey> song);
    /// The first reason the document may not be kept, or none.
    std::optional<std::string> Validate() const;
    void SortSequences();
    /// The safe names of the song's markers, the texts a group's section takes.
    std::vector<std::string> Markers() const;
    /// The names of the song event's parameters.
    std::vector<std::string> FMODParameters() const;

    static std::string FMODMarkerFormatter(const Engine::EnumKey& song);
    static std::string FMODParameterFormatter(const Engine::EnumKey& song);
};

/// Every show document of the application, by name.
class SongsDocuments {
public:
    static constexpr std::string_view AssetPath = "Activities/Songs/SongsDocuments";

    /// Loads the documents asset within `scope`; the future is true once the collection is
    /// filled and ends without a value, the error logged, when it cannot be.
    static Engine::Ref<Tech::Flow::Future<bool>> LoadAsync(Tech::Vexel::AssetOwner& scope);

    /// Replaces the collection with the documents of the JSON text; text that is not JSON or a
    /// top level that is no object is an error and leaves the collection as it was. A bad
    /// document fails the load and keeps those filed before it.
    static void Load(std::string_view text);
    static bool Contains(std::string_view name);
    static const SongsDocument* GetByName(std::string_view name);
    static std::vector<std::string> DocumentNames();
    static bool isExisted(const SongsDocument& document);
    static void Upsert(SongsDocument document);
    static void Remove(const SongsDocument& document);
    /// The collection as the file holds it, indented.
    static std::string Save();
    static void Clear();
};

} // namespace Client::Activities::Songs::Legacy
