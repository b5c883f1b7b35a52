#include "curriculum/storybook/BookData.h"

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

std::optional<Page> ReadPage(const Json* value) {
    if (!value)
        return std::nullopt;
    Page page;
    if (const Json* sentences = Member(*value, "sentences")) {
        page.Sentences.emplace();
        for (const Json& item : *sentences) {
            Sentence sentence;
            sentence.Text = Text(item, "text");
            if (const Json* clips = Member(item, "audioclips")) {
                sentence.AudioClips.emplace();
                for (const Json& clip : *clips)
                    sentence.AudioClips->push_back(clip.get<std::string>());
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
    try {
        Book book;
        book.TitleImage = Text(json, "titleimage");
        if (const Json* spreads = Member(json, "spreads")) {
            book.Spreads.emplace();
            for (const Json& item : *spreads) {
                Spread spread;
                spread.LeftPage = ReadPage(Member(item, "leftpage"));
                spread.RightPage = ReadPage(Member(item, "rightpage"));
                spread.Image = Text(item, "image");
                book.Spreads->push_back(std::move(spread));
            }
        }
        return book;
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(std::string("The book data has a value of the wrong kind: ") + error.what());
    }
}

} // namespace QuickType
