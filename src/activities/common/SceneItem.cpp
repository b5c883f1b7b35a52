#include "activities/common/SceneItem.h"

#include "app/widgets/ColorTweener.h"
#include "app/widgets/GreyScaleShader.h"

#include "framework/flow/Flow.h"

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Client::Activities::Common {

SceneItem::SceneItem(SceneItemLayout& layout, SpokenAudio clips, Tech::Vexel::Scope& scope,
                     const ActivityEffectData& effects)
    : AudioClips(std::move(clips)), _scope(&scope) {
    (void)effects;
    auto& object = layout.Owner();
    Image = Engine::Weak<Engine::UI::Image>(object.GetComponent<Engine::UI::Image>());
    _button = Engine::Weak<Engine::UI::Button>(object.GetComponent<Engine::UI::Button>());
    if (auto* button = _button.Get())
        _click = button->OnClick.Add(this, [this] { Clicked.Raise(); });
}

void SceneItem::SetGrayscale(float amount) {
    auto* image = Image.Get();
    if (!image)
        return;
    if (!_ownMaterial) {
        UiExtensions::ColorTweener::PrepareMaterialForGrayscaleEffect(*image);
        _ownMaterial = true;
    }
    UiExtensions::ColorTweener::SetGrayscaleAmount(*image->GetMaterial(), amount);
}

float SceneItem::Grayscale() const {
    auto* image = Image.Get();
    return image && image->GetMaterial()
               ? UiExtensions::GreyScaleShader::GetGreyScaleAmount(*image->GetMaterial())
               : 0.0f;
}

Engine::Ref<Tech::Flow::Transient> SceneItem::Found(float seconds) {
    auto* image = Image.Get();
    // Taps stop reaching it; the button keeps its look, so the item shows in its own colours.
    if (image)
        image->SetRaycastTarget(false);
    if (!image || !_scope.Get())
        return Tech::Flow::Barrier::DeletedBarrier();
    Engine::TweenOptions bounce;
    bounce.Time = std::max(seconds, 0.2f);
    Engine::Tweener::PunchScale(image->Owner(), {0.2f, 0.2f, 0}, bounce);
    std::vector<Engine::Weak<Engine::UI::Graphic>> graphics{Engine::Weak<Engine::UI::Graphic>(image)};
    return _scope->NewCoroutine(
        [owner = Engine::Weak<Engine::SceneObject>(&image->Owner()), seconds, graphics] {
            return UiExtensions::ColorTweener::LerpGrayscale(owner, 0, seconds, graphics);
        });
}

} // namespace Client::Activities::Common
