#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

/// Fades, disables or hides from pointers everything below it at once. Groups nest: their
/// alphas multiply, and any group that is not interactable or does not block rays wins,
/// up to one that ignores the groups above it.
class CanvasGroup : public Cloneable<CanvasGroup, Component> {
public:
    float Alpha() const noexcept { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const noexcept { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const noexcept { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    /// The combined state for an object: alpha, interactable and blocking, over its groups.
    struct State {
        float Alpha = 1;
        bool Interactable = true;
        bool BlocksRaycasts = true;
    };
    static State For(const SceneObject& object);

protected:
    void Read(TemplateReader& reader) override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Engine::UI
