#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace Engine {

class Material;
class Mesh;
class Sprite;
class Texture2D;

/// Drawing assets by address: textures from the store's pictures, materials from documents,
/// and the component kinds that templates name. Register once at start-up.
class RenderAssets {
public:
    /// Registers the drawing component kinds ("Camera", "MeshRenderer", "Model"...) and the
    /// asset kinds ".mat" and ".material" (material documents), ".gltf" and ".glb".
    static void Register();

    /// The texture of a picture address, sampled with `wrap`; one texture for every load of the
    /// same picture with the same wrap: the same address in any letter case, or another address
    /// whose file holds the same bytes. Its sampling is fixed (`Texture::FixSampling`), so that
    /// no user changes it under another. Its memory copy of the pixels is dropped once it is on
    /// the GPU, so only drawing may use it. Throws the store's AssetError for a missing or
    /// damaged picture.
    static Ref<Texture2D> LoadTexture(std::string_view address, WrapMode wrap = WrapMode::Clamp);
    /// The same shared texture (clamped), kept readable for code that reads its pixels (colour
    /// ramps); a copy already dropped is read again from the picture.
    static Ref<Texture2D> LoadReadableTexture(std::string_view address);
    /// A sprite of a whole picture.
    static Ref<Sprite> LoadSprite(std::string_view address, float pixelsPerUnit = 100,
                                  WrapMode wrap = WrapMode::Clamp);

    /// A material from a document value: a shader name, a ".material" address, or
    /// {"shader": name, "properties": {"_Color": [r, g, b, a], "_MainTex": "picture address"}}.
    /// `context` names the document in errors.
    static Ref<Material> ReadMaterial(const nlohmann::json& value, std::string_view context);
};

} // namespace Engine
