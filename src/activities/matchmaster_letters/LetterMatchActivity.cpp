/*
 * Turns the matching game into one of letters, with no pictures or sounds. The pool is one item
 * per letter; before each row InitRowData picks which side is upper case, and CreateVocabPhysical
 * then writes the letter on the label and the tile in opposite cases and different colours. The
 * colours used are shared across a round and forgotten in ClearAndReset.
 */
#include "activities/matchmaster_letters/LetterMatchActivity.h"

#include "framework/general/Rand.h"

#include "engine/ui/WorldText.h"

#include <cctype>

namespace Client::Activities::DigitalActivities::LetterMatch {

using MatchMaster::VocabPhysicalData;
using MatchMaster::VocabTileType;
using LetterSettings = LetterMatchActivitySettings;

LetterMatchActivityBase::LetterMatchActivityBase(const ActivityBlueprint& blueprint)
    : MatchMasterActivity(blueprint), _possibleColors(PossibleColors()) {}
LetterMatchActivityBase::~LetterMatchActivityBase() = default;

std::vector<Engine::Color> LetterMatchActivityBase::PossibleColors() {
    // Scales channels from 0–255 to 0–1, so 127.5 becomes 0.5.
    auto rgb = [](float r, float g, float b) { return Engine::Color(r / 255, g / 255, b / 255, 1); };
    return {rgb(0, 0, 0),      rgb(127.5f, 127.5f, 127.5f),
            rgb(72, 66, 244),  rgb(32, 178, 170),
            rgb(152, 40, 193), rgb(175, 19, 19),
            rgb(50, 205, 50),  rgb(255, 153, 51)};
}

Tech::Vexel::Assets::AssetKey LetterMatchActivityBase::ReadyScreenMouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::LetterMatch::Physicals::LetterMatchReadyScreen);
}

Tech::Flow::Routine
LetterMatchActivityBase::GetVocabPhysicalData(std::function<void(std::vector<VocabPhysicalData>)> delivered) {
    std::vector<VocabPhysicalData> letters;
    for (const char* letter = Alpha; *letter; ++letter)
        letters.push_back(VocabPhysicalData{std::string(1, *letter), {}, {}});
    delivered(std::move(letters));
    co_return;
}

void LetterMatchActivityBase::InitRowData() {
    MatchMasterActivity::InitRowData();
    _captilizeTarget = Tech::General::Rand::NextBool(LetterSettings::CaptilizeChance);
}

Engine::Color LetterMatchActivityBase::GetRandomColor() {
    // Each row takes two colours, so the largest round, with three rows, uses six of the eight and
    // never runs out.
    auto colour = Tech::General::Rand::RandomItem(_possibleColors, _usedColors);
    _usedColors.push_back(colour);
    return colour;
}

Engine::Ref<LetterMatchActivityBase::VocabPhysical> LetterMatchActivityBase::CreateVocabPhysical(
    VocabPhysical& master, const std::string& text, Engine::Ref<Engine::Sprite> sprite,
    Engine::Ref<Engine::Sound::AudioClip> audioClip, VocabTileType type) {
    auto tile = MatchMasterActivity::CreateVocabPhysical(master, text, sprite, audioClip, type);
    SetSpriteShown(*tile, false);
    tile->SetSprite(nullptr);
    // The slot stays blank and uses up no colour.
    if (type == VocabTileType::EmptyPlaceholder)
        return tile;
    std::string shown = text;
    // Exactly one side is raised. For "b" with _captilizeTarget true, the label shows "B" and the
    // tile "b"; with false, the label's test fails and the tile's succeeds, giving "b" and "B".
    if ((type == VocabTileType::Target) == _captilizeTarget)
        for (auto& letter : shown)
            letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    tile->SetText(shown, GetRandomColor(), LetterSettings::MaxFontSize);
    if (auto* label = tile->GetGlyphmeshObject())
        label->SetFontSize(LetterSettings::LetterFontSize);
    return tile;
}

void LetterMatchActivityBase::ClearAndReset() {
    MatchMasterActivity::ClearAndReset();
    // Without this, the colours used would pile up over the rounds and exhaust the eight.
    _usedColors.clear();
}

} // namespace Client::Activities::DigitalActivities::LetterMatch

WRENFOLD_GAME(matchmaster_letters, Client::Activities::DigitalActivities::LetterMatch::LetterMatchGame)
