/*
 * Normalises, searches and joins short texts held in one ordered vector. Add trims and lower-cases
 * before storing, and the header's range helpers pass through Add and Remove item by item.
 * Contains ignores case, whereas Remove matches only the exact stored form.
 */
#include "curriculum/StringCollection.h"

#include <algorithm>
#include <cctype>

namespace Orvane::Curriculum::Data {

namespace {
// The cast matters: std::isspace is undefined for negative char values other than EOF.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
} // namespace

std::string StringCollection::Add(std::string_view item) {
    size_t first = 0;
    while (first < item.size() && IsSpace(item[first]))
        ++first;
    if (first == item.size())
        return {};
    size_t last = item.size();
    // Inner spaces survive: "  Red Fox " gives first 2, last 9, and is stored as "red fox".
    while (last > first && IsSpace(item[last - 1]))
        --last;
    std::string text(item.substr(first, last - first));
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    _collection.push_back(text);
    return text;
}

void StringCollection::Remove(std::string_view item) {
    auto found = std::find(_collection.begin(), _collection.end(), item);
    if (found != _collection.end())
        _collection.erase(found);
}

bool StringCollection::Contains(std::string_view tag) const {
    return std::any_of(_collection.begin(), _collection.end(), [&](const std::string& item) {
        // The size test must come first, as std::equal would otherwise read past a shorter tag.
        return item.size() == tag.size() &&
               std::equal(item.begin(), item.end(), tag.begin(), [](char a, char b) {
                   // Folds both sides because SetCollection can store capitals.
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    });
}

std::string StringCollection::ToString() const {
    std::string text;
    for (size_t i = 0; i < _collection.size(); ++i) {
        if (i)
            text += ", ";
        text += _collection[i];
    }
    return text;
}

} // namespace Orvane::Curriculum::Data
