/*
 * Turns the matching game into one of numbers, where a numeral is dragged to the domino with as
 * many dots. LoadRoundContent fills two loaders, one with the numerals' pictures and sounds and
 * one with the dominoes, before the base class asks for the pool. CreateVocabPhysical then swaps
 * each label's text for its domino, while the other tiles keep the numeral.
 */
#include "activities/matchmaster_numbers/NumberMatchActivity.h"

#include "activities/activities2d/SpriteLoading.h"
#include "activities/matchmaster/MatchMasterActivity.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"

#include <string>

namespace Client::Activities::DigitalActivities::NumberMatch {

using MatchMaster::VocabPhysicalData;
using MatchMaster::VocabTileType;
using NumberSettings = NumberMatchActivitySettings;

Tech::Flow::Routine NumbersMatchAssetLoader::LoadDominoesGraphics(Engine::Ref<Tech::Vexel::Scope> scope,
                                                                  int32_t maxNumberToLoad) {
    const auto& type =
        Engine::EnumType::Of<Client::Assets::Activities::DigitalActivities::NumberMatchUp::Dots>();
    // Appends the pictures one at a time in counting order, so that the picture of n lands at
    // index n - 1. That holds only if this runs once per loader.
    for (int32_t i = 1; i <= maxNumberToLoad; ++i) {
        // Looked up by name: the members are numbered in name order, Dot10 before Dot2.
        auto value = type.ValueOf("Dot" + std::to_string(i));
        if (!value)
            throw Engine::InvalidArgumentError("No domino picture for " + std::to_string(i));
        auto sprite = Activities2D::LoadSpriteAsync(
            Tech::Vexel::Assets::AssetKey(Engine::EnumKey(type, *value)), *scope);
        co_yield sprite;
        // A picture that fails to load leaves a null entry, which keeps the later numbers at their
        // right index.
        _dominoesGraphics.push_back(sprite->Available() ? sprite->Value() : Engine::Ref<Engine::Sprite>());
    }
}

Engine::Ref<Engine::Sprite> NumbersMatchAssetLoader::GetDominoesSprite(int32_t number) const {
    // Numbers start at 1 and the list at 0: 3 reads index 2, and 0 or a number above the count
    // throws.
    if (number < 1 || number > Count())
        throw Engine::InvalidArgumentError("The domino of " + std::to_string(number) + " was not loaded");
    return _dominoesGraphics[static_cast<size_t>(number - 1)];
}

NumberMatchUpActivityBase::NumberMatchUpActivityBase(const ActivityBlueprint& blueprint)
    : MatchMasterActivityBase(blueprint) {}
NumberMatchUpActivityBase::~NumberMatchUpActivityBase() = default;

Tech::Vexel::Assets::AssetKey NumberMatchUpActivityBase::ReadyScreenMouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::NumberMatchUp::Physicals::NumberMatchUpReadyScreen);
}

Tech::Flow::Routine NumberMatchUpActivityBase::LoadRoundContent() {
    // The base version comes last because it calls GetVocabPhysicalData, which reads the numerals
    // from the first loader. The dominoes must be there before the first round makes its labels.
    _numbersAssetLoader = Engine::New<Activities::Common::NumbersAssetLoader>();
    _numbersMatchAssetLoader = Engine::New<NumbersMatchAssetLoader>();
    const Engine::Ref<Tech::Vexel::Scope> scope(this);
    co_yield _numbersAssetLoader->LoadNumbersAudio(scope, NumberSettings::MaxNumbers);
    co_yield _numbersAssetLoader->LoadNumbersGraphics(scope, NumberSettings::MaxNumbers);
    co_yield _numbersMatchAssetLoader->LoadDominoesGraphics(scope, NumberSettings::MaxNumbers);
    co_yield MatchMasterActivityBase::LoadRoundContent();
}

Tech::Flow::Routine NumberMatchUpActivityBase::GetVocabPhysicalData(
    std::function<void(std::vector<VocabPhysicalData>)> delivered) {
    std::vector<VocabPhysicalData> numbers;
    for (int32_t n = 1; n < NumberSettings::MaxNumbers; ++n)
        numbers.push_back(VocabPhysicalData{std::to_string(n), _numbersAssetLoader->GetNumberSprite(n),
                                            _numbersAssetLoader->GetNumberAudio(n)});
    delivered(std::move(numbers));
    co_return;
}

Engine::Ref<NumberMatchUpActivityBase::VocabPhysical> NumberMatchUpActivityBase::CreateVocabPhysical(
    VocabPhysical& master, const std::string& text, Engine::Ref<Engine::Sprite> sprite,
    Engine::Ref<Engine::Sound::AudioClip> audioClip, VocabTileType type) {
    auto tile = MatchMasterActivityBase::CreateVocabPhysical(master, text, sprite, audioClip, type);
    if (type != VocabTileType::Target)
        return tile;
    // The base class has just hidden the label's picture and written the numeral, so the picture
    // is shown again, replaced by the domino, and the text emptied.
    SetSpriteShown(*tile, true);
    // The text is the number itself, written by std::to_string in GetVocabPhysicalData, so it
    // parses back: "4" fetches the domino of 4.
    tile->SetSprite(_numbersMatchAssetLoader->GetDominoesSprite(std::stoi(text)));
    tile->SetText(std::string(), Engine::Color(0, 0, 0, 1), -1);
    return tile;
}

} // namespace Client::Activities::DigitalActivities::NumberMatch

WRENFOLD_GAME(matchmaster_numbers, Client::Activities::DigitalActivities::NumberMatch::NumberMatchGame)
