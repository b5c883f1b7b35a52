/*
 * Checks the comma-separated readers from the bottom up: cells of a line, logical lines of a text,
 * whole tables, then rows filled into described structs by column name. The localisation rows
 * built on top are tested for reading, writing and conversion between their layouts. Several
 * failures are checked twice, as an exception and as the last entry in the shared Log.
 */
#include "framework/text/CsvParser.h"
#include "framework/text/CsvRow.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>

using Tech::General::CsvParser;
using Tech::General::Log;
using Row = std::vector<std::string>;

namespace {
// Has one field for each supported cell type used here. The describe macro below supplies the
// names that columns are matched to, and their order shows up in the unknown-column message.
struct Animal {
    std::string DisplayName;
    int32_t Count = 0;
    float Scale = 0;
    bool Wild = false;
};
BOOST_DESCRIBE_STRUCT(Animal, (), (DisplayName, Count, Scale, Wild))

struct Unreadable {
    // A vector can't be read from a cell, which lets a test reach the unsupported-type error.
    std::vector<int> Values;
};
BOOST_DESCRIBE_STRUCT(Unreadable, (), (Values))

struct Empty {};
BOOST_DESCRIBE_STRUCT(Empty, (), ())
} // namespace

TEST(CsvParserTest, CellsOfALine) {
    // Blanks around cells are kept, a trailing comma adds an empty cell, and an empty line has no
    // cells at all instead of one empty cell.
    const std::pair<const char*, Row> cases[] = {
        {"a,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"say \"\"hi\"\"\",z", {"say hi", "z"}}, // doubled quotes vanish, as stored tables expect
        {" a , b", {" a ", " b"}},
        {"\"a\",", {"a", ""}},
        {"a,\"#\"", {}}, // a comment wherever the "#" is
        {"#x", {}},
        {"", {}},
    };
    for (const auto& [line, cells] : cases)
        EXPECT_EQ(CsvParser::ParseLine(line), cells) << line;
}

TEST(CsvParserTest, LogicalLinesKeepQuotedBreaksAndDropCarriageReturns) {
    auto lines = CsvParser::BreakCSVFileInToLines("a,\"one\r\ntwo\"\r\n\r\nb,c\n\nd");
    // A break inside quotes stays in its line but loses its "\r", while blank lines outside quotes
    // are kept as empty entries for later readers to skip.
    EXPECT_EQ(lines, (std::vector<std::string>{"a,\"one\ntwo\"", "", "b,c", "", "d"}));
    EXPECT_EQ(CsvParser::ParseLine(lines[0]), (Row{"a", "one\ntwo"}));
    // A final newline ends the last line and does not start another.
    EXPECT_EQ(CsvParser::BreakCSVFileInToLines("a\n"), std::vector<std::string>{"a"});
}

TEST(CsvParserTest, HeaderAndColumnReaders) {
    Row header;
    auto rows =
        CsvParser::Parse(CsvParser::BreakCSVFileInToLines("# notes\n\nk,v\n\na,1\nb,2,extra\n"), header);
    // Comments and blank lines are passed over until the first real line, which becomes the
    // header. Rows are not fitted to its width: the second keeps three cells under two columns.
    EXPECT_EQ(header, (Row{"k", "v"}));
    EXPECT_EQ(rows, (std::vector<Row>{{"a", "1"}, {"b", "2", "extra"}}));
    // This overload drops the header row without reporting it.
    EXPECT_EQ(CsvParser::Parse("k,v\na,1"), (std::vector<Row>{{"a", "1"}}));

    // The skipped line is the first one whatever it holds.
    auto cut = CsvParser::Parse(std::vector<std::string>{"", "x,y,z", "p"}, 2, true);
    // With a limit of 2, longer rows are cut but shorter ones are not padded: "x,y,z" gives two
    // cells and "p" gives one.
    EXPECT_EQ(cut, (std::vector<Row>{{"x", "y"}, {"p"}}));
    // The basic reader splits at "\n" and the separator alone, so "\r" stays in the cell and a
    // blank line becomes a row with one empty cell.
    EXPECT_EQ(CsvParser::ParseBasic("a;b\r\n\nc", ';'), (std::vector<Row>{{"a", "b\r"}, {""}, {"c"}}));
}

TEST(CsvParserTest, TypedRowsMatchColumnsIgnoringCaseAndBlanks) {
    auto animals =
        CsvParser::Parse<Animal>("Display Name,count,SCALE,Wild,Unknown\nFox,3,1.5,TRUE,x\nOwl,\n\n");
    ASSERT_EQ(animals.size(), 2u);
    EXPECT_EQ(animals[0].DisplayName, "Fox");
    EXPECT_EQ(animals[0].Count, 3);
    EXPECT_FLOAT_EQ(animals[0].Scale, 1.5f);
    EXPECT_TRUE(animals[0].Wild);
    EXPECT_EQ(animals[1].DisplayName, "Owl");
    // An empty cell, like the missing ones after it, is no error, and Count stays 0. The blank
    // line that follows makes no row.
    EXPECT_EQ(animals[1].Count, 0);
    // An unmatched column is logged and skipped; the other columns are still filled.
    EXPECT_EQ(Log::Messages().back(), "Error: Public property not found for column Unknown, properties inc: "
                                      "DisplayName, Count, Scale, Wild");
    EXPECT_TRUE(CsvParser::Parse<Animal>("\n# only comments\n").empty());
}

TEST(CsvParserTest, TypedRowFailuresAreLoggedAndRaised) {
    EXPECT_THROW(CsvParser::Parse<Animal>("Count\nthree"), Engine::InvalidArgumentError);
    EXPECT_EQ(Log::Messages().back(), "Error: Failed to parse column \"Int32 Count\", cell \"three\"");
    // TRUE was accepted above in capitals, but other words for a bool are refused.
    EXPECT_THROW(CsvParser::Parse<Animal>("Wild\nyes"), Engine::InvalidArgumentError);
    // The quotes keep "1,5" in one cell, so this tests the decimal comma and not a split.
    EXPECT_THROW(CsvParser::Parse<Animal>("Scale\n\"1,5\""), Engine::InvalidArgumentError);
    // A field type that can't be read raises a different error kind from a bad cell, so callers
    // can tell a wrong struct from wrong data.
    EXPECT_THROW(CsvParser::Parse<Unreadable>("Values\n1"), Engine::InvalidOperationError);
    // Blanks around a number are ignored; a fraction or a value above 2147483647 is refused for
    // int32_t.
    EXPECT_EQ(CsvParser::ParseValue<int32_t>(" -12 "), -12);
    EXPECT_FLOAT_EQ(CsvParser::ParseValue<float>("2.5"), 2.5f);
    EXPECT_THROW(CsvParser::ParseValue<int32_t>("2.5"), Engine::InvalidArgumentError);
    EXPECT_THROW(CsvParser::ParseValue<int32_t>("99999999999"), Engine::InvalidArgumentError);
    try {
        CsvParser::Parse<Empty>("a\nb");
        FAIL();
    } catch (const Engine::Error& e) {
        EXPECT_STREQ(e.what(),
                     "Empty doesn't have any get/set properties, these are needed to match columns!");
    }
    // An empty heading is logged but does not throw, unlike a cell that can't be parsed.
    CsvParser::Parse<Animal>(",Count\nx,1");
    EXPECT_EQ(Log::Messages()[Log::Messages().size() - 1], "Error: A column is null");
}

TEST(CsvRowTest, LocalisationRowsReadEveryLineAsData) {
    auto rows = Tech::Localisation::CsvRow::Parse(
        "Key,Localisation\nhello,\"Hello, \"\"friend\"\"\"\nbye,\"Good\nbye\"\nlone\n");
    // There is no header handling here: the "Key,Localisation" line comes back as row 0, so
    // callers must skip it themselves.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Key, "Key");
    EXPECT_EQ(rows[1].Localisation, "Hello, friend");
    EXPECT_EQ(rows[2].Localisation, "Good\nbye");
    EXPECT_EQ(rows[3].Key, "lone");
    EXPECT_EQ(rows[3].Localisation, "");
    try {
        // Order matters: a one-cell line after two-cell lines was accepted above, but a two-cell
        // line after a one-cell first line throws.
        Tech::Localisation::CsvRow::Parse("lone\nk,v");
        FAIL();
    } catch (const Engine::Error& e) {
        EXPECT_STREQ(e.what(), "Mismatch of assign actions to row lengths");
    }
    EXPECT_TRUE(Tech::Localisation::CsvRow::Parse("").empty());
}

TEST(CsvRowTest, WritersRoundTripCommasButNotQuotesOrHashes) {
    using namespace Tech::Localisation;
    CsvRow row("k", "one, two");
    EXPECT_EQ(row.ToString(), "k,\"one, two\",\n");
    // Index 1, because the written header reads back as row 0.
    EXPECT_EQ(CsvRow::Parse(CsvRow::GetPropertiesHeader() + row.ToString())[1].Localisation, "one, two");
    // The writer does not double inner quotes, and the reader drops them, so the text comes back
    // without them.
    EXPECT_EQ(CsvRow::Parse(CsvRow("k", "say \"x\"").ToString())[0].Localisation, "say x");
    // A "#" turns the whole line into a comment even inside quotes, so the row disappears.
    EXPECT_TRUE(CsvRow::Parse(CsvRow("k", "#1").ToString()).empty());

    LegacyCsvRow legacy;
    legacy.SetKey("hi");
    legacy.English = "Hello";
    legacy.Chinese = "你好";
    legacy.Japanese = "こんにちは";
    legacy.Author = "A";
    EXPECT_EQ(legacy.ToString(), "hi,\"Hello\",\"你好\",\"こんにちは\",A,,,\n");
    EXPECT_EQ(LegacyCsvRow::GetPropertiesHeader(), "Key,English,Chinese,Japanese,Author,Translator,Editor\n");
    auto collection = legacy.ToCsvRowCollection();
    // One entry for each of the ten languages, though the legacy row holds three. Thai has no
    // column of its own and takes the English text.
    EXPECT_EQ(collection.Size(), 10u);
    EXPECT_EQ(collection.Key(), "hi");
    EXPECT_EQ(collection.At(Language::Chinese).Localisation, "你好");
    EXPECT_EQ(collection.At(Language::Thai).Localisation, "Hello");
    EXPECT_THROW(CsvRowCollection().Key(), Engine::InvalidArgumentError);

    EXPECT_EQ(
        ExternalCsvRow::GetPropertiesHeader(),
        "Location,Chinese,English,Japanese,Vietnamese,Russian,Spanish,Ukrainian,Korean,EnglishUs,Thai\n");
    // Filled from 9 down to 0 so that insertion order differs from column order; the output must
    // still run from 0 to 9.
    Engine::OrderedMap<Language, std::string> texts;
    for (int i = 9; i >= 0; --i)
        texts.Insert(static_cast<Language>(i), std::to_string(i));
    auto external = ExternalCsvRow::Transform("loc", texts);
    // Changed after Transform to show that the row holds its own copy: the Chinese column still
    // prints "0".
    texts.Set(Language::Chinese, "changed");
    EXPECT_EQ(external.ToString(), "loc,\"0\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\"\n");
    // Writing needs all ten languages; a missing one throws instead of leaving a blank column.
    external.Localisation.Erase(Language::Korean);
    EXPECT_THROW((void)external.ToString(), Engine::InvalidArgumentError);
}
