/*
 * Plays sound sort from the splash screen to the last round. `BeginPlay` fixes the queue of
 * phonics and the rows per round; `PlayRound` takes its slice of that queue, and `DealRound`
 * replaces the old pieces, scatters the new ones and waits on a barrier. Input comes back through
 * a tile's press: `Drag` hands the tile to the mouse, `Drop` offers it to the slot under it, and a
 * slot that accepts ends its share of the barrier. `_tiles` and `_tileRows` are filled in step,
 * and `_targetSlots` holds four entries per row, the letter first.
 */
#include "activities/soundsort/SoundSortActivity.h"
#include "activities/SimpleWordListActivityConfiguration.h"

#include "activities/ActivitySequence.h"
#include "activities/Requirements.h"
#include "activities/activities2d/SpriteDrag.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/common/LearningDataUtility.h"
#include "activities/digital/TopUI.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"
#include "localisation/Strings.h"

#include "app/services/Overlay.h"
#include "audio/FMODEvent.h"
#include "learning/ClassroomCurriculumObjects.h"
#include "learning/assets/MappingInstances.h"
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include "framework/flow/Barrier.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/Future.h"
#include "framework/general/EnumValues.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Activities::DigitalActivities::SoundSort {

using ::Client::Activities::Common::DigitalActivitiesUtil;
using ::Client::Activities::Common::LearningDataUtility;
using Tech::Flow::Routine;
using Tech::General::Log;
using Tech::General::Rand;
namespace CommonKeys = Client::Assets::Activities::DigitalActivities::Common;
using Sounds = Client::FMOD::Banks::SortIt::sfx::Activities::SortIt;
using Group = SoundSortActivityData::Groups::value_type;

namespace {

std::string Prefixed(const std::string& message) {
    return std::string(SoundSortActivity::LogPrefix) + " " + message;
}

std::string SymbolOf(const PhonicsWordListActivityData::Phonic& phonic) {
    return phonic && phonic->Grapheme ? phonic->Grapheme->Symbol : std::string();
}

Engine::Ref<Tech::FMOD::FMODEvent> MakeSound(Tech::Vexel::Scope& scope, Sounds sound) {
    return Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(sound), &scope, false, false, true);
}

void PlayForced(const Engine::Ref<Tech::FMOD::FMODEvent>& sound) {
    if (sound && !sound->IsDeleted())
        sound->Play(true);
}

void Turn(Tech::Vexel::Physical2D& physical, float degrees) {
    physical.GetTransform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0, 0, degrees))));
}

} // namespace

SoundSortScene::SoundSortScene() = default;
SoundSortScene::~SoundSortScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> SoundSortScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::SoundSort::SoundSortScene);
}

// The layout is bound to the loaded scene once and reused; a call before the scene has loaded
// throws rather than bind to nothing.
SoundSortScene::Layout& SoundSortScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The sound sort scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

SoundSortActivity::SoundSortActivity(const ActivityBlueprint& blueprint) : RoundGame(blueprint) {}
SoundSortActivity::~SoundSortActivity() = default;

void SoundSortActivity::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    _splashScreen = Engine::New<UIs::SplashScreen>(*this);
    _topUI = Engine::New<Common::UIs::TopUI>(*this, CommonKeys::UIs::TopUI1, CommonKeys::UIs::RoundItem1);
    _phonemeElementMaster = Engine::New<Tile>(*this);
    _phonemeSlotMaster = Engine::New<Slot>(*this);
    _incorrectSound = MakeSound(*this, Sounds::IncorrectAnswer);
    _correctSound = MakeSound(*this, Sounds::CorrectAnswer);
}

Routine SoundSortActivity::LoadRoundContent() {
    const auto backgrounds =
        Tech::General::EnumValues<Client::Assets::Activities::DigitalActivities::SoundSort_::BGs>();
    // Requested before the word assets are awaited, so the two loads can overlap. If no sprite
    // arrives, the scene's own background stays.
    auto background = Activities2D::LoadSpriteAsync(Rand::RandomItem(backgrounds), *this);
    co_yield AssetLoader->LoadAssets();
    co_yield background;
    if (background->Available())
        if (auto* image = ActivityScene->SceneLayout().SceneBGImage.Get()) {
            image->SetSprite(background->Value());
            image->SetColor({1, 1, 1, 1});
        }
}

// Looks the tile up by identity and reads the row at the same index, so it depends on `_tileRows`
// getting an entry with each tile. A tile from an earlier round gives -1 too.
int32_t SoundSortActivity::RowOf(const Tile& tile) const {
    for (size_t i = 0; i < _tiles.size(); ++i)
        if (_tiles[i].Get() == &tile)
            return _tileRows[i];
    return -1;
}

std::string SoundSortActivity::Refusal() const {
    return ActivityData && !ActivityData->WordsGroupedByEmphasisPhonic().empty()
               ? std::string()
               : "the sound sort has no words";
}

RoundPlan SoundSortActivity::DeclarePlan() const {
    const auto phonics = static_cast<int32_t>(ActivityData->WordsGroupedByEmphasisPhonic().size());
    const auto plan = PlanFor(phonics);
    const auto queued = static_cast<int32_t>(PhonicQueue(phonics, plan).size());
    // Rounds up, so a last round may have fewer rows: five queued phonics at two rows make (5 + 1)
    // / 2 = 3 rounds, unless the plan allows fewer.
    return {std::min(plan.Rounds, (queued + plan.Rows - 1) / plan.Rows), 0, 0};
}

Routine SoundSortActivity::ShowReady() {
    Overlay::Get().SetMode(OverlayMode::Hidden, {.Mute = true, .Force = true});
    // Instantiating comes first because it binds the layout that `SetOverviewContent` fills; the
    // content would be dropped otherwise.
    _splashScreen->Instantiate();
    _splashScreen->SetOverviewContent(ActivityData->WordsGroupedByEmphasisPhonic(), Title(),
                                      *AssetLoader->AssetContainer);
    if (auto* sequence = ActivitySequence.Get())
        sequence->CommonUIBlockers.push_back(_splashScreen);
    // Waits until the splash screen's button deletes it; the overlay comes back after that.
    co_yield _splashScreen;
    Overlay::Get().ShowInGame();
}

Routine SoundSortActivity::BeginPlay() {
    const auto phonics = static_cast<int32_t>(ActivityData->WordsGroupedByEmphasisPhonic().size());
    const auto plan = PlanFor(phonics);
    _topUI->Instantiate();
    _topUI->SetTitle(Title());
    _topUI->SetRoundMax(plan.Rounds);
    _topUI->FollowAnswers(Run(), AnswerTally::Questions);
    _queue = PhonicQueue(phonics, plan);
    _rows = plan.Rows;
    co_return;
}

Routine SoundSortActivity::PlayRound(int32_t round) {
    const auto& groups = ActivityData->WordsGroupedByEmphasisPhonic();
    // With two rows, round 1 starts at queue entry 2. If the queue holds three entries the loop
    // stops after that one, and the round has a single row.
    const auto at = static_cast<size_t>(round) * static_cast<size_t>(_rows);
    std::vector<Group> rows;
    for (int32_t r = 0; r < _rows && at + static_cast<size_t>(r) < _queue.size(); ++r)
        rows.push_back(groups[static_cast<size_t>(_queue[at + static_cast<size_t>(r)])]);
    BeginQuestion();
    co_yield DealRound(std::move(rows));
    _playing = false;
    // Recorded as right without a check: wrong drops send the tile back, so the round gets here
    // once its answer slots are filled.
    RecordAnswer(true);
    TakeAnswers(false);
}

Routine SoundSortActivity::AfterRound(int32_t) {
    // The distractions still lie about after the barrier opens, so dragging is switched off here;
    // the pieces stay on the table until the next deal deletes them.
    for (auto& tile : _tiles)
        if (!tile->IsDeleted())
            tile->Draggable = false;
    for (auto& slot : _targetSlots)
        if (!slot->IsDeleted())
            slot->Audible = false;
    DigitalActivitiesUtil::PlayCelebrateSound(*this);
    co_yield 1000;
}

Routine SoundSortActivity::EndPlay() { co_yield 1000; }

Routine SoundSortActivity::DealRound(std::vector<Group> rows) {
    // A fresh barrier per round, made before the rows because `BuildRow` adds the answer slots to
    // it.
    _barrier = Engine::New<Tech::Flow::Barrier>();
    _barrier->DependsOn(this);
    for (auto it = _tiles.rbegin(); it != _tiles.rend(); ++it)
        if (!(*it)->IsDeleted())
            (*it)->Delete();
    for (auto it = _targetSlots.rbegin(); it != _targetSlots.rend(); ++it)
        if (!(*it)->IsDeleted())
            (*it)->Delete();
    // The three lists are emptied together, or `RowOf` and the groups of four slots would mix old
    // entries with new.
    _tiles.clear();
    _tileRows.clear();
    _targetSlots.clear();
    std::string letters;
    std::vector<PhonicsWordListActivityData::Phonic> keys;
    for (size_t r = 0; r < rows.size(); ++r) {
        BuildRow(static_cast<int32_t>(r), rows[r], static_cast<int32_t>(rows.size()));
        keys.push_back(rows[r].first);
        letters += (letters.empty() ? "" : "+") + SymbolOf(rows[r].first);
    }
    _playedRounds.push_back(letters);
    for (const auto& word : LearningDataUtility::FindDistractions(
             ActivityData->DistractionWordsGroupedByEmphasisPhonic(), keys, NumberOfDistractions)) {
        _tiles.push_back(MakeTile(word));
        _tileRows.push_back(-1);
    }
    // Needs the round's tiles and slots in place, since it counts the one and measures the other;
    // answers are opened after it, once the pieces lie where they belong.
    co_yield SpreadAround();
    _playing = true;
    TakeAnswers(true);
    co_yield _barrier;
}

Engine::Ref<SoundSortActivity::Tile>
SoundSortActivity::MakeTile(const PhonicsWordListActivityData::Word& word) {
    auto tile = _phonemeElementMaster->CloneInstantiate<Tile>();
    auto assets = word ? AssetLoader->GetWord(*word) : nullptr;
    tile->SetSprite(Activities2D::PictureSprite(assets));
    tile->WordAudio = assets ? assets->AudioClip : nullptr;
    tile->Word = word ? word->Text().value_or(std::string()) : std::string();
    tile->Draggable = true;
    tile->SetSceneNodeName(tile->SceneNodeName() + "_" + tile->Word);
    // Added to each clone, as a copied tile does not take over the master's listeners. The weak
    // reference keeps the handler from holding the tile alive.
    tile->OnDraggableSelected.Add(this, [this, picked = Engine::Weak<Tile>(tile.Get())] {
        if (auto* each = picked.Get(); each && !each->IsDeleted())
            Drag(*each);
    });
    Tech::Vexel::Physical2DExtensions::BringToFront(*tile);
    return tile;
}

void SoundSortActivity::BuildRow(int32_t row, const Group& phonic, int32_t rows) {
    const auto& groups = ActivityData->WordsGroupedByEmphasisPhonic();
    // One list shared by the row's answer slots: a match removes the tile from it for all of them,
    // so the words can go into the slots in any order but each counts once.
    auto tiles = std::make_shared<Slot::Tiles>();
    for (const auto& word : phonic.second) {
        auto tile = MakeTile(word);
        _tiles.push_back(tile);
        _tileRows.push_back(row);
        tiles->emplace_back(tile.Get());
        // Every word of a row is filed under one of its phonics; one that is not is the list's
        // mistake, logged, and its picture is still played.
        const bool filed = word && ActivityData->IsFiled(*word);
        if (!filed) {
            std::string names;
            for (const auto& group : groups)
                names += (names.empty() ? "" : ", ") + SymbolOf(group.first);
            Log::Warning(Prefixed("Cannot select a phonic for the word " + tile->Word + " from " + names));
        }
    }
    auto palette = DigitalActivitiesUtil::MakeColourPallete();
    const auto colour = palette.empty() ? std::optional<Engine::Color>() : Rand::RandomItem(palette);
    auto& centre = ActivityScene->SceneLayout().GridCenterRectTransform->Owner();
    const glm::vec3 middle = centre.GetTransform().Position();
    auto place = [&](Slot& slot, int32_t column) {
        // Column 0 is the letter and 1 to 3 the slots, so row 1, column 2 is position 6.
        slot.SetPosition(SlotPosition(row * 4 + column, rows, middle, SlotPitch));
        Tech::Vexel::Physical2DExtensions::SetSortingLayerTo(slot, 0);
        slot.SetParent(centre, true);
    };
    auto letter = _phonemeSlotMaster->CloneInstantiate<Slot>();
    auto phoneme = phonic.first ? AssetLoader->GetPhoneme(*phonic.first) : nullptr;
    letter->SetPhonemeLetter(SymbolOf(phonic.first), phoneme ? phoneme->AudioClip : nullptr, colour);
    place(*letter, 0);
    _targetSlots.push_back(letter);
    // Three slots are made even for a shorter row, to keep the four entries per row. With two
    // words the third slot gets no list, shows no background and is left out of the barrier.
    for (int32_t i = 0; i < NumberOfItemsInRow; ++i) {
        auto slot = _phonemeSlotMaster->CloneInstantiate<Slot>();
        const bool answer = i < static_cast<int32_t>(phonic.second.size());
        slot->SetAcceptablePhonemeElementList(answer ? tiles : nullptr);
        // `SetAcceptablePhonemeElementList` makes a new `Incomplete`, so adding it earlier would
        // leave the barrier with the wrong one.
        if (answer)
            _barrier->Add(slot->Incomplete);
        place(*slot, i + 1);
        _targetSlots.push_back(slot);
    }
}

Routine SoundSortActivity::SpreadAround() {
    co_yield nullptr;
    std::vector<std::pair<glm::vec3, glm::vec3>> rowEnds;
    // Pairs the first and last slot of each row: 0 with 3, 4 with 7. Adding 3 to `r`, not taking
    // it from the size, keeps an empty list from wrapping round to a huge bound.
    for (size_t r = 0; r + 3 < _targetSlots.size(); r += 4)
        rowEnds.emplace_back(_targetSlots[r]->Position(), _targetSlots[r + 3]->Position());
    auto spread = SpreadPositions(rowEnds, static_cast<int32_t>(_tiles.size()));
    const float lowest = _targetSlots.empty() ? 0 : _targetSlots.back()->Position().y - 1;
    for (auto& tile : _tiles) {
        // Each place is popped, so no two tiles get the same entry; once they run out, tiles land
        // at a random x one unit below the last slot.
        glm::vec3 at;
        if (!spread.empty())
            at = Rand::PopRandom(spread);
        else
            at = glm::vec3(Rand::NextFloat(-2.5f, 2.5f), lowest, 0);
        // The spread decides x and y alone; the tile keeps its own depth. `OriginalPosition` is
        // where `SendBack` returns it.
        at.z = tile->Position().z;
        tile->OriginalPosition = at;
        tile->SetPosition(at);
        Turn(*tile, Rand::NextFloat(-15.0f, 15.0f));
    }
}

void SoundSortActivity::Drag(Tile& tile) {
    Tech::Vexel::Physical2DExtensions::BringToFront(tile);
    // The tile is straightened for the carrying; `SendBack` tilts it anew, and an accepted drop
    // gives it the slot's rotation.
    Turn(tile, 0);
    Activities2D::SpriteDrag::AttachToMouse(
        tile, [this, picked = Engine::Weak<Tile>(&tile)] { Drop(picked); },
        ActivityScene ? ActivityScene->ViewCamera() : nullptr);
}

void SoundSortActivity::Drop(Engine::Weak<Tile> picked) {
    auto* tile = picked.Get();
    if (IsDeleted() || !tile)
        return;
    Slot* onto = nullptr;
    // The first slot in building order wins where two are in reach. Letter slots take part as
    // well: they have no list, so a drop on one counts as wrong.
    for (auto& slot : _targetSlots)
        if (!slot->IsDeleted() && OnSlot(tile->Position(), slot->Position(), tile->HalfWidth())) {
            onto = slot.Get();
            break;
        }
    // A drop on the bare table is no attempt and makes no sound.
    if (!onto) {
        SendBack(*tile);
        return;
    }
    if (!onto->Determine(*tile)) {
        PlayForced(_incorrectSound);
        SendBack(*tile);
        return;
    }
    PlayForced(_correctSound);
    // With `Draggable` off the tile can neither leave the slot nor say its word on a press.
    tile->Draggable = false;
    tile->SetPosition(glm::vec3(onto->Position().x, onto->Position().y, tile->Position().z));
    tile->GetTransform().SetRotation(onto->Rotation());
}

void SoundSortActivity::SendBack(Tile& tile) {
    tile.SetPosition(tile.OriginalPosition);
    Turn(tile, Rand::NextFloat(-15.0f, 15.0f));
}

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> SoundSortGame::Requirements() {
    return Entities::ActivityLauncher::UnexcludedWordRequirements(MinimumLearningElements);
}

void SoundSortGame::RegisterDataMakers() {
    Classroom::Curriculum::ActivityDataMakers::Register(
        "SoundSortActivityData", [](const Engine::Ref<Engine::Object>& source, bool) {
            // A source of another kind casts to null and yields an empty reference; both branches
            // are spelled as the same type because the conditional needs one.
            auto sort = Engine::Cast<Classroom::Curriculum::CurriculumSoundSort>(source);
            return sort ? Engine::Ref<Engine::Object>(Engine::New<SoundSortActivityData>(
                              Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>(sort)))
                        : Engine::Ref<Engine::Object>();
        });
}

std::string SoundSortActivity::Title() { return Client::Strings::Activity::SoundSort::Title(); }

} // namespace Client::Activities::DigitalActivities::SoundSort

WRENFOLD_GAME(soundsort, Client::Activities::DigitalActivities::SoundSort::SoundSortGame)
