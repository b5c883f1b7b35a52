/*
 * Plays a memory game in which two cards match when they carry the same grapheme. LoadRoundContent
 * narrows the words to playable ones; PlayRound picks from them, deals two cards for each and
 * waits until enough pairs are cleared; AfterRound swaps the board for a grid of the words played.
 * The second card of a pair makes CardClicked record an answer and start CorrectResult or
 * IncorrectResult. While that coroutine lives, AllowInteraction is false, and each of the two
 * clears _selectedCard as its last step so that the next click opens a new pair.
 */
#include "activities/soundmatch/SoundMatchActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/Requirements.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/digital/EmptyScene.h"
#include "activities/digital/GraphemeEmphasis.h"
#include "activities/digital/TopUI.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"
#include "localisation/Strings.h"

#include "audio/FMODEvent.h"
#include "learning/assets/MappingInstances.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/Future.h"
#include "framework/flow/Timer.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Activities::DigitalActivities::SoundMatch {

using Physicals::ResultsCard;
using Tech::Flow::Routine;
using Tech::General::Log;
using Tech::General::Rand;
namespace CommonKeys = Client::Assets::Activities::DigitalActivities::Common;
using MemorySounds = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;

namespace {

// Equal by pointer or by ID, so two instances of one curriculum object count as the same. Two null
// references are also equal, which is why entries without a grapheme have to be filtered out
// before cards are compared.
template <class T>
bool SameObject(const Engine::Ref<T>& a, const Engine::Ref<T>& b) {
    return a.Get() == b.Get() || (a && b && a->ID == b->ID);
}

// Null when the entry, its phonic or the phonic's grapheme is missing, so one test of the result
// covers all three.
Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumGrapheme>
GraphemeOf(const SoundMatchActivity::Word& word) {
    return word && word->Phonic ? word->Phonic->Grapheme : nullptr;
}

/// Two entries are one word when their phonic and their word are the same.
bool SameEntry(const SoundMatchActivity::Word& a, const SoundMatchActivity::Word& b) {
    return a && b && SameObject(a->Phonic, b->Phonic) && SameObject(a->Word, b->Word);
}

// Gives an empty string when the entry, its word or the text is missing, so callers need no checks
// of their own.
std::string TextOf(const SoundMatchActivity::Word& word) {
    return word && word->Word ? word->Word->Text().value_or(std::string()) : std::string();
}

void PlaySound(Tech::Vexel::Scope& scope, Engine::EnumKey key) {
    Tech::FMOD::FMODEvent::PlayOneShot(&scope, key);
}

} // namespace

SoundMatchActivityScene::SoundMatchActivityScene() = default;
SoundMatchActivityScene::~SoundMatchActivityScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> SoundMatchActivityScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::SoundMatch::SoundMatchScene);
}

SoundMatchActivityScene::Layout& SoundMatchActivityScene::SceneLayout() {
    // The layout is bound on the first call and kept. That call needs a loaded scene and throws
    // without one.
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The sound match scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

void SoundMatchActivityScene::EnablePointer() {
    auto* grid = SceneLayout().CardGridParent.Get();
    EnableCanvasPointer(grid ? grid->Owner().Parent() : nullptr);
}

SoundMatchActivity::SoundMatchActivity(const ActivityBlueprint& blueprint) : RoundGame(blueprint) {}
SoundMatchActivity::~SoundMatchActivity() = default;

bool SoundMatchActivity::AllowInteraction() const {
    // Closed until DealCards has finished, and closed again while the result of a pair is being
    // shown. PairsCleared relies on the second part to tell whether a match is still on display.
    return _dealt && (!_resultsSequence || _resultsSequence->IsDeleted());
}

void SoundMatchActivity::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    // The master is the source for cloning: GenerateBoard and ShowFinalGrid make their cards from
    // it. The results card and the top bar are only constructed here; BeginPlay instantiates them.
    _masterCard = Engine::New<Card>(*this, *this);
    _resultsCard = Engine::New<ResultsCard>(*this);
    _topUI = Engine::New<Common::UIs::TopUI>(*this, CommonKeys::UIs::TopUI1);
}

Tech::Vexel::Assets::AssetKey SoundMatchActivity::ReadyTemplate() const {
    return Client::Assets::Activities::DigitalActivities::SoundMatch_::Physicals::SoundMatchReadyScreen;
}

std::string SoundMatchActivity::Refusal() const {
    // _playable is settled by the last step of LoadRoundContent, so the answer reflects the words
    // only after that has run.
    return _playable ? "" : "there are no words with a phonic to play";
}

Routine SoundMatchActivity::LoadRoundContent() {
    co_yield AssetLoader->LoadAssets();
    // This is a copy, because FilterGraphemePhonemePairs rewrites the list in place. Without
    // activity data it is empty, and the game then counts as not playable.
    _allowedWords = ActivityData ? ActivityData->Words() : std::vector<Word>{};
    // The background is optional: without a grid, a parent or a child called Background, loading
    // carries on. The image is passed weakly, so waiting for the picture does not keep it alive.
    if (auto* grid = ActivityScene->SceneLayout().CardGridParent.Get())
        if (auto* node = grid->Owner().Parent() ? grid->Owner().Parent()->Find("Background") : nullptr)
            co_yield Common::Scenes::ShowBackground(
                Common::Scenes::LoadRandomBackground(*this),
                Engine::Weak<Engine::UI::Image>(node->GetComponent<Engine::UI::Image>()));
    _playable = FilterGraphemePhonemePairs();
}

void SoundMatchActivity::LayOut() { ActivityScene->EnablePointer(); }

std::string SoundMatchActivity::CreateEmphasisString(const Word& word) const {
    const auto grapheme = GraphemeOf(word);
    const std::string symbol = grapheme ? grapheme->Symbol : std::string();
    const std::string text = TextOf(word);
    bool found = false;
    auto emphasised = Common::EmphasiseGrapheme(text, symbol, EmphasisColour, &found);
    // A missing grapheme is only logged; the string is still returned, so the card or results
    // panel can be filled.
    if (!found)
        Log::Error(std::string(LogPrefix) + " " + MissingGraphemeMessage(symbol, text));
    return emphasised;
}

// Reduces the words to a playable selection and reports whether enough remain. Graphemes and
// phonemes are turned into numbers so that the choice itself, made by the function of the same
// name in the SoundMatch namespace, works on plain integers.
bool SoundMatchActivity::FilterGraphemePhonemePairs() {
    // Later code reads word->Phonic without a check, here and in GenerateBoard; dropping entries
    // without a grapheme is what makes that valid.
    std::erase_if(_allowedWords, [](const Word& word) { return !GraphemeOf(word); });
    std::vector<Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumGrapheme>> graphemes;
    std::vector<Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumPhoneme>> phonemes;
    // Gives each distinct object the index of its first appearance, comparing by SameObject. Words
    // whose graphemes are sh, ch, sh get 0, 1, 0.
    auto number = [](auto& seen, const auto& object) {
        for (size_t i = 0; i < seen.size(); ++i)
            if (SameObject(seen[i], object))
                return static_cast<int32_t>(i);
        seen.push_back(object);
        return static_cast<int32_t>(seen.size() - 1);
    };
    std::vector<GraphemeSound> sounds;
    for (const auto& word : _allowedWords)
        sounds.push_back(
            {number(graphemes, word->Phonic->Grapheme), number(phonemes, word->Phonic->Phoneme)});
    const auto kept = FillUp(SoundMatch::FilterGraphemePhonemePairs(sounds, [] { return Rand::NextInt(2); }),
                             RequiredElements);
    std::vector<Word> words;
    // The kept values are indices into _allowedWords, which must therefore keep its order and size
    // from the numbering until this loop ends.
    for (size_t index : kept)
        words.push_back(_allowedWords[index]);
    _allowedWords = std::move(words);
    // At least six entries have to remain, counted after filling up: 6 passes and 5 does not.
    return _allowedWords.size() > 5;
}

// Makes two cards for each selected word, so six words give twelve cards. If two words share a
// grapheme, their four cards match one another freely, since CardClicked compares graphemes and
// not words.
void SoundMatchActivity::GenerateBoard() {
    auto& layout = ActivityScene->SceneLayout();
    auto& grid = layout.CardGridParent->Owner();
    for (const auto& word : _selectedWords)
        for (int copy = 0; copy < 2; ++copy) {
            auto card = _masterCard->CloneInstantiate<Card>();
            card->SetParentAndReset(grid);
            auto phoneme = AssetLoader->GetPhoneme(*word->Phonic);
            card->SetAsGrapheme(word, phoneme ? phoneme->AudioClip : nullptr);
            // Cards start disabled, and DealCards enables them once all have been turned back, so
            // a click during the deal does not start a pair.
            card->DisableCard(true);
            card->OnClick.Add(this, [this](Card& clicked) { CardClicked(clicked); });
            _cards.push_back(card);
        }
    Rand::RandomizeOrder(_cards);
    // The grid places its children in sibling order, so the shuffle shows on the board only once
    // the indices follow the shuffled vector.
    for (size_t i = 0; i < _cards.size(); ++i)
        _cards[i]->SceneNode().SetSiblingIndex(static_cast<int>(i));
    SetGridSize(static_cast<int32_t>(_cards.size()));
}

void SoundMatchActivity::SetGridSize(int32_t cards) {
    auto& layout = ActivityScene->SceneLayout();
    auto* rect = layout.CardGridParent.Get();
    auto* grid = layout.CardGridLayout.Get();
    // Without the rect or the layout group nothing changes, and _shape keeps its former value.
    if (!rect || !grid)
        return;
    _shape = GridFactors(cards);
    const glm::vec2 size = rect->GetRect().Size();
    // Cells are square, so one side length has to suit both the width and the height of the board.
    const float side = CellSide(_shape, size.x, size.y, grid->Spacing.x);
    grid->CellSize = glm::vec2(side);
    // The shorter side of the board holds the fewer cards.
    grid->ConstraintMode = size.x >= size.y ? Engine::UI::GridLayoutGroup::Constraint::FixedRowCount
                                            : Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->ConstraintCount = std::min(_shape.Long, _shape.Short);
    grid->SetChildAlignment(Engine::UI::TextAnchor::MiddleCenter);
    grid->SetDirty();
}

Routine SoundMatchActivity::DealCards() {
    // The cards have only just been parented. Waiting a frame lets the grid arrange them, so that
    // the positions read below are their real places.
    co_yield nullptr;
    auto& layout = ActivityScene->SceneLayout();
    auto* grid = layout.CardGridLayout.Get();
    // An enabled layout group could put the cards back in their cells during the tweens, so it
    // stays off until the deal is over.
    if (grid)
        grid->SetEnabled(false);
    std::vector<glm::vec3> places;
    for (auto& card : _cards) {
        places.push_back(card->Position());
        card->SetCenter();
    }
    for (size_t i = 0; i < _cards.size(); ++i) {
        Engine::TweenOptions options;
        options.Time = DealTime;
        options.Ease = Engine::EaseType::OutExpo;
        auto move = Engine::Tweener::MoveTo(_cards[i]->SceneNode(), places[i], options);
        // Each card arrives before the next one leaves, so the deal lasts about DealTime for every
        // card on the board.
        while (move && !move->IsDone())
            co_yield nullptr;
    }
    for (auto& card : _cards)
        card->ShowCard(true, false);
    co_yield RevealTime;
    for (auto& card : _cards)
        card->ShowCard(false, false);
    // Waits until the last card has finished turning back, so that no card is enabled halfway
    // through a turn.
    for (auto& card : _cards)
        while (card->Turning())
            co_yield nullptr;
    if (grid)
        grid->SetEnabled(true);
    for (auto& card : _cards)
        card->DisableCard(false);
    // Set last, because this is what opens AllowInteraction.
    _dealt = true;
}

void SoundMatchActivity::CardClicked(Card& card) {
    auto* selected = _selectedCard.Get();
    // The first card of a pair is only remembered. A selection whose card has since been deleted
    // counts as none, so this click starts a new pair.
    if (!selected || selected->IsDeleted()) {
        _selectedCard = &card;
        return;
    }
    // A second click on the same card withdraws the selection and records no answer.
    if (selected == &card) {
        _selectedCard = nullptr;
        return;
    }
    // Strong references, handed on to the coroutine, keep both cards alive while the result is
    // shown over several frames.
    Engine::Ref<Card> first(selected), second(&card);
    const bool same = SameObject(GraphemeOf(first->CurriculumWord), GraphemeOf(second->CurriculumWord));
    // Each pair turned over is a question of its own, answered by whether it matched.
    BeginQuestion();
    RecordAnswer(same);
    _resultsSequence = same ? NewCoroutine(&SoundMatchActivity::CorrectResult, this, first, second)
                            : NewCoroutine(&SoundMatchActivity::IncorrectResult, this, first, second);
}

Routine SoundMatchActivity::IncorrectResult(Engine::Ref<Card> first, Engine::Ref<Card> second) {
    PlaySound(*this, Client::FMOD::SoundKey(MemorySounds::sfx_CardIncorrect));
    co_yield ResultsDelay;
    // Both cards stay face up for ResultsDelay so the player can remember them before they turn
    // back.
    first->ShowCard(false, false);
    second->ShowCard(false, false);
    _selectedCard = nullptr;
}

void SoundMatchActivity::SetFader(float alpha) {
    // SceneLayout throws when there is no scene to bind, and a fade tween can call this at any
    // moment of its run, so readiness is tested first.
    if (!SceneReady())
        return;
    if (auto* fader = ActivityScene->SceneLayout().Fader.Get())
        fader->SetColor(Engine::Color{0, 0, 0, alpha});
}

// Starts the fade and returns something a coroutine can wait on. A caller may also ignore the
// result, as CorrectResult does when fading back; the tween then runs on by itself.
Engine::Ref<Tech::Flow::Transient> SoundMatchActivity::Fade(float from, float to) {
    auto* fader = ActivityScene ? ActivityScene->SceneLayout().Fader.Get() : nullptr;
    if (!fader) {
        SetFader(to);
        return {};
    }
    Engine::TweenOptions options;
    options.Time = FadeTime;
    options.Ease = Engine::EaseType::Linear;
    auto tween = Engine::Tweener::ValueTo(&fader->Owner(), from, to, options,
                                          [self = Engine::Weak<SoundMatchActivity>(this)](float value) {
                                              if (auto* own = self.Get(); own && !own->IsDeleted())
                                                  own->SetFader(value);
                                          });
    auto ends = Engine::New<Tech::Flow::Sentry>([tween] { return !tween || tween->IsDone(); });
    ends->DependsOn(this);
    return ends;
}

// Shows a word for the matched grapheme on the results card, over a darkened board, then removes
// the pair.
Routine SoundMatchActivity::CorrectResult(Engine::Ref<Card> first, Engine::Ref<Card> second) {
    PlaySound(*this, Client::FMOD::SoundKey(MemorySounds::sfx_CardCorrect));
    const auto grapheme = GraphemeOf(first->CurriculumWord);
    // Collects the selected words with this grapheme, optionally leaving out those already shown.
    // With two words for one grapheme, the first match shows one of them and the second match
    // shows the other.
    auto withGrapheme = [&](bool unusedOnly) {
        std::vector<Word> words;
        for (const auto& word : _selectedWords)
            if (SameObject(GraphemeOf(word), grapheme) &&
                (!unusedOnly || std::none_of(_usedWords.begin(), _usedWords.end(),
                                             [&](const Word& used) { return used.Get() == word.Get(); })))
                words.push_back(word);
        return words;
    };
    auto candidates = withGrapheme(true);
    // When each word of this grapheme has been shown, the whole list of used words is cleared,
    // including those of other graphemes, and a repeat is allowed. This happens when the same
    // entry was selected twice, because both copies count as used after the first match.
    if (candidates.empty()) {
        _usedWords.clear();
        candidates = withGrapheme(false);
    }
    if (!candidates.empty()) {
        const auto word = Rand::RandomItem(candidates);
        _usedWords.push_back(word);
        auto assets = word->Word ? AssetLoader->GetWord(*word->Word) : nullptr;
        _resultsCard->SetDetails(Activities2D::PictureSprite(assets), CreateEmphasisString(word),
                                 assets ? assets->AudioClip : nullptr);
    }
    co_yield ResultsDelay;
    co_yield Fade(0, FadeValue);
    co_yield _resultsCard->SpinIn();
    co_yield ResultsDelay;
    // Spinning out, shrinking the pair and fading back start together and are not waited for, so
    // the player can go on while they run.
    _resultsCard->SpinOut();
    first->ShrinkCard();
    second->ShrinkCard();
    Fade(FadeValue, 0);
    _selectedCard = nullptr;
}

// Counts a match only once its display is over. CardClicked records the answer at once, so after
// the third match the right answers stand at 3 while this returns 2 until CorrectResult ends.
// PlayRound thus waits for the last results card before the board goes.
int32_t SoundMatchActivity::PairsCleared() const {
    const int32_t matched = AnswerCounts().Right;
    // The pair whose match is being shown is not cleared yet.
    return !AllowInteraction() && QuestionAnsweredRight() ? matched - 1 : matched;
}

Routine SoundMatchActivity::ShowFinalGrid() {
    auto& grid = ActivityScene->SceneLayout().CardGridParent->Owner();
    // The selection may hold the same entry more than once, and the final grid shows each only
    // once.
    std::vector<Word> distinct;
    for (const auto& word : _selectedWords)
        if (std::none_of(distinct.begin(), distinct.end(),
                         [&](const Word& seen) { return SameEntry(seen, word); }))
            distinct.push_back(word);
    for (const auto& word : distinct) {
        auto card = _masterCard->CloneInstantiate<Card>();
        card->SetParentAndReset(grid);
        card->DisableCard(true);
        // Cards start at no size because GrowCard brings them in one after another once the grid
        // has been sized.
        card->SetLocalScale(glm::vec3(0));
        auto assets = word->Word ? AssetLoader->GetWord(*word->Word) : nullptr;
        card->SetAsWord(Activities2D::PictureSprite(assets), CreateEmphasisString(word),
                        assets ? assets->AudioClip : nullptr);
        _cards.push_back(card);
    }
    // AfterRound emptied _cards beforehand, so the count covers only the final cards: one for each
    // distinct word instead of two for each selected one.
    SetGridSize(static_cast<int32_t>(_cards.size()));
    _finalGrid = true;
    for (auto& card : _cards)
        co_yield card->GrowCard();
    // The words are presented in turn: each card finishes turning and its audio is waited for,
    // then comes a pause before the next.
    for (auto& card : _cards) {
        card->ScaleFinalImage();
        card->ShowCard(true, false);
        co_yield card->Turn();
        co_yield card->PlayWordAudio();
        co_yield FinalWordDelay;
    }
}

Routine SoundMatchActivity::Cleanup() {
    // A result still on display is stopped before the base class cleans up, so that it cannot
    // resume and use the cards or the fader.
    if (_resultsSequence && !_resultsSequence->IsDeleted())
        _resultsSequence->Delete();
    co_yield RoundGame::Cleanup();
}

Routine SoundMatchActivity::BeginPlay() {
    _topUI->Instantiate();
    _topUI->SetTitle(Title());
    // The results card has to exist before it can be parented and hidden. It stays hidden until
    // CorrectResult fills it and spins it in.
    _resultsCard->Instantiate();
    _resultsCard->SetParentAndReset(ActivityScene->SceneLayout().ResultsParent->Owner());
    _resultsCard->SetCenterAndHide();
    co_return;
}

Routine SoundMatchActivity::PlayRound(int32_t) {
    _selectedWords = Rand::RandomItems(_allowedWords, RequiredElements);
    GenerateBoard();
    co_yield DealCards();
    // Answers are taken only between the end of the deal and the last cleared pair.
    TakeAnswers(true);
    while (PairsCleared() < RequiredElements)
        co_yield nullptr;
    TakeAnswers(false);
}

Routine SoundMatchActivity::AfterRound(int32_t) {
    // Matched cards may already be gone by now, so each is checked before it is deleted.
    for (auto& card : _cards)
        if (!card->IsDeleted())
            card->Delete();
    // ShowFinalGrid appends to this list and sizes the grid by its length, so the old cards have
    // to leave it first.
    _cards.clear();
    co_yield ShowFinalGrid();
}

Routine SoundMatchActivity::EndPlay() { co_yield FinalDelay; }

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> SoundMatchGame::Requirements() {
    auto requirements = Engine::New<Entities::ActivityLauncher::RequirementCollection>();
    // This minimum is separate from the check in FilterGraphemePhonemePairs, which looks at the
    // entries left after filtering and can still refuse the game.
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

std::string SoundMatchActivity::Title() { return Client::Strings::Activity::SoundMatch::Title(); }

} // namespace Client::Activities::DigitalActivities::SoundMatch

WRENFOLD_GAME(soundmatch, Client::Activities::DigitalActivities::SoundMatch::SoundMatchGame)
