#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {
class UIText;
}

namespace Client::UiExtensions {

/// Turns the links of the text on its object into tap targets: a tap reports the link's
/// position among the links last given to SetLink (0 for the first, hidden ones counted).
class TextClickHandler : public Engine::Cloneable<TextClickHandler, Engine::Component>,
                         public Engine::UI::IPointerClickHandler {
public:
    /// The starts of a link text that names a web page.
    static constexpr std::array<std::string_view, 4> URLPrefixes{"http://", "https://", "www.", "ftp."};

    Engine::Event<int> OnLinkClicked;
    /// Whether a tapped link whose text is a web address opens it in the system's browser.
    /// Labels that show text from elsewhere (story lines, the trail's names) turn it off: their
    /// taps only raise the event.
    bool OpensWebLinks = true;

    /// Shows the links joined by blanks; while they are wider than the label, the oldest give
    /// way, and `frontEllipsis` stands before the rest.
    void SetLink(const std::vector<std::string>& links, const std::string& frontEllipsis);
    /// Empties the label.
    void ResetLink();
    /// The whole label one link, underlined when asked.
    void SetLinkAuto(const std::string& text, bool shouldUnderline);
    /// Every link of the marked-up text takes its own visible text as its identifier.
    void SetLinkAuto(const std::string& text);
    /// A row of links, one for each text, with the separator between them.
    void InitializeLinks(const std::string& separatorText, const std::vector<std::string>& links);
    /// How many leading links the last SetLink left out.
    int TruncatedLinks() const { return _truncatedLinks; }

    /// What a tapped link text opens: http and https addresses as they are, "www." ones as
    /// https; none for anything else (ftp among them).
    static std::optional<std::string> WebAddress(std::string_view linkText);

    void OnPointerClick(Engine::UI::PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    Engine::UI::UIText& Text();

    int _truncatedLinks = 0;
};

} // namespace Client::UiExtensions
