#pragma once

#include "activities/common/ActivityEffectData.h"
#include "activities/common/SceneItemLayout.h"
#include "activities/common/SpokenClips.h"

#include "framework/scene/Scope.h"

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <string>

namespace Client::Activities::Common {

/// One item of a 2D picture on screen: its image, its spoken name, and its button when it can
/// be tapped. It shows in grey until it is found, and then colours in with a sparkle.
class SceneItem : public Engine::Object {
public:
    SceneItem(SceneItemLayout& layout, SpokenAudio clips, Tech::Vexel::Scope& scope,
              const ActivityEffectData& effects);

    Engine::Weak<Engine::UI::Image> Image;
    SpokenAudio AudioClips;
    bool HasButton() const;
    /// Raised when the item's button is clicked.
    Engine::Event<> Clicked;

    /// The name of the item's object.
    std::string Name() const;
    std::string ToString() const override { return Name(); }
    void SetGrayscale(float amount);
    float Grayscale() const;
    void SetInteractable(bool on);
    /// The sparkle over the item; it stops answering taps and colours in over `seconds`. The
    /// sequencer it returns ends with the colouring.
    Engine::Ref<Tech::Flow::Transient> Found(float seconds);

private:
    Engine::Weak<SceneItemLayout> _layout;
    Engine::Weak<Tech::Vexel::Scope> _scope;
    Engine::EnumKey _effectKey;
    Engine::Subscription _click;
};

} // namespace Client::Activities::Common
