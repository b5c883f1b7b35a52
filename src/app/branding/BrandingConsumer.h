#pragma once

#include "app/branding/BrandingPackage.h"

#include "framework/flow/Transient.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

#include <functional>

namespace Client::Branding {

/// Something that shows the current brand: it is told of every package applied while its
/// representative transient lives.
class IBrandingConsumer {
public:
    virtual ~IBrandingConsumer() = default;
    virtual Tech::Flow::Transient& GetRepresentativeTransient() = 0;
    /// `package` is never null when the service calls.
    virtual void UpdateBranding(const Packaging::BrandingPackage* package) = 0;
};

/// A consumer that calls an action; it lives as long as the transient it was given.
class SimpleBrandingConsumer : public Engine::Object, public IBrandingConsumer {
public:
    using Action = std::function<void(const Packaging::BrandingPackage&)>;
    SimpleBrandingConsumer(Action action, Tech::Flow::Transient& transient)
        : _action(std::move(action)), _transient(&transient) {}
    Tech::Flow::Transient& GetRepresentativeTransient() override { return *_transient; }
    void UpdateBranding(const Packaging::BrandingPackage* package) override {
        if (_action && package)
            _action(*package);
    }

private:
    Action _action;
    Engine::Weak<Tech::Flow::Transient> _transient;
};

/// The base of the scene components that show a brand image: it registers itself when the
/// component is made and leaves the service when the component is destroyed.
class BrandingConsumer : public Engine::Component, public IBrandingConsumer {
public:
    Tech::Flow::Transient& GetRepresentativeTransient() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Tech::Flow::Transient> _transient;
};

/// The selected logo as an interface image's picture.
class ImageBrandingConsumer : public Engine::Cloneable<ImageBrandingConsumer, BrandingConsumer> {
public:
    Engine::Weak<Engine::UI::Image> ImageComponent;
    Packaging::BrandingSprite BrandingSprite = Packaging::BrandingSprite::DarkHorizontal;
    void UpdateBranding(const Packaging::BrandingPackage* package) override;

protected:
    void Read(Engine::TemplateReader& reader) override;
    void RemapReferences(Engine::ReferenceRemap& remap) override;
};

/// The selected logo's texture on a raw interface image.
class RawImageSpriteBrandingConsumer
    : public Engine::Cloneable<RawImageSpriteBrandingConsumer, BrandingConsumer> {
public:
    Engine::Weak<Engine::UI::RawImage> RawImageComponent;
    Packaging::BrandingSprite BrandingSprite = Packaging::BrandingSprite::DarkHorizontal;
    void UpdateBranding(const Packaging::BrandingPackage* package) override;

protected:
    void Read(Engine::TemplateReader& reader) override;
    void RemapReferences(Engine::ReferenceRemap& remap) override;
};

/// The selected world texture on a raw interface image.
class RawImageTextureBrandingConsumer
    : public Engine::Cloneable<RawImageTextureBrandingConsumer, BrandingConsumer> {
public:
    Engine::Weak<Engine::UI::RawImage> RawImageComponent;
    Packaging::BrandingTexture BrandingTexture = Packaging::BrandingTexture::WorldFlag;
    void UpdateBranding(const Packaging::BrandingPackage* package) override;

protected:
    void Read(Engine::TemplateReader& reader) override;
    void RemapReferences(Engine::ReferenceRemap& remap) override;
};

/// The selected logo on a 2D sprite renderer.
class SpriteRendererBrandingConsumer
    : public Engine::Cloneable<SpriteRendererBrandingConsumer, BrandingConsumer> {
public:
    Engine::Weak<Engine::SpriteRenderer> SpriteRenderer;
    Packaging::BrandingSprite BrandingSprite = Packaging::BrandingSprite::DarkHorizontal;
    void UpdateBranding(const Packaging::BrandingPackage* package) override;

protected:
    void Read(Engine::TemplateReader& reader) override;
    void RemapReferences(Engine::ReferenceRemap& remap) override;
};

/// The selected world texture as the main texture of one of a mesh renderer's own materials.
/// An index outside the renderer's materials changes nothing.
class MeshRendererBrandingConsumer
    : public Engine::Cloneable<MeshRendererBrandingConsumer, BrandingConsumer> {
public:
    Engine::Weak<Engine::MeshRenderer> MeshRendererComponent;
    int32_t MaterialIndex = 0;
    Packaging::BrandingTexture BrandingTexture = Packaging::BrandingTexture::WorldFlag;
    void UpdateBranding(const Packaging::BrandingPackage* package) override;

protected:
    void Read(Engine::TemplateReader& reader) override;
    void RemapReferences(Engine::ReferenceRemap& remap) override;
};

/// Registers the consumer kinds with the template reader.
void RegisterBrandingComponents();

} // namespace Client::Branding
