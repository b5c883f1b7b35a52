#pragma once
#include "curriculum/DocumentLinkContext.h"
#include "curriculum/ICurriculumDocument.h"
#include "curriculum/Reflection.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Curriculum::Data {

/// Reads and writes curriculum documents and collections under one shared set of settings.
///
/// The settings carry the context of every read: the document store that links are bound to
/// and that documents register in, the run-time object store, and whether documents register
/// themselves. Main thread only.
class CurriculumDocumentLoader {
public:
    using Documents = std::vector<Engine::Ref<ICurriculumDocument>>;

    /// Replaces the settings with a fresh context over these stores (embedded mode off).
    static void Initialize(Engine::Ref<DocumentLinkCollection> documentLinkCollection,
                           Engine::Ref<DocumentLinkCollection> objectDictionary, bool autoRegisterDocuments);
    static DocumentLinkContext& Context();

    /// Reads a file and makes a document of it; throws on a missing file or bad JSON.
    static Engine::Ref<ICurriculumDocument> LoadDocument(const std::filesystem::path& filename);
    static Engine::Ref<ICurriculumDocument> LoadDocument(const std::filesystem::path& filename,
                                                         std::string& fileContent);
    /// The document, or none when the root is no document (no "$type"). Throws
    /// DocumentReadError or InvalidCastError for anything that fails to read.
    static Engine::Ref<ICurriculumDocument> CreateDocument(std::string_view json);
    /// Reads the text as a document of the class `declared` (or a class derived from it).
    static Engine::Ref<ICurriculumDocument> DeserializeDocument(const ClassInfo& declared,
                                                                std::string_view rawJson);
    template <class T>
    static Engine::Ref<T> DeserializeDocument(std::string_view rawJson);
    /// Reads a JSON array of documents, each with its "$type". With registration on, each
    /// document is registered as it is read, in file order.
    static Documents CreateCollection(std::string_view collectionJson);

    /// Indented JSON with "$type" first.
    static std::string SerializeDocument(const ICurriculumDocument& document);
    static std::string SerializeCollection(const Documents& documents);
    static void SaveCollection(const std::filesystem::path& fileName, const Documents& documents);
    static void SaveDocument(const std::filesystem::path& path, const ICurriculumDocument& document);
    static void SaveDocument(const std::filesystem::path& path, std::string_view json,
                             const ICurriculumDocument& document);
    static void SaveDocument(const std::filesystem::path& path, const ICurriculumDocument& document,
                             std::string& json);
    static void DeleteDocument(const std::filesystem::path& path, const ICurriculumDocument& document);

    /// The type name of the document's class, or its simple name when it has none.
    static std::string GetTypeDirectory(const ICurriculumDocument& document);
    static std::string CreateFileName(const ICurriculumDocument& document);
    static std::filesystem::path GetDocumentPath(const std::filesystem::path& projectPath,
                                                 const ICurriculumDocument& document);

    /// A copy by writing and reading back, with a new identity and a safe duplicate name. The
    /// copy is never registered in place of its source.
    static Engine::Ref<ICurriculumDocument> DuplicateDocument(const ICurriculumDocument& document);
    /// The same, named after the source with " (Duplicate)".
    static Engine::Ref<ICurriculumDocument> DuplicateDocumentNamed(const ICurriculumDocument& document);
    /// "Lesson" gives "Lesson(1)", "Lesson (2)" gives "Lesson (3)".
    static std::string GetSafeDuplicateName(std::string_view name);
    /// Writes the document with embeddable linked documents written in full.
    static void ExportEmbeddedDocument(const ICurriculumDocument& document,
                                       const std::filesystem::path& newTempDir);
};

template <class T>
const ClassInfo& ClassInfoOf();

template <class T>
Engine::Ref<T> CurriculumDocumentLoader::DeserializeDocument(std::string_view rawJson) {
    return Engine::Cast<T>(DeserializeDocument(ClassInfoOf<T>(), rawJson));
}

} // namespace Orvane::Curriculum::Data
