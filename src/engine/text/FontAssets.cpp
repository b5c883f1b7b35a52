#include "engine/text/FontAssets.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"
#include "engine/text/FontAsset.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace Engine::Text {

namespace {

/// The bytes of a raw font file; faces are made from them when a font asset names one.
class FontFileBytes : public Object {
public:
    explicit FontFileBytes(std::string bytes) : Bytes(std::move(bytes)) {}
    std::string Bytes;
};

class FontDocument : public Object {
public:
    explicit FontDocument(nlohmann::json value) : Value(std::move(value)) {}
    nlohmann::json Value;
};

/// An address as written, or with the kind's extension when it was left out.
std::string WithExtension(const std::string& address, const char* extension) {
    if (AssetStore::Exists(address) || !AssetStore::Exists(address + extension))
        return address;
    return address + extension;
}

struct Cache {
    std::map<std::string, Ref<FontAsset>> built;
    std::set<std::string> building;
};
Cache& TheCache() {
    static Cache cache;
    static bool registered = [] {
        StaticReset::Register("Engine::Text::FontAssets", [] { cache = Cache(); });
        return true;
    }();
    (void)registered;
    return cache;
}

} // namespace

/// The finishing step of a font document: its file and its fallbacks load as assets of their own.
Ref<Object> BuildFontAsset(const nlohmann::json& doc, const std::string& address) {
    if (!doc.is_object() || doc.value("Type", "") != "FontAsset" || !doc.contains("File") ||
        !doc["File"].is_string())
        throw Error("not a font asset (a \"FontAsset\" naming its \"File\")");
    std::string file = WithExtension(doc["File"].get<std::string>(), ".font");
    Ref<FontFace> regular;
    try {
        // A font on disk is mapped, not copied: the large fallback faces (about 20 MB each for
        // the CJK ones) then cost only the pages that are read.
        if (auto path = AssetStore::FileOf(file)) {
            regular = FontFace::Load(path->string(), doc.value("Face", 0));
        } else {
            auto bytes = AssetStore::Load<FontFileBytes>(file);
            regular = FontFace::LoadMemory(bytes->Bytes, file, doc.value("Face", 0));
            AssetStore::Release(file);
        }
    } catch (const std::exception& e) {
        throw Error("Font asset '" + address + "': " + e.what());
    }
    auto asset = New<FontAsset>(address, regular);
    auto& cache = TheCache();
    cache.building.insert(AssetStore::NormaliseAddress(address));
    try {
        for (const auto& fallback : doc.value("Fallbacks", nlohmann::json::array())) {
            std::string next =
                AssetStore::NormaliseAddress(WithExtension(fallback.get<std::string>(), ".asset"));
            // A chain that leads back to a font being built ends there.
            if (cache.building.contains(next))
                continue;
            asset->Fallbacks.push_back(FontAssets::Load(next));
        }
    } catch (...) {
        cache.building.erase(AssetStore::NormaliseAddress(address));
        throw;
    }
    cache.building.erase(AssetStore::NormaliseAddress(address));
    return asset;
}

void FontAssets::Register() {
    AssetStore::RegisterKind(".font", [](std::string bytes, const std::string&) -> Ref<Object> {
        return New<FontFileBytes>(std::move(bytes));
    });
    AssetStore::RegisterKind(
        ".asset",
        [](std::string bytes, const std::string& address) -> Ref<Object> {
            try {
                return New<FontDocument>(nlohmann::json::parse(bytes));
            } catch (const nlohmann::json::exception& e) {
                throw Error("'" + address + "' is not valid JSON (" + e.what() + ")");
            }
        },
        [](Ref<Object> decoded, const std::string& address) -> Ref<Object> {
            return BuildFontAsset(static_cast<FontDocument&>(*decoded).Value, address);
        });
}

Ref<FontAsset> FontAssets::Load(std::string_view name) {
    std::string address = AssetStore::NormaliseAddress(WithExtension(std::string(name), ".asset"));
    auto& cache = TheCache();
    if (auto found = cache.built.find(address); found != cache.built.end())
        return found->second;
    // The store keeps its count: fonts stay for the whole run.
    auto asset = AssetStore::Load<FontAsset>(address);
    cache.built.emplace(address, asset);
    return asset;
}

} // namespace Engine::Text
