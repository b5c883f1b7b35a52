#pragma once

#include "framework/flow/Flow.h"

#include "engine/core/Color.h"

#include <string>
#include <vector>

namespace Engine::UI {
class Image;
class UIText;
class WorldText;
} // namespace Engine::UI

namespace Tech::Vexel {

/// Rich-text markup, colour fades of an image or of a phrase inside a text, and one common
/// font size for a group of auto-sized texts.
class GlyphmeshUtility {
public:
    static std::string Bolden(const std::string& s) { return "<b>" + s + "</b>"; }
    static std::string Underline(const std::string& s) { return "<u>" + s + "</u>"; }
    /// `hex` is the caller's digits without "#", used as they are.
    static std::string SetColour(const std::string& s, const std::string& hex) {
        return "<color=#" + hex + ">" + s + "</color>";
    }
    static std::string SetSize(const std::string& s, int sizePercentage) {
        return "<size=" + std::to_string(sizePercentage) + "%>" + s + "</size>";
    }
    /// "<#RRGGBBAA>", each channel times 255 cut toward zero.
    static std::string GetOpeningGLMColourTag(const Engine::Color& colour);
    static std::string GetColourAsGLMFormattedString(const Engine::Color& colour, const std::string& text);
    /// `rawText` with the first occurrence of the phrase coloured; unchanged without one.
    static std::string GetGLMFormattedColourText(const std::string& rawText,
                                                 const std::string& colouredPhrase,
                                                 const Engine::Color& colour);

    /// Fades the image's colour over `duration` seconds; the end colour is applied whenever the
    /// returned timer is deleted, also early.
    static Engine::Ref<Flow::Timer> LerpTextColour(Flow::Transient& scope, Engine::UI::Image& image,
                                                   Engine::Color from, Engine::Color to, float duration);
    /// Fades the colour of the phrase inside the text shown by `text`.
    static Engine::Ref<Flow::Timer> LerpTextColour(Flow::Transient& scope, Engine::UI::UIText& text,
                                                   std::string rawText, std::string colouredPhrase,
                                                   Engine::Color from, Engine::Color to, float duration);

    /// Fits every text for one frame, then gives them all the smallest fitted size with
    /// auto-sizing off. Needs at least one text.
    static Flow::Routine StandardizeFontSize(std::vector<Engine::Weak<Engine::UI::WorldText>> texts);
};

} // namespace Tech::Vexel
