/*
 * Reads and writes objects whose class is known only at run time, driven by the ClassInfo tables.
 * ReadObject picks the class, creates the object and hands it to ReadFields, whose field functions
 * lead back into the Read template and from there to nested objects; WriteObject and WriteFields
 * go the same way in reverse. Links take a separate path as strings with an optional weight and a
 * trailing name. An engine error raised while a field is read travels up with the class and key
 * added to its message.
 */
#include "curriculum/Serialization.h"

#include "curriculum/CurriculumDocumentTypesBinder.h"
#include "engine/core/Format.h"
#include "engine/core/TrimBlanks.h"

#include <cmath>

namespace Orvane::Curriculum::Data::Serialization {

namespace {
// The default covers signed and unsigned integers, which the JSON library keeps as two types.
std::string_view KindOf(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null: return "Null";
    case Json::value_t::object: return "StartObject";
    case Json::value_t::array: return "StartArray";
    case Json::value_t::string: return "String";
    case Json::value_t::boolean: return "Boolean";
    case Json::value_t::number_float: return "Float";
    default: return "Integer";
    }
}

/// Adds the key to a read error once, so the message names where it happened.
[[noreturn]] void RethrowAt(std::string_view key, std::string_view className) {
    // The bare throw picks up the exception being handled, so this may be called only from inside
    // a catch block.
    try {
        throw;
    } catch (const DocumentReadError& error) {
        std::string message = error.what();
        // The innermost field wins: once its place is in the text, the outer levels pass the
        // message on unchanged.
        if (message.find(" (at ") == std::string::npos)
            message += " (at " + std::string(className) + "." + std::string(key) + ")";
        throw DocumentReadError(message);
    } catch (const InvalidCastError& error) {
        std::string message = error.what();
        if (message.find(" (at ") == std::string::npos)
            message += " (at " + std::string(className) + "." + std::string(key) + ")";
        throw InvalidCastError(message);
    }
}
} // namespace

void ThrowCast(std::string_view expected, const Json& value) {
    throw InvalidCastError("Unexpected token " + std::string(KindOf(value)) + " where " +
                           std::string(expected) + " is expected");
}

std::string Trimmed(std::string_view text) { return std::string(Engine::TrimBlanks(text)); }

double FloatForJson(float value) {
    if (!std::isfinite(value))
        return static_cast<double>(value);
    char buffer[64];
    // A plain cast would turn 0.1f into 0.10000000149011612; the shortest text is "0.1", which
    // parses to the double 0.1.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = 0;
    std::from_chars(buffer, end, result);
    return result;
}

void ReadFields(void* object, const ClassInfo& info, const Json& json, DocumentLinkContext* context) {
    bool first = true;
    for (const auto& [key, value] : json.items()) {
        bool isFirst = std::exchange(first, false);
        if (key == "$type") {
            // ReadObject looks for the type name only in the first key, so a later one would come
            // too late to choose the class.
            if (!isFirst)
                throw DocumentReadError("\"$type\" must be the first key of an object of type '" + info.Name +
                                        "'");
            continue;
        }
        const FieldInfo* field = info.Find(key);
        if (!field)
            throw DocumentReadError(
                Engine::Format("Could not find member '{0}' on object of type '{1}'", key, info.Name));
        // Null keeps the value the member already has, so one that starts as an empty list stays
        // so. An unknown key is refused before this, even with null.
        if (value.is_null())
            continue;
        // The first two handlers keep the exception's type; other engine errors become a
        // DocumentReadError.
        try {
            field->Read(object, value, context);
        } catch (const DocumentReadError&) {
            RethrowAt(key, info.Name);
        } catch (const InvalidCastError&) {
            RethrowAt(key, info.Name);
        } catch (const Engine::Error& error) {
            throw DocumentReadError(std::string(error.what()) + " (at " + info.Name + "." + key + ")");
        }
    }
}

void WriteFields(const void* object, const ClassInfo& info, Json& out, const DocumentLinkContext* context) {
    for (const FieldInfo& field : info.Fields) {
        Json value;
        // A field that reports false gets no key at all, which differs from writing null.
        if (field.Write(object, value, context))
            out[std::string(field.Key)] = std::move(value);
    }
}

Engine::Ref<Engine::Object> ReadObject(const ClassInfo* declared, bool isAbstract, const Json& json,
                                       DocumentLinkContext* context) {
    if (!json.is_object())
        ThrowCast(declared ? declared->Name : std::string("ICurriculumDocument"), json);
    const ClassInfo* info = nullptr;
    auto first = json.begin();
    if (first != json.end() && first.key() == "$type") {
        if (!first.value().is_string())
            ThrowCast("String", first.value());
        std::string_view text = first.value().get_ref<const std::string&>();
        // "Subject, Core" gives the name "Subject" and the qualifier "Core"; without a comma the
        // whole text is the name and the qualifier is empty.
        size_t comma = text.find(',');
        std::string name = Trimmed(text.substr(0, comma));
        std::string qualifier =
            comma == std::string_view::npos ? std::string() : Trimmed(text.substr(comma + 1));
        info = &CurriculumDocumentTypesBinder::Instance().BindToType(qualifier, name);
    } else {
        if (isAbstract || !declared)
            throw DocumentReadError("Could not create an instance of type " +
                                    (declared ? declared->Name : std::string("ICurriculumDocument")) +
                                    ": it is an interface or abstract class and the JSON names no \"$type\"");
        info = declared;
    }
    // BuildClassInfo sets Create only for concrete classes derived from Engine::Object.
    if (!info->Create)
        throw DocumentReadError("The type " + info->Name + " cannot be made from JSON");
    Engine::Ref<Engine::Object> object = info->Create();
    // The field functions cast this pointer straight to the described class, so it must be that
    // class's address, not the address of a base.
    void* address = const_cast<void*>(info->AddressOf(object.Get()));
    if (info->BeforeRead)
        info->BeforeRead(address);
    ReadFields(address, *info, json, context);
    // Runs once the fields are filled, so a document is registered complete, and after any
    // documents nested in it.
    if (info->AfterRead)
        info->AfterRead(address, context);
    return object;
}

void WriteObject(const Engine::Object& object, const ClassInfo& info, const std::type_info* declared,
                 Json& out, const DocumentLinkContext* context) {
    out = Json::object();
    // Must be set before the fields, since the reader accepts it only as the first key.
    if (!declared || *declared != *info.Type)
        out["$type"] = CurriculumDocumentTypesBinder::Instance().BindToName(info);
    WriteFields(info.AddressOf(&object), info, out, context);
}

void ReadLinkText(const Json& json, DocumentID& id, std::optional<float>& weight) {
    if (!json.is_string())
        throw InvalidCastError("A link must be a JSON string, not " + std::string(KindOf(json)));
    std::string_view text = json.get_ref<const std::string&>();
    std::string kept;
    // The name comment is cut first, so a '#' inside a name is not taken for a weight mark.
    size_t comment = text.find("//");
    if (comment != std::string_view::npos)
        kept = Trimmed(text.substr(0, comment));
    else
        kept = std::string(text);
    if (kept.find('#') == std::string::npos) {
        id = DocumentID(std::move(kept));
        return;
    }
    // "#0.5#abc" splits into an empty piece, "0.5" and "abc"; "#0.5" gives two pieces and is
    // refused below.
    std::vector<std::string_view> pieces;
    std::string_view rest = kept;
    while (true) {
        size_t hash = rest.find('#');
        pieces.push_back(rest.substr(0, hash));
        if (hash == std::string_view::npos)
            break;
        rest = rest.substr(hash + 1);
    }
    if (pieces.size() < 3)
        throw FormatError("The weighted link '" + std::string(text) + "' has no identity after its weight");
    float value = 0;
    std::string_view number = pieces[1];
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Comparing the end refuses trailing characters, as in "0.5x".
    if (error != std::errc() || end != number.data() + number.size() || number.empty())
        throw FormatError("The link weight '" + std::string(number) + "' is not a number");
    weight = value;
    id = DocumentID(std::string(pieces[2]));
}

void BindLink(DocumentLink& link, DocumentLinkContext* context) {
    // Without a context the link keeps its ID but is bound to no collection here.
    if (context)
        link.Bind(context->DocumentCollection, context->ObjectDictionary);
}

void WriteLinkValue(const DocumentLink& link, Json& out, const DocumentLinkContext* context) {
    auto documents = link.Documents();
    // Embeds only when the link's collection finds the document and its class is tagged; otherwise
    // the link text is written. No declared class is passed, so "$type" is included.
    if (context && context->EmbeddedMode && documents) {
        auto document = documents->Get(link.ID());
        const ClassInfo* info = document ? document->Describe() : nullptr;
        if (info && info->HasTag(DocumentInfoTag::SupportsEmbedded)) {
            WriteObject(*document, *info, nullptr, out, context);
            return;
        }
    }
    std::string text;
    if (const IWeighted* weighted = link.Weighted()) {
        char buffer[64];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, weighted->GetWeight());
        text = "#" + std::string(buffer, end) + "#";
    }
    text += link.ID().ToString();
    // The result looks like "#0.5#abc //Name". The name helps people who read the JSON and is
    // dropped by ReadLinkText.
    if (documents) {
        if (auto document = documents->Get(link.ID()))
            text += " //" + document->GetName();
    }
    out = std::move(text);
}

} // namespace Orvane::Curriculum::Data::Serialization
