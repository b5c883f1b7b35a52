/*
 * Turns curriculum documents into JSON and back, and keeps them as files named after their type
 * and identity. Reading runs from the text through Parse to ReadDocumentRoot, writing from ToJson
 * through Dump to WriteFile. Both directions use one shared context with the stores, the embedded
 * mode and the registration flag, so Initialize has to run before the first read that needs a
 * store. Copying and embedded export change a flag in that context for a moment, which is why no
 * other read or write may run meanwhile.
 */
#include "curriculum/CurriculumDocumentLoader.h"

#include "curriculum/CurriculumDocumentTypesBinder.h"
#include "curriculum/Serialization.h"
#include "engine/core/FileBytes.h"
#include "engine/core/StaticReset.h"

#include <charconv>
#include <fstream>

namespace Orvane::Curriculum::Data {

namespace {
// Made on first use, with its reset registered once. The reset assigns into the same object, so
// references from Context() stay valid. It must run after this first call, because entering the
// function again while `registered` is being initialised is undefined.
DocumentLinkContext& SharedContext() {
    static DocumentLinkContext context{nullptr, nullptr, false, true};
    static const bool registered = [] {
        Engine::StaticReset::Register("CurriculumDocumentLoader",
                                      [] { SharedContext() = {nullptr, nullptr, false, true}; });
        return true;
    }();
    (void)registered;
    return context;
}

Json Parse(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        throw DocumentReadError(std::string("The curriculum JSON is not valid: ") + error.what());
    }
}

std::string Dump(const Json& json) {
    try {
        // The library refuses to write strings that are not valid UTF-8, so bad text in a document
        // shows up here.
        return json.dump(2);
    } catch (const nlohmann::json::exception& error) {
        throw InvalidCastError(std::string("The document cannot be written: ") + error.what());
    }
}

Json ToJson(const ICurriculumDocument& document, const DocumentLinkContext& context) {
    const ClassInfo* info = document.Describe();
    if (!info)
        throw InvalidCastError("The object " + document.ToString() + " is no curriculum document");
    Json json;
    Serialization::WriteObject(document, *info, nullptr, json, &context);
    return json;
}

std::string ReadFile(const std::filesystem::path& path) {
    auto content = Engine::ReadFileBytes(path);
    if (!content)
        throw Engine::Error("Could not open " + path.string());
    return std::move(*content);
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw Engine::Error("Could not write " + path.string());
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

Engine::Ref<ICurriculumDocument> ReadDocumentRoot(const ClassInfo* declared, const Json& json,
                                                  DocumentLinkContext& context) {
    // Without a declared class the flag is true, and the class has to come from the "$type" in the
    // text.
    auto object = Serialization::ReadObject(declared, declared == nullptr, json, &context);
    return Engine::Cast<ICurriculumDocument>(object);
}
} // namespace

void CurriculumDocumentLoader::Initialize(Engine::Ref<DocumentLinkCollection> documentLinkCollection,
                                          Engine::Ref<DocumentLinkCollection> objectDictionary,
                                          bool autoRegisterDocuments) {
    SharedContext() = {std::move(documentLinkCollection), std::move(objectDictionary), false,
                       autoRegisterDocuments};
}

DocumentLinkContext& CurriculumDocumentLoader::Context() { return SharedContext(); }

Engine::Ref<ICurriculumDocument>
CurriculumDocumentLoader::LoadDocument(const std::filesystem::path& filename) {
    std::string content;
    return LoadDocument(filename, content);
}

Engine::Ref<ICurriculumDocument> CurriculumDocumentLoader::LoadDocument(const std::filesystem::path& filename,
                                                                        std::string& fileContent) {
    // Stored before parsing, so the caller has the text even when CreateDocument throws or returns
    // none.
    fileContent = ReadFile(filename);
    return CreateDocument(fileContent);
}

Engine::Ref<ICurriculumDocument> CurriculumDocumentLoader::CreateDocument(std::string_view text) {
    Json json = Parse(text);
    // The order of the tests matters: only an object has keys, and an empty one has no first entry
    // to look at. `[]` and `{}` give none, while text that is not JSON has already thrown in
    // Parse.
    if (!json.is_object() || json.empty() || json.begin().key() != "$type")
        return {};
    return ReadDocumentRoot(nullptr, json, SharedContext());
}

Engine::Ref<ICurriculumDocument> CurriculumDocumentLoader::DeserializeDocument(const ClassInfo& declared,
                                                                               std::string_view rawJson) {
    Json json = Parse(rawJson);
    auto document = ReadDocumentRoot(&declared, json, SharedContext());
    // The text may name another class than the one asked for, so the finished object is checked; a
    // derived class passes.
    if (document && !declared.AddressOf(document.Get()))
        throw InvalidCastError("The JSON names a " + std::string(document->ClassName()) + ", not a " +
                               declared.Name);
    return document;
}

CurriculumDocumentLoader::Documents
CurriculumDocumentLoader::CreateCollection(std::string_view collectionJson) {
    Json json = Parse(collectionJson);
    if (!json.is_array())
        Serialization::ThrowCast("Array", json);
    Documents documents;
    documents.reserve(json.size());
    size_t index = 0;
    for (const Json& element : json) {
        if (element.is_null()) {
            // The empty slot keeps positions equal to those in the array, and SerializeCollection
            // writes it back as null.
            documents.emplace_back();
            ++index;
            continue;
        }
        try {
            documents.push_back(ReadDocumentRoot(nullptr, element, SharedContext()));
        } catch (const DocumentReadError& error) {
            // The error keeps its type and gains the position, counted from 0 with nulls included:
            // for [null, good, bad] the message ends in "[document 2]".
            throw DocumentReadError(std::string(error.what()) + " [document " + std::to_string(index) + "]");
        } catch (const InvalidCastError& error) {
            throw InvalidCastError(std::string(error.what()) + " [document " + std::to_string(index) + "]");
        }
        ++index;
    }
    return documents;
}

std::string CurriculumDocumentLoader::SerializeDocument(const ICurriculumDocument& document) {
    return Dump(ToJson(document, SharedContext()));
}

std::string CurriculumDocumentLoader::SerializeCollection(const Documents& documents) {
    Json array = Json::array();
    for (const auto& document : documents)
        array.push_back(document ? ToJson(*document, SharedContext()) : Json());
    return Dump(array);
}

void CurriculumDocumentLoader::SaveCollection(const std::filesystem::path& fileName,
                                              const Documents& documents) {
    WriteFile(fileName, SerializeCollection(documents));
}

std::string CurriculumDocumentLoader::GetTypeDirectory(const ICurriculumDocument& document) {
    const ClassInfo* info = document.Describe();
    // The type name is a folder on disk, so changing it makes GetDocumentPath look elsewhere for
    // files already saved.
    if (info && !info->TypeName.empty())
        return info->TypeName;
    return std::string(document.ClassName());
}

std::string CurriculumDocumentLoader::CreateFileName(const ICurriculumDocument& document) {
    // Built from the identity alone, so renaming a document leaves its file in place, while a new
    // ID means a new file.
    return document.GetID().ToString() + ".json";
}

std::filesystem::path CurriculumDocumentLoader::GetDocumentPath(const std::filesystem::path& projectPath,
                                                                const ICurriculumDocument& document) {
    return projectPath / GetTypeDirectory(document) / CreateFileName(document);
}

void CurriculumDocumentLoader::SaveDocument(const std::filesystem::path& path,
                                            const ICurriculumDocument& document) {
    std::string json;
    SaveDocument(path, document, json);
}

void CurriculumDocumentLoader::SaveDocument(const std::filesystem::path& path, std::string_view json,
                                            const ICurriculumDocument& document) {
    WriteFile(GetDocumentPath(path, document), json);
}

void CurriculumDocumentLoader::SaveDocument(const std::filesystem::path& path,
                                            const ICurriculumDocument& document, std::string& json) {
    // Filled before the file is written, so the caller has the text even if the write throws.
    json = SerializeDocument(document);
    SaveDocument(path, std::string_view(json), document);
}

void CurriculumDocumentLoader::DeleteDocument(const std::filesystem::path& path,
                                              const ICurriculumDocument& document) {
    // With an error code, a missing file or failed removal goes unreported. The path follows the
    // document's present ID, so delete before assigning a new one.
    std::error_code ignored;
    std::filesystem::remove(GetDocumentPath(path, document), ignored);
}

// Works on the text alone and does not check whether another document already has the resulting
// name.
std::string CurriculumDocumentLoader::GetSafeDuplicateName(std::string_view name) {
    if (name.empty())
        throw Engine::InvalidArgumentError("Supplied a null or empty string to get a duplicate name");
    size_t open = name.rfind('(');
    size_t close = name.rfind(')');
    if (open != std::string_view::npos && close != std::string_view::npos && close > open) {
        // In "Lesson (2)" the brackets are at 7 and 9, so `inner` is "2" and the part kept is
        // "Lesson ", which gives "Lesson (3)".
        std::string inner = Serialization::Trimmed(name.substr(open + 1, close - open - 1));
        int32_t number = 0;
        const char* begin = inner.data();
        // std::from_chars accepts no leading plus sign, so it is skipped by hand.
        if (!inner.empty() && inner[0] == '+')
            ++begin;
        auto [end, error] = std::from_chars(begin, inner.data() + inner.size(), number);
        // The number must fill the brackets and leave room to add 1. "Take (2b)" and "Take
        // (2147483647)" therefore fall through and get "(1)" appended.
        if (!inner.empty() && error == std::errc() && end == inner.data() + inner.size() &&
            number < INT32_MAX)
            return std::string(name.substr(0, open)) + "(" + std::to_string(number + 1) + ")";
    }
    return std::string(name) + "(1)";
}

namespace {
Engine::Ref<ICurriculumDocument> Copy(const ICurriculumDocument& document) {
    // Read back without registering: the copy still carries the source's identity here and
    // must not take the source's place in the store.
    DocumentLinkContext& context = SharedContext();
    // The old value is remembered, not assumed to be true, so a loader set up without registration
    // stays that way on both exits.
    bool registering = std::exchange(context.AutoRegisterDocuments, false);
    try {
        Json json = ToJson(document, context);
        auto copy = ReadDocumentRoot(nullptr, json, context);
        context.AutoRegisterDocuments = registering;
        // The copy becomes a document of its own here; as it was not registered, adding it to a
        // store is left to the caller.
        copy->SetID(DocumentID::NewRandom());
        return copy;
    } catch (...) {
        context.AutoRegisterDocuments = registering;
        throw;
    }
}
} // namespace

Engine::Ref<ICurriculumDocument>
CurriculumDocumentLoader::DuplicateDocument(const ICurriculumDocument& document) {
    auto copy = Copy(document);
    // The source needs a name: GetSafeDuplicateName throws on an empty string.
    copy->SetName(GetSafeDuplicateName(document.GetName()));
    return copy;
}

Engine::Ref<ICurriculumDocument>
CurriculumDocumentLoader::DuplicateDocumentNamed(const ICurriculumDocument& document) {
    auto copy = Copy(document);
    copy->SetName(document.GetName() + " (Duplicate)");
    return copy;
}

void CurriculumDocumentLoader::ExportEmbeddedDocument(const ICurriculumDocument& document,
                                                      const std::filesystem::path& newTempDir) {
    DocumentLinkContext& context = SharedContext();
    context.EmbeddedMode = true;
    try {
        std::string json = SerializeDocument(document);
        // Switched off before the file is written, and on failure too, since later saves read the
        // same flag and would otherwise embed linked documents.
        context.EmbeddedMode = false;
        WriteFile(newTempDir / CreateFileName(document), json);
    } catch (...) {
        context.EmbeddedMode = false;
        throw;
    }
}

} // namespace Orvane::Curriculum::Data
