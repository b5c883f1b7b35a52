/*
 * Sets up a board of word cards in stages. CreatePhysicals makes one master card, LoadAllContent
 * loads the assets, keeps the first words of the list and clones the master for each of them, and
 * RunActivityInternal turns on the pointer and then waits. The stages share the kept words, the
 * cards and the asset loader, so the master must exist and the assets must be loaded before
 * CreateCards runs.
 */
#include "activities/phonicsrevision/PhonicsRevisionActivity.h"
#include "activities/SimpleWordListActivityConfiguration.h"

#include "activities/ActivityHost.h"
#include "activities/ActivitySequence.h"
#include "activities/Requirements.h"

#include "app/services/Overlay.h"
#include "assets/Activities.h"
#include "layouts/PictureRevealRhymesAndMushrooms.h"

#include "framework/flow/Coroutine.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Activities::Activities2D::PhonicsRevision {

using Tech::Flow::Routine;

PhonicsRevisionScene::PhonicsRevisionScene() = default;
PhonicsRevisionScene::~PhonicsRevisionScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> PhonicsRevisionScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::PhonicsRevision::PhonicsRevisionScene);
}

// Throws rather than binding to a scene that is not there, so the callers in this file ask
// IsSceneReady first.
PhonicsRevisionScene::Layout& PhonicsRevisionScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The phonics revision scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

// Built without the run's registrar: the board registers no results.
PhonicsRevisionActivity::PhonicsRevisionActivity(const ActivityBlueprint& blueprint)
    : ActivityMainLoop2D(Engine::Cast<PhonicsWordListActivityData>(blueprint.ActivityData),
                         *blueprint.ActivitySequence) {}
PhonicsRevisionActivity::~PhonicsRevisionActivity() = default;

// The width is cut into count + 1 equal gaps, so no card stands on an edge. With four cards a gap
// is 1450 / 5 = 290 and they stand at x = -435, -145, 145 and 435; a single card stands at 0.
glm::vec3 PhonicsRevisionActivity::CardPosition(int32_t index, int32_t count) {
    return glm::vec3(RowWidth / static_cast<float>(count + 1) * static_cast<float>(index) - RowWidth / 2,
                     RowHeight, 0);
}

void PhonicsRevisionActivity::CreatePhysicals() {
    ActivityMainLoop2D::CreatePhysicals();
    _cardMaster = Engine::New<PhonicsRevisionCard>(*this, *this);
}

Routine PhonicsRevisionActivity::LoadAllContent() {
    co_yield ActivityMainLoop2D::LoadAllContent();
    if (ActivityData)
        co_yield AssetLoader->LoadAssets();
    if (ActivityData) {
        const auto& words = ActivityData->Words();
        // Taking the smaller of the two counts keeps the end iterator inside a list shorter than
        // four words.
        _wordsWithPhonics.assign(words.begin(),
                                 words.begin() + std::min<ptrdiff_t>(MaximumWordsToShow, std::ssize(words)));
    }
    CreateCards();
}

// Positions are worked out only after the refused cards are gone, so a refusal leaves no hole. If
// one of four words is refused, the other three stand at -362.5, 0 and 362.5. Without a ready
// scene the cards are still made, but get no parent here.
void PhonicsRevisionActivity::CreateCards() {
    auto* row = ActivityScene && ActivityScene->IsSceneReady()
                    ? ActivityScene->SceneLayout().CardsParent.Get()
                    : nullptr;
    for (const auto& word : _wordsWithPhonics) {
        auto card = _cardMaster->CloneInstantiate<PhonicsRevisionCard>();
        if (row)
            card->SetParentAndReset(row->Owner());
        if (card->SetAsElement(word, *AssetLoader->AssetContainer))
            _cards.push_back(card);
        else
            card->Delete();
    }
    const auto count = static_cast<int32_t>(_cards.size());
    for (int32_t i = 0; i < count; ++i)
        if (auto* rect =
                _cards[static_cast<size_t>(i)]->SceneNode().GetComponent<Engine::UI::RectTransform>())
            rect->Owner().GetTransform().SetLocalPosition(CardPosition(i + 1, count));
}

Routine PhonicsRevisionActivity::RunActivityInternal() {
    co_yield ActivityMainLoop2D::RunActivityInternal();
    Overlay::Get().SetMode(ActivityHost::IsClassroomMode() ? OverlayMode::Hidden : OverlayMode::InGame);
    if (ActivityScene && ActivityScene->IsSceneReady())
        if (auto* row = ActivityScene->SceneLayout().CardsParent.Get())
            ActivityScene->EnableCanvasPointer(row->Owner().Parent());
    // Set only after the pointer has been dealt with, since BoardReady promises that taps are
    // taken.
    _boardReady = true;
    // The board stays until the run is ended or deleted from outside.
    co_yield NewTransient("PhonicsRevisionBoard");
}

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> PhonicsRevisionGame::Requirements() {
    return Entities::ActivityLauncher::UnexcludedWordRequirements(MinimumLearningElements);
}

} // namespace Client::Activities::Activities2D::PhonicsRevision

WRENFOLD_GAME(phonicsrevision, Client::Activities::Activities2D::PhonicsRevision::PhonicsRevisionGame)
