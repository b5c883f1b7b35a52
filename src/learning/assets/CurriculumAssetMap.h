#pragma once

#include "learning/assets/CurriculumAssetMappings.h"

#include "learning/LearningErrors.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Flow.h"
#include "framework/general/Log.h"
#include "framework/scene/Scope.h"

#include "curriculum/DocumentID.h"

#include <unordered_map>

namespace GameWorld::Learning::Assets {

using Orvane::Curriculum::Data::DocumentID;

/// The one bridge from curriculum documents to their assets: a row for every document that
/// has any, pointing at the document's small mapping asset. The map holds references only;
/// each mapping, and what it names, is loaded on demand into the scope of whoever asks.
/// There is one map a run, loaded once at start-up.
class CurriculumAssetMap : public Engine::Object {
public:
    struct AssetMapping {
        std::string ID;
        CurriculumAssetMappingAssetReference AssetReference;
    };

    static constexpr std::string_view MapAddress = "curriculum/curriculumassetmap.json";

    /// Where the map's source is kept; not read at run time.
    std::string EditorAssetLocation;

    /// Starts loading the run's map; the map is stored before anyone waiting on the returned
    /// transient resumes.
    static Engine::Ref<Tech::Flow::Transient> Initialize();
    /// Stores the map, then indexes its rows. A missing map is a null-reference error and
    /// stores nothing; two rows of one identifier are an argument error after storing it.
    static void Initialize(Engine::Ref<CurriculumAssetMap> map);
    static void UnInitialize();
    static bool Initialized() { return static_cast<bool>(_mapping); }
    static CurriculumAssetMap& Mapping();

    static bool ContainsId(const DocumentID& id);
    static std::optional<CurriculumAssetMappingAssetReference> GetMappingAssetReference(const DocumentID& id);
    static std::optional<std::string> GetMappingGuid(const DocumentID& id);
    /// The first row, in authored order, whose mapping has exactly this GUID.
    static std::optional<DocumentID> Get(const std::string& assetGuid);

    /// Loads the document's mapping into the scope as the kind T. An identifier without a
    /// row is logged and raised again. A mapping that fails to load or is of another kind
    /// ends the future without a value (logged).
    template <class T>
    static Engine::Ref<Tech::Flow::Future<Engine::Ref<T>>> LoadMapping(const DocumentID& id,
                                                                       Tech::Vexel::Scope* scope);
    /// The same, loaded before it returns; a failure throws.
    template <class T>
    static Engine::Ref<T> LoadMappingSync(const DocumentID& id, Tech::Vexel::Scope* scope);

    /// A map from its stored JSON: {"EditorAssetLocation", "_curriculumAssetMappingReferences":
    /// [{"ID", "AssetReference"}]}. Throws InvalidArgumentError for another document.
    static Engine::Ref<CurriculumAssetMap> Read(const std::string& json);
    /// The store address of the mapping asset with this GUID.
    static std::string MappingAddress(const std::string& guid);

    void Clear();
    /// Appends a row; an identifier already held is an argument error.
    void Add(const std::string& id, CurriculumAssetMappingAssetReference reference);
    /// The row's reference; a key-not-found error for an identifier without a row.
    const CurriculumAssetMappingAssetReference& Get(const DocumentID& id) const;
    const std::vector<AssetMapping>& Rows() const noexcept { return _curriculumAssetMappingReferences; }

private:
    static CurriculumAssetMappingAssetReference Lookup(const DocumentID& id);
    static Engine::Ref<CurriculumAssetMapping> ReadMapping(const Engine::Ref<Engine::TextAsset>& text,
                                                           const std::string& guid);
    void Index();

    std::vector<AssetMapping> _curriculumAssetMappingReferences;
    std::unordered_map<std::string, CurriculumAssetMappingAssetReference> _indexedAssetReferences;
    bool _indexed = false;
    static inline Engine::Ref<CurriculumAssetMap> _mapping;
};

template <class T>
Engine::Ref<Tech::Flow::Future<Engine::Ref<T>>> CurriculumAssetMap::LoadMapping(const DocumentID& id,
                                                                                Tech::Vexel::Scope* scope) {
    auto reference = Lookup(id);
    auto result = Engine::New<Tech::Flow::Future<Engine::Ref<T>>>("LoadMapping");
    auto text = Tech::Vexel::Assets::Asset::LoadAsync<Engine::TextAsset>(
        Tech::Vexel::Assets::AssetKey(MappingAddress(reference.AssetGUID())), scope);
    text->Deleted.Add([text, result, guid = reference.AssetGUID()](Tech::Flow::Transient&) {
        if (result->IsDeleted())
            return;
        Engine::Ref<T> typed;
        if (text->Available()) {
            try {
                typed = Engine::Cast<T>(ReadMapping(text->Value(), guid));
                if (!typed)
                    Tech::General::Log::Error("#Curriculum#[Curriculum] The mapping " + guid +
                                              " is not of the kind asked for");
            } catch (const std::exception& error) {
                Tech::General::Log::Error("#Curriculum#[Curriculum] The mapping " + guid +
                                          " cannot be read: " + error.what());
            }
        }
        if (typed)
            result->SetValue(typed);
        else
            result->Delete();
    });
    return result;
}

template <class T>
Engine::Ref<T> CurriculumAssetMap::LoadMappingSync(const DocumentID& id, Tech::Vexel::Scope* scope) {
    auto reference = Lookup(id);
    auto text = Tech::Vexel::Assets::Asset::LoadSynchronous<Engine::TextAsset>(
        Tech::Vexel::Assets::AssetKey(MappingAddress(reference.AssetGUID())), scope);
    auto typed = Engine::Cast<T>(ReadMapping(text, reference.AssetGUID()));
    if (!typed)
        throw Engine::InvalidOperationError("The mapping " + reference.AssetGUID() +
                                            " is not of the kind asked for");
    return typed;
}

} // namespace GameWorld::Learning::Assets
