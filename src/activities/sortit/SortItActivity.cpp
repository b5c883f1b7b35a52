/*
 * Runs a game in which pictures are sorted into buckets by colour. LoadAllContent picks the
 * colours, fills _loaded with pictures and builds the buckets. RunActivityInternal then lays out
 * one start point per loaded picture, runs one coroutine for each until it is sorted, and plays
 * the ending. CreateSortable takes a point out of _startPositions and adds the picture to
 * _sortables; OnSorted files it under its colour, which decides its place above that colour's kid.
 */
#include "activities/sortit/SortItActivity.h"

#include "activities/ActivityHost.h"
#include "activities/ActivitySequence.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/SortItSongsAndShadows.h"

#include "app/services/Overlay.h"
#include "audio/FMODEvent.h"
#include "world/actors/Effect.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Barrier.h"
#include "framework/flow/Coroutine.h"
#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <cmath>

namespace Client::Activities::Activities2D::SortIt {

using Tech::Flow::Routine;
using Tech::General::Rand;
using Tech::Vexel::Physical2DExtensions;
using Sounds = Client::FMOD::Banks::SortIt::sfx::Activities::SortIt;
using EffectKeys = Client::Assets::Activities::SortIt::Physicals_::Effects;

namespace {

constexpr float RandomPositioning = 3;
constexpr int64_t PuffGapMS = 50;
constexpr int64_t LetterGapMS = 100;
constexpr int64_t EndHoldMS = 3000;

Engine::Ref<Tech::FMOD::FMODEvent> MakeSound(Tech::Vexel::Scope& scope, Sounds sound) {
    return Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(sound), &scope, false, false, true);
}

/// Every piece between the separators, the empty ones too.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator) {
    // Starting with one piece keeps back() valid and makes an empty text give one empty piece.
    // "a||b" gives "a", "" and "b"; WriteRewardText turns such an empty piece into a pause.
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// A missing or deleted sound is skipped, so the answer handlers and the end sequence need no check
// of their own.
void Play(const Engine::Ref<Tech::FMOD::FMODEvent>& sound) {
    if (sound && !sound->IsDeleted())
        sound->Play();
}

} // namespace

SortItActivity::SortItActivity(const ActivityBlueprint& blueprint) : ActivityMainLoop2D(blueprint) {}
SortItActivity::~SortItActivity() = default;

void SortItActivity::CreatePhysicals() {
    ActivityMainLoop2D::CreatePhysicals();
    // The pattern that CreateSortable clones for each picture. It is not in _sortables itself, so
    // SortedCount and the end sequence pass it by.
    _sortableMaster = Engine::New<Sortable>(*this);
    _endEffect = Engine::New<EndEffect>(*this);
    Client::Physicals::Effect::Initialize(*this, {EffectKeys::SortableDissapear, EffectKeys::ActivityEnd});
    _correctSound = MakeSound(*this, Sounds::CorrectAnswer);
    _incorrectSound = MakeSound(*this, Sounds::IncorrectAnswer);
    _endSound = MakeSound(*this, Sounds::EndActivity);
}

Routine SortItActivity::LoadAllContent() {
    co_yield ActivityMainLoop2D::LoadAllContent();
    if (!ActivityScene || ActivityScene->IsDeleted() || !ActivityScene->IsSceneReady())
        co_return;
    auto& layout = ActivityScene->SceneLayout();
    if (auto* canvas = layout.Canvas.Get())
        canvas->SetRenderMode(Engine::UI::RenderMode::ScreenSpaceOverlay);
    if (auto* replay = layout.ReplayButton.Get()) {
        // Hidden until AskUserIfTheyWantToRestart shows it. The handler looks up the sequence at
        // the time of the click and does nothing when there is none.
        replay->Owner().SetActive(false);
        replay->OnClick.Add(this, [this] {
            if (auto* sequence = ActivitySequence.Get())
                sequence->Restart();
        });
    }
    _colours = ColourDataLoader::GetRandomSortingColours(ColourCount);
    // The three arrays run in parallel: index i is the same kid in each and gets _colours[i]. They
    // hold five entries, so there must be no more than five colours.
    Engine::SceneObject* kids[] = {layout.Kid1SceneNode.Get(), layout.Kid2SceneNode.Get(),
                                   layout.Kid3SceneNode.Get(), layout.Kid4SceneNode.Get(),
                                   layout.Kid5SceneNode.Get()};
    Engine::Transform* heads[] = {layout.Kid1TopOfHead.Get(), layout.Kid2TopOfHead.Get(),
                                  layout.Kid3TopOfHead.Get(), layout.Kid4TopOfHead.Get(),
                                  layout.Kid5TopOfHead.Get()};
    Engine::SpriteRenderer* buckets[] = {
        layout.Bucket1SpriteRenderer.Get(), layout.Bucket2SpriteRenderer.Get(),
        layout.Bucket3SpriteRenderer.Get(), layout.Bucket4SpriteRenderer.Get(),
        layout.Bucket5SpriteRenderer.Get()};
    for (size_t i = 0; i < _colours.size(); ++i) {
        _kids[_colours[i]] = buckets[i];
        // The head's position is copied here, so sorted pictures stack where the head was at load
        // time, even if it moves later.
        _kidHeads[_colours[i]] = heads[i]->Position();
    }
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("Sort it pictures"));
    barrier->DependsOn(this);
    for (auto colour : _colours) {
        auto material = ColourDataLoader::LoadKidMaterial(colour, *this);
        material->Deleted.Add([this, material, colour](Tech::Flow::Transient&) {
            if (material->Available() && _kids[colour])
                _kids[colour]->SetSharedMaterials({material->Value()});
        });
        barrier->Add(material);
        for (const auto& entry : _loader.Collection(colour).GetColourData(SortableCount)) {
            auto load = entry->LoadInstance(*this);
            // Pictures are added as their loads end, so _loaded is in order of completion, not of
            // colour. A failed load adds nothing and the game has one picture fewer.
            load->Deleted.Add([this, load](Tech::Flow::Transient&) {
                if (load->Available())
                    _loaded.push_back(load->Value());
            });
            barrier->Add(load);
        }
    }
    // The pictures must all have ended loading before play, because the size of _loaded decides
    // how many start points are made.
    co_yield barrier;
    // Buckets are made one after another, and one whose picture failed to load is still added, so
    // _buckets[i] keeps matching _colours[i]. Each collection needs at least one entry for
    // front().
    for (size_t i = 0; i < _colours.size(); ++i) {
        auto bucket = Engine::New<Bucket>(*kids[i], *this);
        auto load = _loader.Collection(_colours[i]).Data.front()->LoadInstance(*this);
        co_yield load;
        if (load->Available())
            bucket->SetData(load->Value());
        _buckets.push_back(bucket);
    }
}

glm::vec3 SortItActivity::BucketPosition(SortingColour colour) const {
    // Uses find because indexing would insert an entry. A colour without a bucket renderer gives
    // the origin.
    auto found = _kids.find(colour);
    return found != _kids.end() && found->second ? found->second->Owner().GetTransform().Position()
                                                 : glm::vec3(0);
}

int32_t SortItActivity::SortedCount() const {
    int32_t sorted = 0;
    for (const auto& sortable : _sortables)
        sorted += sortable->IsSorted() ? 1 : 0;
    return sorted;
}

bool SortItActivity::ReplayShown() const {
    if (!ActivityScene || !ActivityScene->IsSceneReady())
        return false;
    auto* replay = ActivityScene->SceneLayout().ReplayButton.Get();
    return replay && replay->Owner().ActiveInHierarchy();
}

std::vector<glm::vec3> SortItActivity::CalculatePositionsSpaced(int32_t count, const SortingArea& area,
                                                                float randomPositioningValue) {
    const float r = randomPositioningValue;
    const int32_t rows = count <= 10 ? 2 : count <= 15 ? 3 : 4;
    // Rounds up: 7 points in 2 rows give 4 columns, so the rows hold 4 and then 3.
    int32_t columns = (count + rows - 1) / rows;
    std::vector<glm::vec3> points;
    int32_t row = 0, column = 0;
    float shift = 0;
    for (int32_t placed = 0; placed < count; ++placed) {
        const int32_t left = count - placed;
        // When a row starts with fewer than 6 points left, it takes them all and spreads them over
        // the full width. Five points or fewer therefore form a single row along the bottom.
        if (left < 6 && column == 0)
            columns = left;
        // A row of one point is centred, which also avoids dividing by zero.
        const float across =
            columns > 1 ? static_cast<float>(column) / static_cast<float>(columns - 1) : 0.5f;
        const float up = rows > 1 ? static_cast<float>(row) / static_cast<float>(rows - 1) : 0.5f;
        // With r = 3 a point strays up to 3 sideways around the row's shift, but only 1 up or
        // down.
        points.emplace_back(area.Left + area.Width * across + Rand::NextFloat(shift - r, shift + r),
                            area.Bottom + area.Height * up + Rand::NextFloat(-r / 3, r / 3), 0);
        if (++column >= columns) {
            ++row;
            column = 0;
            // With r = 3 this gives row 1 no shift, row 2 a shift of 1 and row 3 none again.
            shift = r / 3 * static_cast<float>((row + 1) % 2);
        }
    }
    // Points are handed out from the back of the list, so without shuffling the pictures would
    // fill the area row by row.
    Rand::RandomizeOrder(points);
    return points;
}

void SortItActivity::InitialisePositions(int32_t count) {
    const float h = ScreenSizeHeight();
    // Everything scales with the screen height: at h = 100 the area runs from -48 to 42 across and
    // from -5 to about 38.5 up, before the random offsets.
    SortingArea area{-0.48f * h, -0.05f * h, 0.9f * h, h / 2.3f};
    auto points = CalculatePositionsSpaced(count, area, RandomPositioning);
    _startPositions.insert(_startPositions.end(), points.begin(), points.end());
}

size_t SortItActivity::StartPointFor(std::span<const glm::vec3> free, glm::vec3 bucket) {
    // Walks from the last point to the first; testing before the decrement keeps the unsigned
    // index from wrapping below zero. When every point is within reach of the bucket, the last one
    // is returned. The 0 for an empty list is no valid index.
    for (size_t i = free.size(); i-- > 0;)
        if (!Sortable::WithinDropDistance(free[i], bucket))
            return i;
    return free.empty() ? 0 : free.size() - 1;
}

Engine::Ref<Sortable> SortItActivity::CreateSortable(Engine::Ref<ColourData> data) {
    auto sortable = _sortableMaster->CloneInstantiate<Sortable>();
    const glm::vec3 bucket = BucketPosition(data->Colour);
    sortable->SetData(data, bucket);
    // At least one start point must be left here. InitialisePositions makes one for each loaded
    // picture, and each call uses up one.
    const size_t taken = StartPointFor(_startPositions, bucket);
    glm::vec3 start = _startPositions[taken];
    _startPositions.erase(_startPositions.begin() + static_cast<std::ptrdiff_t>(taken));
    // Only points within its bucket's reach were left: it trades with a picture placed before
    // whose point is out of that reach, where its own bucket does not reach the point left.
    if (Sortable::WithinDropDistance(start, bucket))
        for (const auto& other : _sortables)
            if (!Sortable::WithinDropDistance(other->ReturnPosition, bucket) &&
                !Sortable::WithinDropDistance(start, other->TargetLocation())) {
                // The other picture moves to the point left over and start becomes its old,
                // distant one. If no picture qualifies, this one keeps its near point.
                std::swap(start, other->ReturnPosition);
                other->SetPosition(other->ReturnPosition);
                break;
            }
    _sortables.push_back(sortable);
    sortable->SetPosition(start);
    // Kept up to date because a picture created later may trade places by reading it.
    sortable->ReturnPosition = start;
    Physical2DExtensions::SetSortingLayerTo(*sortable, 5);
    sortable->SetScale(2.0f);
    return sortable;
}

Routine SortItActivity::RunActivityInternal() {
    co_yield ActivityMainLoop2D::RunActivityInternal();
    Overlay::Get().SetMode(OverlayMode::Hidden, {.Force = true});
    // Has to come before the sorting, since each picture takes its start point from this list.
    InitialisePositions(static_cast<int32_t>(_loaded.size()));
    co_yield UserDoesSorting();
    co_yield 2.0f;
    co_yield RunEndSequence();
    co_yield 0.5f;
    co_yield AskUserIfTheyWantToRestart();
    Complete();
    co_yield EndHoldMS;
}

Routine SortItActivity::UserDoesSorting() {
    // The board is one question: every picture let go answers it, sorted or sent back.
    BeginQuestion();
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("Sort it sorting"));
    barrier->DependsOn(this);
    // Each picture gets its own coroutine, so they can be sorted in any order; the barrier holds
    // the routine until they have all ended.
    for (const auto& data : _loaded)
        barrier->Add(NewCoroutine(&SortItActivity::UserSortsData, this, data));
    Overlay::Get().ShowInGame();
    co_yield barrier;
}

Routine SortItActivity::UserSortsData(Engine::Ref<ColourData> data) {
    auto sortable = CreateSortable(data);
    // The handlers are attached before the wait so that the first drop already counts. A wrong
    // drop plays its sound and is recorded, but the routine goes on waiting for Sorted.
    sortable->CorrectActionTaken.Add(this, [this] {
        Play(_correctSound);
        RecordAnswer(true);
    });
    sortable->IncorrectActionTaken.Add(this, [this] {
        Play(_incorrectSound);
        RecordAnswer(false);
    });
    if (sortable->Sorted && !sortable->Sorted->IsDeleted())
        co_yield sortable->Sorted;
    OnSorted(*sortable);
}

void SortItActivity::OnSorted(Sortable& sortable) {
    if (sortable.IsDeleted())
        return;
    const auto colour = sortable.Data()->Colour;
    // The order of arrival is the index that PositionSortedPhysicals turns into a place.
    _sorted[colour].push_back(Engine::Ref<Sortable>(&sortable));
    PositionSortedPhysicals(colour);
}

void SortItActivity::PositionSortedPhysicals(SortingColour colour) {
    auto& sorted = _sorted[colour];
    if (sorted.empty())
        return;
    const glm::vec3 head = _kidHeads[colour];
    const float w = sorted.front()->LocalScale().x;
    for (size_t i = 0; i < sorted.size(); ++i) {
        // Stacks the pictures in two columns around the head, 2w apart. With w = 2 and the head at
        // (10, 5), the first four go to (8, 5), (12, 5), (8, 9) and (12, 9).
        const glm::vec3 place(head.x - w + 2 * w * static_cast<float>(i % 2),
                              head.y + 2 * w * std::floor(static_cast<float>(i) / 2), 0);
        Physical2DExtensions::LerpPosition(*sorted[i], place, 0.15f);
    }
}

Routine SortItActivity::RunEndSequence() {
    Play(_endSound);
    // The loop suspends after each picture, so it walks a copy; a change to _sortables in the
    // meantime cannot invalidate the iteration.
    auto sortables = _sortables;
    for (auto& sortable : sortables) {
        if (sortable->IsDeleted() || !sortable->HasSceneNode())
            continue;
        // The puff is spawned on the picture's node before the picture is switched off, then
        // raised one layer above the highest. Without a puff the picture still disappears.
        auto puff = Client::Physicals::Effect::Spawn(*this, EffectKeys::SortableDissapear,
                                                     sortable->SceneNode(), true);
        sortable->SetActive(false);
        if (puff)
            Physical2DExtensions::ForceSetSortingLayer(&puff->SceneNode(),
                                                       Physical2DExtensions::HighestLayer() + 1);
        co_yield PuffGapMS;
    }
    co_yield WriteRewardText();
}

Routine SortItActivity::WriteRewardText() {
    _endEffect->Instantiate(glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0), glm::vec3(1));
    Physical2DExtensions::BringToFront(*_endEffect);
    const auto pieces = SplitKeepingEmpty(ColourDataLoader::GetRainbowText(), '|');
    // The loop appends to the current title, so it has to start empty. "A|B|C" shows "A", "AB" and
    // "ABC", with LetterGapMS after each step.
    _endEffect->SetTitleText("");
    for (const auto& piece : pieces) {
        _endEffect->SetTitleText(_endEffect->TitleText() + piece);
        co_yield LetterGapMS;
    }
}

Routine SortItActivity::AskUserIfTheyWantToRestart() {
    _ended = true;
    // Outside classroom mode the activity completes without a prompt. In classroom mode the loop
    // below never ends by itself, so the steps after this routine in RunActivityInternal are not
    // reached.
    if (!ActivityHost::IsClassroomMode()) {
        Complete();
        co_yield EndHoldMS;
        co_return;
    }
    if (auto* replay = ActivityScene->SceneLayout().ReplayButton.Get())
        replay->Owner().SetActive(true);
    // The class goes on from the replay button, or leaves from the overlay's way out.
    Overlay::Get().ShowInGame();
    while (true)
        co_yield nullptr;
}

} // namespace Client::Activities::Activities2D::SortIt
