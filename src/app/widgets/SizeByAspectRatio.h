#pragma once

#include "engine/core/Event.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine {
class TemplateReader;
}

namespace Client::UiExtensions {

/// Places and sizes a rectangle between the layouts authored for a 4:3 and a 16:9 screen, by
/// where the screen's shape lies between them.
class SizeByAspectRatio : public Engine::Cloneable<SizeByAspectRatio, Engine::Component> {
public:
    Engine::Rect FourThreeRect;
    Engine::Rect SixteenNineRect;

    /// The game canvas's aspect ratio.
    static float CurrentAspectRatio();
    /// 0 at 4:3, 1 at 16:9.
    static float CalculateLerp(float ratio) { return (ratio - 1.3333334f) / 0.44444442f; }
    void UpdateSize(float lerp);
    void Refresh() { UpdateSize(CalculateLerp(CurrentAspectRatio())); }

protected:
    void Read(Engine::TemplateReader& reader) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    int _lastWidth = 0;
    int _lastHeight = 0;
    std::optional<Engine::Subscription> _enforced;
};

} // namespace Client::UiExtensions
