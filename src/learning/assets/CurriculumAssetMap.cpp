/*
 * Keeps one shared map from document IDs to mapping asset references, read from JSON at a fixed
 * address. The asynchronous Initialize loads and installs it, and lookups throw while no map is
 * installed. A map holds its rows in file order and a hash index over them: lookups by document ID
 * use the index, while the reverse lookup by asset GUID scans the rows. Changes have to keep the
 * two in step, with _indexed telling whether the index may be used.
 */
#include "learning/assets/CurriculumAssetMap.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/StaticReset.h"

#include <nlohmann/json.hpp>

namespace GameWorld::Learning::Assets {

namespace {

constexpr const char* Tag = "#Curriculum#[Curriculum] ";

// The constant exists for its initializer, which registers dropping the shared map as a static
// reset.
const bool ResetRegistered = [] {
    Engine::StaticReset::Register("CurriculumAssetMap", [] { CurriculumAssetMap::UnInitialize(); });
    return true;
}();

} // namespace

// Load and read failures are logged, and the caller gets the load itself to wait on. If the text
// is missing or unreadable, map stays empty and the inner Initialize throws on it, so an
// unreadable map logs two errors: the read failure and the missing map.
Engine::Ref<Tech::Flow::Transient> CurriculumAssetMap::Initialize() {
    (void)ResetRegistered;
    auto text = Tech::Vexel::Assets::Asset::LoadAsync<Engine::TextAsset>(
        Tech::Vexel::Assets::AssetKey(std::string(MapAddress)), nullptr);
    text->Deleted.Add([text](Tech::Flow::Transient&) {
        Engine::Ref<CurriculumAssetMap> map;
        if (text->Available()) {
            try {
                map = Read(text->Value()->Text());
            } catch (const std::exception& error) {
                Tech::General::Log::Error(std::string(Tag) +
                                          "The curriculum asset map cannot be read: " + error.what());
            }
        }
        try {
            Initialize(map);
        } catch (const std::exception& error) {
            Tech::General::Log::Error(std::string(Tag) + error.what());
        }
    });
    return text;
}

// The map is installed before it is checked: an empty one replaces any earlier map, and a
// duplicate ID leaves the new map in place with _indexed false, so ContainsId throws.
void CurriculumAssetMap::Initialize(Engine::Ref<CurriculumAssetMap> map) {
    _mapping = map;
    if (!_mapping)
        throw Engine::NullReferenceError("Mapping file couldn't be found");
    _mapping->Index();
}

void CurriculumAssetMap::UnInitialize() { _mapping = nullptr; }

CurriculumAssetMap& CurriculumAssetMap::Mapping() {
    if (!_mapping)
        throw Engine::NullReferenceError("Curriculum asset maps must be initialized before accessing");
    return *_mapping;
}

bool CurriculumAssetMap::ContainsId(const DocumentID& id) {
    auto& map = Mapping();
    if (!map._indexed)
        throw Engine::NullReferenceError("The curriculum asset map has no index");
    return map._indexedAssetReferences.contains(id.ToString());
}

std::optional<CurriculumAssetMappingAssetReference>
CurriculumAssetMap::GetMappingAssetReference(const DocumentID& id) {
    if (!ContainsId(id))
        return std::nullopt;
    return Mapping()._indexedAssetReferences.at(id.ToString());
}

std::optional<std::string> CurriculumAssetMap::GetMappingGuid(const DocumentID& id) {
    auto reference = GetMappingAssetReference(id);
    if (!reference)
        return std::nullopt;
    return reference->AssetGUID();
}

// The first matching row wins: if rows a and b both refer to g1, this returns a.
std::optional<DocumentID> CurriculumAssetMap::Get(const std::string& assetGuid) {
    for (const auto& row : Mapping()._curriculumAssetMappingReferences)
        if (row.AssetReference.AssetGUID() == assetGuid)
            return DocumentID(row.ID);
    return std::nullopt;
}

// Covers both a missing map and an unknown ID, and rethrows the same exception after logging.
// GetMappingAssetReference returns nullopt for an unknown ID instead.
CurriculumAssetMappingAssetReference CurriculumAssetMap::Lookup(const DocumentID& id) {
    try {
        return Mapping().Get(id);
    } catch (const std::exception&) {
        Tech::General::Log::Error(std::string(Tag) + "couldn't get mapping for document: " + id.ToString());
        throw;
    }
}

Engine::Ref<CurriculumAssetMapping>
CurriculumAssetMap::ReadMapping(const Engine::Ref<Engine::TextAsset>& text, const std::string& guid) {
    if (!text)
        throw Engine::NullReferenceError("The mapping " + guid + " has no content");
    return CurriculumAssetMapping::Read(text->Text());
}

std::string CurriculumAssetMap::MappingAddress(const std::string& guid) {
    return "curriculum/mappings/" + guid + ".json";
}

Engine::Ref<CurriculumAssetMap> CurriculumAssetMap::Read(const std::string& text) {
    // With parse exceptions turned off, malformed JSON gives a discarded value that is not an
    // object, so it ends in the same error as JSON of the wrong shape.
    auto document = nlohmann::json::parse(text, nullptr, false);
    auto rows = document.is_object() ? document.find("_curriculumAssetMappingReferences") : document.end();
    if (!document.is_object() || rows == document.end() || !rows->is_array())
        throw Engine::InvalidArgumentError("The curriculum asset map must be an object with a list of rows");
    auto map = Engine::New<CurriculumAssetMap>();
    map->EditorAssetLocation = document.value("EditorAssetLocation", std::string());
    for (const auto& row : *rows) {
        // The contains tests come first because operator[] on a const JSON object must not be
        // given a missing key. One bad row rejects the whole map.
        if (!row.is_object() || !row.contains("ID") || !row["ID"].is_string() ||
            !row.contains("AssetReference") || !row["AssetReference"].is_string())
            throw Engine::InvalidArgumentError(
                "A row of the curriculum asset map lacks its ID or reference: " + row.dump());
        map->_curriculumAssetMappingReferences.push_back(
            {row["ID"].get<std::string>(),
             CurriculumAssetMappingAssetReference(row["AssetReference"].get<std::string>())});
    }
    return map;
}

void CurriculumAssetMap::Clear() {
    _curriculumAssetMappingReferences.clear();
    _indexedAssetReferences.clear();
    _indexed = true;
}

void CurriculumAssetMap::Add(const std::string& id, CurriculumAssetMappingAssetReference reference) {
    if (_indexedAssetReferences.contains(id))
        throw Engine::InvalidArgumentError("An item with the same key has already been added. Key: " + id);
    // The index takes a copy before the row takes the reference by move; in the other order the
    // index would store a moved-from value.
    _indexedAssetReferences.emplace(id, reference);
    _curriculumAssetMappingReferences.push_back({id, std::move(reference)});
    _indexed = true;
}

const CurriculumAssetMappingAssetReference& CurriculumAssetMap::Get(const DocumentID& id) const {
    auto found = _indexedAssetReferences.find(id.ToString());
    if (!_indexed || found == _indexedAssetReferences.end())
        throw GameWorld::Learning::Core::KeyNotFoundError("The given key '" + id.ToString() +
                                                          "' was not present in the dictionary.");
    return found->second;
}

// The index is built in a local map and moved in at the end, so rows a, b, a throw at the third
// and leave the index empty with _indexed false, not half filled.
void CurriculumAssetMap::Index() {
    _indexed = false;
    _indexedAssetReferences.clear();
    std::unordered_map<std::string, CurriculumAssetMappingAssetReference> index;
    for (const auto& row : _curriculumAssetMappingReferences)
        if (!index.emplace(row.ID, row.AssetReference).second)
            throw Engine::InvalidArgumentError("An item with the same key has already been added. Key: " +
                                               row.ID);
    _indexedAssetReferences = std::move(index);
    _indexed = true;
}

} // namespace GameWorld::Learning::Assets
