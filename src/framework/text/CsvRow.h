#pragma once

#include "framework/text/Language.h"

#include "engine/core/OrderedMap.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Tech::Localisation {

/// One row of a per-language table: the lookup key and the text shown for it.
struct CsvRow {
    CsvRow() = default;
    CsvRow(std::string key, std::string localisation)
        : Key(std::move(key)), Localisation(std::move(localisation)) {}

    std::string Key;
    std::string Localisation;

    /// Cell 0 is the key and cell 1 the text of every row; no line is a header.
    static std::vector<CsvRow> Parse(std::string_view text);
    /// key,"localisation",
    std::string ToString() const;
    static std::string GetPropertiesHeader();
    static std::vector<std::string> GetHeaders(const std::vector<std::string>& propertyNames) {
        return propertyNames;
    }
};
BOOST_DESCRIBE_STRUCT(CsvRow, (), (Key, Localisation))

/// A keyed row of a conversion table.
class CsvRowBase {
public:
    virtual ~CsvRowBase() = default;
    virtual const std::string& Key() const = 0;
    virtual void SetKey(std::string key) = 0;
};

/// A dictionary keyed by Language, in insertion order.
template <class T>
using LanguageDictionary = Engine::OrderedMap<Language, T>;

/// The rows of one key in every language.
class CsvRowCollection : public LanguageDictionary<CsvRow> {
public:
    CsvRowCollection() = default;
    explicit CsvRowCollection(const LanguageDictionary<CsvRow>& rows) : LanguageDictionary<CsvRow>(rows) {}
    /// The English row's key; a collection without one is an error.
    const std::string& Key() const { return At(Language::English).Key; }
};

/// The older three-language layout with credit columns; the field order is the column order.
class LegacyCsvRow : public CsvRowBase {
public:
    const std::string& Key() const override { return KeyText; }
    void SetKey(std::string key) override { KeyText = std::move(key); }

    std::string KeyText;
    std::string English;
    std::string Chinese;
    std::string Japanese;
    std::string Author;
    std::string Translator;
    std::string Editor;

    static std::string GetPropertiesHeader();
    std::string ToString() const;
    /// English, Chinese and Japanese from their columns; every other language gets the English text.
    CsvRowCollection ToCsvRowCollection() const;
};

/// One row of the all-languages exchange layout: a key and a column per language.
class ExternalCsvRow {
public:
    std::string Location;
    Engine::OrderedMap<Language, std::string> Localisation;

    static std::vector<std::string> GetPropertiesHeaderList();
    static std::string GetPropertiesHeader();
    static ExternalCsvRow Transform(std::string key,
                                    const Engine::OrderedMap<Language, std::string>& localisations);
    /// Every language must have a text.
    std::string ToString() const;
};

} // namespace Tech::Localisation
