/*
 * Maps C++ member types to JSON at compile time and packs the result into tables usable at run
 * time. BuildClassInfo walks the described members of a class and stores, for each one, small
 * functions that call Read, Write, MakeNode and PresenceOf for that member's type. Those templates
 * pick a branch by type, and on reaching a nested class they go back through its ClassInfo, so
 * reading alternates between Read and ReadFields down the object graph. ClassInfoOfType builds a
 * description once and shares it with later callers.
 */
#pragma once
// The one implementation of reading and writing described classes. Included only by the
// curriculum's own .cpp files: it brings in the full JSON library.
#include "curriculum/CurriculumDocument.h"
#include "curriculum/CurriculumEnums.h"
#include "curriculum/DocumentLinkContext.h"
#include "curriculum/Errors.h"
#include "curriculum/Translatable.h"
#include "curriculum/Values.h"
#include "engine/core/Enum.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/TypeTraits.h"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <type_traits>

namespace Orvane::Curriculum::Data::Serialization {

/// Enumerations written by name rather than by number.
template <class E>
inline constexpr bool EnumAsName = false;

using Engine::IsOptional;
using Engine::IsRef;
using Engine::IsTable;
using Engine::IsVector;

// Holds for classes that carry a BOOST_DESCRIBE_CLASS entry. The branches below test it last,
// because a link or translatable must be handled by its special form first.
template <class T>
concept Described = boost::describe::has_describe_members<T>::value;
// True for DocumentLink itself as well as for classes derived from it. The class must be complete
// where this is tested, or the base check does not compile.
template <class T>
concept LinkType = std::is_base_of_v<DocumentLink, T>;
template <class T>
concept TranslatableType = std::is_base_of_v<Translatables::ITranslatable, T>;
template <class T>
concept StringsType = std::is_base_of_v<StringCollection, T>;

// Runtime-driven pieces (Serialization.cpp).
[[noreturn]] void ThrowCast(std::string_view expected, const Json& value);
// The pointer must be the address of an object of exactly the class that `info` describes; the
// field functions cast it back without a check.
void ReadFields(void* object, const ClassInfo& info, const Json& json, DocumentLinkContext* context);
void WriteFields(const void* object, const ClassInfo& info, Json& out, const DocumentLinkContext* context);
/// Reads an object held by reference. `declared` is the class of the place; `isAbstract`
/// when the place cannot hold an object without a "$type".
Engine::Ref<Engine::Object> ReadObject(const ClassInfo* declared, bool isAbstract, const Json& json,
                                       DocumentLinkContext* context);
/// Writes an object held by reference, with "$type" first when its class is not `declared`.
void WriteObject(const Engine::Object& object, const ClassInfo& info, const std::type_info* declared,
                 Json& out, const DocumentLinkContext* context);
// Leaves `weight` untouched when the text carries none, which lets the caller tell a missing
// weight from a weight of 0.
void ReadLinkText(const Json& json, DocumentID& id, std::optional<float>& weight);
void WriteLinkValue(const DocumentLink& link, Json& out, const DocumentLinkContext* context);
void BindLink(DocumentLink& link, DocumentLinkContext* context);
/// Floats are written through their shortest decimal text so they read back unchanged.
double FloatForJson(float value);
std::string Trimmed(std::string_view text);

// Declared ahead because Read, Write and MakeNode ask for class descriptions, while building a
// description refers to those same templates.
template <class T>
const ClassInfo& ClassInfoOfType();

template <class T>
void Read(T& out, const Json& json, DocumentLinkContext* context);
template <class T>
bool Write(const T& value, Json& out, const DocumentLinkContext* context);
template <class T>
Node MakeNode(const T& value);
template <class T>
Presence PresenceOf(const T& value);

// Accepts a member name or an integer, whichever way Write stores the enumeration. A name that is
// not found throws, while an integer is cast without a lookup. ThrowCast does not return, so no
// value is needed after it.
template <class E>
E ReadEnum(const Json& json) {
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        if (auto value = Engine::EnumType::Of<E>().ValueOf(text))
            return static_cast<E>(*value);
        throw DocumentReadError("Requested value '" + text + "' was not found in " +
                                Engine::EnumType::Of<E>().Name());
    }
    if (json.is_number_integer())
        return static_cast<E>(json.get<int64_t>());
    ThrowCast(Engine::EnumType::Of<E>().Name(), json);
}

// Fills `out` from a JSON value, choosing the branch by type at compile time. A wrong token
// throws, except inside a translatable, whose branch catches it. Callers deal with null
// beforehand: ReadFields skips it, and the list, table and translatable branches each give it
// their own meaning. The bool test stands before the integer test because bool is an integral type
// too.
template <class T>
void Read(T& out, const Json& json, DocumentLinkContext* context) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean())
            ThrowCast("Boolean", json);
        out = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        out = ReadEnum<T>(json);
    } else if constexpr (std::is_integral_v<T>) {
        // A number such as 1.0 is a float to the JSON library and is refused here, even though its
        // value is whole.
        if (!json.is_number_integer())
            ThrowCast("Integer", json);
        // Unsigned values above INT64_MAX are capped at it, since a direct cast would turn them
        // negative. For an int32_t member, 18446744073709551615 becomes 9223372036854775807 and
        // then fails the range check.
        int64_t value = json.is_number_unsigned()
                            ? static_cast<int64_t>(std::min<uint64_t>(json.get<uint64_t>(), INT64_MAX))
                            : json.get<int64_t>();
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
            throw DocumentReadError("Value " + std::to_string(value) + " is out of range");
        out = static_cast<T>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number())
            ThrowCast("Number", json);
        out = static_cast<T>(json.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string())
            ThrowCast("String", json);
        out = json.get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<T, DocumentID>) {
        // The message allows null because ReadFields skips a null field before this point, which
        // leaves the ID as it was.
        if (!json.is_string())
            throw InvalidCastError("An identity must be a JSON string or null");
        out = DocumentID(json.get_ref<const std::string&>());
    } else if constexpr (std::is_same_v<T, Guid>) {
        if (!json.is_string())
            ThrowCast("Guid", json);
        out = ParseGuid(json.get_ref<const std::string&>());
    } else if constexpr (std::is_same_v<T, DateTime>) {
        if (!json.is_string())
            ThrowCast("DateTime", json);
        // The text is kept as it stands, without parsing, so Write returns the same characters.
        out.Text = json.get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<T, Decimal>) {
        if (!json.is_number())
            ThrowCast("Decimal", json);
        out.Value = json.get<double>();
    } else if constexpr (IsOptional<T>::value) {
        // Reads into a fresh value first, so an exception leaves the optional as it was.
        typename T::value_type value{};
        Read(value, json, context);
        out = std::move(value);
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        if (!json.is_array())
            ThrowCast("Array", json);
        // The JSON list replaces the default content instead of adding to it.
        out.clear();
        out.reserve(json.size());
        for (const Json& element : json) {
            // A null keeps its place only where the element type can be empty. [x, null, y] gives
            // three links with an empty one in the middle, but [1, null, 3] read as integers gives
            // just 1 and 3.
            if (element.is_null()) {
                if constexpr (IsRef<E>::value || IsOptional<E>::value)
                    out.emplace_back();
                continue;
            }
            E value{};
            Read(value, element, context);
            out.push_back(std::move(value));
        }
    } else if constexpr (IsTable<T>::value) {
        if (!json.is_object())
            ThrowCast("Object", json);
        // Keys are 32-bit integers written as text. The whole key must parse, so "12" is accepted,
        // while "12a", "+1" and an empty key throw.
        out.Clear();
        for (const auto& [key, element] : json.items()) {
            int32_t index = 0;
            auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
            if (error != std::errc() || end != key.data() + key.size())
                throw FormatError("'" + key + "' is not a whole number");
            // Takes the value type from what Find returns. Unlike in a list of records, a null
            // element is not dropped: its key is stored with a default value.
            std::remove_cvref_t<decltype(*out.Find(index))> value{};
            if (!element.is_null())
                Read(value, element, context);
            // Different texts can give one number: "1" and "01" both mean key 1, and the later
            // value replaces the earlier one.
            if (auto* existing = out.Find(index))
                *existing = std::move(value);
            else
                out.Insert(index, std::move(value));
        }
    } else if constexpr (IsRef<T>::value) {
        using X = std::remove_cv_t<typename std::pointer_traits<decltype(out.Get())>::element_type>;
        // Links are tested first because they are also objects held by reference, and the last
        // branch would expect a JSON object where a link is a string.
        if constexpr (LinkType<X>) {
            DocumentID id;
            std::optional<float> weight;
            ReadLinkText(json, id, weight);
            Engine::Ref<X> link;
            // A weighted link whose text has no weight gets 0. For a plain link a given weight is
            // an error, since the link has nowhere to keep it and the next write would lose it.
            if constexpr (std::is_base_of_v<IWeighted, X>) {
                link = Engine::New<X>(std::move(id), weight.value_or(0.0f));
            } else {
                if (weight)
                    throw DocumentReadError("A weight was given for a link that carries none: " +
                                            json.dump());
                link = Engine::New<X>(std::move(id));
            }
            BindLink(*link, context);
            out = std::move(link);
        } else if constexpr (TranslatableType<X>) {
            // Entries go into a separate table that reaches `out` only when complete. One unknown
            // culture or bad value therefore discards the good entries as well, and `out` ends up
            // null even if it held an empty table before.
            try {
                if (!json.is_object())
                    ThrowCast("Object", json);
                auto table = Engine::New<X>();
                for (const auto& [key, element] : json.items()) {
                    auto culture = Engine::TryParseEnum<typename X::Key>(key);
                    if (!culture)
                        throw DocumentReadError("Requested value '" + key + "' was not found in " +
                                                Engine::EnumType::Of<typename X::Key>().Name());
                    // A null entry still sets its culture, with a default value, so it differs
                    // from a culture that is not listed.
                    typename X::Value value{};
                    if (!element.is_null())
                        Read(value, element, context);
                    table->SetValue(*culture, std::move(value));
                }
                out = std::move(table);
            } catch (const std::exception& error) {
                // The surrounding document goes on; only this table is lost.
                std::printf("%s\n", error.what());
                out = nullptr;
            }
        } else if constexpr (StringsType<X>) {
            if (!json.is_array())
                ThrowCast("Array", json);
            // Unlike a plain list, a string collection refuses null elements along with other
            // elements that are not strings.
            auto strings = Engine::New<X>();
            for (const Json& element : json) {
                if (!element.is_string())
                    ThrowCast("String", element);
                strings->Add(element.get_ref<const std::string&>());
            }
            out = std::move(strings);
        } else {
            // Stays null when the class of the place has no description of its own; ReadObject
            // then needs a "$type" to know what to create.
            const ClassInfo* declared = nullptr;
            if constexpr (Described<X>)
                declared = &ClassInfoOfType<X>();
            auto object = ReadObject(declared, std::is_abstract_v<X>, json, context);
            // The "$type" is looked up without regard to the place it stands in, so the created
            // object may be of an unrelated class. The cast finds that out before `out` is
            // changed.
            auto typed = Engine::Cast<X>(object);
            if (!typed)
                throw InvalidCastError("The JSON names a type that cannot stand where a " +
                                       std::string(Engine::ShortTypeName(typeid(X))) + " is expected");
            out = std::move(typed);
        }
    } else if constexpr (Described<T>) {
        // A record held by value has a fixed class, so it is filled in place and a leading "$type"
        // is passed over without choosing anything. The hooks run in the same order as in
        // ReadObject.
        if (!json.is_object())
            ThrowCast(Engine::ShortTypeName(typeid(T)), json);
        const ClassInfo& info = ClassInfoOfType<T>();
        if (info.BeforeRead)
            info.BeforeRead(&out);
        ReadFields(&out, info, json, context);
        if (info.AfterRead)
            info.AfterRead(&out, context);
    } else {
        // The condition depends on T, so it fails only when the template is used with an
        // unsupported type, not when the header is parsed.
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

// Returns false only for an empty optional or a null reference, and then leaves `out` alone. The
// caller decides what absence means: WriteFields drops the key, while the list and table branches
// put null in its place.
template <class T>
bool Write(const T& value, Json& out, const DocumentLinkContext* context) {
    if constexpr (std::is_same_v<T, bool> || (std::is_integral_v<T> && !std::is_enum_v<T>)) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (EnumAsName<T>)
            out = Engine::EnumName(value);
        else
            out = static_cast<int64_t>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        // Only float needs the detour through text; a double goes to the JSON library directly.
        out = FloatForJson(value);
    } else if constexpr (std::is_same_v<T, double>) {
        out = value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (std::is_same_v<T, DocumentID>) {
        // An empty ID counts as written, so its key appears with null. Reading that null back
        // leaves the member unchanged.
        if (value.HasValue())
            out = value.ToString();
        else
            out = nullptr;
    } else if constexpr (std::is_same_v<T, Guid>) {
        out = value.ToString();
    } else if constexpr (std::is_same_v<T, DateTime>) {
        out = value.Text;
    } else if constexpr (std::is_same_v<T, Decimal>) {
        out = value.Value;
    } else if constexpr (IsOptional<T>::value) {
        if (!value)
            return false;
        return Write(*value, out, context);
    } else if constexpr (IsVector<T>::value) {
        out = Json::array();
        for (const auto& element : value) {
            Json item;
            // The null holds the position, so the elements after it keep their index when the list
            // is read back.
            if (!Write(element, item, context))
                item = nullptr;
            out.push_back(std::move(item));
        }
    } else if constexpr (IsTable<T>::value) {
        out = Json::object();
        for (const auto& [key, element] : value) {
            Json item;
            if (!Write(element, item, context))
                item = nullptr;
            out[std::to_string(key)] = std::move(item);
        }
    } else if constexpr (IsRef<T>::value) {
        using X = std::remove_cv_t<typename std::pointer_traits<decltype(value.Get())>::element_type>;
        if (!value)
            return false;
        if constexpr (LinkType<X>) {
            WriteLinkValue(*value, out, context);
        } else if constexpr (TranslatableType<X>) {
            out = Json::object();
            for (const auto& [key, element] : value->Entries()) {
                Json item;
                if (!Write(element, item, context))
                    item = nullptr;
                out[Engine::EnumName(key)] = std::move(item);
            }
        } else if constexpr (StringsType<X>) {
            out = Json::array();
            for (const std::string& item : *value)
                out.push_back(item);
        } else {
            // The description comes from the object itself, so a member declared with a base class
            // is written with the fields of its actual class.
            const ClassInfo* info = nullptr;
            if constexpr (requires { value->Describe(); })
                info = value->Describe();
            if (!info)
                throw InvalidCastError("No field description for " + std::string(value->ClassName()));
            // Passing the declared type lets WriteObject leave out "$type" when the object is of
            // exactly that class, as ReadObject falls back to the declared class. A derived object
            // keeps its "$type".
            WriteObject(*value, *info, &typeid(X), out, context);
        }
    } else if constexpr (Described<T>) {
        out = Json::object();
        WriteFields(&value, ClassInfoOfType<T>(), out, context);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
    return true;
}

// Builds a view of a value for the tools that walk documents. Nodes point into the original
// objects and copy none of them, so a node is valid only while its source lives and stays in
// place; growing a list of records, for instance, can leave old addresses dangling. An empty
// optional or null reference gives an Absent node.
template <class T>
Node MakeNode(const T& value) {
    Node node;
    if constexpr (IsOptional<T>::value) {
        if (value)
            return MakeNode(*value);
    } else if constexpr (IsVector<T>::value) {
        node.NodeKind = Node::Kind::Sequence;
        node.Items.reserve(value.size());
        for (const auto& element : value)
            node.Items.push_back(MakeNode(element));
    } else if constexpr (IsTable<T>::value) {
        node.NodeKind = Node::Kind::Sequence;
        node.IsTable = true;
        // Two passes put the keys first and the values after them. A table {1: a, 2: b} gives the
        // items 1, 2, a, b, so with n entries the value of item i is item n + i.
        for (const auto& [key, element] : value)
            node.Items.push_back(MakeNode(key));
        for (const auto& [key, element] : value)
            node.Items.push_back(MakeNode(element));
    } else if constexpr (IsRef<T>::value) {
        using X = std::remove_cv_t<typename std::pointer_traits<decltype(value.Get())>::element_type>;
        if (!value)
            return node;
        if constexpr (LinkType<X>) {
            node.NodeKind = Node::Kind::Link;
            node.Link = value.Get();
        } else if constexpr (TranslatableType<X>) {
            node.NodeKind = Node::Kind::Sequence;
            node.IsTranslatable = true;
            // Walks the full set of keys, not just the stored ones. A missing key gives an Absent
            // node, so a given position means the same key in different tables of this type.
            for (auto key : X::GetAllKeyValues()) {
                const auto* entry = value->Find(key);
                node.Items.push_back(entry ? MakeNode(*entry) : Node{});
            }
        } else if constexpr (StringsType<X>) {
            node.NodeKind = Node::Kind::Scalar;
        } else {
            node.NodeKind = Node::Kind::Object;
            node.Object = value.Get();
            if constexpr (requires { value->Describe(); })
                node.Class = value->Describe();
            // Stays null when the object has no description; code that uses the field functions
            // has to test Class and Address first.
            node.Address = node.Class && node.Class->AddressOf ? node.Class->AddressOf(value.Get()) : nullptr;
        }
    } else if constexpr (Described<T> && !std::is_enum_v<T>) {
        node.NodeKind = Node::Kind::Record;
        node.Address = &value;
        node.Class = &ClassInfoOfType<T>();
    } else {
        node.NodeKind = Node::Kind::Scalar;
    }
    return node;
}

// Looks through an optional, so an absent list is Absent while a list that is there without
// elements is EmptyList. A reference is judged only by being null or not: a translatable without
// entries is Present, and so is the number 0.
template <class T>
Presence PresenceOf(const T& value) {
    if constexpr (IsOptional<T>::value) {
        return value ? PresenceOf(*value) : Presence::Absent;
    } else if constexpr (IsRef<T>::value) {
        return value ? Presence::Present : Presence::Absent;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.empty() ? Presence::EmptyText : Presence::Present;
    } else if constexpr (IsVector<T>::value) {
        return value.empty() ? Presence::EmptyList : Presence::Present;
    } else {
        return Presence::Present;
    }
}

// Peels off optional and vector layers until a reference is left: an optional vector of links to X
// gives the type of X. A link class that names no target stands for ICurriculumDocument. Tables
// and translatables are not looked into and give null.
template <class T>
const std::type_info* LinkTargetOf() {
    if constexpr (IsOptional<T>::value || IsVector<T>::value)
        return LinkTargetOf<typename T::value_type>();
    else if constexpr (IsRef<T>::value) {
        using X =
            std::remove_cv_t<typename std::pointer_traits<decltype(std::declval<T>().Get())>::element_type>;
        if constexpr (LinkType<X> && requires { typename X::Target; })
            return &typeid(typename X::Target);
        else if constexpr (LinkType<X>)
            return &typeid(ICurriculumDocument);
        else
            return nullptr;
    } else
        return nullptr;
}

// Builds the description from what the class declares; TypeName, CollectionName, DocumentTags,
// Meta and the hooks are optional and are picked up only if they exist. It stores pointers to
// functions without calling them, so classes that refer to themselves or to each other cause no
// endless recursion.
template <class T>
ClassInfo BuildClassInfo() {
    ClassInfo info;
    info.Name = std::string(Engine::ShortTypeName(typeid(T)));
    info.Type = &typeid(T);
    if constexpr (requires { T::TypeName; })
        info.TypeName = std::string(T::TypeName);
    if constexpr (requires { T::CollectionName; })
        info.CollectionName = std::string(T::CollectionName);
    if constexpr (requires { T::DocumentTags; })
        info.DocumentTags.assign(std::begin(T::DocumentTags), std::end(T::DocumentTags));
    using Members =
        boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
    // Covers public members, including those inherited from described bases.
    boost::mp11::mp_for_each<Members>([&](auto descriptor) {
        using D = decltype(descriptor);
        using M = std::remove_cvref_t<decltype(std::declval<T&>().*D::pointer)>;
        FieldInfo field;
        field.Property = D::name;
        field.Key = D::name;
        // Moves the identity keys of a document behind its own keys, which have order 0 unless
        // Meta says otherwise.
        if constexpr (std::is_base_of_v<ICurriculumDocument, T>) {
            if (field.Property == "ID")
                field.Order = 25;
            else if (field.Property == "Name")
                field.Order = 26;
            else if (field.Property == "Tags")
                field.Order = 27;
        }
        // Meta comes after the defaults so that it can replace them. An empty Key or an Order of 0
        // changes nothing, which means Meta cannot set an order back to 0.
        if constexpr (requires { T::Meta; }) {
            for (const FieldMeta& meta : T::Meta) {
                if (meta.Property != field.Property)
                    continue;
                if (!meta.Key.empty())
                    field.Key = meta.Key;
                if (meta.Order)
                    field.Order = meta.Order;
                field.Required = field.Required || meta.Required;
            }
        }
        field.LinkTarget = LinkTargetOf<M>();
        // True only for a member that is itself a link. A list of links has a LinkTarget too, but
        // IsLink stays false.
        field.IsLink = field.LinkTarget && IsRef<M>::value;
        // The member pointer is part of the type D, so the lambda captures nothing and can be
        // stored as a plain function pointer.
        field.Read = [](void* owner, const Json& json, DocumentLinkContext* context) {
            Read(static_cast<T*>(owner)->*D::pointer, json, context);
        };
        field.Write = [](const void* owner, Json& out, const DocumentLinkContext* context) {
            return Write(static_cast<const T*>(owner)->*D::pointer, out, context);
        };
        field.GetNode = [](const void* owner) { return MakeNode(static_cast<const T*>(owner)->*D::pointer); };
        field.GetPresence = [](const void* owner) {
            return PresenceOf(static_cast<const T*>(owner)->*D::pointer);
        };
        field.Address = [](void* owner) -> void* { return &(static_cast<T*>(owner)->*D::pointer); };
        info.Fields.push_back(field);
    });
    // Keys without an explicit order keep declaration order, before those with one.
    for (size_t i = 1; i < info.Fields.size(); ++i)
        for (size_t j = i; j > 0 && info.Fields[j - 1].Order > info.Fields[j].Order; --j)
            std::swap(info.Fields[j - 1], info.Fields[j]);
    // Must follow the sort, because the index stores positions in Fields. With the orders 25, 26,
    // 27, 0, 0 the last two fields move to positions 0 and 1, and an index made earlier would
    // return the wrong ones.
    info.Index();
    if constexpr (std::is_base_of_v<Engine::Object, T>) {
        info.AddressOf = [](const Engine::Object* object) -> const void* {
            return dynamic_cast<const T*>(object);
        };
        // An abstract class keeps its description but gets no Create or Clone, so ReadObject
        // refuses to make one.
        if constexpr (!std::is_abstract_v<T>) {
            info.Create = []() -> Engine::Ref<Engine::Object> { return Engine::New<T>(); };
            info.Clone = [](const void* object) -> Engine::Ref<Engine::Object> {
                return Engine::New<T>(*static_cast<const T*>(object));
            };
        }
    }
    if constexpr (requires(T& t) { t.OnDeserializing(); })
        info.BeforeRead = [](void* object) { static_cast<T*>(object)->OnDeserializing(); };
    // Documents get this hook even without an OnDeserialized of their own, because registration
    // happens here.
    if constexpr (std::is_base_of_v<ICurriculumDocument, T> || requires(T& t) { t.OnDeserialized(); }) {
        info.AfterRead = [](void* object, DocumentLinkContext* context) {
            T& self = *static_cast<T*>(object);
            // The class's own hook comes first, so the collection receives the document after its
            // adjustments.
            if constexpr (requires { self.OnDeserialized(); })
                self.OnDeserialized();
            if constexpr (std::is_base_of_v<ICurriculumDocument, T>) {
                // Registers only when the context provides a collection and asks for it; reading
                // without a context leaves the document unregistered.
                if (context && context->DocumentCollection && context->AutoRegisterDocuments)
                    context->DocumentCollection->Register(Engine::Ref<ICurriculumDocument>(&self));
            }
        };
    }
    return info;
}

// The static is built on first use, and the language guarantees that this happens once even with
// several threads. Callers can keep the reference and compare descriptions by address.
template <class T>
const ClassInfo& ClassInfoOfType() {
    static const ClassInfo info = BuildClassInfo<T>();
    return info;
}

// These specialisations must be visible before Write is instantiated for the enumeration. They
// affect only writing, since ReadEnum accepts names and numbers for any enumeration.
template <>
inline constexpr bool EnumAsName<PartOfSpeech> = true;
template <>
inline constexpr bool EnumAsName<WrenfoldPhonicsLevel> = true;
template <>
inline constexpr bool EnumAsName<WrenfoldStorybookSubLevel> = true;
template <>
inline constexpr bool EnumAsName<WrenfoldTopic> = true;
template <>
inline constexpr bool EnumAsName<ActivityDataSourceType> = true;

} // namespace Orvane::Curriculum::Data::Serialization

namespace Orvane::Curriculum::Data {
// Forwards to the cached description. The macro below instantiates it explicitly, so a source file
// that sees just the declaration can link to it without including the JSON templates.
template <class T>
const ClassInfo& ClassInfoOf() {
    return Serialization::ClassInfoOfType<T>();
}
} // namespace Orvane::Curriculum::Data

/// Emits the field description of a described class for code that sees only its declaration.
#define WF_CURRICULUM_DESCRIBED(T)                                                                           \
    template const ::Orvane::Curriculum::Data::ClassInfo& ::Orvane::Curriculum::Data::ClassInfoOf<T>();
