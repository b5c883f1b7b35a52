#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutWatcher.h"

namespace Engine {
class TemplateReader;
}
namespace Engine::UI {
class Image;
class RawImage;
class RectTransform;
} // namespace Engine::UI

namespace Client::UiExtensions {

/// An aspect-ratio fitter that never grows its rectangle past the pixel size of its image's
/// sprite or its raw image's texture, when asked to respect them.
class ConstrainedAspectRationFitter
    : public Engine::Cloneable<ConstrainedAspectRationFitter, Engine::Component>,
      public Engine::UI::ILayoutSelfController,
      public Engine::UI::LayoutWatcher {
public:
    enum class Mode : int32_t { None = 0, WidthControlled = 1, HeightControlled = 2, FitParent = 3 };

    Mode _aspectMode = Mode::None;
    /// Width divided by height.
    float _aspectRatio = 1;
    bool _restrictToSpriteSize = false;
    bool _restrictToTextureSize = false;
    /// The properties it sets are its own; kept for templates, the engine has no editor to lock.
    bool _restrictRect = true;
    Engine::Weak<Engine::UI::Image> _imageComponent;
    Engine::Weak<Engine::UI::RawImage> _rawImage;

    /// Stores the ratio and fits at once.
    void SetAspectRatio(float aspectRatio);
    void Fit();

    void SetLayoutHorizontal() override { Fit(); }
    void SetLayoutVertical() override {}
    uint64_t LayoutInputSignature() const override;
    Engine::UI::RectTransform* WatchedRect() const override;

protected:
    void Read(Engine::TemplateReader& reader) override;
    void OnEnable() override;
    void OnDisable() override { Unwatch(); }
    void RemapReferences(Engine::ReferenceRemap& remap) override;

private:
    void Restrict(int axis, float maximum);

    bool _ignoreDimensionChanged = false;
};

} // namespace Client::UiExtensions
