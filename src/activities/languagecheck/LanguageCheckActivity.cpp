/*
 * Turns a lesson's pages into flash cards and lets the teacher step through them. LoadAllContent
 * fetches the assets, loads two card masters and has PageProcessor clone the cards; pages left
 * without a card are dropped there, so the page index only covers pages with something to show.
 * RunActivityInternal then sets up the background, opens the UI and shows the first page through
 * Navigate, which also serves both arrow buttons. The background is either a painted scene drawn
 * into a texture or a random picture, and CreatePhysicals decides which.
 */
#include "activities/languagecheck/LanguageCheckActivity.h"
#include "activities/digital/EmptyScene.h"

#include "activities/activities2d/SpriteLoading.h"
#include "activities/common/BackgroundScenes.h"
#include "activities/common/SpokenClips.h"
#include "activities/digital/FlashCards.h"
#include "activities/languagecheck/LanguageCheckUI.h"

#include "assets/Activities.h"
#include "layouts/DigitalShared.h"

#include "framework/flow/Future.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Activities::DigitalActivities::LanguageCheck {

using Common::Physicals::BaseFlashCard;
using Common::Physicals::DynamicFlashCard;
using Common::Physicals::SmallFlashCard;
using Tech::Flow::Routine;
using Tech::General::Log;
namespace Curriculum = Client::Classroom::Curriculum;

namespace {
constexpr float BackgroundDepth = -500.0f;
} // namespace

LanguageCheckFlashCard::LanguageCheckFlashCard(Tech::Vexel::Scope& scope,
                                               Engine::Ref<BaseFlashCard> cardPhysical,
                                               Engine::Ref<Engine::Texture> picture, Clips answerClips,
                                               std::string answerText, Clips questionClips,
                                               std::string questionText)
    : Transient("LanguageCheckFlashCard"), QuestionText(std::move(questionText)),
      AnswerText(std::move(answerText)), QuestionClips(std::move(questionClips)),
      CardPhysical(std::move(cardPhysical)), _answerClips(std::move(answerClips)), _scope(&scope) {
    DependsOn(&scope);
    // From here on the members are used and not the parameters, since cardPhysical and answerText
    // have already been moved from.
    CardPhysical->Clicked.Add(this, [this](BaseFlashCard&) { Clicked.Raise(*this); });
    CardPhysical->SetTexture(std::move(picture));
    CardPhysical->SetImageAndName("flashcard-" + AnswerText);
}

void LanguageCheckFlashCard::SetActive(bool active) { CardPhysical->SetActive(active); }
void LanguageCheckFlashCard::SetParentAndReset(Engine::SceneObject& parent) {
    CardPhysical->SetParentAndReset(parent);
}

Engine::Ref<Tech::Flow::Transient> LanguageCheckFlashCard::Play(const Clips& clips) {
    auto* scope = _scope.Get();
    // The scope is held weakly, so it may be gone by now; the caller then gets an empty reference
    // and has nothing to wait for.
    if (!scope || scope->IsDeleted())
        return {};
    auto played = Activities::Common::PlayClips(*scope, clips);
    // Ties the sound to this card as well as to the scope it plays in.
    played->DependsOn(this);
    return played;
}

Engine::Ref<Tech::Flow::Transient> LanguageCheckFlashCard::PlayQuestionAudio() { return Play(QuestionClips); }
Engine::Ref<Tech::Flow::Transient> LanguageCheckFlashCard::PlayAnswerAudio() { return Play(_answerClips); }

void LanguageCheckPresentationPage::Add(const Engine::Ref<LanguageCheckFlashCard>& card) {
    // MakeCard returns null when a structure or its assets are missing, and this is where such
    // cards drop out. A page that receives only nulls keeps IsValid false, and LoadAllContent
    // leaves it out.
    if (!card) {
        Log::Error("#LanguageCheckPresentationPage#[LanguageCheckPresentationPage] Null card cannot be added "
                   "to page");
        return;
    }
    card->SetActive(false);
    Cards.push_back(card);
    IsValid = true;
}

PageProcessor::PageProcessor(LanguageCheckActivity& activity, Engine::Ref<SmallFlashCard> flashCardMaster,
                             Engine::Ref<DynamicFlashCard> dynamicFlashCardMaster)
    : TypedActivityBeat(activity), _flashCardMaster(std::move(flashCardMaster)),
      _dynamicFlashCardMaster(std::move(dynamicFlashCardMaster)) {}

std::vector<LanguageCheckPresentationPage>
PageProcessor::Process(const std::vector<Engine::Ref<Curriculum::CurriculumLanguageCheckPage>>& pages) {
    std::vector<LanguageCheckPresentationPage> result;
    auto* activity = TypedActivity.Get();
    if (!activity)
        return result;
    for (const auto& page : pages) {
        if (!page)
            continue;
        LanguageCheckPresentationPage presented;
        presented.Assets = activity->AssetLoader->AssetContainer;
        presented.LargeContent = page->LargeFormatContent;
        // Only this kind of page has one question for all its cards, so it is stored on the page
        // and the cards are made without one.
        if (auto single = Engine::Cast<Curriculum::CurriculumSingleQuestionPage>(page)) {
            presented.QuestionStructure = single->Question;
            for (const auto& answer : single->Answers)
                presented.Add(MakeCard(answer.Get(), nullptr, presented.LargeContent));
        } else if (auto dynamic = Engine::Cast<Curriculum::CurriculumDynamicQuestionPage>(page)) {
            // Here each card carries its own question. An empty pair is passed on as a null card
            // so that Add logs it like any other missing card.
            for (const auto& pair : dynamic->QuestionAnswers)
                presented.Add(pair
                                  ? MakeCard(pair->Answer.Get(), pair->Question.Get(), presented.LargeContent)
                                  : Engine::Ref<LanguageCheckFlashCard>());
        } else if (auto only = Engine::Cast<Curriculum::CurriculumStructureOnlyPage>(page)) {
            for (const auto& structure : only->Structures)
                presented.Add(MakeCard(structure.Get(), nullptr, presented.LargeContent));
        } else {
            // A page of an unknown kind is skipped without a log entry and never reaches the
            // result.
            continue;
        }
        result.push_back(std::move(presented));
    }
    return result;
}

Engine::Ref<LanguageCheckFlashCard> PageProcessor::MakeCard(const Structure* answer,
                                                            const Structure* question, bool largeContent) {
    auto* activity = TypedActivity.Get();
    if (!activity || !answer)
        return {};
    auto& loader = *activity->AssetLoader;
    // Find only has something to return after the loader's LoadAll, so cards must not be made
    // before that.
    auto answerAssets = loader.Find(answer);
    if (!answerAssets)
        return {};
    Engine::Ref<Engine::Texture> picture = answerAssets->Image;
    LanguageCheckFlashCard::Clips questionClips;
    std::string questionText;
    if (question) {
        // With a question the card shows the question's picture in place of the answer's. If the
        // question's assets are missing no card is made at all, even though the answer's were
        // found.
        auto questionAssets = loader.Find(question);
        if (!questionAssets)
            return {};
        picture = questionAssets->Image;
        questionClips = loader.NarratorAudio(question);
        questionText = question->Sentence.value_or("");
    }
    // Both kinds are handled through their common base from here on; the page's format alone picks
    // the master to clone.
    Engine::Ref<BaseFlashCard> physical =
        largeContent
            ? Engine::Ref<BaseFlashCard>(_dynamicFlashCardMaster->CloneInstantiate<DynamicFlashCard>())
            : Engine::Ref<BaseFlashCard>(_flashCardMaster->CloneInstantiate<SmallFlashCard>());
    return Engine::New<LanguageCheckFlashCard>(*activity, physical, picture, loader.NarratorAudio(answer),
                                               answer->Sentence.value_or(""), std::move(questionClips),
                                               std::move(questionText));
}

LanguageCheckActivity::LanguageCheckActivity(const ActivityBlueprint& blueprint)
    : ActivityMainLoop2D(Engine::Cast<LanguageCheckActivityData>(blueprint.ActivityData),
                         *blueprint.ActivitySequence) {}
LanguageCheckActivity::~LanguageCheckActivity() = default;

void LanguageCheckActivity::CreatePhysicals() {
    ActivityMainLoop2D::CreatePhysicals();
    _ui = Engine::New<LanguageCheckUI>(*this, AssetLoader);
    // The scene is only created here and is placed later by SetUpBackground. Any named background
    // other than the grassy hill gets the fishing hole; with none named the pointer stays null,
    // which LoadAllContent takes as the sign to load a random picture.
    if (ActivityData && ActivityData->BackgroundScene) {
        if (*ActivityData->BackgroundScene == Orvane::Curriculum::Data::BackgroundScene::GrassyHill)
            _backgroundScene = Engine::New<Activities::Common::GrassyHillBackgroundScene>(*this);
        else
            _backgroundScene = Engine::New<Activities::Common::FishingHoleBackgroundScene>(*this);
    }
}

Routine LanguageCheckActivity::LoadAllContent() {
    co_yield ActivityMainLoop2D::LoadAllContent();
    // Must finish before the pages are processed, or the card maker would find no assets and every
    // card would be dropped.
    co_yield AssetLoader->LoadAll();
    if (!_backgroundScene) {
        co_yield Common::Scenes::ShowBackground(Common::Scenes::LoadRandomBackground(*this),
                                                ActivityScene->SceneLayout().SceneBGImage);
        auto& layout = ActivityScene->SceneLayout();
        // The plain image and the raw image share the background's place, so one is switched on
        // and the other off; SetUpBackground does the reverse for a painted scene.
        layout.SceneBGImage->SetEnabled(true);
        layout.SceneBGRawImage->SetEnabled(false);
    }
    _smallFlashCardMaster = Engine::New<SmallFlashCard>(*this);
    _largeFlashCardMaster = Engine::New<DynamicFlashCard>(*this, 20);
    // Both masters are loaded before the processor runs, because it clones them straight away.
    co_yield _smallFlashCardMaster->Load();
    co_yield _largeFlashCardMaster->Load();
    auto processor = Engine::New<PageProcessor>(*this, _smallFlashCardMaster, _largeFlashCardMaster);
    auto pages = processor->Process(
        ActivityData ? ActivityData->Pages
                     : std::vector<Engine::Ref<Curriculum::CurriculumLanguageCheckPage>>{});
    _presentationPages.clear();
    for (auto& page : pages)
        if (page.IsValid)
            _presentationPages.push_back(std::move(page));
    // Having no pages is logged and not thrown; RunActivityInternal tests for it again and returns
    // early.
    if (_presentationPages.empty())
        Log::Error(std::string(LogPrefix) + " No pages created for language check (no valid data)");
}

void LanguageCheckActivity::SetUpBackground() {
    if (!_backgroundScene)
        return;
    // Far below the flat view, so that only its own camera sees the painted place.
    _backgroundScene->Instantiate(glm::vec3(0, BackgroundDepth, 0));
    auto& layout = ActivityScene->SceneLayout();
    auto* camera = _backgroundScene->Camera();
    if (camera)
        camera->Owner().SetActive(true);
    if (!camera) {
        _backgroundScene->Delete();
        _backgroundScene = nullptr;
    } else {
        // The canvas rectangle is in layout units, so it is scaled to get pixels: 1280 by 720 at a
        // factor of 1.5 gives a texture of 1920 by 1080. Fractions are cut off by the casts.
        const float scale = layout.Canvas ? layout.Canvas->ScaleFactor() : 1.0f;
        const glm::vec2 size = layout.CanvasRect->Size() * scale;
        auto texture = Engine::New<Engine::RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y),
                                                          24, Engine::RenderTextureFormat::ARGB32);
        // The camera draws into the texture and not onto the screen, and the raw image behind the
        // cards shows the result.
        camera->SetTargetTexture(texture);
        layout.SceneBGRawImage->SetTexture(texture);
        // The activity keeps its own reference, so the texture's life does not hang on the camera
        // or the image alone.
        _backgroundTexture = texture;
    }
    layout.SceneBGRawImage->SetEnabled(true);
    layout.SceneBGImage->SetEnabled(false);
}

void LanguageCheckActivity::SetCardsActive(const LanguageCheckPresentationPage& page, bool active) {
    for (const auto& card : page.Cards)
        if (card && !card->IsDeleted())
            card->SetActive(active);
}

void LanguageCheckActivity::Navigate(PageNavigationDirection direction) {
    if (_presentationPages.empty() || !_ui)
        return;
    // The old page is hidden before the index changes; afterwards CurrentPresentationPage would
    // already name the new page and the old cards would stay on screen.
    SetCardsActive(CurrentPresentationPage(), false);
    const int32_t last = static_cast<int32_t>(_presentationPages.size()) - 1;
    // The direction's value is the step itself: -1, 0 or 1. With three pages, going right from
    // index 2 gives 3, which is clamped back to 2, so a press at either end just shows the same
    // page again.
    _currentPageIndex = std::clamp(_currentPageIndex + static_cast<int32_t>(direction), 0, last);
    const auto& page = CurrentPresentationPage();
    // On the first of three pages this switches the left arrow off and the right one on, and
    // labels the page 1/3.
    _ui->SetState(page.Cards, page.QuestionStructure, _currentPageIndex > 0, _currentPageIndex < last,
                  Engine::Format("{0}/{1}", _currentPageIndex + 1, last + 1), page.LargeContent);
}

Routine LanguageCheckActivity::RunActivityInternal() {
    co_yield ActivityMainLoop2D::RunActivityInternal();
    // The data promises a page; with none there is nothing to show or wait for.
    if (_presentationPages.empty())
        co_return;
    SetUpBackground();
    // The UI has to be instantiated before the first Navigate, which hands it the cards to show.
    _ui->Instantiate();
    _currentPageIndex = 0;
    // A step of 0 shows page 0 without moving, so the first page takes the same path as later
    // ones.
    Navigate(PageNavigationDirection::Refresh);
    _ui->SetLeftNavigationEvent([this] { Navigate(PageNavigationDirection::Left); });
    _ui->SetRightNavigationEvent([this] { Navigate(PageNavigationDirection::Right); });
    // Nothing here ends the activity by itself: the routine idles, and page changes arrive through
    // the two events, until the UI is deleted.
    while (_ui && !_ui->IsDeleted())
        co_yield nullptr;
}

} // namespace Client::Activities::DigitalActivities::LanguageCheck
