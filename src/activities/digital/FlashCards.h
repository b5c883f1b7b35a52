#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/scene/Physical.h"

#include "engine/core/Event.h"

#include <memory>
#include <string>

namespace Engine {
class Texture;
}
namespace Client::Layouts::Activities::DigitalActivities {
namespace LanguageCheck::UIs::FlashCard {
class FlashCardLayout;
}
namespace Common::Physicals::DynamicFlashCard {
class DynamicFlashCardLayout;
}
} // namespace Client::Layouts::Activities::DigitalActivities

namespace Client::Activities::DigitalActivities::Common::Physicals {

/// A picture card on the canvas that reports its taps. The owner gives it a picture and a
/// name, parents it and listens to Clicked; the card knows nothing of what the picture means.
class BaseFlashCard : public Tech::Vexel::Physical {
public:
    explicit BaseFlashCard(Tech::Vexel::Scope& scope);
    /// A copy starts with no listeners of its own.
    BaseFlashCard(const BaseFlashCard& other);

    Engine::Event<BaseFlashCard&> Clicked;

    /// The picture, kept until SetImageAndName shows it.
    const Engine::Ref<Engine::Texture>& Texture() const noexcept { return _texture; }
    void SetTexture(Engine::Ref<Engine::Texture> texture) { _texture = std::move(texture); }

    virtual void SetImage(const Engine::Ref<Engine::Texture>& picture) = 0;
    /// Shows the kept picture and names the card's object.
    void SetImageAndName(const std::string& name);
    void SetName(const std::string& name);
    /// Raises Clicked with the card, when it has listeners.
    void ButtonClicked();

private:
    Engine::Ref<Engine::Texture> _texture;
};

/// A picture on a small button card; the owner parents it where it belongs.
class SmallFlashCard : public Tech::Vexel::CloneableWrapper<SmallFlashCard, BaseFlashCard> {
public:
    using Layout = Layouts::Activities::DigitalActivities::LanguageCheck::UIs::FlashCard::FlashCardLayout;

    explicit SmallFlashCard(Tech::Vexel::Scope& scope);
    SmallFlashCard(const SmallFlashCard& other);
    ~SmallFlashCard() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetImage(const Engine::Ref<Engine::Texture>& picture) override;
    /// None before the card is instantiated.
    const Layout* GetLayout() const { return _layout.get(); }

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
};

/// A large picture card whose shape follows its picture, framed by a coloured outline.
class DynamicFlashCard : public Tech::Vexel::CloneableWrapper<DynamicFlashCard, BaseFlashCard> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::Common::Physicals::DynamicFlashCard::DynamicFlashCardLayout;

    /// The outline's width in canvas units.
    static constexpr int32_t DefaultOutlineSize = 10;

    explicit DynamicFlashCard(Tech::Vexel::Scope& scope, int32_t outlineSize = DefaultOutlineSize);
    DynamicFlashCard(const DynamicFlashCard& other);
    ~DynamicFlashCard() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    /// Shows the picture and shapes the card to its width over its height.
    void SetImage(const Engine::Ref<Engine::Texture>& picture) override;
    int32_t OutlineSize() const noexcept { return _outlineSize; }
    const Layout* GetLayout() const { return _layout.get(); }

protected:
    void PostInstantiate() override;

private:
    int32_t _outlineSize;
    std::shared_ptr<Layout> _layout;
};

} // namespace Client::Activities::DigitalActivities::Common::Physicals
