/*
 * Drives the screen of one page of a language check: it lays out the cards by sub-page, shows the
 * question and runs the spoken feedback for taps. PostInstantiate builds the layout that nearly
 * everything else dereferences, so it has to run before SetState or the navigation setters.
 * SetState then resets the screen for a page, and NavigateSubPagination only lays the same cards
 * out again. A tap on a card or on the question stops the running feedback and starts a new
 * coroutine, so one feedback is tracked at a time. The question text and its clips are shared
 * state: a card with a question of its own replaces both.
 */
#include "activities/languagecheck/LanguageCheckUI.h"

#include "activities/common/SpokenClips.h"
#include "activities/digital/FlashCards.h"
#include "activities/languagecheck/LanguageCheckActivity.h"

#include "assets/Activities.h"
#include "layouts/DigitalShared.h"

#include "app/widgets/TeacherDashboardButton.h"

#include "framework/flow/Barrier.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/Timer.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>

namespace Client::Activities::DigitalActivities::LanguageCheck {

using Tech::Flow::Routine;

namespace {

void HideChildren(Engine::SceneObject* parent) {
    if (parent)
        for (const auto& child : parent->Children())
            child->SetActive(false);
}

// Works from a copy of the child list, back to front, so the walk does not depend on the parent's
// own list while children are being destroyed.
void DestroyChildren(Engine::SceneObject* parent) {
    if (!parent)
        return;
    auto children = parent->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        Engine::SceneObject::Destroy(**it);
}

} // namespace

LanguageCheckUI::LanguageCheckUI(Tech::Vexel::Scope& scope, Engine::Ref<LanguageCheckAssetLoader> assetLoader)
    : CloneableWrapper(scope), _assetLoader(std::move(assetLoader)) {}
// A copy shares only the asset loader. Layout, cards, clips and page counters start at their
// defaults, so the copy needs its own PostInstantiate and SetState.
LanguageCheckUI::LanguageCheckUI(const LanguageCheckUI& other)
    : CloneableWrapper(other), _assetLoader(other._assetLoader) {}
LanguageCheckUI::~LanguageCheckUI() = default;

std::optional<Tech::Vexel::Assets::AssetKey> LanguageCheckUI::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::Common::UIs::LanguageCheck);
}

void LanguageCheckUI::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    DestroyChildren(_layout->Row1SceneNode.Get());
    DestroyChildren(_layout->Row2SceneNode.Get());
    DestroyChildren(_layout->LargeContentContainer.Get());
    // Taken before anything moves the line: SetUpQuestionText shifts it to the origin on pages
    // without cards and needs this position to put it back.
    _defaultGrammarSentenceTextPosition =
        _layout->GrammarSentenceText->Owner().GetTransform().LocalPosition();
    _layout->LeftCardPaginationButton->OnClick.Add(this, [this] { NavigateSubPagination(NavLeft); });
    _layout->RightCardPaginationButton->OnClick.Add(this, [this] { NavigateSubPagination(NavRight); });
}

void LanguageCheckUI::SetLeftNavigationEvent(std::function<void()> action) {
    // Clearing first leaves one action per arrow; otherwise a tap would also run the actions set
    // for earlier pages.
    _layout->ButtonLeftButton->OnClick.Clear();
    _layout->ButtonLeftButton->OnClick.Add(this, std::move(action));
}

void LanguageCheckUI::SetRightNavigationEvent(std::function<void()> action) {
    _layout->ButtonRightButton->OnClick.Clear();
    _layout->ButtonRightButton->OnClick.Add(this, std::move(action));
}

void LanguageCheckUI::SetState(
    std::vector<Engine::Ref<LanguageCheckFlashCard>> cards,
    Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure> question, bool canGoLeft,
    bool canGoRight, const std::string& pageText, bool largeContent) {
    // The cards have to be in place before SetQuestion runs, because the position of the question
    // line depends on whether there are any.
    _cards = std::move(cards);
    _layout->PaginationText->SetText(pageText);
    const auto count = static_cast<int32_t>(_cards.size());
    // This is the index of the last sub-page, not a count: the division rounds up and one is taken
    // off. 10 cards give 19 / 10 - 1 = 0, 11 give 20 / 10 - 1 = 1, and no cards give 9 / 10 - 1 =
    // -1.
    _maxPages = (count + MaxItemsPerSubPage - 1) / MaxItemsPerSubPage - 1;
    _largeContent = largeContent;
    StopFeedback();
    _currentSubPagination = 0;
    _layout->PaginationSceneNode->SetActive(canGoLeft || canGoRight);
    _layout->ButtonLeftSceneNode->SetActive(canGoLeft);
    _layout->ButtonRightSceneNode->SetActive(canGoRight);
    _layout->GrammarSentenceText->Owner().SetActive(false);
    HideChildren(_layout->Row1SceneNode.Get());
    HideChildren(_layout->Row2SceneNode.Get());
    _layout->TextSceneNode->SetActive(false);
    SetQuestion(question.Get());
    LayoutCards();
}

void LanguageCheckUI::SetQuestion(
    const Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure* structure) {
    if (!structure) {
        // A page without a question says nothing when its empty question line is tapped.
        SetUpQuestionText("");
        _questionSentenceClips.clear();
        return;
    }
    // A structure without a sentence shows an empty line but can still have narrator clips.
    SetUpQuestionText(structure->Sentence.value_or(""));
    // A question of its own is never heard in the previous question's voice.
    auto clips = _assetLoader ? _assetLoader->NarratorAudio(structure) : Clips{};
    SetUpQuestionAudio(&clips);
}

void LanguageCheckUI::SetUpQuestionText(const std::string& text) {
    _currentQuestion = text;
    auto& owner = _layout->GrammarSentenceText->Owner();
    owner.SetActive(true);
    _layout->GrammarSentenceText->SetText(text);
    // Removing before adding keeps a single subscription however often the question changes, so
    // one tap starts the feedback once.
    _layout->GrammarSentenceButton->OnClick.Remove(this, &LanguageCheckUI::QuestionClickedProc);
    _layout->GrammarSentenceButton->OnClick.Add(this, &LanguageCheckUI::QuestionClickedProc);
    owner.GetTransform().SetLocalPosition(_cards.empty() ? glm::vec3(0.0f)
                                                         : _defaultGrammarSentenceTextPosition);
}

// Null leaves the current clips as they are, while an empty list replaces them and silences the
// question. SetQuestion relies on the latter when the narrator has no recording.
void LanguageCheckUI::SetUpQuestionAudio(const Clips* clips) {
    if (clips)
        _questionSentenceClips = *clips;
}

void LanguageCheckUI::NavigateSubPagination(int32_t direction) {
    // With no cards _maxPages is -1, and std::clamp requires the upper bound not to be below the
    // lower one, hence the inner max.
    _currentSubPagination = std::clamp(_currentSubPagination + direction, 0, std::max(_maxPages, 0));
    // Turning a sub-page switches to rows, and they stay in use, even after turning back, until
    // the next SetState.
    _largeContent = false;
    LayoutCards();
}

void LanguageCheckUI::SetSubPaginationActive(int32_t direction, bool active) {
    if (direction == NavLeft)
        _layout->LeftCardPaginationButton->Owner().SetActive(active);
    else if (direction == NavRight)
        _layout->RightCardPaginationButton->Owner().SetActive(active);
    else
        throw Engine::InvalidArgumentError(
            Engine::Format("Bad direction provided for navigation: {0}", direction));
}

// Cards are laid out again each time their sub-page returns, so the old subscription goes first;
// otherwise a tap would be handled once per visit.
void LanguageCheckUI::Subscribe(LanguageCheckFlashCard& card) {
    card.Clicked.Remove(this, &LanguageCheckUI::CardClickedProc);
    card.Clicked.Add(this, &LanguageCheckUI::CardClickedProc);
}

// Hides the holders and all their children, then moves the current sub-page's cards into the
// holder they belong to and shows them. Cards left in a holder from an earlier sub-page or page
// stay hidden there.
void LanguageCheckUI::LayoutCards() {
    auto* row1 = _layout->Row1SceneNode.Get();
    auto* row2 = _layout->Row2SceneNode.Get();
    auto* large = _layout->LargeContentContainer.Get();
    _layout->RowsSceneNode->SetActive(true);
    for (auto* holder : {row1, row2, large}) {
        holder->SetActive(false);
        HideChildren(holder);
    }
    // With 23 cards, sub-page 2 starts at index 20 and shows the cards 20 to 22.
    const auto first = static_cast<size_t>(std::max(_currentSubPagination, 0) * MaxItemsPerSubPage);
    std::vector<Engine::Ref<LanguageCheckFlashCard>> shown;
    for (size_t i = first; i < _cards.size() && shown.size() < static_cast<size_t>(MaxItemsPerSubPage); ++i)
        shown.push_back(_cards[i]);
    if (_largeContent) {
        large->SetActive(true);
        for (auto& card : shown) {
            card->SetParentAndReset(*large);
            Subscribe(*card);
            card->SetActive(true);
        }
    } else {
        const auto n = static_cast<int32_t>(shown.size());
        // Up to four cards stay in the first row. Above that the halving rounds down, so the
        // second row takes the odd card: 7 cards give 3 and 4, and 10 give 5 and 5.
        const int32_t split = n > CardsPerRow ? n / 2 : n;
        for (int32_t i = 0; i < n; ++i) {
            auto* row = i < split ? row1 : row2;
            // A row is switched on only when it receives a card, so the second one stays hidden
            // for four cards or fewer.
            row->SetActive(true);
            shown[static_cast<size_t>(i)]->SetParentAndReset(*row);
            Subscribe(*shown[static_cast<size_t>(i)]);
            shown[static_cast<size_t>(i)]->SetActive(true);
        }
    }
    // Cards moved between holders: their rows place them now, not at the next change.
    for (auto* holder : {row1, row2, large})
        if (auto* rect = holder->GetComponent<Engine::UI::RectTransform>())
            Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    SetSubPaginationActive(NavLeft, _currentSubPagination > 0);
    // With no cards the last index is -1, so 0 < -1 fails and both arrows stay hidden.
    SetSubPaginationActive(NavRight, _currentSubPagination < _maxPages);
}

Tech::Flow::Transient* LanguageCheckUI::CurrentFeedback() const {
    return _currentFeedback && !_currentFeedback->IsDeleted() ? _currentFeedback.Get() : nullptr;
}

// The audio is deleted separately from the feedback and only if it is still running; the weak
// reference to it does not keep it alive.
void LanguageCheckUI::StopFeedback() {
    if (auto* feedback = CurrentFeedback())
        feedback->Delete();
    _currentFeedback = nullptr;
    if (auto* audio = _currentAudio.Get(); audio && !audio->IsDeleted())
        audio->Delete();
    _currentAudio = {};
}

void LanguageCheckUI::ResetScales() {
    if (!_layout)
        return;
    if (auto* text = _layout->GrammarSentenceText.Get())
        text->Owner().GetTransform().SetLocalScale(glm::vec3(1));
    if (auto* bubble = _layout->TextSceneNode.Get())
        bubble->GetTransform().SetLocalScale(glm::vec3(1));
}

// The handler resets the scales when the feedback is deleted, so the question line and the bubble
// are not left enlarged by a feedback cut short.
void LanguageCheckUI::StartFeedback(Engine::Ref<Tech::Flow::Transient> feedback) {
    _currentFeedback = std::move(feedback);
    _currentFeedback->Deleted.Add(this, [this](Tech::Flow::Transient&) { ResetScales(); });
}

void LanguageCheckUI::Card_Clicked(LanguageCheckFlashCard& card) {
    StopFeedback();
    // The routine takes the card as a reference of its own, which it holds across its waits.
    StartFeedback(
        NewCoroutine(&LanguageCheckUI::CardRoutine, this, Engine::Ref<LanguageCheckFlashCard>(&card)));
}

void LanguageCheckUI::GrammarSentenceButton_OnClick() {
    StopFeedback();
    StartFeedback(NewCoroutine(&LanguageCheckUI::QuestionRoutine, this));
}

Routine LanguageCheckUI::CardRoutine(Engine::Ref<LanguageCheckFlashCard> card) {
    _layout->TextSceneNode->SetActive(true);
    _layout->SentenceText->SetText(card->AnswerText);
    // A card without a question enlarges the whole bubble while the answer is spoken, and leaves
    // the question line alone.
    if (!card->HasQuestion()) {
        RebuildText();
        co_yield PlayTextFeedback(Engine::Weak<Engine::SceneObject>(_layout->TextSceneNode.Get()),
                                  TextFeedbackScale, TextFeedbackTime, card->PlayAnswerAudio());
        co_return;
    }
    _layout->GrammarSentenceText->Owner().SetActive(true);
    _layout->GrammarSentenceText->SetText(card->QuestionText);
    _currentQuestion = card->QuestionText;
    // From here on a tap on the question line repeats this card's question, not the page's.
    _questionSentenceClips = card->QuestionClips;
    RebuildText();
    co_yield PlayTextFeedback(Engine::Weak<Engine::SceneObject>(&_layout->GrammarSentenceText->Owner()),
                              TextFeedbackScale, TextFeedbackTime, card->PlayQuestionAudio());
    // The answer's audio is requested only when this line is reached, after the question's
    // feedback has finished, so the two are heard in turn.
    co_yield PlayTextFeedback(Engine::Weak<Engine::SceneObject>(&_layout->SentenceText->Owner()),
                              TextFeedbackScale, TextFeedbackTime, card->PlayAnswerAudio());
}

Routine LanguageCheckUI::QuestionRoutine() {
    co_yield PlayTextFeedback(Engine::Weak<Engine::SceneObject>(&_layout->GrammarSentenceText->Owner()),
                              TextFeedbackScale, TextFeedbackTime, TryPlayClips(_questionSentenceClips));
}

// Enlarges the target, holds it until both the timer and the audio are done, then shrinks it back.
// With a time of 0.15 and audio lasting 2, the text is full size at 0.15, stays so until 2 and is
// back to normal at 2.15. Without audio only the timer holds it.
Routine LanguageCheckUI::PlayTextFeedback(Engine::Weak<Engine::SceneObject> target, float scale, float time,
                                          Engine::Ref<Tech::Flow::Transient> audio) {
    Engine::TweenOptions options;
    options.Time = time;
    options.Ease = Engine::EaseType::Linear;
    if (auto* object = target.Get())
        Engine::Tweener::ScaleTo(*object, glm::vec3(scale), options);
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("text feedback"));
    barrier->DependsOn(this);
    barrier->Add(NewTimerf(time));
    if (audio) {
        _currentAudio = Engine::Weak<Tech::Flow::Transient>(audio.Get());
        barrier->Add(audio);
    }
    co_yield barrier;
    // The target is looked up again because it may have been destroyed during the wait.
    if (auto* object = target.Get())
        Engine::Tweener::ScaleTo(*object, glm::vec3(1), options);
    co_yield time;
}

Engine::Ref<Tech::Flow::Transient> LanguageCheckUI::TryPlayClips(const Clips& clips) {
    if (clips.empty()) {
        // An already ended transient stands for silence, so the caller gets a valid object to wait
        // on instead of null.
        auto ended = Engine::New<Tech::Flow::Transient>(std::string("no clips"));
        ended->Delete();
        return ended;
    }
    auto played = Activities::Common::PlayClips(GetScope(), clips);
    played->DependsOn(this);
    return played;
}

// Called after new text is set and before the bubble is animated, so that its layout already fits
// the new sentence.
void LanguageCheckUI::RebuildText() {
    if (auto* bubble = _layout->TextSceneNode.Get())
        if (auto* rect = bubble->GetComponent<Engine::UI::RectTransform>())
            Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

} // namespace Client::Activities::DigitalActivities::LanguageCheck
