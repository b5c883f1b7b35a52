#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/scene/Physical2D.h"

#include "engine/core/Color.h"
#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace Engine {
class Sprite;
class SpriteRenderer;
} // namespace Engine
namespace Engine::Sound {
class AudioClip;
}
namespace Engine::UI {
class RectTransform;
class WorldText;
} // namespace Engine::UI
namespace Client::Layouts::Activities::DigitalActivities::Common::Physicals {
namespace VocabElement {
class VocabElementLayout;
}
namespace VocabElementFlippable {
class VocabElementFlippableLayout;
}
} // namespace Client::Layouts::Activities::DigitalActivities::Common::Physicals

namespace Client::Activities::DigitalActivities::Common::Physicals {

/// The sprite that a 2D object's renderer shows; none while the object is not placed (no
/// renderer).
Engine::Ref<Engine::Sprite> RendererSprite(const Engine::SpriteRenderer* renderer);
/// Shows the sprite on the renderer of a placed object; before it is placed (`placed` false)
/// the call is refused with `notPlaced`, as nothing could show the sprite.
void SetRendererSprite(Engine::SpriteRenderer* renderer, bool placed, Engine::Ref<Engine::Sprite> sprite,
                       const char* notPlaced);

/// A word or picture of a 2D game that the child taps or drags. A press says its word (once:
/// a press while it speaks does not start it again) and then reports itself; the game decides
/// what the press means.
class VocabPhysicalBase : public Tech::Vexel::Physical2D {
public:
    explicit VocabPhysicalBase(Tech::Vexel::Scope& scope);
    /// Wraps an object already in a scene; it goes with the element.
    VocabPhysicalBase(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope);
    /// A copy starts with no listeners and no word playing.
    VocabPhysicalBase(const VocabPhysicalBase& other);

    bool Draggable = false;
    /// Raised before OnClick on a press, while Draggable.
    Engine::Event<> OnDraggableSelected;
    Engine::Event<> OnClick;
    /// The element's spoken word; may be none.
    Engine::Ref<Engine::Sound::AudioClip> Audio;

    glm::vec3 OriginalPosition() const noexcept { return _returnPosition; }
    void SetOriginalPosition(glm::vec3 position) { _returnPosition = position; }

    virtual Engine::Ref<Engine::Sprite> Sprite() const = 0;
    virtual void SetSprite(Engine::Ref<Engine::Sprite> sprite) = 0;
    virtual Engine::UI::RectTransform* RectTransform() const = 0;

    /// Says the word unless it is being said; what to wait on, none without a word.
    void PlayAudio();
    bool IsPlayingAudio() const;
    /// The word being said; none when quiet.
    const Tech::Flow::Transient* PlayingAudio() const {
        return IsPlayingAudio() ? _audioCoroutine.Get() : nullptr;
    }
    void ClearDraggableAction() { OnDraggableSelected.Clear(); }

protected:
    void PostInstantiate() override;
    void OnMouseDown() override;

private:
    Tech::Flow::Routine PlayAudioRoutine();

    Engine::Ref<Tech::Flow::Transient> _audioCoroutine;
    glm::vec3 _returnPosition{0.0f};
};

/// A sprite with an optional word written over it.
class VocabPhysical : public Tech::Vexel::CloneableWrapper<VocabPhysical, VocabPhysicalBase> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::Common::Physicals::VocabElement::VocabElementLayout;

    explicit VocabPhysical(Tech::Vexel::Scope& scope);
    VocabPhysical(Tech::Vexel::Assets::AssetKey mouldKey, Tech::Vexel::Scope& scope);
    VocabPhysical(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope);
    VocabPhysical(const VocabPhysical& other);
    ~VocabPhysical() override;

    /// For the match games that pair elements; nothing here reads them.
    Engine::Weak<VocabPhysical> SnapToPlaceholder;
    Engine::Weak<VocabPhysical> MatchingVocabPhysical;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mouldKey; }
    Engine::Ref<Engine::Sprite> Sprite() const override;
    void SetSprite(Engine::Ref<Engine::Sprite> sprite) override;
    Engine::UI::RectTransform* RectTransform() const override;
    /// None before instantiation, and always for a card that builds a layout of its own.
    const Layout* GetLayout() const { return _baseLayout.get(); }

    /// Writes the word in the first world text below the element (inactive ones too) and shows
    /// it; nothing without one. A maximum above -1 caps auto-sizing, -1 keeps the template's.
    void SetText(const std::string& text, Engine::Color colour, float maxFontSize);
    Engine::UI::WorldText* GetGlyphmeshObject() const;

protected:
    void PostInstantiate() override;
    /// Whether the element binds the sprite and rectangle of the plain word element.
    virtual bool LoadBaseLayout() const { return true; }

private:
    std::optional<Tech::Vexel::Assets::AssetKey> _mouldKey;
    std::shared_ptr<Layout> _baseLayout;
};

/// A card that turns over to show its face and back down to show one of the coloured backs.
class VocabElementFlippablePhysical : public VocabPhysical {
public:
    using Layout = Layouts::Activities::DigitalActivities::Common::Physicals::VocabElementFlippable::
        VocabElementFlippableLayout;

    explicit VocabElementFlippablePhysical(Tech::Vexel::Scope& scope);
    VocabElementFlippablePhysical(const VocabElementFlippablePhysical& other);
    ~VocabElementFlippablePhysical() override;

    bool IsKindOf(std::type_index type) const override {
        return type == std::type_index(typeid(VocabElementFlippablePhysical)) ||
               VocabPhysical::IsKindOf(type);
    }
    /// The largest side of the face's picture, in world units.
    static constexpr float FaceSize = 1.3f;

    /// The face's sprite, which is scaled to fit the face.
    Engine::Ref<Engine::Sprite> Sprite() const override;
    void SetSprite(Engine::Ref<Engine::Sprite> sprite) override;
    const Engine::Ref<Engine::Sprite>& CardBackground() const noexcept { return _cardBackground; }
    /// None before instantiation.
    const Layout* CardLayout() const noexcept { return _layout.get(); }
    /// Neither turns a card whose object is hidden.
    void PlayFlipOver();
    void PlayFlipDown();

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;
    bool LoadBaseLayout() const override { return false; }
    Engine::Ref<Tech::Vexel::Physical> CopyForClone() const override;

private:
    std::shared_ptr<Layout> _layout;
    Engine::Ref<Engine::Sprite> _cardBackground;
};

/// A bare sprite in a rectangle.
class RectTransformSprite
    : public Tech::Vexel::CloneableWrapper<RectTransformSprite, Tech::Vexel::Physical2D> {
public:
    using Layout = VocabPhysical::Layout;

    explicit RectTransformSprite(Tech::Vexel::Scope& scope);
    RectTransformSprite(const RectTransformSprite& other);
    ~RectTransformSprite() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    Engine::Ref<Engine::Sprite> Sprite() const;
    void SetSprite(Engine::Ref<Engine::Sprite> sprite);
    const Layout* GetLayout() const { return _layout.get(); }

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layout> _layout;
};

} // namespace Client::Activities::DigitalActivities::Common::Physicals
