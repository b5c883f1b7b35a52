/*
 * Turns addresses and JSON values into textures, sprites and materials, and registers the
 * decoders, component kinds and scene settings that lead here. A texture request picks a cache by
 * wrap mode, looks there by normalised address and then by file bytes, and decodes the picture
 * only when both miss. Scene documents and material files both end in ReadMaterial, whose texture
 * properties go back through the same caches. The caches hold weak references, so a texture lives
 * only as long as something else holds it.
 */
#include "engine/render/RenderAssets.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"
#include "engine/render/JsonFields.h"
#include "engine/render/Light.h"
#include "engine/render/LightmapContainer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_map>

namespace Engine {

namespace {

/// One texture for each picture while anything holds it, found by its address in any letter
/// case (the store's own form of it), and by its file's bytes: the content carries some
/// pictures under two names (a picture of the world and the same picture of the word lists).
struct TextureCache {
    std::unordered_map<std::string, Weak<Texture2D>> byAddress;
    /// By the hash of the file's bytes: the file each texture was read from, to compare.
    std::unordered_multimap<size_t, std::pair<std::string, Weak<Texture2D>>> byBytes;
};

/// A cache for each wrap: a texture's sampling belongs to the texture, so users that sample a
/// picture differently each have a texture of their own.
using TextureCaches = std::array<TextureCache, size_t(WrapMode::Mirror) + 1>;

// The cache for one wrap mode. The reset hook is registered on the first call and empties the
// caches of every mode at once. The array ends at Mirror, so a mode placed after it in the enum
// would index past the end.
TextureCache& Textures(WrapMode wrap) {
    static TextureCaches textures;
    static bool registered = [] {
        StaticReset::Register("RenderAssets.Textures", [] { textures = {}; });
        return true;
    }();
    (void)registered;
    return textures[size_t(wrap)];
}

// Carries parsed JSON as an Object, the type the store passes from a kind's decode step to its
// build step.
class MaterialDocument : public Object {
public:
    explicit MaterialDocument(nlohmann::json value) : Value(std::move(value)) {}
    nlohmann::json Value;
};

// Chooses the kind of a property from the shape of its JSON value, since the document names no
// types. "_Color": [1, 0.5, 0] becomes a colour, because the name contains "Color" and there are
// at least three numbers; the same array under "_Offset" becomes a vector. The match on "Color" is
// case-sensitive.
void SetProperty(Material& material, const std::string& name, const nlohmann::json& value) {
    // A string is a picture address unless it starts with "#", which marks a colour and falls
    // through to ParseColor below.
    if (value.is_string() && !value.get<std::string>().starts_with("#")) {
        material.SetTexture(name, RenderAssets::LoadTexture(value.get<std::string>()));
        return;
    }
    if (value.is_number()) {
        material.SetFloat(name, value.get<float>());
        return;
    }
    if (value.is_string() ||
        (value.is_array() && value.size() >= 3 && name.find("Color") != std::string::npos)) {
        material.SetColor(name, JsonFields::ParseColor(value));
        return;
    }
    material.SetVector(name, JsonFields::ParseVec4(value));
}

/// A picture's pixels into `texture` (resized to it), turned bottom row first, and uploaded;
/// `readable` keeps the memory copy after the upload.
void Fill(Texture2D& texture, std::string_view address, bool readable) {
    auto image = AssetStore::Load<ImageAsset>(address);
    // A texture whose memory copy was dropped is set up again even at the right size, because
    // SetPixelData below needs pixels in memory to write to.
    if (texture.Width() != image->Width || texture.Height() != image->Height || !texture.IsReadable())
        texture.Reinitialize(image->Width, image->Height);
    // Four bytes a pixel, rows packed without padding.
    size_t row = size_t(image->Width) * 4;
    std::vector<uint8_t> rows(image->Pixels.size());
    // With a height of 4, source row 0 lands in row 3 and source row 3 in row 0.
    for (int y = 0; y < image->Height; ++y) // pictures come top row first
        std::memcpy(&rows[size_t(image->Height - 1 - y) * row], &image->Pixels[size_t(y) * row], row);
    AssetStore::Release(address); // the texture holds what it needs
    texture.SetPixelData(0, 0, image->Width, image->Height, rows);
    texture.Apply(true, !readable);
}

/// A texture already made from a file with the same bytes as `file` (`bytes`, hashed to `hash`),
/// or none; entries of freed textures are dropped on the way.
Ref<Texture2D> SameBytes(TextureCache& cache, size_t hash, const std::string& file,
                         const std::string& bytes) {
    // The hash only narrows the search; equal bytes decide, so two different files with the same
    // hash keep separate textures.
    auto [at, end] = cache.byBytes.equal_range(hash);
    while (at != end) {
        auto texture = at->second.second.Lock();
        if (!texture) {
            // erase returns the next entry, so the loop must not advance again after it.
            at = cache.byBytes.erase(at);
            continue;
        }
        // Two addresses can lead to one file; the same path settles it without reading the file
        // again.
        if (at->second.first == file)
            return texture;
        // A file that can no longer be read counts as different, and the search goes on.
        if (auto other = ReadFileBytes(at->second.first); other && *other == bytes)
            return texture;
        ++at;
    }
    return {};
}

// Finds or makes the shared texture of a picture for one wrap mode. The steps run from cheap to
// dear: a map lookup, then reading and hashing the file, then decoding the picture. Nothing enters
// the caches until Fill has succeeded, so a picture that throws leaves no half-made entry behind.
Ref<Texture2D> Load(std::string_view address, WrapMode wrap, bool readable) {
    auto& cache = Textures(wrap);
    const std::string key = AssetStore::NormaliseAddress(address);
    // Brings a texture that already exists up to what this caller needs. If the memory copy is
    // gone, the pixels are loaded again into the same object, so its other holders keep a valid
    // texture; if it is still there, KeepReadable asks for it to stay.
    auto take = [&](const Ref<Texture2D>& texture) {
        if (readable && !texture->IsReadable())
            Fill(*texture, address, true);
        else if (readable)
            texture->KeepReadable();
        return texture;
    };
    // An entry whose texture has been freed fails to lock and falls through; one of the
    // assignments below then overwrites it.
    if (auto found = cache.byAddress.find(key); found != cache.byAddress.end())
        if (auto texture = found->second.Lock())
            return take(texture);
    // The bytes are read again only for a picture not made yet: a small file, beside its decoding.
    std::optional<std::string> file;
    std::optional<std::string> bytes;
    // Without a file, or when it cannot be read, the comparison by bytes is skipped and the
    // texture is found by address alone.
    if (auto path = AssetStore::FileOf(key)) {
        file = path->string();
        bytes = ReadFileBytes(*path);
    }
    const size_t hash = bytes ? std::hash<std::string>{}(*bytes) : 0;
    if (bytes)
        if (auto texture = SameBytes(cache, hash, *file, *bytes)) {
            // Remembers the second name too, so the next load by this address stops at the first
            // lookup.
            cache.byAddress[key] = texture;
            return take(texture);
        }
    // The 1 x 1 size is a placeholder; Fill resizes the texture to the picture.
    auto texture = New<Texture2D>(1, 1);
    texture->SetName(std::string(address));
    // The wrap has to be set before FixSampling, which closes the sampling to later changes.
    texture->SetWrap(wrap);
    texture->FixSampling();
    Fill(*texture, address, readable);
    cache.byAddress[key] = texture;
    if (bytes)
        cache.byBytes.emplace(hash, std::pair{*file, Weak<Texture2D>(texture)});
    return texture;
}

} // namespace

Ref<Texture2D> RenderAssets::LoadTexture(std::string_view address, WrapMode wrap) {
    return Load(address, wrap, false);
}

// Uses the Clamp cache, so the texture is the same object that LoadTexture returns for this
// picture with its default wrap.
Ref<Texture2D> RenderAssets::LoadReadableTexture(std::string_view address) {
    return Load(address, WrapMode::Clamp, true);
}

// The texture comes from the cache, but the sprite is not cached here: its name and pixels per
// unit belong to this call.
Ref<Sprite> RenderAssets::LoadSprite(std::string_view address, float pixelsPerUnit, WrapMode wrap) {
    auto sprite = Sprite::Create(LoadTexture(address, wrap), pixelsPerUnit);
    sprite->SetName(std::string(address));
    return sprite;
}

// Accepts a string or an object. A string ending in ".material" or ".mat" is loaded through the
// store, whose build step calls back here with the parsed document; another string must name a
// shader and gives a new material with that shader's defaults. An unknown shader throws, with
// `context` at the front of the message.
Ref<Material> RenderAssets::ReadMaterial(const nlohmann::json& value, std::string_view context) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        if (text.ends_with(".material") || text.ends_with(".mat"))
            return AssetStore::Load<Material>(text);
        auto shader = Shader::TryFind(text);
        if (!shader)
            throw InvalidArgumentError(Format("{0}: no shader is named \"{1}\"", context, text));
        return New<Material>(shader);
    }
    if (!value.is_object() || !value.contains("shader") || !value["shader"].is_string())
        throw InvalidArgumentError(
            Format("{0}: a material is a shader name or {\"shader\": name, ...}", context));
    auto shader = Shader::TryFind(value["shader"].get<std::string>());
    if (!shader)
        throw InvalidArgumentError(
            Format("{0}: no shader is named \"{1}\"", context, value["shader"].get<std::string>()));
    auto material = New<Material>(shader);
    if (value.contains("name"))
        material->SetName(value["name"].get<std::string>());
    if (value.contains("renderQueue"))
        material->SetRenderQueue(value["renderQueue"].get<int>());
    if (auto it = value.find("properties"); it != value.end()) {
        if (!it->is_object())
            throw InvalidArgumentError(Format("{0}: \"properties\" maps names to values", context));
        // Errors from the JSON library do not say which property they came from, so they are
        // rethrown with its name. Other errors, such as a missing picture's, pass through
        // unchanged.
        for (const auto& [name, v] : it->items()) {
            try {
                SetProperty(*material, name, v);
            } catch (const nlohmann::json::exception& e) {
                throw InvalidArgumentError(Format("{0}: property {1}: {2}", context, name, e.what()));
            }
        }
    }
    // Keywords are optional, and a value that is not an array is passed over.
    if (auto it = value.find("keywords"); it != value.end() && it->is_array())
        for (const auto& k : *it)
            material->EnableKeyword(k.get<std::string>());
    return material;
}

// Connects this folder's types to the registries. The static flag keeps the scene settings reader
// from being added again on a second call; the other registrations run on each call.
void RenderAssets::Register() {
    ComponentTypes::Register<Camera>("Camera");
    ComponentTypes::Register<MaterialImageEffect>("MaterialImageEffect");
    ComponentTypes::Register<Light>("Light");
    ComponentTypes::Register<LightmapContainer>("LightmapContainer");
    ComponentTypes::Register<MeshFilter>("MeshFilter");
    ComponentTypes::Register<MeshRenderer>("MeshRenderer");
    ComponentTypes::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentTypes::Register<SpriteRenderer>("SpriteRenderer");
    ComponentTypes::Register<SpriteMask>("SpriteMask");
    ComponentTypes::Register<BlobShadow>("BlobShadow");
    ComponentTypes::Register<LineRenderer>("LineRenderer");
    ComponentTypes::Register<TrailRenderer>("TrailRenderer");
    // The name in templates differs from the class here: documents say "Model".
    ComponentTypes::Register<ModelInstance>("Model");
    ComponentTypes::Register<StaticScenery>("StaticScenery");

    // The look a scene document gives: its sky material, one ambient colour, the sun's colour.
    static bool settingsRead = false;
    if (!settingsRead) {
        settingsRead = true;
        // Runs for a scene document. Each of the three keys is optional, and a missing one leaves
        // the current setting as it was.
        TemplateReader::SceneSettings().Add([](Scene& scene, const nlohmann::json& document) {
            std::string address = "Scene '" + scene.Name() + "'";
            try {
                if (auto sky = document.find("Sky"); sky != document.end())
                    RenderSettings::SetSkybox(ReadMaterial(*sky, address));
                if (auto ambient = document.find("Ambient"); ambient != document.end()) {
                    Color colour = JsonFields::ParseColor(*ambient);
                    // One colour for sky, equator and ground gives the same ambient light from
                    // each direction.
                    RenderSettings::SetAmbient(colour, colour, colour);
                }
                if (auto sun = document.find("Sun"); sun != document.end()) {
                    // Only the colour comes from the document; direction and intensity stay at
                    // LightData's defaults.
                    LightData light;
                    light.color = JsonFields::ParseColor(*sun);
                    RenderSettings::SetDefaultSun(light);
                }
            } catch (const InvalidArgumentError&) {
                // ReadMaterial's messages already start with the scene's address, so these pass as
                // they are; the catch below adds the address to the rest, such as JSON type
                // errors.
                throw;
            } catch (const std::exception& e) {
                throw InvalidArgumentError(address + ": " + e.what());
            }
        });
    }

    // The span only views `bytes`, which lives until this call returns, so Decode's result must
    // not point into it.
    auto decodeModel = [](std::string bytes, const std::string& address) {
        return Model::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                             address);
    };
    auto buildModel = [](Ref<Object> decoded, const std::string& address) -> Ref<Object> {
        return Model::Build(*decoded, address);
    };
    AssetStore::RegisterKind(".gltf", decodeModel, buildModel);
    AssetStore::RegisterKind(".glb", decodeModel, buildModel);
    // Material documents: ".mat" as the content build writes them, ".material" by hand.
    for (const char* extension : {".mat", ".material"})
        AssetStore::RegisterKind(
            extension,
            [](std::string bytes, const std::string& address) -> Ref<Object> {
                try {
                    // This step only parses. Shaders and textures are looked up in the build step
                    // below.
                    return New<MaterialDocument>(nlohmann::json::parse(bytes));
                } catch (const nlohmann::json::exception& e) {
                    throw Error(std::string("not valid JSON (") + e.what() + ")");
                }
            },
            [](Ref<Object> decoded, const std::string& address) -> Ref<Object> {
                // The cast is unchecked; it holds because the decode function registered beside it
                // returns nothing but a MaterialDocument.
                return ReadMaterial(static_cast<MaterialDocument&>(*decoded).Value, address);
            });
}

} // namespace Engine
