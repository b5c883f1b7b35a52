/*
 * Runs a picture puzzle in which the last one or two places of a repeating row are filled by
 * dragging pictures from four slots. Loading fetches the square sprites and the words' assets,
 * BeginPlay builds the squares once, and PlayRound then deals a fresh pattern onto them and waits
 * on a blocker. The drag handlers run while it waits: a drop is compared with the hidden word of
 * the square it hits, and the last right one deletes the blocker. AfterRound clears the pictures
 * but keeps the squares. Words are passed around as indexes into the run's list and compared by
 * their id text.
 */
#include "activities/finishpattern/FinishThePattern.h"

#include "activities/ActivitySequence.h"
#include "activities/GameConfiguration.h"
#include "activities/SimpleWordListActivityConfiguration.h"
#include "activities/activities2d/SpriteDrag.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/digital/TopUI.h"
#include "activities/digital/VocabPhysicals.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalMatchMasterToFindFive.h"
#include "layouts/DigitalShared.h"

#include "app/widgets/TeacherDashboardText.h"
#include "audio/FMODEvent.h"
#include "learning/ClassroomCurriculumObjects.h"
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CollectionManager.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Client::Activities::DigitalActivities::FinishThePattern {

namespace Keys = Client::Assets::Activities::DigitalActivities;
using Tech::General::Log;
using Tech::Vexel::Physical2DExtensions;
using Tech::Vexel::Assets::AssetKey;

// Constructor and destructor are defined here because the header only forward-declares the layout,
// and unique_ptr needs the complete type to destroy it.
FinishThePatternScene::FinishThePatternScene() = default;
FinishThePatternScene::~FinishThePatternScene() = default;

std::optional<AssetKey> FinishThePatternScene::SceneName() const {
    return AssetKey(Keys::FinishThePattern::FinishThePattern);
}

FinishThePatternScene::Layout& FinishThePatternScene::SceneLayout() {
    if (!_layout) {
        // Binding needs a live scene, so a call made too early throws instead of caching a layout
        // bound to nothing. Later calls return the same object.
        if (!Scene())
            throw Engine::InvalidOperationError("The pattern scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

namespace Physicals {
AnswerTile::AnswerTile(Tech::Vexel::Scope& scope)
    : CloneableWrapper(AssetKey(Keys::FinishThePattern_::Physicals::VocabTile), scope) {}
AnswerTile::AnswerTile(const AnswerTile& other) : CloneableWrapper(other) {}
AnswerTile::~AnswerTile() = default;
} // namespace Physicals

namespace {

// A null word gives an empty text, so callers can keep one id per list entry without checking
// first.
std::string IdOf(const WordElement& word) {
    return word ? word.Element()->ElementID().ToString() : std::string();
}

void ShowSprite(Common::Physicals::RectTransformSprite& tile, const Engine::Ref<Engine::Sprite>& sprite) {
    tile.SetSprite(sprite);
    if (auto* layout = tile.GetLayout(); layout && layout->SpriteRenderer) {
        // The size set next is meant for sliced drawing, where the sprite fills the given square
        // instead of keeping its own dimensions. A tile without a layout or renderer just keeps
        // the sprite.
        layout->SpriteRenderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        layout->SpriteRenderer->SetSize(glm::vec2(FinishThePattern::TileSize));
    }
}

} // namespace

FinishThePattern::FinishThePattern(const ActivityBlueprint& blueprint)
    : Base(ActivityBlueprint(blueprint.ActivityData, blueprint.ActivitySequence,
                             blueprint.ActivityVariationExecutor, {})) {
    // Data may be absent at this point. The run then takes the normal mode with zero answers, and
    // Refusal reports the lack of words.
    const auto mode = ActivityData ? ActivityData->GameMode : FinishThePatternGameMode::Normal;
    _difficult = mode == FinishThePatternGameMode::Difficult;
    // Ten words give 4 and three words give 3. Repeated words are counted here; CreatePattern
    // lowers the number again to the different words it finds.
    AnswersLength =
        std::min(ActivityData ? static_cast<int32_t>(ActivityData->Words().size()) : 0, MaxAnswers);
    // Both numbers come from the same mode as the shapes in GetPotentialPatterns. They have to
    // agree, since PlayRound uses them to index the generated pattern.
    _patternLength = FinishThePatternRules::PatternLength(mode);
    _targetTilesToShow = FinishThePatternRules::TargetTilesToShow(mode);
}
FinishThePattern::~FinishThePattern() = default;

const std::vector<std::vector<int>>& FinishThePattern::GetPotentialPatterns() const {
    return FinishThePatternRules::Shapes(ActivityData ? ActivityData->GameMode
                                                      : FinishThePatternGameMode::Normal);
}

void FinishThePattern::CreatePhysicals() {
    Base::CreatePhysicals();
    // The masters are templates: squares, fixed pictures and draggable pictures are all cloned
    // from them, so they must exist before BeginPlay and PlayRound run.
    _vocabPhysicalMaster = Engine::New<VocabPhysical>(*this);
    _genericSpriteMaster = Engine::New<Common::Physicals::RectTransformSprite>(*this);
    _answerTileMaster = Engine::New<Physicals::AnswerTile>(*this);
    _topUI = Engine::New<Common::UIs::TopUI>(*this, Keys::Common::UIs::TopUI1, Keys::Common::UIs::RoundItem1);
    using Sfx = Client::FMOD::Banks::SortIt::sfx::Activities::SortIt;
    _incorrectEvent = Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(Sfx::IncorrectAnswer), this,
                                                         false, false, true);
    _correctEvent = Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(Sfx::CorrectAnswer), this,
                                                       false, false, true);
    _endActivityEvent = Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(Sfx::EndActivity), this,
                                                           false, false, true);
}

AssetKey FinishThePattern::ReadyTemplate() const {
    return AssetKey(Keys::FinishThePattern_::Physicals::ReadyScreenPatterns);
}

std::string FinishThePattern::Refusal() const {
    // Different words are counted, not list entries: a list holding one word four times counts as
    // 1. Missing data counts as 0.
    const int32_t distinct = ActivityData ? ActivityData->DistinctWordCount() : 0;
    if (distinct >= FinishThePatternActivityData::MinimumDistinctWords)
        return {};
    return "a pattern needs " + std::to_string(FinishThePatternActivityData::MinimumDistinctWords) +
           " different words, the data has " + std::to_string(distinct);
}

std::string FinishThePattern::GameTitle() const { return TitleOfClassroomActivity(); }

Tech::Flow::Routine FinishThePattern::LoadRoundContent() {
    // Both sprites are requested before the words' assets and awaited after them, so the requests
    // need not wait for one another.
    auto tile = Activities2D::LoadSpriteAsync(AssetKey(Keys::FinishThePattern_::UI::PatternsSquare), *this);
    auto question =
        Activities2D::LoadSpriteAsync(AssetKey(Keys::FinishThePattern_::UI::PatternsEmptySquare), *this);
    if (ActivityData)
        co_yield AssetLoader->Load(ActivityData->Words());
    co_yield tile;
    co_yield question;
    // A sprite that did not load leaves its member null, and the run goes on without it.
    if (tile->Available())
        _tileSprite = tile->Value();
    if (question->Available())
        _questionMarkTileSprite = question->Value();
}

void FinishThePattern::LayOut() {
    if (auto* text = ActivityScene->SceneLayout().InstructionsText.Get())
        text->SetText(GameTitle());
}

std::string FinishThePattern::TitleOfClassroomActivity() const {
    if (!Client::Teacher::CollectionManager::IsInitialized())
        return {};
    // The first pattern activity among the documents gives the name. Its type is read only after
    // HasActivityType confirms there is one; with no match the title is empty.
    for (const auto& document : Client::Teacher::CollectionManager::CurriculumObjects().Documents())
        if (auto* activity = dynamic_cast<const Client::Teacher::ClassroomActivity*>(document.Get()))
            if (activity->HasActivityType &&
                activity->VexelActivityType == Orvane::Curriculum::Data::VexelActivityType::FinishThePattern)
                return activity->DisplayName;
    return {};
}

Tech::Flow::Routine FinishThePattern::BeginPlay() {
    auto& layout = ActivityScene->SceneLayout();
    _topUI->Instantiate();
    _topUI->SetRoundMax(Rounds);
    _topUI->SetRoundCount(0);
    _topUI->SetTitle(std::string());
    _tiles = CreateTiles(*layout.PatternLayoutSceneNode);
    // The target list shares the last squares of the row rather than copying them: square 5 of 6
    // in the normal mode, squares 6 and 7 of 8 in the difficult one. Its order matches that of the
    // hidden words.
    _targetTiles.assign(_tiles.end() - _targetTilesToShow, _tiles.end());
    if (auto* group = layout.PatternLayoutGroup.Get()) {
        // The group may place the squares but not resize or stretch them. Six squares then take 6
        // * 1.8 + 5 * 0.2 = 11.8 units, and eight take 15.8.
        group->ChildControlWidth = group->ChildControlHeight = false;
        group->ChildForceExpandWidth = group->ChildForceExpandHeight = false;
        group->Spacing = TileSpacing;
    }
    // The squares need their final places before the first round, because the drop test measures
    // the distance to their positions.
    if (auto* rect = layout.PatternLayoutRectTransform.Get())
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    // Ids stay index for index with the words, null entries included, so an index returned by
    // CreatePattern fits both lists.
    _ids.clear();
    for (const auto& word : ActivityData->Words())
        _ids.push_back(IdOf(word));
    co_return;
}

Tech::Flow::Routine FinishThePattern::PlayRound(int32_t) {
    const auto& ids = _ids;
    // CreateTiles gives every square the plain sprite; the hidden places switch to the question
    // mark here.
    for (auto& target : _targetTiles)
        target->SetSprite(_questionMarkTileSprite);
    // The refusal keeps out data with too few words for a shape.
    auto round = FinishThePatternRules::CreatePattern(Tech::General::Rand::RandomItem(GetPotentialPatterns()),
                                                      ids, AnswersLength);
    if (!round)
        throw Engine::InvalidOperationError(std::string(LogPrefix) + " No pattern can be made of the words");
    const auto& words = ActivityData->Words();
    // The places before the blanks are filled with pictures that cannot be dragged: five in the
    // normal mode, six in the difficult one. Each hangs below its square and so takes the square's
    // place.
    for (int32_t i = 0; i < _patternLength - _targetTilesToShow; ++i) {
        auto fixed = CreateVocabPhysical(words[round->Pattern[static_cast<size_t>(i)]],
                                         _tiles[static_cast<size_t>(i)]->SceneNode(), false);
        fixed->SceneNode().SetName("Pattern" + std::to_string(i));
        _fixedTiles.push_back(fixed);
    }
    // Each round is a question: every picture dropped on a blank answers it.
    BeginQuestion();
    // Entry i is the word that belongs on target square i. For the shape 0 1 0 1 0 1 the single
    // entry is the id of the word drawn for value 1.
    _answers.clear();
    for (int32_t i = _patternLength - _targetTilesToShow; i < _patternLength; ++i)
        _answers.push_back(ids[round->Pattern[static_cast<size_t>(i)]]);
    // Each round needs a new blocker, since finishing a round deletes the old one. It is created
    // before any picture can be dropped.
    _answerBlocker = Engine::New<Tech::Flow::Transient>();
    _answerBlocker->DependsOn(this);
    auto slots = GetAnswerPositions();
    auto candidates = round->Candidates;
    _answerTiles.assign(slots.size(), nullptr);
    _answerTileWords.assign(slots.size(), std::string());
    std::vector<size_t> freeSlots;
    for (size_t s = 0; s < slots.size(); ++s)
        freeSlots.push_back(s);
    // A pattern uses at most three words and the candidates number at most four, so every
    // candidate gets a slot and the right pictures are always among them. Popping from both lists
    // uses each word and each slot once.
    while (!candidates.empty() && !freeSlots.empty()) {
        const size_t word = Tech::General::Rand::PopRandom(candidates);
        const size_t slot = Tech::General::Rand::PopRandom(freeSlots);
        auto picture = CreateVocabPhysical(words[word], slots[slot]->Owner(), true);
        picture->SceneNode().SetName("Answer" + std::to_string(slot + 1));
        const std::string id = ids[word];
        // The handler belongs to the picture, so it holds the picture weakly; a strong reference
        // would make the picture keep itself alive.
        picture->OnDraggableSelected.Add(this, [this, weak = Engine::Weak<VocabPhysical>(picture.Get()), id] {
            OnStartDragVocabItem(weak, id);
        });
        _answerTiles[slot] = picture;
        _answerTileWords[slot] = id;
    }
    // With three candidates one of the four slots is left over. Its null tile and empty word are
    // dropped, and the others keep their slot order.
    std::erase(_answerTiles, nullptr);
    std::erase(_answerTileWords, std::string());
    // Drags are accepted from here on, once all pictures and answers are in place. The flag falls
    // again as soon as the wait ends, so the pause after a round takes no drags.
    _roundShown = true;
    TakeAnswers(true);
    // The routine rests here until OnVocabItemDropped deletes the blocker.
    co_yield _answerBlocker;
    _roundShown = false;
    TakeAnswers(false);
}

Tech::Flow::Routine FinishThePattern::AfterRound(int32_t round) {
    // The bar counts finished rounds, so round 0 sets it to 1.
    _topUI->SetRoundCount(round + 1);
    if (!_endActivityEvent->IsPlaying())
        _endActivityEvent->Play(false);
    // The finished row stays visible for this pause before its pictures are deleted.
    co_yield RoundPause;
    // Wrong pictures hidden during the round are still in the answer list, so they are deleted
    // here too. The squares are in neither list and serve the next round.
    for (auto* list : {&_answerTiles, &_fixedTiles}) {
        for (auto& tile : *list)
            if (tile && !tile->IsDeleted())
                tile->Delete();
        list->clear();
    }
    _answerTileWords.clear();
}

std::vector<Engine::Ref<Common::Physicals::RectTransformSprite>>
FinishThePattern::CreateTiles(Engine::SceneObject& parent) {
    std::vector<Engine::Ref<Common::Physicals::RectTransformSprite>> tiles;
    for (int32_t i = 0; i < _patternLength; ++i) {
        auto tile = _genericSpriteMaster->CloneInstantiate<Common::Physicals::RectTransformSprite>();
        tile->DependsOn(this);
        tile->SetParent(parent, true);
        ShowSprite(*tile, _tileSprite);
        // The rectangle gets the same size as the drawn sprite, because the row is laid out by
        // rectangles.
        if (auto* layout = tile->GetLayout(); layout && layout->VocabElementRectTransform)
            layout->VocabElementRectTransform->SetSizeDelta(glm::vec2(TileSize));
        Physical2DExtensions::BringToFront(*tile);
        tile->SceneNode().SetName("Square" + std::to_string(i));
        tiles.push_back(tile);
    }
    return tiles;
}

// Builds a picture for a fixed place or for an answer slot. The two differ in the master they are
// cloned from and in whether they can be dragged; size, offset and assets are handled alike.
Engine::Ref<Common::Physicals::VocabPhysical>
FinishThePattern::CreateVocabPhysical(const WordElement& word, Engine::SceneObject& parent, bool draggable) {
    Engine::Ref<VocabPhysical> picture =
        draggable ? Engine::Ref<VocabPhysical>(_answerTileMaster->CloneInstantiate<Physicals::AnswerTile>())
                  : _vocabPhysicalMaster->CloneInstantiate<VocabPhysical>();
    picture->DependsOn(this);
    auto assets = AssetLoader->Get(IdOf(word));
    // The picture is asked for at 1.8 * 0.8 = 1.44 units, smaller than its square. Assets can be
    // null, in which case there is no audio either.
    picture->SetSprite(Activities2D::PictureSprite(assets, TileSize * 0.8f));
    picture->Audio = assets ? assets->AudioClip : nullptr;
    picture->SetParent(parent, false);
    picture->Draggable = draggable;
    Physical2DExtensions::BringToFront(*picture);
    picture->SetLocalPosition(glm::vec3(0, 0, -0.01f));
    // Recorded after parenting and the local move, so that the stored position is the one in the
    // slot.
    picture->SetOriginalPosition(picture->Position());
    // This width also sets the drop radius in OnVocabItemDropped: half of 1.8 is 0.9.
    if (auto* rect = picture->RectTransform())
        rect->SetSizeDelta(glm::vec2(TileSize));
    return picture;
}

std::vector<Engine::Transform*> FinishThePattern::GetAnswerPositions() const {
    auto& layout = ActivityScene->SceneLayout();
    return {layout.Answer1Transform.Get(), layout.Answer2Transform.Get(), layout.Answer3Transform.Get(),
            layout.Answer4Transform.Get()};
}

// Starts a drag if none is running, the round is open and the picture is still in play. Pictures
// already placed or ruled out have lost Draggable and are ignored.
void FinishThePattern::OnStartDragVocabItem(Engine::Weak<VocabPhysical> weak, std::string word) {
    auto* picture = weak.Get();
    if (!_canDrag || !picture || picture->IsDeleted() || !picture->Draggable || !_roundShown)
        return;
    _canDrag = false;
    // The picture stays below its slot, which stands still, so putting it back is going home.
    Physical2DExtensions::BringToFront(*picture);
    picture->SetRotation(0.0f);
    Activities2D::SpriteDrag::AttachToMouse(
        *picture,
        [this, weak, word] {
            // Released before the drop is judged, because OnVocabItemDropped can return early and
            // dragging would otherwise stay locked.
            _canDrag = true;
            OnVocabItemDropped(weak, word);
        },
        BoardCamera());
}

void FinishThePattern::OnVocabItemDropped(Engine::Weak<VocabPhysical> weak, std::string word) {
    auto* picture = weak.Get();
    if (!picture || picture->IsDeleted() || IsDeleted())
        return;
    const glm::vec3 at = picture->Position();
    auto* rect = picture->RectTransform();
    // A drop counts when the picture's centre lies within half its width of a square's centre,
    // ignoring depth. With a radius of 0.9, an offset of 0.5 by 0.5 (about 0.71) hits and 0.7 by
    // 0.7 (about 0.99) misses.
    const float radius = rect ? rect->Size().x * 0.5f : TileSize * 0.5f;
    for (size_t i = 0; i < _targetTiles.size(); ++i) {
        auto& square = _targetTiles[i];
        const glm::vec3 centre = square->Position();
        if (glm::length(glm::vec2(centre.x - at.x, centre.y - at.y)) > radius)
            continue;
        const bool right = i < _answers.size() && _answers[i] == word;
        // Recorded before RightInQuestion is read below, so that the current drop is included in
        // the count.
        RecordAnswer(right);
        if (right) {
            // A placed picture is locked, so it cannot be picked up and counted a second time.
            picture->Draggable = false;
            if (!_correctEvent->IsPlaying())
                _correctEvent->Play(false);
            // Snaps to the square's centre but keeps its own depth. The parent is still the answer
            // slot.
            picture->SetPosition(glm::vec3(centre.x, centre.y, at.z));
            // In the difficult mode the first right picture leaves the count at 1 of 2 and the
            // round goes on; the second ends it.
            if (RightInQuestion() == _targetTilesToShow && _answerBlocker && !_answerBlocker->IsDeleted())
                _answerBlocker->Delete();
        } else if (!_difficult) {
            // A wrong word on the place leaves the round: the round can always be finished.
            _incorrectEvent->Play(true);
            picture->Draggable = false;
            picture->SetActive(false);
        } else {
            // The picture must stay in play, because a word that is wrong for one blank may be the
            // one the other blank needs.
            PutBack(*picture);
        }
        return;
    }
    // A drop away from every target square is a miss, not an answer: nothing is recorded and the
    // picture returns in both modes.
    _incorrectEvent->Play(true);
    PutBack(*picture);
}

void FinishThePattern::PutBack(VocabPhysical& picture) {
    // The same offset CreateVocabPhysical uses. It works because a drag never changes the parent,
    // so the local origin is still the slot. The rotation has to be restored as well, since the
    // drag set it to zero.
    picture.SetLocalPosition(glm::vec3(0, 0, -0.01f));
    if (auto* slot = picture.SceneNode().Parent())
        picture.Physical::SetRotation(slot->GetTransform().Rotation());
}

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> FinishThePatternGame::Requirements() {
    return Entities::ActivityLauncher::ReadWordGameRequirements(MinimumLearningElements);
}

void FinishThePatternGame::RegisterDataMakers() {
    Classroom::Curriculum::ActivityDataMakers::Register(
        "FinishThePatternActivityData", [](const Engine::Ref<Engine::Object>& source, bool withRetriever) {
            // A source of another kind yields an empty reference here, so the caller gets no data
            // instead of the exception the constructor would throw.
            auto pattern = Engine::Cast<Classroom::Curriculum::CurriculumFinishThePattern>(source);
            return pattern ? Engine::Ref<Engine::Object>(Engine::New<FinishThePatternActivityData>(
                                 Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>(pattern),
                                 withRetriever))
                           : Engine::Ref<Engine::Object>();
        });
}

} // namespace Client::Activities::DigitalActivities::FinishThePattern

WRENFOLD_GAME(finishpattern, Client::Activities::DigitalActivities::FinishThePattern::FinishThePatternGame)
