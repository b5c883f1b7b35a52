// Any text fed to the comma-separated readers either parses or fails with the engine's
// own error kinds; anything else (a crash, a stray exception type) is a fault.
#include "framework/text/CsvParser.h"
#include "framework/text/CsvRow.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string_view>

namespace {
struct FuzzRow {
    std::string Name;
    int32_t Count = 0;
    float Scale = 0;
    bool Enabled = false;
};
BOOST_DESCRIBE_STRUCT(FuzzRow, (), (Name, Count, Scale, Enabled))
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    using Tech::General::CsvParser;
    (void)CsvParser::Parse(text);
    (void)CsvParser::ParseBasic(text, ';');
    (void)CsvParser::Parse(CsvParser::BreakCSVFileInToLines(text), 3, true);
    try {
        (void)Tech::Localisation::CsvRow::Parse(text);
    } catch (const Engine::Error&) {
    }
    try {
        (void)CsvParser::Parse<FuzzRow>(text);
    } catch (const Engine::Error&) {
    }
    // What the localisation writer produces must read back, for any text it can carry: a key
    // without commas, a text without quotes or "#", line breaks allowed inside the quotes.
    std::string key, localisation;
    bool inKey = true;
    for (char c : text) {
        if (c == '"' || c == '#' || c == '\r')
            continue;
        if (inKey && c == '|') {
            inKey = false;
            continue;
        }
        if (inKey && c != ',' && c != '\n')
            key += c;
        else if (!inKey)
            localisation += c;
    }
    if (!key.empty()) {
        auto rows =
            Tech::Localisation::CsvRow::Parse(Tech::Localisation::CsvRow(key, localisation).ToString());
        if (rows.size() != 1 || rows[0].Key != key || rows[0].Localisation != localisation)
            __builtin_trap();
    }
    Tech::General::Log::Messages().clear();
    return 0;
}
