#pragma once

#include "framework/text/RowProperties.h"

#include "framework/general/Assert.h"
#include "framework/general/Log.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tech::General {

/// The reader of comma-separated text already in memory. Quoted cells may hold commas and
/// line breaks; quote characters never reach a cell, and a line holding "#" anywhere is a
/// comment. Stored tables rely on both, so neither is escaped or relaxed.
class CsvParser {
public:
    static constexpr char CommentChar = '#';

    using Row = std::vector<std::string>;

    /// Logical lines: a line feed inside quotes stays in the line; carriage returns go.
    static std::vector<std::string> BreakCSVFileInToLines(std::string_view csvSheet);
    /// The cells of one logical line; none for an empty or comment line.
    static Row ParseLine(std::string_view line);

    /// The first line with cells goes to `headerCells`; the rows after it are returned.
    static std::vector<Row> Parse(const std::vector<std::string>& csvLines, Row& headerCells);
    /// The rows after the header.
    static std::vector<Row> Parse(std::string_view csvSheet);
    /// Every row cut to `columns` cells; with excludeHeaderLine the first logical line is skipped.
    static std::vector<Row> Parse(const std::vector<std::string>& csvLines, int columns,
                                  bool excludeHeaderLine);

    /// One T per data row, its properties filled by header name.
    template <class T>
    static std::vector<T> Parse(const std::vector<std::string>& csvLines);
    /// As above over the text split at every line feed.
    template <class T>
    static std::vector<T> Parse(std::string_view csvBody) {
        return Parse<T>(SplitAtLineFeeds(csvBody));
    }
    /// One T per row, cell i handed to action i; the first row must have a cell per action.
    template <class T>
    static std::vector<T>
    Parse(std::string_view csv, bool excludeHeaderLine,
          const std::vector<std::function<void(T&, const std::string&)>>& assignValueActions);

    /// Split at every line feed, then at every separator: no quotes, no comments.
    static std::vector<Row> ParseBasic(std::string_view csvBody, char seperator);

    /// The property a column names, ignoring case and blanks; logs and gives none otherwise.
    template <class T>
    static const RowProperty<T>* GetProperty(const std::vector<RowProperty<T>>& properties,
                                             std::string_view columnName);
    /// A cell as V: text, 32-bit integer, float or boolean; other types are not implemented.
    template <class V>
    static V ParseValue(const std::string& val) {
        return General::ParseValue<V>(val);
    }
    /// Without blanks, in lower case.
    static std::string Simplify(std::string_view src);

    static std::vector<std::string> SplitAtLineFeeds(std::string_view text);
};

template <class T>
const RowProperty<T>* CsvParser::GetProperty(const std::vector<RowProperty<T>>& properties,
                                             std::string_view columnName) {
    if (columnName.empty()) {
        Log::Error("A column is null");
        return nullptr;
    }
    std::string wanted = Simplify(columnName);
    for (const auto& property : properties)
        if (Simplify(property.Name) == wanted)
            return &property;
    std::string names;
    for (size_t i = 0; i < properties.size(); ++i)
        names += (i ? ", " : "") + properties[i].Name;
    Log::Error("Public property not found for column {0}, properties inc: {1}", std::string(columnName),
               names);
    return nullptr;
}

template <class T>
std::vector<T> CsvParser::Parse(const std::vector<std::string>& csvLines) {
    const auto& properties = RowProperties<T>();
    if (properties.empty())
        throw Engine::Error(RowTypeName<T>() +
                            " doesn't have any get/set properties, these are needed to match columns!");
    Row header;
    auto rows = Parse(csvLines, header);
    std::vector<const RowProperty<T>*> columns;
    for (const auto& cell : header)
        columns.push_back(GetProperty(properties, cell));
    std::vector<T> result;
    for (const auto& row : rows) {
        T& item = result.emplace_back();
        for (size_t i = 0; i < row.size() && i < columns.size(); ++i) {
            if (row[i].empty() || !columns[i])
                continue;
            try {
                columns[i]->Set(item, row[i]);
            } catch (const std::exception&) {
                Log::Error("Failed to parse column \"{0}\", cell \"{1}\"", columns[i]->ToString(), row[i]);
                throw;
            }
        }
    }
    return result;
}

template <class T>
std::vector<T>
CsvParser::Parse(std::string_view csv, bool excludeHeaderLine,
                 const std::vector<std::function<void(T&, const std::string&)>>& assignValueActions) {
    auto rows =
        Parse(BreakCSVFileInToLines(csv), static_cast<int>(assignValueActions.size()), excludeHeaderLine);
    std::vector<T> result;
    if (rows.empty())
        return result;
    Assert::True(rows.front().size() == assignValueActions.size(),
                 "Mismatch of assign actions to row lengths");
    for (const auto& row : rows) {
        T item{};
        for (size_t i = 0; i < row.size(); ++i)
            assignValueActions[i](item, row[i]);
        result.push_back(std::move(item));
    }
    return result;
}

} // namespace Tech::General
