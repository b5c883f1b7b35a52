/*
 * Puts the current brand's sprites and textures on scene components. A consumer registers with
 * BrandingService when it awakes, and the service then hands it packages through UpdateBranding.
 * Its transient stands for its lifetime, and deleting that transient ends the updates. Read fills
 * in the target component and the choice of picture from template data, while RemapReferences
 * passes on the target reference when references are remapped. The concrete consumers differ in
 * the kind of target and in whether they ask the package for a sprite or a texture.
 */
#include "app/branding/BrandingConsumer.h"

#include "app/branding/BrandingService.h"

#include "engine/core/Enum.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

namespace Client::Branding {

using Packaging::BrandingPackageExtensions;

namespace {

// Reads an enum given as a number or as a name. A missing key leaves the value as it was, so the
// default set in the class holds.
template <class E>
void ReadEnum(Engine::TemplateReader& reader, const char* key, E& value) {
    const auto& json = reader.Json();
    auto found = json.find(key);
    if (found == json.end())
        return;
    if (found->is_number_integer()) {
        // An integer is taken as the enum's underlying value; only strings are looked up by name.
        value = static_cast<E>(found->get<int32_t>());
        return;
    }
    std::optional<E> parsed;
    if (found->is_string())
        parsed = Engine::TryParseEnum<E>(found->get<std::string>());
    // Reached with nothing parsed for an unknown name and also for other JSON types, such as a
    // boolean. The code relies on Fail not returning, since the next line reads the parsed value.
    if (!parsed)
        reader.Fail(std::string(key) + " names no value");
    value = *parsed;
}

} // namespace

Tech::Flow::Transient& BrandingConsumer::GetRepresentativeTransient() {
    if (!_transient)
        _transient = Engine::New<Tech::Flow::Transient>("transient");
    return *_transient;
}

void BrandingConsumer::Awake() {
    // Made before Register, so that the service finds a live transient when it asks for one.
    _transient = Engine::New<Tech::Flow::Transient>("transient");
    BrandingService::Register(*this);
}

void BrandingConsumer::OnDestroy() {
    // There is no separate call to unregister: deleting the transient is what ends the
    // registration. It is null if Awake never ran.
    if (_transient && !_transient->IsDeleted())
        _transient->Delete();
}

void ImageBrandingConsumer::UpdateBranding(const Packaging::BrandingPackage* package) {
    // The target is a weak reference, so it may be unset or already gone; the update then does
    // nothing.
    if (auto* image = ImageComponent.Get(); image && package)
        image->SetSprite(BrandingPackageExtensions::GetSprite(*package, BrandingSprite));
}
void ImageBrandingConsumer::Read(Engine::TemplateReader& reader) {
    // The key is the name used in template data and has to stay as it is even if the field is
    // renamed.
    reader.Reference("ImageComponent", ImageComponent);
    ReadEnum(reader, "BrandingSprite", BrandingSprite);
}
void ImageBrandingConsumer::RemapReferences(Engine::ReferenceRemap& remap) { remap(ImageComponent); }

void RawImageSpriteBrandingConsumer::UpdateBranding(const Packaging::BrandingPackage* package) {
    if (auto* image = RawImageComponent.Get(); image && package) {
        auto sprite = BrandingPackageExtensions::GetSprite(*package, BrandingSprite);
        // A package without this sprite clears the texture, so the previous brand's logo does not
        // stay on show.
        image->SetTexture(sprite ? sprite->GetTexture() : nullptr);
    }
}
void RawImageSpriteBrandingConsumer::Read(Engine::TemplateReader& reader) {
    reader.Reference("RawImageComponent", RawImageComponent);
    ReadEnum(reader, "BrandingSprite", BrandingSprite);
}
void RawImageSpriteBrandingConsumer::RemapReferences(Engine::ReferenceRemap& remap) {
    remap(RawImageComponent);
}

void RawImageTextureBrandingConsumer::UpdateBranding(const Packaging::BrandingPackage* package) {
    if (auto* image = RawImageComponent.Get(); image && package)
        image->SetTexture(BrandingPackageExtensions::GetTexture(*package, BrandingTexture));
}
void RawImageTextureBrandingConsumer::Read(Engine::TemplateReader& reader) {
    reader.Reference("RawImageComponent", RawImageComponent);
    ReadEnum(reader, "BrandingTexture", BrandingTexture);
}
void RawImageTextureBrandingConsumer::RemapReferences(Engine::ReferenceRemap& remap) {
    remap(RawImageComponent);
}

void SpriteRendererBrandingConsumer::UpdateBranding(const Packaging::BrandingPackage* package) {
    if (auto* renderer = SpriteRenderer.Get(); renderer && package)
        renderer->SetSprite(BrandingPackageExtensions::GetSprite(*package, BrandingSprite));
}
void SpriteRendererBrandingConsumer::Read(Engine::TemplateReader& reader) {
    reader.Reference("SpriteRenderer", SpriteRenderer);
    ReadEnum(reader, "BrandingSprite", BrandingSprite);
}
void SpriteRendererBrandingConsumer::RemapReferences(Engine::ReferenceRemap& remap) { remap(SpriteRenderer); }

void MeshRendererBrandingConsumer::UpdateBranding(const Packaging::BrandingPackage* package) {
    auto* renderer = MeshRendererComponent.Get();
    // A negative index is turned away before the cast to an unsigned type, where -1 would become a
    // huge number.
    if (!renderer || !package || MaterialIndex < 0)
        return;
    // A local list: changes to it reach the renderer only through SetSharedMaterials at the end.
    auto materials = renderer->SharedMaterials();
    auto index = static_cast<size_t>(MaterialIndex);
    if (index >= materials.size() || !materials[index])
        return;
    // The renderer's own copy, so the brand does not leak into other objects' material.
    auto own = Engine::New<Engine::Material>(*materials[index]);
    own->SetMainTexture(BrandingPackageExtensions::GetTexture(*package, BrandingTexture));
    // Only this slot is replaced. The next update copies the material put here now, so its other
    // settings carry over from brand to brand.
    materials[index] = own;
    renderer->SetSharedMaterials(std::move(materials));
}
void MeshRendererBrandingConsumer::Read(Engine::TemplateReader& reader) {
    reader.Reference("MeshRendererComponent", MeshRendererComponent);
    // Unlike ReadEnum, a value of the wrong type is passed over without failing: 1.5 or "1" leaves
    // the index at 0.
    if (auto index = reader.Json().find("MaterialIndex");
        index != reader.Json().end() && index->is_number_integer())
        MaterialIndex = index->get<int32_t>();
    ReadEnum(reader, "BrandingTexture", BrandingTexture);
}
void MeshRendererBrandingConsumer::RemapReferences(Engine::ReferenceRemap& remap) {
    remap(MeshRendererComponent);
}

void RegisterBrandingComponents() {
    // The strings are the names under which templates refer to these components, so they must
    // match the template data.
    Engine::ComponentTypes::Register<ImageBrandingConsumer>("ImageBrandingConsumer");
    Engine::ComponentTypes::Register<RawImageSpriteBrandingConsumer>("RawImageSpriteBrandingConsumer");
    Engine::ComponentTypes::Register<RawImageTextureBrandingConsumer>("RawImageTextureBrandingConsumer");
    Engine::ComponentTypes::Register<SpriteRendererBrandingConsumer>("SpriteRendererBrandingConsumer");
    Engine::ComponentTypes::Register<MeshRendererBrandingConsumer>("MeshRendererBrandingConsumer");
}

} // namespace Client::Branding
