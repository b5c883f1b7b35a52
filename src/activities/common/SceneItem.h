#pragma once

#include "activities/common/ActivityEffectData.h"
#include "activities/common/SceneItemLayout.h"
#include "activities/common/SpokenClips.h"

#include "framework/scene/Scope.h"

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Client::Activities::Common {

/// One item of a 2D picture on screen: its image, its spoken name, and its button when it can
/// be tapped. It shows in grey until it is found, and then colours in.
class SceneItem : public Engine::Object {
public:
    SceneItem(SceneItemLayout& layout, SpokenAudio clips, Tech::Vexel::Scope& scope,
              const ActivityEffectData& effects);

    Engine::Weak<Engine::UI::Image> Image;
    SpokenAudio AudioClips;
    bool HasButton() const { return static_cast<bool>(_button.Get()); }
    /// Raised when the item's button is clicked.
    Engine::Event<> Clicked;

    /// The item draws on a material of its own from the first call on.
    void SetGrayscale(float amount);
    float Grayscale() const;
    /// The item bounces, stops answering taps and colours in over `seconds`; the transient
    /// ends with the colouring.
    Engine::Ref<Tech::Flow::Transient> Found(float seconds);

private:
    Engine::Weak<Engine::UI::Button> _button;
    Engine::Weak<Tech::Vexel::Scope> _scope;
    Engine::Subscription _click;
    bool _ownMaterial = false;
};

} // namespace Client::Activities::Common
