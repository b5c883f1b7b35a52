/*
 * Reads and writes three CSV layouts for localised texts. CsvRow is the key and text of one
 * language, LegacyCsvRow spreads one key over three languages and credit columns, and
 * ExternalCsvRow holds a column for each Language value. LegacyCsvRow::ToCsvRowCollection leads
 * from the old layout to rows per language, and ExternalCsvRow::Transform builds an exchange row
 * from a key and its texts. Each header function ends its line with the same LineEnd as the rows,
 * so the strings can simply be joined.
 */
#include "framework/text/CsvRow.h"

#include "framework/text/CsvParser.h"

#include "framework/general/EnumValues.h"

namespace Tech::Localisation {

namespace {
constexpr const char* LineEnd = "\n";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
} // namespace

std::vector<CsvRow> CsvRow::Parse(std::string_view text) {
    // The setters are matched to cells by position, so their order has to stay that of the columns
    // ToString writes.
    return General::CsvParser::Parse<CsvRow>(
        text, false,
        {[](CsvRow& row, const std::string& cell) { row.Key = cell; },
         [](CsvRow& row, const std::string& cell) { row.Localisation = cell; }});
}

std::string CsvRow::ToString() const { return Key + "," + Quoted(Localisation) + "," + LineEnd; }

std::string CsvRow::GetPropertiesHeader() { return std::string("Key,Localisation") + LineEnd; }

std::string LegacyCsvRow::GetPropertiesHeader() {
    return std::string("Key,English,Chinese,Japanese,Author,Translator,Editor") + LineEnd;
}

std::string LegacyCsvRow::ToString() const {
    return KeyText + "," + Quoted(English) + "," + Quoted(Chinese) + "," + Quoted(Japanese) + "," + Author +
           "," + Translator + "," + Editor + "," + LineEnd;
}

CsvRowCollection LegacyCsvRow::ToCsvRowCollection() const {
    CsvRowCollection rows;
    rows.Insert(Language::English, CsvRow(KeyText, English));
    rows.Insert(Language::Chinese, CsvRow(KeyText, Chinese));
    rows.Insert(Language::Japanese, CsvRow(KeyText, Japanese));
    // This loop also visits the three languages inserted above, so it must run after them: run
    // first, it would leave Chinese and Japanese with the English text. Thai, for instance, has no
    // column and gets the English one.
    for (Language language : General::EnumValues<Language>())
        rows.Insert(language, CsvRow(KeyText, English)); // present ones stay
    return rows;
}

std::vector<std::string> ExternalCsvRow::GetPropertiesHeaderList() {
    std::vector<std::string> names{"Location"};
    for (Language language : General::EnumValues<Language>())
        names.push_back(Engine::EnumName(language));
    return names;
}

std::string ExternalCsvRow::GetPropertiesHeader() {
    auto names = GetPropertiesHeaderList();
    std::string header;
    for (size_t i = 0; i < names.size(); ++i)
        header += (i ? "," : "") + names[i];
    return header + LineEnd;
}

ExternalCsvRow ExternalCsvRow::Transform(std::string key,
                                         const Engine::OrderedMap<Language, std::string>& localisations) {
    ExternalCsvRow row;
    row.Location = std::move(key);
    row.Localisation = localisations;
    return row;
}

std::string ExternalCsvRow::ToString() const {
    std::string line = Location + ",";
    bool first = true;
    // Walks the same enumeration as GetPropertiesHeaderList, which keeps each text under its
    // language's heading whatever order the map was filled in.
    for (Language language : General::EnumValues<Language>()) {
        line += (first ? "" : ",") + Quoted(Localisation.At(language));
        first = false;
    }
    return line + LineEnd;
}

} // namespace Tech::Localisation
