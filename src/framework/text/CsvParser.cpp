/*
 * Cuts comma-separated text into rows of cells in two stages: the sheet is first broken into
 * logical lines, and each line is then split into cells. Both stages follow quotes, so a line
 * break or comma inside them stays in its cell. Lines that give no cells, being empty or comments,
 * produce no row. The basic variant goes its own way and splits at line feeds and separators
 * alone.
 */
#include "framework/text/CsvParser.h"

#include "framework/general/Characters.h"

#include "engine/text/Utf8.h"

namespace Tech::General {

std::vector<std::string> CsvParser::BreakCSVFileInToLines(std::string_view csvSheet) {
    std::vector<std::string> lines;
    std::string current;
    int quotes = 0;
    for (char c : csvSheet) {
        if (c == '\r')
            continue;
        // An odd count means the line feed lies inside quotes. A doubled quote adds two and so
        // leaves the state as it was.
        if (c == '\n' && quotes % 2 == 0) {
            lines.push_back(std::move(current));
            current.clear();
            quotes = 0;
            continue;
        }
        if (c == '"')
            ++quotes;
        current += c;
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

CsvParser::Row CsvParser::ParseLine(std::string_view line) {
    Row cells;
    if (line.empty() || line.find(CommentChar) != std::string_view::npos)
        return cells;
    // Without quotes every comma separates, so the cells can be cut straight from the line. A
    // trailing comma gives an empty last cell, as it does in the loop below.
    if (line.find('"') == std::string_view::npos) {
        size_t start = 0;
        for (;;) {
            auto comma = line.find(',', start);
            cells.emplace_back(
                line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
            if (comma == std::string_view::npos)
                return cells;
            start = comma + 1;
        }
    }
    bool quoted = false;
    std::string cell;
    for (char c : line) {
        if (c == '"') {
            // The quote only switches the state and is not copied: a,"b,c" gives the two cells a
            // and b,c.
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            cells.push_back(std::move(cell));
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells.push_back(std::move(cell));
    return cells;
}

namespace {
std::string WithoutCarriageReturns(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line)
        if (c != '\r')
            out += c;
    return out;
}
} // namespace

// Comments and empty lines before the header are passed over. If no line has cells, headerCells is
// left as the caller gave it.
std::vector<CsvParser::Row> CsvParser::Parse(const std::vector<std::string>& csvLines, Row& headerCells) {
    std::vector<Row> rows;
    bool haveHeader = false;
    for (const auto& line : csvLines) {
        auto cells = ParseLine(WithoutCarriageReturns(line));
        if (cells.empty())
            continue;
        if (!haveHeader) {
            headerCells = std::move(cells);
            haveHeader = true;
        } else {
            rows.push_back(std::move(cells));
        }
    }
    return rows;
}

std::vector<CsvParser::Row> CsvParser::Parse(std::string_view csvSheet) {
    Row header;
    return Parse(BreakCSVFileInToLines(csvSheet), header);
}

std::vector<CsvParser::Row> CsvParser::Parse(const std::vector<std::string>& csvLines, int columns,
                                             bool excludeHeaderLine) {
    std::vector<Row> rows;
    // Skips the first line whatever it holds, even a comment, unlike the header search above.
    for (size_t i = excludeHeaderLine ? 1 : 0; i < csvLines.size(); ++i) {
        auto cells = ParseLine(WithoutCarriageReturns(csvLines[i]));
        if (cells.empty())
            continue;
        // A negative count means no cut. Shorter rows are not padded, so callers must check the
        // size of a row.
        if (columns >= 0 && cells.size() > static_cast<size_t>(columns))
            cells.resize(static_cast<size_t>(columns));
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::vector<CsvParser::Row> CsvParser::ParseBasic(std::string_view csvBody, char seperator) {
    std::vector<Row> rows;
    // An empty line still makes a row here, with one empty cell.
    for (const auto& line : SplitAtLineFeeds(csvBody)) {
        Row cells;
        size_t start = 0;
        for (;;) {
            auto at = line.find(seperator, start);
            cells.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos)
                break;
            start = at + 1;
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

// Works on decoded characters rather than bytes, so letters outside ASCII are handled whole. "Max
// HP" becomes "maxhp", which lets GetProperty match headers and property names written
// differently.
std::string CsvParser::Simplify(std::string_view src) {
    std::string out;
    for (char32_t c : Engine::Text::DecodeUtf8(src))
        if (!Characters::IsWhiteSpace(c))
            Engine::Text::AppendUtf8(out, Characters::ToLower(c));
    return out;
}

std::vector<std::string> CsvParser::SplitAtLineFeeds(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        auto at = text.find('\n', start);
        lines.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return lines;
        start = at + 1;
    }
}

} // namespace Tech::General
