/*
 * Writes link markup into the text component on its own object and turns clicks on it into link
 * indices. The writing methods either hide leading links to fit the label or show them all, and
 * they keep the count of hidden links in step. A click looks up the link under the pointer, may
 * open it as a web page, and then raises the event with that count added.
 */
#include "app/widgets/TextClickHandler.h"

#include "framework/scene/PlatformServices.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <fmt/format.h>

#include <algorithm>
#include <regex>

namespace Client::UiExtensions {

namespace {
// Joins the parts from index `from` on, with no separator before the first; a `from` at or past
// the end gives an empty text.
std::string Joined(const std::vector<std::string>& parts, size_t from, const std::string& separator) {
    std::string text;
    for (size_t i = from; i < parts.size(); ++i)
        text += (i > from ? separator : "") + parts[i];
    return text;
}

// The result is a view into the argument, so it must not outlive it. For "  ab " the first kept
// index is 2 and the last is 3, giving a length of 2.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}
} // namespace

// The writing methods need a text and throw without one, whereas OnPointerClick quietly ignores
// the click.
Engine::UI::UIText& TextClickHandler::Text() {
    auto* text = Owner().GetComponent<Engine::UI::UIText>();
    if (!text)
        throw Engine::InvalidOperationError("The link handler on \"" + Owner().Name() + "\" has no text");
    return *text;
}

void TextClickHandler::SetLink(const std::vector<std::string>& links, const std::string& frontEllipsis) {
    auto& text = Text();
    const float width = text.Rect().GetRect().width;
    _truncatedLinks = 0;
    text.SetText(Joined(links, 0, " "));
    // The mesh is rebuilt after each change of text so that the width measured next belongs to the
    // new text.
    text.ForceMeshUpdate();
    // The newest links stay; the oldest give way to the ellipsis.
    while (text.GetPreferredValues().x > width && static_cast<size_t>(_truncatedLinks) < links.size()) {
        ++_truncatedLinks;
        // With links A, B and C and one dropped, the label reads the ellipsis, a blank, then "B
        // C". Once all are dropped the ellipsis stands alone, and the loop ends even if that is
        // still too wide.
        const auto rest = Joined(links, static_cast<size_t>(_truncatedLinks), " ");
        text.SetText(rest.empty() ? frontEllipsis : frontEllipsis + " " + rest);
        text.ForceMeshUpdate();
    }
}

void TextClickHandler::ResetLink() {
    Text().SetText("");
    _truncatedLinks = 0;
}

void TextClickHandler::SetLinkAuto(const std::string& text, bool shouldUnderline) {
    // Links written anew are all shown: a tap reports its own index.
    _truncatedLinks = 0;
    const auto shown = shouldUnderline ? fmt::format("<u>{0}</u>", text) : text;
    Text().SetText(fmt::format("<link=\"{0}\">{1}</link>", 0, shown));
}

void TextClickHandler::SetLinkAuto(const std::string& text) {
    _truncatedLinks = 0;
    // Both groups are lazy, so each match stops at the nearest closing tag and neighbouring links
    // stay separate. `<link=5>Ann</link>` becomes `<link="Ann">Ann</link>`.
    static const std::regex link("<link=(.*?)>(.*?)<\\/link>");
    Text().SetText(std::regex_replace(text, link, "<link=\"$2\">$2</link>"));
}

// Identifiers count up from 0 in the order given. Texts A and B with the separator "|" show as "A
// | B", where the blanks and the separator lie outside the links.
void TextClickHandler::InitializeLinks(const std::string& separatorText,
                                       const std::vector<std::string>& links) {
    _truncatedLinks = 0;
    std::vector<std::string> made;
    made.reserve(links.size());
    for (size_t i = 0; i < links.size(); ++i)
        made.push_back(fmt::format("<link=\"{0}\">{1}</link>", i, links[i]));
    Text().SetText(Joined(made, 0, fmt::format(" {0} ", separatorText)));
}

// The prefixes are compared case-sensitively, after surrounding blanks are cut off.
std::optional<std::string> TextClickHandler::WebAddress(std::string_view linkText) {
    const auto text = Trimmed(linkText);
    if (text.starts_with("http://") || text.starts_with("https://"))
        return std::string(text);
    if (text.starts_with("www."))
        return "https://" + std::string(text);
    // Other schemes (ftp among them) are never handed on.
    return std::nullopt;
}

void TextClickHandler::OnPointerClick(Engine::UI::PointerEventData& data) {
    auto* text = Owner().GetComponent<Engine::UI::UIText>();
    if (!text)
        return;
    const int link = text->FindIntersectingLink(data.Position, data.PressEventCamera());
    if (link < 0)
        return;
    if (OpensWebLinks) {
        const auto& links = text->TextInfo().Links;
        if (static_cast<size_t>(link) < links.size()) {
            const auto linkText = Trimmed(links[static_cast<size_t>(link)].Text);
            // This test only picks out texts that look like addresses. One starting with "ftp."
            // passes it but gets no address from WebAddress, so it ends in the warning; ordinary
            // words pass by without one.
            const bool web =
                std::any_of(URLPrefixes.begin(), URLPrefixes.end(),
                            [&](std::string_view prefix) { return linkText.starts_with(prefix); });
            if (web) {
                auto address = WebAddress(linkText);
                if (!address || !Tech::Vexel::WebView::OpenURL(*address))
                    Engine::Diagnostics::Report(Engine::Severity::Warning, "TextClickHandler",
                                                "a link that is not a web page was not opened: " +
                                                    std::string(linkText));
            }
        }
    }
    // The text knows only the links it shows. With two hidden, a tap on the first visible link has
    // index 0 and is reported as 2. The event is raised whether or not a page was opened.
    if (!OnLinkClicked.Empty())
        OnLinkClicked.Raise(link + _truncatedLinks);
}

void TextClickHandler::OnDestroy() { OnLinkClicked.Clear(); }

} // namespace Client::UiExtensions
