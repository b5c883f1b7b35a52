/*
 * Runs the phonics check: makes its screen, fills it with cards while content loads, then shows it
 * and waits until it is deleted. CreatePhysicals must come before LoadAllContent, which uses the
 * screen, and the cards must exist before the screen is instantiated, as that is when the first
 * page appears. Without words, both the card loading and the screen are skipped.
 */
#include "activities/phonicscheck/PhonicsCheckActivity.h"
#include "activities/digital/EmptyScene.h"

#include "activities/activities2d/SpriteLoading.h"
#include "activities/phonicscheck/PhonicFlashCard.h"
#include "activities/phonicscheck/PhonicsCheckUI.h"

#include "assets/Activities.h"
#include "layouts/DigitalShared.h"

#include "framework/flow/Future.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Client::Activities::DigitalActivities::PhonicsCheck {

using Tech::Flow::Routine;

PhonicsCheckActivity::PhonicsCheckActivity(const ActivityBlueprint& blueprint)
    : ActivityMainLoop2D(Engine::Cast<WordListActivityData>(blueprint.ActivityData),
                         *blueprint.ActivitySequence) {}
PhonicsCheckActivity::~PhonicsCheckActivity() {
    // The screen is missing if the activity goes before CreatePhysicals has run.
    if (_ui)
        _ui->CardsSoundingOut().Abort();
}

Engine::Ref<PhonicsCheckUI> PhonicsCheckActivity::MakeUI() { return Engine::New<PhonicsCheckUI>(*this); }

void PhonicsCheckActivity::CreatePhysicals() {
    ActivityMainLoop2D::CreatePhysicals();
    _ui = MakeUI();
}

Routine PhonicsCheckActivity::LoadAllContent() {
    co_yield ActivityMainLoop2D::LoadAllContent();
    co_yield Common::Scenes::ShowBackground(Common::Scenes::LoadRandomBackground(*this),
                                            ActivityScene->SceneLayout().SceneBGImage);
    if (!HasWords())
        co_return;
    // The cards take their pictures from this loader's container, so it is loaded before they are
    // created.
    co_yield AssetLoader->Load();
    co_yield _ui->CreateCards(ActivityData->Words(), AssetLoader->AssetContainer, NumberOfCardsPerPage);
}

Routine PhonicsCheckActivity::RunActivityInternal() {
    co_yield ActivityMainLoop2D::RunActivityInternal();
    if (!HasWords()) {
        // A check of no words has nothing to show or wait for.
        Tech::General::Log::Error(std::string(LogPrefix) + " No words to check: the check ends");
        co_return;
    }
    _ui->Instantiate();
    // No timer or count ends the check; the routine keeps yielding until the screen is deleted.
    while (_ui && !_ui->IsDeleted())
        co_yield nullptr;
}

} // namespace Client::Activities::DigitalActivities::PhonicsCheck

WRENFOLD_GAME(phonicscheck, Client::Activities::DigitalActivities::PhonicsCheck::PhonicsCheckGame)
