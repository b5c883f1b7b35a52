/*
 * Saves editor objects as text files, reads them back, and writes them as C++ code that builds the
 * runtime records. Both writers walk the properties in sorted order and choose the form of a value
 * by its variant type. Loading takes two steps: CreateFromFile makes an object from the first line
 * of its file, then LoadFromText reads the values and calls PostLoad. References are stored as
 * IDs, so an object must exist before another one that refers to it is loaded. SaveTableAsCode
 * gathers the records of a sub-area and has SaveAsCode fill them.
 */
#include "world/editor/EditorObjectSerializer.h"

#include "world/editor/EditorObject.h"
#include "world/editor/EditorObjectSpline.h"
#include "world/editor/MouldTypeObject.h"

#include "framework/animation/BezierSpline.h"
#include "framework/animation/CubicBezierCurve.h"
#include "framework/assets/AssetNames.h"
#include "framework/general/CodeFileWriter.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"
#include "engine/core/Guid.h"
#include "engine/core/TrimBlanks.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Client::EditorWorldData {

using Tech::Vexel::Splines::BezierSpline;

namespace {

// The carriage return counts as a blank, so lines of files with Windows line ends compare equal to
// those without.
std::string Trim(std::string_view text) { return std::string(Engine::TrimBlanks(text, " \t\r")); }

// A run of blanks separates items once, so no item is empty: "a  b" gives two items and a blank
// text gives none.
std::vector<std::string> SplitBlanks(std::string_view text) {
    std::vector<std::string> items;
    std::istringstream in{std::string(text)};
    for (std::string item; in >> item;)
        items.push_back(item);
    return items;
}

// A final line break adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives
// three lines. The block readers count lines, so this has to match what they expect.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// The order of names in a file: letters before case, as a person would sort them.
bool NameLess(const std::string& a, const std::string& b) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    // The second comparison settles names that differ only in case, "Camera" before "camera".
    // Without it they would count as equal, and std::sort could leave them in either order. The
    // lambda takes unsigned char because std::tolower is undefined for negative values.
    auto la = lower(a), lb = lower(b);
    return la != lb ? la < lb : a < b;
}

// Sorting makes the output independent of the order in which DescribeProperties lists the
// properties, so moving a line there does not change saved files.
std::vector<EditorProperty> SortedProperties(EditorObject& object) {
    auto properties = object.Properties();
    std::sort(properties.begin(), properties.end(),
              [](const EditorProperty& a, const EditorProperty& b) { return NameLess(a.Name, b.Name); });
    return properties;
}

std::string Decimal(float value) { return Tech::Vexel::Splines::FloatText(value); }

/// A float literal of generated code.
std::string Literal(float value) {
    // A whole number is formatted without a point, and "1f" is no C++ literal, so 1 becomes
    // "1.0f". 0.5 becomes "0.5f", and 1e+20 needs no point because it already has an exponent.
    auto text = fmt::format("{}", value);
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text + "f";
}

// The quote and the backslash are escaped and other characters pass unchanged: a"b becomes "a\"b"
// in the generated code.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The exact hex form comes first and is what the reader uses; the decimals after the slashes are
// there for people. The vector (1, 0) starts with "3FF0000000000000 0 //". Editing just the
// decimals by hand has no effect on a load.
template <size_t N>
std::string VectorText(const std::array<float, N>& components) {
    std::string hex, decimal;
    for (size_t i = 0; i < N; ++i) {
        hex += (i ? " " : "") + EditorObjectSerializer::ExactHex(components[i]);
        decimal += (i ? " " : "") + Decimal(components[i]);
    }
    return hex + " //" + decimal;
}

// Only the first N items are read, so the slashes and the decimals behind them are ignored. Fewer
// than N items throw.
template <size_t N>
std::array<float, N> ReadVector(std::string_view value) {
    auto items = SplitBlanks(value);
    if (items.size() < N)
        throw Engine::InvalidArgumentError(fmt::format("{} numbers are needed, found '{}'", N, value));
    std::array<float, N> out{};
    // One item that is not exact hex sends the whole vector to the decimal reading, which
    // overwrites what was already stored. "1.5 0 2" is read this way. A mix fails, since
    // "3FF0000000000000" read as a decimal stops after the 3.
    try {
        for (size_t i = 0; i < N; ++i)
            out[i] = EditorObjectSerializer::ReadExactHex(items[i]);
    } catch (const Engine::InvalidArgumentError&) {
        for (size_t i = 0; i < N; ++i) {
            const auto& item = items[i];
            auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), out[i]);
            if (error != std::errc() || end != item.data() + item.size())
                throw Engine::InvalidArgumentError("input was not a valid hexstring: " + item);
        }
    }
    return out;
}

// The whole text must be the number: "12abc", a leading blank, a plus sign and a value outside the
// range of T all throw. The callers pass trimmed text. std::from_chars ignores the locale, so the
// decimal sign is a point everywhere.
template <class T>
T ReadNumber(std::string_view value) {
    T out{};
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), out);
    if (error != std::errc() || end != value.data() + value.size() || value.empty())
        throw Engine::InvalidArgumentError(fmt::format("'{}' is not a number", value));
    return out;
}

// Case does not matter, so "True" is accepted, but 1 and 0 are not.
bool ReadBool(std::string_view value) {
    auto lower = std::string(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    throw Engine::InvalidArgumentError(fmt::format("'{}' is neither true nor false", value));
}

// An ID that is not found gives null and a warning instead of an exception, so one missing object
// does not stop the load of the others.
EditorObject* Resolve(const std::string& id, const std::filesystem::path& file) {
    auto* found = EditorObject::FindById(id);
    if (!found)
        Engine::Diagnostics::Report(Engine::Severity::Warning, "WorldData",
                                    fmt::format("{}: no editor object has the identity {}; the reference "
                                                "is left empty",
                                                file.string(), id));
    return found;
}

// A full type name "A.B" with the member C gives "A::B::C". The replacement contains no point, so
// the search ends.
std::string EnumCodeName(const Engine::EnumKey& key) {
    auto type = key.Type()->FullName();
    for (size_t at; (at = type.find('.')) != std::string::npos;)
        type.replace(at, 1, "::");
    return type + "::" + key.ToString();
}

/// A member named "Type.Member" in generated code. Sound-event enumerations are registered by
/// the sound catalogue rather than described, so their members are boxed through it.
std::string MemberReference(const std::string& fieldName) {
    auto code = fieldName;
    for (size_t at; (at = code.find('.')) != std::string::npos;)
        code.replace(at, 1, "::");
    // "Client.FMOD.Banks.A.B" becomes "Client::FMOD::SoundKey(Client::FMOD::Banks::A::B)". The
    // prefixes are compared after the points were replaced, so they have to be spelled with
    // colons.
    if (code.starts_with("Client::FMOD::Banks::"))
        return "Client::FMOD::SoundKey(" + code + ")";
    // An animator table's handle: the record holds its state's name.
    if (code.starts_with("Client::Animations::"))
        return code + ".Name";
    return code;
}

/// The fields of each runtime record kind, beside the placement every record has.
const std::set<std::string>* RuntimeFields(const std::string& kind) {
    static const std::map<std::string, std::set<std::string>> fields = [] {
        std::map<std::string, std::set<std::string>> out;
        std::set<std::string> trigger{"Area", "InteractionPoint"};
        out["RuntimeObject"] = {};
        out["RuntimeObjectSpline"] = {"Spline"};
        out["RuntimeObjectCamera"] = {"FollowDistance",
                                      "CameraConfinerColliderReference",
                                      "Fov",
                                      "Mode",
                                      "CameraA",
                                      "CameraB",
                                      "CameraSpline",
                                      "TrackSpline",
                                      "CameraNodes",
                                      "UseRotationNodes",
                                      "TargetRadius",
                                      "SlowDownRadius",
                                      "MaxTrackSpeed",
                                      "MaxRotationSpeed",
                                      "OrbitRadius",
                                      "OrbitHeight",
                                      "OrbitOffset",
                                      "PivotOffset",
                                      "LimitToHemisphere",
                                      "HemisphereLimitStart",
                                      "ClippingPlanes"};
        out["RuntimeObjectTrigger"] = trigger;
        // Each derived trigger starts from a copy of the common trigger fields, so a field added
        // to that set reaches all of them.
        auto doorway = trigger;
        doorway.insert({"TargetArea", "TargetTriggerName", "Transition", "FadeColor", "FadeDuration",
                        "PlayerPosition", "ExitPoint", "DoorType", "DoorTransform"});
        out["RuntimeObjectTriggerDoorWay"] = doorway;
        auto camera = trigger;
        camera.insert({"Camera", "SmoothTransition"});
        out["RuntimeObjectTriggerCamera"] = camera;
        auto threshold = trigger;
        threshold.insert({"FrontCamera", "BackCamera", "TransitionTime"});
        out["RuntimeObjectTriggerCameraThreshold"] = threshold;
        out["RuntimeObjectActionPoint"] = {"Radius"};
        out["RuntimeObjectGroup"] = {"Objects"};
        out["RuntimeObjectNpcHotspot"] = {"Camera", "PlayerPosition", "NpcPosition", "Area",
                                          "IsDefaultHotspot"};
        out["RuntimeObjectHotspotGroup"] = {"Hotspots"};
        out["RuntimeObjectCombatHotspot"] = {"Name",          "Boss",   "PlayerPosition",
                                             "EnemyPosition", "Camera", "NpcHotspot"};
        out["RuntimeObjectCrowdGroup"] = {"TraversalNPC", "NonTraversalNPC", "Spots"};
        out["RuntimeObjectCrowdSpot"] = {"AllowHackysack", "AllowYoyo",         "AllowPicnic",
                                         "AllowTalking",   "AllowSittingBench", "AllowLeaningWall",
                                         "Objects"};
        out["RuntimeObjectStudentCrowdSpots"] = {"MinNpc", "MaxNpc", "SpotRange", "WalkOnly", "Spots"};
        out["RuntimeObjectStudentCrowdSpot"] = {"SittingAllowed"};
        out["RuntimeObjectFMODEventInstance"] = {"FMODEventKey",   "OverrideAttenuation", "MinAttenuation",
                                                 "MaxAttenuation", "FadeOutWhenStopping", "TriggerOnce",
                                                 "Event",          "DebugTimer"};
        out["RuntimeObjectFMODEventKey"] = {"FMODEventKey"};
        out["RuntimeObjectActivityLauncher"] = {"ActivityType",
                                                "ActivityLauncherType",
                                                "RepresentativeObjectAssetKey",
                                                "ActivityDataSourceName",
                                                "UseInteractionPoint",
                                                "InteractionPoint",
                                                "PlayableDirectorReference",
                                                "ActivityVariationSpecified",
                                                "ActivityVariation",
                                                "UseYesNoPrompt"};
        out["InteractableLearningRuntimeObject"] = {"Words", "PlayerAnimation"};
        std::set<std::string> interactive{"Name",
                                          "CustomNameTag",
                                          "MouldType",
                                          "PropType",
                                          "PropTypes",
                                          "PropBones",
                                          "InteractedCamera",
                                          "InteractedCameraLerpMode",
                                          "InteractedCameraExitDelay",
                                          "PropLifetime",
                                          "UsesLoopingAnimation",
                                          "InteractionPoint",
                                          "InteractionPointRotation",
                                          "PlayerAnimation",
                                          "LightmapIndex",
                                          "RealtimeLightmapIndex",
                                          "LightmapScaleOffset",
                                          "RealtimeLightmapScaleOffset",
                                          "SceneObjRef",
                                          "HasTargetAnimation"};
        // The set is copied here before it is extended for the launcher below. In the other order
        // the plain interactive object would accept RuntimeActivityLauncher too.
        out["NewInteractiveRuntimeObject"] = interactive;
        interactive.insert("RuntimeActivityLauncher");
        out["InteractiveActivityLauncherRuntimeObject"] = interactive;
        return out;
    }();
    auto it = fields.find(kind);
    return it == fields.end() ? nullptr : &it->second;
}

/// The runtime kind with its namespace, as generated code names it.
std::string RuntimeKindNameOf(const std::string& kind) {
    // These four record kinds live in the nested RuntimeObjects namespace. A new kind placed there
    // has to be added here, or the generated code names a type that does not exist.
    bool launchers = kind == "RuntimeObjectActivityLauncher" || kind == "NewInteractiveRuntimeObject" ||
                     kind == "InteractiveActivityLauncherRuntimeObject" ||
                     kind == "InteractableLearningRuntimeObject";
    return (launchers ? "Client::EditorWorldData::RuntimeObjects::" : "Client::EditorWorldData::") + kind;
}

// A spline object without a spline, or with one that has no baked data, has nothing to store.
// SaveAsText, TableRecords and SaveAsCode all ask this function; they have to agree, or the code
// would fill a record that the table never created.
bool IsUnbakedSpline(EditorObject& object) {
    auto* spline = dynamic_cast<EditorObjectSpline*>(&object);
    return spline && (!spline->Spline || !spline->Spline->HasBakedData());
}

/// How generated code names a record: within its own table by the table's field, elsewhere
/// through the other table of the area class.
std::string RecordName(EditorObject& from, EditorObject& to) {
    // For a target named Door in the same table this gives "t.Door", the local table still being
    // built. For a target in the table Parks it gives "Parks::Get().Door". That name must equal
    // the one SaveTableAsCode makes for the other table.
    auto* ownTable = EditorObject::GetSubAreaEditorObject(from.GetTransform());
    auto* otherTable = EditorObject::GetSubAreaEditorObject(to.GetTransform());
    if (ownTable == otherTable)
        return "t." + to.GetCodeSafeName();
    return otherTable->GetSubAreaName() + "::Get()." + to.GetCodeSafeName();
}

} // namespace

std::vector<EditorObject*> EditorObjectSerializer::TableRecords(EditorObject& subArea) {
    std::vector<EditorObject*> records;
    // The search starts at the sub-area's own scene object and so can return the sub-area itself,
    // which is the table and not one of its records.
    for (auto* object : subArea.GetTransform().Owner().GetComponentsInChildren<EditorObject>(true))
        if (object != &subArea && !IsUnbakedSpline(*object))
            records.push_back(object);
    return records;
}

std::string EditorObjectSerializer::RuntimeKindName(const EditorObject& object) {
    return RuntimeKindNameOf(object.GetRuntimeType());
}

// The float is widened to a double, which loses nothing, and its bits are printed: 1.0 gives
// 3FF0000000000000. Zero is shortened to "0", while minus zero has its sign bit set and keeps the
// long form.
std::string EditorObjectSerializer::ExactHex(float value) {
    auto bits = std::bit_cast<uint64_t>(static_cast<double>(value));
    return bits == 0 ? "0" : fmt::format("{:X}", bits);
}

float EditorObjectSerializer::ReadExactHex(std::string_view text) {
    if (text == "0")
        return 0.0f;
    uint64_t bits = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
    // Even the smallest nonzero float is a normal double whose hex form starts with 3, so every
    // form but "0" has 16 digits. Insisting on that rejects a short decimal such as "100", which
    // would otherwise parse as hex, and lets ReadVector try it as a decimal.
    if (text.size() != 16 || error != std::errc() || end != text.data() + text.size())
        throw Engine::InvalidArgumentError("input was not a valid hexstring: " + std::string(text));
    return static_cast<float>(std::bit_cast<double>(bits));
}

// Returns false, with no file written, for a spline that is not baked. All values are turned into
// lines before a file is opened, so a value that cannot be kept throws without touching the disk.
bool EditorObjectSerializer::SaveAsText(EditorObject& object, const std::string& folder) {
    if (IsUnbakedSpline(object))
        return false;
    std::vector<std::string> lines{"Type : " + EditorObjectKinds::NameOf(object)};
    for (auto& property : SortedProperties(object)) {
        // Tested before the value is read, because a getter may throw: a trigger's Area does so in
        // a scene that is no area.
        if (!property.Writable())
            continue;
        const auto& name = property.Name;
        // The reader keeps a value only up to a second colon and a line up to its break, so a
        // value holding either would come back changed: refuse it rather than lose it.
        auto entry = [&](const std::string& value) {
            if (value.find_first_of(":\r\n") != std::string::npos)
                throw Engine::InvalidArgumentError(
                    fmt::format("{} of {} holds a colon or a line break, which its text file cannot keep: {}",
                                name, object.ID, value));
            lines.push_back(name + " : " + value);
        };
        // Text is written between quotes so that blanks at its ends survive the reader's trimming.
        // Quotes inside need no escape, since the reader strips just the first and the last. A
        // type without a branch here writes no line.
        std::visit(
            [&]<class T>(const T& value) {
                if constexpr (std::is_same_v<T, bool>)
                    entry(value ? "true" : "false");
                else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>)
                    entry(std::to_string(value));
                else if constexpr (std::is_same_v<T, float>)
                    entry(Decimal(value));
                else if constexpr (std::is_same_v<T, std::string>)
                    entry("\"" + value + "\"");
                else if constexpr (std::is_same_v<T, glm::vec2>)
                    entry(VectorText<2>({value.x, value.y}));
                else if constexpr (std::is_same_v<T, glm::vec3>)
                    entry(VectorText<3>({value.x, value.y, value.z}));
                else if constexpr (std::is_same_v<T, glm::vec4>)
                    entry(VectorText<4>({value.x, value.y, value.z, value.w}));
                else if constexpr (std::is_same_v<T, glm::quat>)
                    entry(VectorText<4>({value.x, value.y, value.z, value.w}));
                else if constexpr (std::is_same_v<T, Engine::Color>)
                    entry(fmt::format("{} {} {} {}", Decimal(value.r), Decimal(value.g), Decimal(value.b),
                                      Decimal(value.a)));
                else if constexpr (std::is_same_v<T, Engine::EnumKey>)
                    entry(value.Empty() ? "" : value.ToString());
                else if constexpr (std::is_same_v<T, SceneObjectReference>)
                    entry(value.Id);
                else if constexpr (std::is_same_v<T, EditorReference>)
                    entry(value ? value->ID : "");
                else if constexpr (std::is_same_v<T, EditorReferences>) {
                    // An empty element adds just a separator, and the reader splits at runs of
                    // blanks, so it vanishes on the next load: A, empty, B comes back as A, B. An
                    // unset list is written as an empty value.
                    std::string ids;
                    if (value)
                        for (auto* element : *value)
                            ids += (ids.empty() ? "" : " ") + (element ? element->ID : std::string());
                    entry(ids);
                } else if constexpr (std::is_same_v<T, Engine::Ref<BezierSpline>>) {
                    // This return leaves the visitor and not SaveAsText, so the other properties
                    // are still written and just this line is missing.
                    if (!value || !value->HasBakedData())
                        return;
                    entry("SplineData");
                    // The lines of a block go straight into the list and may hold colons. The
                    // reader moves past them as a block and does not look for names in them.
                    for (auto& line : SplitLines(value->GenerateText()))
                        lines.push_back(line);
                } else if constexpr (std::is_same_v<T, ControlPoints>) {
                    entry(std::to_string(value.size()));
                    for (const auto& point : value)
                        for (auto& line : SplitLines(point.GenerateText()))
                            lines.push_back(line);
                } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                    entry(std::to_string(value.size()));
                    for (const auto& text : value) {
                        // Each text has a line of its own that is read back whole, so a colon is
                        // fine here and just a line break is refused.
                        if (text.find_first_of("\r\n") != std::string::npos)
                            throw Engine::InvalidArgumentError(
                                fmt::format("{} of {} holds a line break, which its text file cannot keep",
                                            name, object.ID));
                        lines.push_back(text);
                    }
                } else if constexpr (std::is_same_v<T, std::vector<CameraNode>>) {
                    entry(std::to_string(value.size()));
                    for (const auto& node : value)
                        for (auto& line : SplitLines(node.GenerateText()))
                            lines.push_back(line);
                } else if constexpr (std::is_same_v<T, MouldTypeObject>) {
                    entry(value.MouldGuid);
                } else if constexpr (std::is_same_v<T, MouldTypes>) {
                    // Only entries with a key have a line, so only they are counted.
                    std::vector<std::string> keys;
                    if (value)
                        for (const auto& mould : *value)
                            if (!mould.Empty())
                                keys.push_back(mould.MouldGuid);
                    entry(std::to_string(keys.size()));
                    lines.insert(lines.end(), keys.begin(), keys.end());
                } else if constexpr (std::is_same_v<T, EditorObjects::SerializableFieldInfo>) {
                    // An empty value writes no line at all, so a load leaves the property as it
                    // was.
                    if (!value.Empty())
                        entry(value.FieldName);
                }
            },
            property.Get());
    }
    // The folder is joined as plain text and must end in a separator: "data/" and the ID 7 give
    // data/7.txt, while "data" would give data7.txt.
    std::filesystem::path path = folder + object.ID + ".txt";
    // Written beside the old file and moved over it, so a failed write keeps the old one.
    auto temporary = path;
    temporary += ".new";
    {
        // Binary mode keeps the line ends as they are written, so the same object gives the same
        // bytes on each platform. The block ends before the rename because Windows may refuse to
        // move a file that is still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            throw Engine::InvalidOperationError("Cannot write " + temporary.string());
        for (const auto& line : lines)
            out << line << '\n';
        // Writes are buffered, so a full disk may show up only here. The check has to come before
        // the rename, or an incomplete file could replace the good one.
        if (!out.flush())
            throw Engine::InvalidOperationError("Cannot write " + temporary.string());
    }
    // The rename replaces an existing file of that name and throws if it fails.
    std::filesystem::rename(temporary, path);
    return true;
}

void EditorObjectSerializer::LoadFromText(EditorObject& object) {
    // Filename is set by CreateFromFile. Without a file the function returns early, and PostLoad
    // is not called.
    std::filesystem::path file = object.Filename;
    if (file.empty() || !std::filesystem::exists(file))
        return;
    std::vector<std::string> lines;
    {
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
    }
    // The list has to stay alive and unchanged until the end, because the pairs collected below
    // point into it.
    auto properties = object.Properties();
    // Every value is read before any is set, so that a bad line leaves the object untouched.
    std::vector<std::pair<EditorProperty*, EditorValue>> values;
    for (size_t at = 0; at < lines.size(); ++at) {
        const auto& line = lines[at];
        if (line.starts_with("Type :"))
            continue;
        auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        auto name = Trim(std::string_view(line).substr(0, colon));
        // "Radius : 2.5" gives the name Radius and the value 2.5, while "A : b : c" gives just b.
        // Lines without a colon are skipped.
        auto second = line.find(':', colon + 1);
        auto value = Trim(std::string_view(line).substr(
            colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1));
        auto found = std::find_if(properties.begin(), properties.end(),
                                  [&](const EditorProperty& p) { return p.Name == name; });
        // Names the object does not have, and properties without a setter, are passed over, so a
        // file may hold lines of a property that no longer exists.
        if (found == properties.end() || !found->Writable())
            continue;
        try {
            // The current value is read for its type: the alternative it holds selects the parser.
            // For an enumeration it also supplies the type whose members are searched.
            EditorValue current = found->Get();
            auto count = [&]() {
                auto n = ReadNumber<int64_t>(value);
                // With 10 lines and the count at index 6, at most 3 entries can follow. The limit
                // keeps the block readers from running past the end and a wrong count from
                // reserving huge lists.
                if (n < 0 || static_cast<size_t>(n) > lines.size() - at - 1)
                    throw Engine::InvalidArgumentError(fmt::format(
                        "{} holds {} entries, but only {} lines follow", name, n, lines.size() - at - 1));
                return static_cast<size_t>(n);
            };
            EditorValue read = std::visit(
                [&]<class T>(const T& old) -> EditorValue {
                    if constexpr (std::is_same_v<T, bool>)
                        return ReadBool(value);
                    else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                                       std::is_same_v<T, float>)
                        return ReadNumber<T>(value);
                    else if constexpr (std::is_same_v<T, std::string>) {
                        // The length is tested first because a single quote character is both the
                        // front and the back, and the length passed to substr below would wrap
                        // around.
                        if (value.size() < 2 || value.front() != '"' || value.back() != '"')
                            throw Engine::InvalidArgumentError("a text in double quotes is needed, found " +
                                                               value);
                        return value.substr(1, value.size() - 2);
                    } else if constexpr (std::is_same_v<T, glm::vec2>) {
                        auto v = ReadVector<2>(value);
                        return glm::vec2(v[0], v[1]);
                    } else if constexpr (std::is_same_v<T, glm::vec3>) {
                        auto v = ReadVector<3>(value);
                        return glm::vec3(v[0], v[1], v[2]);
                    } else if constexpr (std::is_same_v<T, glm::vec4>) {
                        auto v = ReadVector<4>(value);
                        return glm::vec4(v[0], v[1], v[2], v[3]);
                    } else if constexpr (std::is_same_v<T, glm::quat>) {
                        auto v = ReadVector<4>(value);
                        // The file holds x, y, z, w, but the constructor of glm::quat takes w
                        // first. Passing the four in file order would give another rotation.
                        return glm::quat(v[3], v[0], v[1], v[2]);
                    } else if constexpr (std::is_same_v<T, Engine::Color>) {
                        auto items = SplitBlanks(value);
                        if (items.size() < 4)
                            throw Engine::InvalidArgumentError("a colour needs four numbers, found " + value);
                        return Engine::Color(ReadNumber<float>(items[0]), ReadNumber<float>(items[1]),
                                             ReadNumber<float>(items[2]), ReadNumber<float>(items[3]));
                    } else if constexpr (std::is_same_v<T, Engine::EnumKey>) {
                        // Members other than areas must match, and an unknown one throws. This
                        // stops the load before any value has been set.
                        const auto& type = *old.Type();
                        if (type.TypeInfo() == typeid(Areas::AreaNames)) {
                            // An area is matched without regard to case; empty is the hub and a
                            // name that is no area is none.
                            if (value.empty())
                                return Engine::EnumKey(Areas::AreaNames::World);
                            return Engine::EnumKey(type, type.ValueOf(value, true).value_or(0));
                        }
                        auto member = type.ValueOf(value);
                        if (!member)
                            throw Engine::InvalidArgumentError(value + " is no member of " + type.Name());
                        return Engine::EnumKey(type, *member);
                    } else if constexpr (std::is_same_v<T, SceneObjectReference>) {
                        return SceneObjectReference{value};
                    } else if constexpr (std::is_same_v<T, EditorReference>) {
                        return value.empty() ? nullptr : Resolve(value, file);
                    } else if constexpr (std::is_same_v<T, EditorReferences>) {
                        if (value.empty())
                            return EditorReferences();
                        // An ID that is not found stays in the list as a null element, so the
                        // others keep their positions until the next save.
                        std::vector<EditorObject*> objects;
                        for (const auto& id : SplitBlanks(value))
                            objects.push_back(Resolve(id, file));
                        return EditorReferences(std::move(objects));
                    } else if constexpr (std::is_same_v<T, Engine::Ref<BezierSpline>>) {
                        int skipped = 0;
                        auto spline =
                            BezierSpline::LoadFromText(lines, at + 1, &object.GetTransform(), skipped);
                        // The index is captured by reference, so the block reader moves the outer
                        // loop too. With the property at index 5 and 3 lines used, the index
                        // becomes 8 and the loop goes on at 9.
                        at += static_cast<size_t>(skipped);
                        return spline;
                    } else if constexpr (std::is_same_v<T, ControlPoints>) {
                        size_t n = count();
                        // The cast gives null when the object is not a spline. The points are
                        // handed the spline they belong to while they are read.
                        auto* spline = dynamic_cast<EditorObjectSpline*>(&object);
                        ControlPoints points;
                        for (size_t i = 0; i < n; ++i) {
                            int skipped = 0;
                            // A point may take several lines. The index moves on after each, so at
                            // + 1 is the first line of the next point.
                            points.push_back(
                                EditorSplineControlPoint::LoadFromText(lines, at + 1, spline, skipped));
                            at += static_cast<size_t>(skipped);
                        }
                        return points;
                    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                        size_t n = count();
                        // The lines are taken as they stand, without trimming, since blanks may
                        // belong to the text. The limit in count() keeps the end of the range
                        // inside the file.
                        std::vector<std::string> texts(lines.begin() + static_cast<ptrdiff_t>(at + 1),
                                                       lines.begin() + static_cast<ptrdiff_t>(at + 1 + n));
                        at += n;
                        return texts;
                    } else if constexpr (std::is_same_v<T, std::vector<CameraNode>>) {
                        size_t n = count();
                        std::vector<CameraNode> nodes;
                        for (size_t i = 0; i < n; ++i) {
                            int skipped = 0;
                            nodes.push_back(CameraNode::LoadFromText(lines, at + 1, skipped));
                            at += static_cast<size_t>(skipped);
                        }
                        return nodes;
                    } else if constexpr (std::is_same_v<T, MouldTypeObject>) {
                        return value.empty() ? MouldTypeObject() : MouldTypeObject(value);
                    } else if constexpr (std::is_same_v<T, MouldTypes>) {
                        size_t n = count();
                        std::vector<MouldTypeObject> moulds;
                        for (size_t i = 0; i < n; ++i)
                            moulds.emplace_back(Trim(lines[at + 1 + i]));
                        at += n;
                        // A count of 0 gives a list that is set but empty.
                        // NewInteractiveEditorObject::PostLoad then does not fill it from
                        // PropType.
                        return MouldTypes(std::move(moulds));
                    } else if constexpr (std::is_same_v<T, EditorObjects::SerializableFieldInfo>) {
                        // Older files wrote a sound member as "Member Type".
                        auto words = SplitBlanks(value);
                        // "Step Client.FMOD.Banks.Foo" becomes "Client.FMOD.Banks.Foo.Step". The
                        // form is recognised by a blank in the value and FMOD in the property's
                        // name, so a property that holds such a member has to keep that word in
                        // its name.
                        if (words.size() > 1 && name.find("FMOD") != std::string::npos)
                            return EditorObjects::SerializableFieldInfo(words[1] + "." + words[0]);
                        return EditorObjects::SerializableFieldInfo(value);
                    }
                },
                current);
            values.emplace_back(&*found, std::move(read));
        } catch (const std::exception& error) {
            // The message gives the file, the line counted from 1 and the property. Inside a block
            // the index may have moved on, so the line is then the one that reading had reached.
            throw Engine::InvalidArgumentError(
                fmt::format("{}:{}: {}: {}", file.string(), at + 1, name, error.what()));
        }
    }
    // The setters run in the order of the file. PostLoad comes last because it derives its results
    // from several properties together, as with PropType and PropTypes.
    for (auto& [property, value] : values)
        property->Set(value);
    object.PostLoad();
}

// Reads the first line alone and sets no values, so the objects of many files can be created first
// and their references resolved when LoadFromText runs. An unknown kind throws, while a blank
// first line is reported and gives null.
EditorObject* EditorObjectSerializer::CreateFromFile(const std::filesystem::path& file, const std::string& id,
                                                     Engine::Transform& root) {
    std::string first;
    {
        std::ifstream in(file, std::ios::binary);
        std::getline(in, first);
    }
    // A file that cannot be opened leaves the line empty as well and is reported the same way.
    if (Trim(first).empty()) {
        Engine::Diagnostics::Report(Engine::Severity::Error, "WorldData", "Invalid File: " + file.string());
        return nullptr;
    }
    // The kind is the text after the first colon, so "Type : EditorObjectGroup" gives
    // EditorObjectGroup. Without a colon the kind is empty.
    auto colon = first.find(':');
    auto kind =
        Trim(colon == std::string::npos ? std::string_view() : std::string_view(first).substr(colon + 1));
    const auto* factory = EditorObjectKinds::Find(kind);
    if (!factory)
        throw Engine::InvalidArgumentError("Unknown EditorObject type: " + kind + " file: " + file.string() +
                                           " id: " + id);
    auto sceneObject = Engine::SceneObject::Create("", &root.Owner());
    auto& object = (*factory)(*sceneObject);
    // LoadFromText finds its file through Filename, and Resolve finds the object through its ID,
    // so both have to be set before values are loaded.
    object.Filename = file.string();
    object.ID = id;
    object.AttachToParent(root);
    return &object;
}

// Writes a block that fills one record, which must already exist in the table t. Properties
// without a setter are written too, unlike in the text file; this is how a trigger's Area reaches
// its record.
void EditorObjectSerializer::SaveAsCode(EditorObject& object, Tech::General::CodeFileWriter& writer) {
    if (IsUnbakedSpline(object))
        return;
    const auto* runtime = RuntimeFields(object.GetRuntimeType());
    if (!runtime)
        throw Engine::InvalidArgumentError("No runtime record kind " + object.GetRuntimeType());
    object.SavingCode = true;
    auto record = object.GetCodeSafeName();
    writer.WriteLine("");
    // The braces give each record a scope of its own. For an object named Door the first line is
    // "auto& Door = *t.Door;", and later lines read "Door.Radius = 1.0f;".
    writer.WriteOpeningBrace();
    writer.WriteLine("auto& " + record + " = *t." + record + ";");
    for (auto& property : SortedProperties(object)) {
        const auto& name = property.Name;
        if (property.Condition && !object.ShouldSerialize(property.Condition->Condition))
            continue;
        // Every record has a placement, so these three names pass without being in RuntimeFields.
        // They are written as calls, "Door.SetPosition(...)", where other fields are assigned.
        bool placement = name == "Position" || name == "Rotation" || name == "LocalScale";
        if (!placement && !runtime->contains(name))
            continue;
        auto target = record + "." + name;
        auto assign = [&](const std::string& value) {
            if (placement)
                writer.WriteLine(record + ".Set" + name + "(" + value + ");");
            else
                writer.WriteLine(target + " = " + value + ";");
        };
        // In the formats below a doubled brace stands for one literal brace, so the vec2 (1, 2)
        // gives "{1.0f, 2.0f}". The quaternion is written with w first, as the constructor of
        // glm::quat expects.
        std::visit(
            [&]<class T>(const T& value) {
                if constexpr (std::is_same_v<T, bool>)
                    assign(value ? "true" : "false");
                else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>)
                    assign(std::to_string(value));
                else if constexpr (std::is_same_v<T, float>)
                    assign(Literal(value));
                else if constexpr (std::is_same_v<T, std::string>)
                    assign(Quoted(value));
                else if constexpr (std::is_same_v<T, glm::vec2>)
                    assign(fmt::format("{{{}, {}}}", Literal(value.x), Literal(value.y)));
                else if constexpr (std::is_same_v<T, glm::vec3>)
                    assign(fmt::format("glm::vec3({}, {}, {})", Literal(value.x), Literal(value.y),
                                       Literal(value.z)));
                else if constexpr (std::is_same_v<T, glm::vec4>)
                    assign(fmt::format("{{{}, {}, {}, {}}}", Literal(value.x), Literal(value.y),
                                       Literal(value.z), Literal(value.w)));
                else if constexpr (std::is_same_v<T, glm::quat>)
                    assign(fmt::format("glm::quat({}, {}, {}, {})", Literal(value.w), Literal(value.x),
                                       Literal(value.y), Literal(value.z)));
                else if constexpr (std::is_same_v<T, Engine::Color>)
                    assign(fmt::format("Engine::Color({}, {}, {}, {})", Literal(value.r), Literal(value.g),
                                       Literal(value.b), Literal(value.a)));
                else if constexpr (std::is_same_v<T, Engine::EnumKey>) {
                    // An empty key writes nothing, and the record keeps the default of its own
                    // field.
                    if (!value.Empty())
                        assign(EnumCodeName(value));
                } else if constexpr (std::is_same_v<T, SceneObjectReference>) {
                    auto guid = Engine::Guid::Parse(value.Id);
                    // An ID that parses as the default Guid counts as no reference and is left
                    // out. An ID that is no Guid at all is still written.
                    if (value.IsSet() && !(guid && *guid == Engine::Guid()))
                        assign("Client::EditorWorldData::SceneObjectReference{" + Quoted(value.Id) + "}");
                } else if constexpr (std::is_same_v<T, EditorReference>) {
                    if (value)
                        assign(RecordName(object, *value));
                } else if constexpr (std::is_same_v<T, EditorReferences>) {
                    // This returns from the visitor alone, so the record keeps its default list
                    // and the next property follows. Null elements are skipped, unlike in the text
                    // file, where they leave a blank.
                    if (!value || value->empty())
                        return;
                    writer.WriteLine(target + " =");
                    writer.WriteOpeningBrace();
                    for (auto* element : *value)
                        if (element)
                            writer.WriteLine(RecordName(object, *element) + ",");
                    writer.WriteClosingBrace(";");
                } else if constexpr (std::is_same_v<T, Engine::Ref<BezierSpline>>) {
                    if (value && value->HasBakedData())
                        value->GenerateCode(writer, target);
                } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                    // An empty list is still assigned, so the record ends up empty whatever its
                    // default is.
                    writer.WriteLine(target + " = std::vector<std::string>");
                    writer.WriteOpeningBrace();
                    for (const auto& text : value)
                        writer.WriteLine(Quoted(text) + ",");
                    writer.WriteClosingBrace(";");
                } else if constexpr (std::is_same_v<T, std::vector<CameraNode>>) {
                    writer.WriteLine(target + " = std::vector<Client::EditorWorldData::CameraNode>");
                    writer.WriteOpeningBrace();
                    for (const auto& node : value)
                        node.GenerateCode(writer, ",");
                    writer.WriteClosingBrace(";");
                } else if constexpr (std::is_same_v<T, MouldTypeObject>) {
                    if (!value.Empty())
                        assign(Quoted(value.MouldGuid));
                } else if constexpr (std::is_same_v<T, MouldTypes>) {
                    if (!value || value->empty())
                        return;
                    // The record holds the keys as strings and not as mould objects. Entries
                    // without a key are dropped, as in the text file.
                    writer.WriteLine(target + " = std::vector<std::string>");
                    writer.WriteOpeningBrace();
                    for (const auto& mould : *value)
                        if (!mould.Empty())
                            writer.WriteLine(Quoted(mould.MouldGuid) + ",");
                    writer.WriteClosingBrace(";");
                } else if constexpr (std::is_same_v<T, EditorObjects::SerializableFieldInfo>) {
                    if (!value.Empty())
                        assign(MemberReference(value.FieldName));
                } else {
                    // A value without a branch is reported and the rest of the record is still
                    // written. ControlPoints has no branch, but its property gets here just when
                    // its name is in the kind's runtime fields.
                    Engine::Diagnostics::Report(Engine::Severity::Error, "WorldData",
                                                "Unknown property type on property: " + target +
                                                    ", value will not be saved.");
                }
            },
            property.Get());
    }
    writer.WriteClosingBrace();
    object.SavingCode = false;
}

// For the area Park and the sub-area Shops the output defines ParkAreaData::Shops::Get(). Its
// static table is built by a lambda on the first call, and later calls return the same table.
void EditorObjectSerializer::SaveTableAsCode(EditorObject& subArea, Tech::General::CodeFileWriter& writer) {
    auto records = TableRecords(subArea);
    // Without a scene the area is empty and the class name starts at AreaData.
    auto area = subArea.GetScene() ? subArea.GetScene()->Name() : std::string();
    // The object's name may hold characters that C++ does not allow in a name, so it is cleaned
    // before it is used as a type.
    auto table = Tech::General::AssetHelper::SanitizeMemberName(subArea.Name());
    auto owner = area + "AreaData::" + table;
    writer.WriteLine("const " + owner + "& " + owner + "::Get()");
    writer.WriteOpeningBrace();
    writer.WriteLine("static const " + table + " table = []");
    writer.WriteOpeningBrace();
    writer.WriteLine(table + " t;");
    // All records are created before any is filled, because a record may refer to one that comes
    // later in the list. With a single loop such a reference would copy an empty pointer.
    for (auto* object : records)
        writer.WriteLine("t." + object->GetCodeSafeName() + " = Engine::New<" + RuntimeKindName(*object) +
                         ">();");
    for (auto* object : records)
        SaveAsCode(*object, writer);
    writer.WriteLine("return t;");
    // The closing parentheses call the lambda at once, so the table is initialised with the
    // finished t.
    writer.WriteClosingBrace("();");
    writer.WriteLine("return table;");
    writer.WriteClosingBrace();
}

} // namespace Client::EditorWorldData
