#pragma once

namespace Engine::UI {
class RectTransform;
}

namespace Client::UIs {

/// Grows or shrinks a popup window's height with its content, between the height it was made
/// with and a multiple of that, keeping the margin it had around a reference rectangle (the
/// body text, say). Heights are in the window's own units, so a popup that grows open or
/// shrinks away (scaling the window with its content) is fitted as it will stand.
class ResizablePopupProperty {
public:
    ResizablePopupProperty(float maxSizeMultiple, Engine::UI::RectTransform& referenceRect,
                           Engine::UI::RectTransform& windowRect);

    Engine::UI::RectTransform* ReferenceRect;
    Engine::UI::RectTransform* WindowRect;
    float MinSize;
    float MaxSize;

    /// Fits the window's height to its content and puts it back at its anchors. Only the height
    /// is fitted: with `heightOnly` false it throws NotImplementedError once the height is set.
    void Update(bool heightOnly);

    /// The reference's height in the window's units.
    float ReferenceHeight() const;

private:
    float _whiteSpace;
};

} // namespace Client::UIs
