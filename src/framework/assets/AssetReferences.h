#pragma once

#include "framework/assets/AssetKey.h"

#include <string>

namespace Engine {
class Material;
class Object;
class Sprite;
class TemplateAsset;
class TextAsset;
class Texture2D;
namespace Sound {
class AudioClip;
}
} // namespace Engine

namespace Tech::Vexel::AddressableAssetReferences {

/// References to one asset of a known class, as data records store them: the identifier is
/// the store's key of the asset, kept unchanged.
template <class T>
struct TypedReference : Assets::TypedAssetReference<T> {
    explicit TypedReference(std::string guid) { this->RuntimeKey = std::move(guid); }
};

struct AudioClipAssetReference : TypedReference<Engine::Sound::AudioClip> {
    using TypedReference::TypedReference;
};
struct SceneNodeAssetReference : TypedReference<Engine::TemplateAsset> {
    using TypedReference::TypedReference;
};
struct MaterialAssetReference : TypedReference<Engine::Material> {
    using TypedReference::TypedReference;
};
/// Data assets of any class.
struct ScriptableObjectAssetReference : TypedReference<Engine::Object> {
    using TypedReference::TypedReference;
};
struct SpriteAssetReference : TypedReference<Engine::Sprite> {
    using TypedReference::TypedReference;
};
struct TextAssetReference : TypedReference<Engine::TextAsset> {
    using TypedReference::TypedReference;
};
struct TextureAssetReference : TypedReference<Engine::Texture2D> {
    using TypedReference::TypedReference;
};

class AssetReferenceExtensions {
public:
    /// True for no reference, or one whose key names nothing in the store.
    static bool NullOrInvalid(const Assets::AssetReference* reference) {
        return reference == nullptr || !reference->RuntimeKeyIsValid();
    }
};

} // namespace Tech::Vexel::AddressableAssetReferences
