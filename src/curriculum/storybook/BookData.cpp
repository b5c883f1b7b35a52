/*
 * Reads a storybook from JSON text into the Book structures. FromJson parses the text, then walks
 * spreads, pages and sentences through small helpers that check the kind of each member. File
 * names pass through SafeName, which moves unacceptable ones into the book's Refused list, so that
 * list is shared by the whole walk. Errors leave as std::runtime_error, including those the JSON
 * library raises.
 */
#include "curriculum/storybook/BookData.h"

#include "curriculum/storybook/SpreadBook.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <stdexcept>

namespace QuickType {

namespace {
using Json = nlohmann::json;

/// The member whose name equals `name` ignoring case; none when absent or null.
const Json* Member(const Json& object, std::string_view name) {
    if (!object.is_object())
        return nullptr;
    // The default nlohmann object keeps its keys sorted by byte, so capitals come first. With both
    // "Text" and "text" present, "Text" decides, and if it is null the member counts as absent.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return it->is_null() ? nullptr : &*it;
    }
    return nullptr;
}

std::optional<std::string> Text(const Json& object, std::string_view name) {
    const Json* value = Member(object, name);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw std::runtime_error("The book member '" + std::string(name) + "' must be text");
    return value->get<std::string>();
}

/// The member as a list; none when absent, an error when it is something else.
const Json* List(const Json& object, std::string_view name) {
    const Json* value = Member(object, name);
    if (value && !value->is_array())
        throw std::runtime_error("The book member '" + std::string(name) + "' must be a list");
    return value;
}

/// A file name kept only when it is safe to join to the book's address; else it is refused.
std::optional<std::string> SafeName(std::optional<std::string> name, std::vector<std::string>& refused) {
    // An empty name also fails the check, so it lands in the refused list; an absent name does
    // not.
    if (name && !Orvane::Curriculum::Storybook::IsSafeRelativeName(*name)) {
        refused.push_back(*name);
        return std::nullopt;
    }
    return name;
}

std::optional<Page> ReadPage(const Json* value, std::vector<std::string>& refused) {
    if (!value)
        return std::nullopt;
    Page page;
    if (!value->is_object())
        throw std::runtime_error("A page of the book must be an object");
    if (const Json* sentences = List(*value, "sentences")) {
        // Created even for an empty list, so a page with "sentences": [] can be told apart from a
        // page without that member.
        page.Sentences.emplace();
        for (const Json& item : *sentences) {
            if (!item.is_object())
                throw std::runtime_error("A sentence of the book must be an object");
            Sentence sentence;
            sentence.Text = Text(item, "text");
            // Tags are removed here, at reading, so the stored text already has them gone.
            if (sentence.Text)
                sentence.Text = Orvane::Curriculum::Storybook::StripTags(*sentence.Text);
            if (const Json* clips = List(item, "audioclips")) {
                sentence.AudioClips.emplace();
                // A refused clip is left out altogether, so later clips move up: with the second
                // of three refused, the list holds two. An entry that is not text makes get throw,
                // which FromJson turns into its own error.
                for (const Json& clip : *clips)
                    if (auto name = SafeName(clip.get<std::string>(), refused))
                        sentence.AudioClips->push_back(*name);
            }
            page.Sentences->push_back(std::move(sentence));
        }
    }
    return page;
}
} // namespace

std::optional<Book> Book::FromJson(std::string_view text) {
    Json json;
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(std::string("The book data is not valid JSON: ") + error.what());
    }
    if (json.is_null())
        return std::nullopt;
    // The handler below catches only the library's exceptions and rewords them; the runtime_errors
    // thrown by the helpers pass through with their own message.
    try {
        if (!json.is_object())
            throw std::runtime_error("The book data must be one object");
        Book book;
        book.TitleImage = SafeName(Text(json, "titleimage"), book.Refused);
        if (const Json* spreads = List(json, "spreads")) {
            // As with sentences, an empty list is kept distinct from an absent one.
            book.Spreads.emplace();
            for (const Json& item : *spreads) {
                if (!item.is_object())
                    throw std::runtime_error("A spread of the book must be an object");
                Spread spread;
                spread.LeftPage = ReadPage(Member(item, "leftpage"), book.Refused);
                spread.RightPage = ReadPage(Member(item, "rightpage"), book.Refused);
                spread.Image = SafeName(Text(item, "image"), book.Refused);
                book.Spreads->push_back(std::move(spread));
            }
        }
        return book;
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(std::string("The book data has a value of the wrong kind: ") + error.what());
    }
}

} // namespace QuickType
