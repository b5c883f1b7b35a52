/*
 * Gives the phonics check a card that spells its word as a row of graphemes, with the screen,
 * activity and requirements around it. The activity's MakeUI builds the screen and the screen's
 * CreateCard builds the cards, whose CreateTexts and SetExampleText fill in the letters and the
 * word.
 */
#include "activities/wordbuildingcheck/WordbuildingCheck.h"

#include "activities/Requirements.h"

#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "learning/assets/MappingInstances.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>

namespace Client::Activities::DigitalActivities::PhonicsCheck {

namespace {
constexpr float LargestLetters = 96.0f;
constexpr float SmallestLetters = 24.0f;
} // namespace

// Uses the layout's own grapheme text for the first sound and copies it for the others. A word
// without phonics gives an empty list and leaves that text untouched. The weak references returned
// do not keep the objects alive.
std::vector<Engine::Weak<Engine::SceneObject>> WordbuildingFlashCard::CreateTexts() {
    std::vector<Engine::Weak<Engine::SceneObject>> texts;
    const auto& phonics = Word.Target().Phonics();
    auto& first = _layout->GrapheneText->Owner();
    if (!phonics || phonics->empty())
        return texts;
    auto* parent = first.GetTransform().Parent();
    // Read before the loop, because the first pass narrows this same object to a single slot.
    const float width = first.GetComponent<Engine::UI::RectTransform>()->SizeDelta().x;
    const auto count = static_cast<float>(phonics->size());
    const float slot = width / count;
    for (size_t i = 0; i < phonics->size(); ++i) {
        const auto& phonic = (*phonics)[i];
        // A sound without a grapheme gets an empty text but keeps its slot, so the index in the
        // list stays the index of the sound.
        const std::string symbol = phonic && phonic->Grapheme ? phonic->Grapheme->Symbol : std::string();
        Engine::SceneObject* object = &first;
        if (i > 0) {
            // The first text has already been through the loop, so a copy starts with its slot
            // width and font limits; the name, the position and the letters are then set anew.
            auto copy = Engine::SceneObject::Instantiate(first, parent ? &parent->Owner() : nullptr);
            object = copy.Get();
        }
        object->SetName(symbol);
        auto* rect = object->GetComponent<Engine::UI::RectTransform>();
        rect->SetSizeDelta({slot, rect->SizeDelta().y});
        // The centre of slot i, measured from the middle of the row: a width of 300 with 3 sounds
        // gives slots of 100 at x = -100, 0 and 100.
        rect->SetAnchoredPosition(
            {slot * (static_cast<float>(i) + 0.5f) - width / 2, rect->AnchoredPosition().y});
        if (auto* text = object->GetComponent<Engine::UI::UIText>()) {
            text->SetText(symbol);
            text->SetFontSizeMin(SmallestLetters);
            text->SetFontSizeMax(LargestLetters);
            text->SetEnableAutoSizing(true);
        }
        texts.emplace_back(object);
    }
    return texts;
}

void WordbuildingFlashCard::SetExampleText() {
    const std::string text = WordText();
    _layout->ExampleText->SetText(text);
    _layout->ExampleText->Owner().SetName(text);
}

// Copies as the derived type, so a clone keeps the overrides above.
Engine::Ref<Tech::Vexel::Physical> WordbuildingFlashCard::CopyForClone() const {
    return Engine::New<WordbuildingFlashCard>(*this);
}

Engine::Ref<PhonicFlashCard> WordbuildingCheckUI::CreateCard(const WordElement& word,
                                                             const AssetContainer& assets) {
    const auto id = word.Element()->ElementID();
    // Contains is asked first, so a word whose assets were not loaded gets a card with an empty
    // texture.
    auto found = assets.Contains(id) ? assets.Get<GameWorld::Learning::Assets::WordAssets>(id)
                                     : Engine::Ref<GameWorld::Learning::Assets::WordAssets>();
    return Engine::New<WordbuildingFlashCard>(
        GetScope(), word,
        found ? Engine::Ref<Engine::Texture>(found->Texture) : Engine::Ref<Engine::Texture>(), -1);
}

Engine::Ref<Tech::Vexel::Physical> WordbuildingCheckUI::CopyForClone() const {
    return Engine::New<WordbuildingCheckUI>(*this);
}

Engine::Ref<PhonicsCheckUI> WordbuildingCheckActivity::MakeUI() {
    return Engine::New<WordbuildingCheckUI>(*this);
}

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> WordbuildingCheckGame::Requirements() {
    auto requirements = Engine::New<Entities::ActivityLauncher::RequirementCollection>();
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

} // namespace Client::Activities::DigitalActivities::PhonicsCheck

WRENFOLD_GAME(wordbuildingcheck, Client::Activities::DigitalActivities::PhonicsCheck::WordbuildingCheckGame)
