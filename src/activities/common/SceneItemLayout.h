#pragma once

#include "learning/assets/LocalisedAssetReference.h"

#include "framework/assets/AssetKey.h"
#include "framework/flow/Flow.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine::UI {
class Button;
class Image;
} // namespace Engine::UI
namespace Tech::Vexel {
class Scope;
}

namespace Client::Activities::Common {

/// One tappable item of a 2D picture, as a template marks it: the recordings that name it
/// (one reference a clip, for each teaching culture) beside its image and, when it can be
/// tapped, its button on the same object. Items without a button are decoration.
class SceneItemLayout : public Engine::Cloneable<SceneItemLayout, Engine::Component> {
public:
    SceneItemLayout() = default;
    /// A copy finds its own image and button when it wakes.
    SceneItemLayout(const SceneItemLayout& other);

    std::vector<GameWorld::Learning::Assets::LocalisedAudioAssetReference> AudioReferences;
    /// The item's picture: its own image, or the first among its children.
    Engine::Weak<Engine::UI::Image> Image;
    /// Makes the item tappable; none for decoration.
    Engine::Weak<Engine::UI::Button> Button;
    /// Kept with the item for a finer hit test; nothing reads it yet.
    float HitTestMinimumThreshold = 0;
    /// Raised when the button is clicked.
    Engine::Event<> Clicked;

    /// "audio-uk" and "audio-us": parallel lists of clip addresses; a missing American list
    /// takes the British one.
    void Read(Engine::TemplateReader& reader) override;
    static void Register();

    /// The button keeps no tint of its own, the image takes a material of its own, all in grey,
    /// and a click raises Clicked.
    void Awake() override;
    /// The image and the button found as Awake finds them, once; for an item read before its
    /// object woke.
    void Bind();

    void SetFields(Engine::UI::Image* image, Engine::UI::Button* button = nullptr);
    /// The button takes taps, and the image the pointer, or neither.
    void SetInteractable(bool on);
    /// The right choice's sparkle over the item, on the 2D layer; none without an effect.
    void PlaySuccessEffect(Tech::Vexel::Scope& scope, const Engine::EnumKey& effectKey);
    /// 1 all grey, 0 the picture's own colours.
    void SetGrayScaleAmount(float amount);
    float GrayScaleAmount() const;
    /// A step for a sequencer: the colour back over `seconds`, as a routine of the scope; the
    /// step ends with it.
    Engine::Ref<Tech::Flow::Transient> DoEffectTransition(Tech::Vexel::Scope& scope, float seconds);

private:
    Engine::Subscription _click;
    bool _ownMaterial = false;
    bool _bound = false;
};

} // namespace Client::Activities::Common
