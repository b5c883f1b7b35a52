/*
 * Builds colour markup, fades colours over time and evens out font sizes. Both fades share one
 * timer helper, which passes each blended colour to a callback: one sets an image's colour, the
 * other rebuilds a text with its phrase tagged. The font size routine runs in two segments,
 * because the fitted sizes are read only after a yield.
 */
#include "framework/engine/GlyphmeshUtility.h"

#include "engine/core/Errors.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"
#include "engine/ui/WorldText.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tech::Vexel {

namespace {
// Does not limit t itself; Share keeps it between 0 and 1.
Engine::Color Lerp(const Engine::Color& from, const Engine::Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}
/// The share of the fade done; a fade of no length is done at once.
float Share(const Flow::Timer& timer) {
    float duration = timer.DurationSeconds();
    if (duration <= 0)
        return 1;
    return std::clamp(timer.ElapsedSeconds() / duration, 0.0f, 1.0f);
}
Engine::Ref<Flow::Timer> Fade(Flow::Transient& scope, float duration, Engine::Color from, Engine::Color to,
                              std::function<void(const Engine::Color&)> apply) {
    // The timer takes whole milliseconds, so 0.25 seconds becomes 250 and anything under a
    // millisecond becomes 0.
    auto timer = scope.NewTimer(int(duration * 1000));
    // The tick handler belongs to the timer, so it refers back weakly to avoid keeping its own
    // owner alive.
    Engine::Weak<Flow::Timer> weak(timer.Get());
    timer->Tick.Add([weak, from, to, apply] {
        if (auto* t = weak.Get())
            apply(Lerp(from, to, Share(*t)));
    });
    // The last tick may fall short of the end, so deletion applies the exact end colour.
    timer->Deleted.Add([to, apply](Flow::Transient&) { apply(to); });
    return timer;
}
} // namespace

std::string GlyphmeshUtility::GetOpeningGLMColourTag(const Engine::Color& colour) {
    // Opaque (1, 0.5, 0) gives "<#FF7F00FF>". Two digits per channel hold only for values from 0
    // to 1.
    return fmt::format("<#{:02X}{:02X}{:02X}{:02X}>", int32_t(colour.r * 255), int32_t(colour.g * 255),
                       int32_t(colour.b * 255), int32_t(colour.a * 255));
}

std::string GlyphmeshUtility::GetColourAsGLMFormattedString(const Engine::Color& colour,
                                                            const std::string& text) {
    return GetOpeningGLMColourTag(colour) + text + "</color>";
}

std::string GlyphmeshUtility::GetGLMFormattedColourText(const std::string& rawText,
                                                        const std::string& colouredPhrase,
                                                        const Engine::Color& colour) {
    // The search is case-sensitive. Colouring "5" in "Got 5 coins" opaque red finds it at 4 and
    // gives "Got <#FF0000FF>5</color> coins". An empty phrase matches at 0 and puts an empty tag
    // pair in front.
    size_t at = rawText.find(colouredPhrase);
    if (at == std::string::npos)
        return rawText;
    return rawText.substr(0, at) + GetColourAsGLMFormattedString(colour, colouredPhrase) +
           rawText.substr(at + colouredPhrase.size());
}

Engine::Ref<Flow::Timer> GlyphmeshUtility::LerpTextColour(Flow::Transient& scope, Engine::UI::Image& image,
                                                          Engine::Color from, Engine::Color to,
                                                          float duration) {
    Engine::Weak<Engine::UI::Image> weak(&image);
    return Fade(scope, duration, from, to, [weak](const Engine::Color& colour) { weak->SetColor(colour); });
}

Engine::Ref<Flow::Timer> GlyphmeshUtility::LerpTextColour(Flow::Transient& scope, Engine::UI::UIText& text,
                                                          std::string rawText, std::string colouredPhrase,
                                                          Engine::Color from, Engine::Color to,
                                                          float duration) {
    Engine::Weak<Engine::UI::UIText> weak(&text);
    // Each step starts again from the untagged text, so tags do not pile up. The strings are
    // captured by value because the timer outlives this call.
    return Fade(scope, duration, from, to, [weak, rawText, colouredPhrase](const Engine::Color& colour) {
        weak->SetText(GetGLMFormattedColourText(rawText, colouredPhrase, colour));
    });
}

Flow::Routine GlyphmeshUtility::StandardizeFontSize(std::vector<Engine::Weak<Engine::UI::WorldText>> texts) {
    // The list is taken by value, so it lives in the coroutine across the yield.
    for (auto& text : texts)
        text->SetEnableAutoSizing(true);
    co_yield nullptr;
    if (texts.empty())
        throw Engine::InvalidOperationError("Sequence contains no elements");
    // All sizes are read before one is written: fitted sizes 24, 18 and 30 give 18 for every text.
    float smallest = texts.front()->FontSize();
    for (auto& text : texts)
        smallest = std::min(smallest, text->FontSize());
    for (auto& text : texts) {
        // Auto-sizing goes off first so that fitting does not replace the size set next.
        text->SetEnableAutoSizing(false);
        text->SetFontSize(smallest);
    }
}

} // namespace Tech::Vexel
