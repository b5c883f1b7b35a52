/*
 * Turns two comma-separated sheets into song variants and sound-parameter options. ParseCSVSheet
 * reads the songs first and the parameters second, and an error in either leaves no partial
 * result. LoadDataAsync puts the same parsing behind a chain of futures: the songs text arrives
 * first and is carried into the callback that reads the parameter sheet. Both sheets split their
 * item cells with ProcessItemName. The two GetObjectItems methods later regroup one variant's
 * parameters by type and then by slot.
 */
#include "activities/songs/new/SongVariantData.h"

#include "assets/Activities.h"

#include "framework/assets/TextAssetReader.h"
#include "framework/flow/Future.h"
#include "framework/general/Assert.h"
#include "framework/general/NumberText.h"
#include "framework/text/CsvParser.h"

#include "engine/core/Errors.h"
#include "engine/core/TrimBlanks.h"

namespace Client::Activities::Songs {

namespace {

using Row = Tech::General::CsvParser::Row;

// Drops carriage returns anywhere in the cell. One left behind would make an empty cell count as
// filled and would end up inside names and keys.
std::string WithoutReturns(std::string_view cell) {
    std::string out;
    for (char c : cell)
        if (c != '\r')
            out += c;
    return out;
}

[[noreturn]] void Fail(std::string_view sheet, size_t line, const std::string& message) {
    throw Engine::InvalidOperationError("The " + std::string(sheet) + " line " + std::to_string(line + 1) +
                                        ": " + message);
}

/// A line with nothing in it, such as the one after a final line feed.
bool IsBlank(const Row& row) { return row.size() == 1 && WithoutReturns(row[0]).empty(); }

// Reads row[column] without a bounds check, so the caller must have checked the row's width.
// Whatever the number parser throws is replaced by an error that names the cell and its line.
int32_t Integer(const Row& row, size_t column, size_t line, std::string_view what) {
    try {
        return Tech::General::NumberText::ParseInt32(row[column]);
    } catch (const std::exception&) {
        Fail("songs sheet", line, std::string(what) + " \"" + row[column] + "\" is not a whole number");
    }
}

// Row 0 holds headings and is skipped. The fields used are 1 GUID, 2 name, 3 song, 4 variant, 5
// verse count and 6 learning level, followed by parameter groups of eight cells.
std::vector<SongVariantData> ReadSongs(std::string_view sheet) {
    std::vector<SongVariantData> variants;
    auto rows = Tech::General::CsvParser::ParseBasic(sheet, ',');
    for (size_t line = 1; line < rows.size(); ++line) {
        const Row& row = rows[line];
        if (IsBlank(row))
            continue;
        // Four fields are enough to read the song name, so a row marked undefined may be short.
        // The seven fixed fields are demanded only once the row is known to be used.
        if (row.size() < 4)
            Fail("songs sheet", line, "it has " + std::to_string(row.size()) + " fields, not at least 4");
        // This must come before the enum is parsed: "Undefined" is not a SongType and would be
        // reported as an error.
        if (row[3] == SongVariantData::UndefinedSongName)
            continue;
        if (row.size() < 7)
            Fail("songs sheet", line, "it has " + std::to_string(row.size()) + " fields, not at least 7");
        SongVariantData variant;
        variant.Name = row[2];
        variant.Variant = row[4];
        variant.NumVerses = Integer(row, 5, line, "the verse count");
        variant.LearningLevel = Integer(row, 6, line, "the learning level");
        if (variant.NumVerses < 0 || variant.NumVerses > SongVariantData::MaxVerses)
            Fail("songs sheet", line,
                 "a song sings at most " + std::to_string(SongVariantData::MaxVerses) + " verses, not " +
                     std::to_string(variant.NumVerses));
        // Groups start at fields 7, 15, 23 and so on: a name, a type and six items. An empty name
        // skips only its own group, so later groups are still read.
        for (size_t start = 7; start < row.size(); start += 8) {
            std::string name = WithoutReturns(row[start]);
            if (name.empty())
                continue;
            // A named group needs all eight cells: the one at 7 needs 15 fields, so a row of 14
            // fails.
            if (row.size() < start + 8)
                Fail("songs sheet", line, "the parameter " + name + " is cut short");
            std::vector<std::string> items;
            for (size_t i = start + 2; i < start + 8; ++i)
                items.push_back(WithoutReturns(row[i]));
            variant.Parameters.emplace_back(name, WithoutReturns(row[start + 1]), items);
        }
        auto song = Engine::TryParseEnum<SongType>(row[3]);
        if (!song)
            Fail("songs sheet", line, "\"" + row[3] + "\" is no song");
        variant.Song = *song;
        // An empty cell leaves ChunkGuid at its default; a filled one must parse once its outer
        // blanks are trimmed.
        if (!row[1].empty()) {
            auto guid = Engine::Guid::Parse(Engine::TrimBlanks(row[1]));
            if (!guid)
                Fail("songs sheet", line, "\"" + row[1] + "\" is no GUID");
            variant.ChunkGuid = *guid;
        }
        variants.push_back(std::move(variant));
    }
    return variants;
}

std::vector<FMODParameterInfo> ReadParameters(std::string_view sheet) {
    std::vector<FMODParameterInfo> parameters;
    auto rows = Tech::General::CsvParser::ParseBasic(sheet, ',');
    if (rows.empty())
        return parameters;
    // Column 0 of the headings is no parameter, so the parameter of column c is stored at index c
    // - 1.
    for (size_t column = 1; column < rows[0].size(); ++column)
        parameters.push_back(FMODParameterInfo{WithoutReturns(rows[0][column]), {}});
    for (size_t line = 1; line < rows.size(); ++line) {
        const Row& row = rows[line];
        for (size_t column = 1; column < row.size(); ++column) {
            std::string cell = WithoutReturns(row[column]);
            if (cell.empty())
                continue;
            // Blank cells beyond the headings were skipped above; only a filled one is an error.
            // With three heading fields there are two parameters, so a filled cell at index 3 is
            // reported as column 4.
            if (column > parameters.size())
                Fail("sound-parameter sheet", line,
                     "column " + std::to_string(column + 1) + " has no parameter");
            std::string name, key;
            SongVariantData::Parameter::ProcessItemName(cell, name, key);
            parameters[column - 1].FMODOptions.emplace_back(name, key);
        }
    }
    return parameters;
}

} // namespace

SongVariantData::Parameter::Parameter(std::string name, std::string parameterType,
                                      const std::vector<std::string>& items)
    : Name(std::move(name)), ParameterType(std::move(parameterType)) {
    // The loop reads items[0] to items[5] unchecked, so the count has to be tested first.
    Tech::General::Assert::True(items.size() == NumItems, "Parameters must contain exactly 6 items.");
    for (size_t i = 0; i < NumItems; ++i) {
        if (items[i].starts_with("*")) {
            Items[i] = items[i];
            AssetKeys[i] = items[i];
        } else {
            ProcessItemName(items[i], Items[i], AssetKeys[i]);
        }
    }
}

void SongVariantData::Parameter::ProcessItemName(std::string_view itemData, std::string& itemName,
                                                 std::string& assetKeyName) {
    // Only the first bar splits: "a | b|c" gives the name "a" and the key "b|c".
    auto bar = itemData.find('|');
    if (bar == std::string_view::npos) {
        itemName = std::string(itemData);
        assetKeyName = itemName;
        return;
    }
    std::string_view name = itemData.substr(0, bar);
    std::string_view key = itemData.substr(bar + 1);
    // For a name of blanks only, find_last_not_of returns npos, and adding 1 wraps to 0, which
    // gives an empty name.
    name = name.substr(0, name.find_last_not_of(' ') + 1);
    auto first = key.find_first_not_of(' ');
    // substr(npos) would throw, so a key of blanks only is made empty explicitly.
    key = first == std::string_view::npos ? std::string_view() : key.substr(first);
    itemName = std::string(name);
    assetKeyName = std::string(key);
}

AllSongVariantData SongVariantData::ParseCSVSheet(std::string_view masterSheetData,
                                                  std::string_view fmodParameterSheetData) {
    return AllSongVariantData{ReadSongs(masterSheetData), ReadParameters(fmodParameterSheetData)};
}

Engine::Ref<Tech::Flow::Future<AllSongVariantData>>
SongVariantData::LoadDataAsync(Tech::Vexel::AssetOwner& scope) {
    using Tech::Vexel::Assets::ReadTextAssetAsync;
    using Keys = Client::Assets::Activities::SongsNew::Data;
    auto result = Engine::New<Tech::Flow::Future<AllSongVariantData>>("Load the song variants");
    auto master =
        ReadTextAssetAsync<std::string>(Keys::SongsData, &scope, "The songs sheet",
                                        [](const Engine::TextAsset& asset) { return asset.Text(); });
    // The scope may be gone before the songs text arrives, so the callback holds it weakly and
    // checks it before using it for the second load.
    Engine::Weak<Tech::Vexel::AssetOwner> owner(&scope);
    // Deleted also fires when the load ended without a value, so Available must be tested before
    // Value is read.
    master->Deleted.Add([master, result, owner](Tech::Flow::Transient&) {
        auto* scope = owner.Get();
        if (!master->Available() || !scope || scope->IsDeleted()) {
            result->Delete();
            return;
        }
        auto all =
            ReadTextAssetAsync<AllSongVariantData>(Keys::FMODParameterData, scope, "The song variants",
                                                   [sheet = master->Value()](const Engine::TextAsset& asset) {
                                                       return ParseCSVSheet(sheet, asset.Text());
                                                   });
        all->Deleted.Add([all, result](Tech::Flow::Transient&) {
            if (all->Available())
                result->SetValue(all->Value());
            else
                result->Delete();
        });
    });
    return result;
}

Engine::OrderedMap<std::string, std::array<std::string, SongVariantData::Parameter::NumItems>>
SongVariantData::GetObjectItemsDictionary() const {
    Engine::OrderedMap<std::string, std::array<std::string, Parameter::NumItems>> items;
    for (const auto& parameter : Parameters) {
        auto& slots = items[parameter.ParameterType];
        // Items "big" and "dog" of one type in the same slot become "big_dog"; the first filled
        // item gets no leading "_".
        for (size_t i = 0; i < Parameter::NumItems; ++i)
            slots[i] = slots[i].empty() ? parameter.Items[i] : slots[i] + "_" + parameter.Items[i];
    }
    return items;
}

std::vector<std::vector<std::string>> SongVariantData::GetObjectItemsForParameters() const {
    // There are six lists even without parameters. Position k in each list belongs to the same
    // parameter type.
    std::vector<std::vector<std::string>> slots(Parameter::NumItems);
    for (const auto& [type, items] : GetObjectItemsDictionary())
        for (size_t i = 0; i < Parameter::NumItems; ++i)
            slots[i].push_back(items[i]);
    return slots;
}

} // namespace Client::Activities::Songs
