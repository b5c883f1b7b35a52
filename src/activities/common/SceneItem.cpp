/*
 * Gives activities a handle on one picture item, passing calls on to its SceneItemLayout and its
 * clicks out through Clicked. The layout and scope are held weakly, so after either has gone the
 * calls do nothing or return neutral values. Found runs the success sequence: effect, taps off,
 * bounce, then the return of colour.
 */
#include "activities/common/SceneItem.h"

#include "framework/flow/Flow.h"
#include "framework/flow/Timer.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

namespace Client::Activities::Common {

SceneItem::SceneItem(SceneItemLayout& layout, SpokenAudio clips, Tech::Vexel::Scope& scope,
                     const ActivityEffectData& effects)
    : AudioClips(std::move(clips)), _layout(&layout), _scope(&scope),
      _effectKey(effects.CorrectSelectedEffectKey) {
    // Bind is what finds the image, so it must come before Image is copied; it does nothing if the
    // layout has already woken.
    layout.Bind();
    Image = layout.Image;
    _click = layout.Clicked.Add(this, [this] { Clicked.Raise(); });
}

bool SceneItem::HasButton() const {
    auto* layout = _layout.Get();
    return layout && layout->Button.Get();
}

std::string SceneItem::Name() const {
    auto* layout = _layout.Get();
    return layout ? layout->Owner().Name() : std::string();
}

void SceneItem::SetGrayscale(float amount) {
    if (auto* layout = _layout.Get())
        layout->SetGrayScaleAmount(amount);
}

float SceneItem::Grayscale() const {
    auto* layout = _layout.Get();
    return layout ? layout->GrayScaleAmount() : 0.0f;
}

void SceneItem::SetInteractable(bool on) {
    if (auto* layout = _layout.Get())
        layout->SetInteractable(on);
}

Engine::Ref<Tech::Flow::Transient> SceneItem::Found(float seconds) {
    auto* layout = _layout.Get();
    auto* scope = _scope.Get();
    if (!layout || !scope)
        return Tech::Flow::Barrier::DeletedBarrier();
    layout->PlaySuccessEffect(*scope, _effectKey);
    auto sequencer = Engine::New<Tech::Flow::Sequencer>();
    sequencer->DependsOn(scope);
    SetInteractable(false);
    if (auto* image = Image.Get()) {
        Engine::TweenOptions bounce;
        // The bounce has a floor of 0.2 seconds: Found(0) still bounces for 0.2, while Found(1.5)
        // bounces for 1.5.
        bounce.Time = std::max(seconds, 0.2f);
        Engine::Tweener::PunchScale(image->Owner(), {0.2f, 0.2f, 0}, bounce);
    }
    // The step below holds weak copies, so it neither keeps the layout or scope alive nor touches
    // them once gone; it then ends at once.
    auto weakLayout = _layout;
    auto weakScope = _scope;
    sequencer->Add([weakLayout, weakScope, seconds]() -> Engine::Ref<Tech::Flow::Transient> {
        auto* owner = weakLayout.Get();
        auto* into = weakScope.Get();
        return owner && into ? owner->DoEffectTransition(*into, seconds)
                             : Tech::Flow::Barrier::DeletedBarrier();
    });
    sequencer->Add([] { return Engine::Ref<Tech::Flow::Transient>(Tech::Flow::Barrier::DeletedBarrier()); });
    sequencer->Start();
    return sequencer;
}

} // namespace Client::Activities::Common
