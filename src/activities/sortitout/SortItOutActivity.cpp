/*
 * Runs one round of sorting pictures onto shelves. BeginPlay builds the top bar, the sorting area
 * and one draggable element per word. PlayRound then reveals the elements one by one and sleeps on
 * each one's Completion. The drag handlers run beside it: OnDragEnd compares the shelf under the
 * picture with the index of its group in _groupedElements, and only a match reaches SetComplete,
 * which deletes Completion and lets PlayRound go on. _elements and _groupedElements hold the same
 * objects, the first for the order of offering and the second for the shelf each belongs to.
 */
#include "activities/sortitout/SortItOutActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/activities2d/SpriteDrag.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/common/TimedPhysicalGeneric.h"
#include "activities/digital/EmptyScene.h"
#include "activities/digital/TopUI.h"
#include "activities/sortitout/SortItOutPhysicals.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"
#include "localisation/Strings.h"

#include "audio/FMODEvent.h"

#include "framework/engine/VectorTools.h"
#include "framework/flow/Coroutine.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/GameCanvas.h"

#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::DigitalActivities::SortItOut {

using Physicals::CanvasSortElement;
using Tech::Flow::Routine;
using Tech::General::Log;
using Tech::General::Rand;
using MemorySounds = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;
namespace UIs = Common::UIs;

SortItOutActivity::SortItOutActivity(const ActivityBlueprint& blueprint)
    : RoundGame(blueprint), _appearSfxKey(Client::FMOD::SoundKey(MemorySounds::sfx_CardShrink)),
      _snapBackSfxKey(Client::FMOD::SoundKey(MemorySounds::sfx_CardIncorrect)),
      _correctSfxKey(Client::FMOD::SoundKey(MemorySounds::sfx_CardCorrect)),
      _activityOverSfxKey(Client::FMOD::SoundKey(MemorySounds::sfx_FinalReveal)) {}

SortItOutActivity::~SortItOutActivity() = default;

CanvasSortElement* SortItOutActivity::CurrentElement() const { return _current.Get(); }

// Searches by identity, not by word, so two elements showing the same word still resolve to their
// own groups. The index is only settled once SetOneItemFromEachShelfToComplete has had its chance
// to shuffle the groups.
int32_t SortItOutActivity::ShelfOf(const CanvasSortElement& element) const {
    for (size_t i = 0; i < _groupedElements.size(); ++i)
        for (const auto& each : _groupedElements[i])
            if (each.Get() == &element)
                return static_cast<int32_t>(i);
    return -1;
}

void SortItOutActivity::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    // The element and the starburst made here are masters: play clones them and never shows the
    // masters themselves.
    _elementMaster = Engine::New<CanvasSortElement>(*this);
    _starburstMaster = Engine::New<Activities::Common::TimedPhysicalGeneric>(
        *this, Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::Physicals::CanvasGlowBurst),
        ParticleLifeTimeSeconds, true);
    _topUI = Engine::New<UIs::TopUI>(
        *this,
        Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::DigitalActivities::Common::UIs::TopUI1));
    // The data may be absent here, a case Refusal reports, so the area falls back to zero groups
    // and the Shelves background.
    const size_t groups = ActivityData ? ActivityData->Shelves.size() : 0;
    auto* canvas = Tech::Vexel::GameCanvas::Canvas();
    _sortingArea = Engine::New<Physicals::SortingArea>(
        *this,
        ActivityData ? ActivityData->BackgroundType
                     : Orvane::Curriculum::Data::SortItOutBackgroundType::Shelves,
        static_cast<int32_t>(groups),
        canvas ? canvas->Owner().GetComponent<Engine::UI::RectTransform>() : nullptr);
}

std::string SortItOutActivity::GameTitle() const { return Client::Strings::Activity::SortItOut::Title(); }

Tech::Vexel::Assets::AssetKey SortItOutActivity::ReadyTemplate() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::SortItOut_::Physicals::SplashScreen);
}

// An empty string means the game can be played. Any other text is the reason it cannot, which is
// why the prefix is added only when Problem found something.
std::string SortItOutActivity::Refusal() const {
    if (!ActivityData)
        return "it was given no sort-it-out data";
    auto problem = SortItOutActivityData::Problem(ActivityData->Shelves, ActivityData->StartWithExample);
    return problem.empty() ? problem : "these groups cannot be sorted: " + problem;
}

Routine SortItOutActivity::LoadRoundContent() {
    // The word assets come first because CreateShelfItems asks the loader for each word's picture
    // and sound as it makes the elements.
    co_yield AssetLoader->Load();
    co_yield Common::Scenes::ShowBackground(Common::Scenes::LoadRandomBackground(*this),
                                            ActivityScene->SceneLayout().SceneBGImage);
}

// The order matters: the example needs both the shelves that SetupUI instantiates and the elements
// that CreateShelfItems makes.
Routine SortItOutActivity::BeginPlay() {
    SetupUI();
    CreateShelfItems();
    if (ActivityData->StartWithExample)
        SetOneItemFromEachShelfToComplete();
    co_return;
}

void SortItOutActivity::SetupUI() {
    _topUI->Instantiate();
    _topUI->SetTitle(GameTitle());
    _sortingArea->Instantiate();
}

// Clears both lists first, so a repeated call does not add to the elements of an earlier one.
// Groups are appended in the order of the data's Shelves, one entry each, even for a group without
// words.
void SortItOutActivity::CreateShelfItems() {
    _elements.clear();
    _groupedElements.clear();
    for (const auto& group : ActivityData->Shelves) {
        std::vector<Engine::Ref<CanvasSortElement>> made;
        for (const auto& word : group) {
            auto element = _elementMaster->CloneInstantiate<CanvasSortElement>();
            // Each clone needs its own handler, since copying an element does not copy the
            // master's listeners.
            element->DraggableMouseDown.Add(this,
                                            [this](CanvasSortElement& pressed) { OnDragStart(pressed); });
            element->SetCurriculumWord(word, AssetLoader->Get(word));
            made.push_back(element);
        }
        Rand::RandomizeOrder(made);
        _elements.insert(_elements.end(), made.begin(), made.end());
        _groupedElements.push_back(std::move(made));
    }
    // Mixes the groups together so that pictures are not offered shelf by shelf. _groupedElements
    // is untouched, so the answers stay the same.
    Rand::RandomizeOrder(_elements);
}

// Places one random picture of each group as if it had been dropped there. With groups of animals,
// fruit and toys, the shuffle may put fruit at index 0, and ShelfOf then answers 0 for every fruit
// picture. Shuffling after a picture had been placed would break that match.
void SortItOutActivity::SetOneItemFromEachShelfToComplete() {
    // The groups go on shelves at random; the example on each shows which group it takes.
    Rand::RandomizeOrder(_groupedElements);
    auto* pad = _sortingArea->SpawnPad();
    for (size_t s = 0;
         s < _groupedElements.size() && s < ActivityData->Shelves.size() && s < _sortingArea->ShelfCount();
         ++s) {
        const auto& group = _groupedElements[s];
        // There is nothing to pick from an empty group; Refusal already turns such data away when
        // an example is wanted.
        if (group.empty())
            continue;
        auto& element = *group[static_cast<size_t>(Rand::NextInt(static_cast<int32_t>(group.size())))];
        auto* collider = _sortingArea->GetShelfCollider(s);
        auto* snaps = _sortingArea->GetSnappingPoint(s);
        auto* rect = element.ElementRect();
        if (!collider || !snaps || !rect || !pad)
            continue;
        // Clones start inactive, so the example is revealed like any other picture. Reveal also
        // moves it to the pad and tilts it at random, which the next steps undo.
        element.Reveal(*pad);
        // Under the collider, with a zero position and no rotation, the anchored position set
        // below is measured from the shelf itself.
        element.SceneNode().SetParent(&collider->Owner(), false);
        element.SceneNode().GetTransform().SetLocalPosition(glm::vec3(0));
        element.SceneNode().GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        const glm::vec3 range = element.GetRange(*collider, true);
        const float x = Rand::NextFloat(range.x, range.z);
        rect->SetAnchoredPosition(glm::vec2(x, 0));
        element.SceneNode().SetAsLastSibling();
        // The snap height is worked out before the call, while the picture is still a child of the
        // collider; SetComplete then moves it to the collider's parent. Without a tween it lands
        // at once, so the position read next is the final one.
        element.SetComplete(*collider, *snaps, x, _sortingArea->GetNearestSnapHeight(*rect, s), false);
        // SetComplete has changed the parent, so the world position is converted back to the
        // collider's space before its x is registered.
        const glm::vec3 local = collider->Owner().GetTransform().InverseTransformPoint(
            element.SceneNode().GetTransform().Position());
        _sortingArea->RegisterSpaceUsed(s, local.x, rect->GetRect().width);
    }
}

Routine SortItOutActivity::PlayRound(int32_t) {
    TakeAnswers(true);
    while (true) {
        Engine::Ref<CanvasSortElement> next;
        // The scan restarts from the front for each picture, so examples and pictures already
        // placed are passed over, and the round ends when none is left.
        for (const auto& element : _elements)
            if (!element->IsDeleted() && !element->IsPlaced()) {
                next = element;
                break;
            }
        if (!next)
            co_return;
        Tech::FMOD::FMODEvent::PlayOneShot(this, _appearSfxKey);
        if (auto* pad = _sortingArea->SpawnPad())
            next->Reveal(*pad);
        // Set before the question begins, because OnDragEnd records an answer only for the element
        // held here.
        _current = Engine::Weak<CanvasSortElement>(next.Get());
        // The picture on the pad is the question: each drop of it answers, right on its shelf.
        BeginQuestion(next->Word.Element());
        // Resumes when SetComplete deletes Completion. A wrong drop leaves it alive, so the same
        // picture stays in question for as many tries as it takes.
        co_yield next->Completion;
        // Cleared before the pause, so that no element counts as current between two pictures.
        _current = nullptr;
        co_yield NextElementDelayMs;
    }
}

// Shows the thumb, hides the pad, which has nothing more to offer, and holds the view for
// CongratsDurationMs, four seconds.
Routine SortItOutActivity::EndPlay() {
    Tech::FMOD::FMODEvent::PlayOneShot(this, _activityOverSfxKey);
    _sortingArea->ShowThumb(true);
    if (auto* pad = _sortingArea->SpawnPad())
        pad->Owner().SetActive(false);
    co_yield CongratsDurationMs;
}

// Straightens and enlarges the picture, brings it in front of its siblings and ties its rect to
// the mouse until release.
void SortItOutActivity::OnDragStart(CanvasSortElement& element) {
    if (IsDeleted() || !element.HasSceneNode())
        return;
    element.Float();
    element.SceneNode().SetAsLastSibling();
    auto* rect = element.ElementRect();
    if (!rect)
        return;
    // The release callback holds a weak reference, so OnDragEnd can find that the element has gone
    // in the meantime.
    Engine::Weak<CanvasSortElement> dragged(&element);
    Activities2D::SpriteDrag::AttachToMouseWithRect(element, *rect, [this, dragged] { OnDragEnd(dragged); });
}

// If a picture overlaps shelves 0 and 1 with its centre in 1, found goes from 0 to 1 and the loop
// stops. If it overlaps 1 and 2 with its centre in neither, the answer is 2.
int32_t SortItOutActivity::DropShelf(const CanvasSortElement& element) const {
    auto* rect = element.ElementRect();
    if (!rect)
        return -1;
    int32_t found = -1;
    const glm::vec3 at = element.SceneNode().GetTransform().Position();
    for (size_t i = 0; i < _groupedElements.size() && i < _sortingArea->ShelfCount(); ++i) {
        auto* collider = _sortingArea->GetShelfCollider(i);
        if (!collider || !Tech::Vexel::RteExtensionMethods::Overlaps(*collider, *rect))
            continue;
        found = static_cast<int32_t>(i);
        if (Tech::Vexel::RteExtensionMethods::Contains(*collider, at))
            break;
    }
    return found;
}

void SortItOutActivity::OnDragEnd(Engine::Weak<CanvasSortElement> dragged) {
    auto* element = dragged.Get();
    // The element may have been deleted or placed while it was held, and then the release must
    // neither answer nor move anything.
    if (IsDeleted() || !element || element->IsDeleted() || element->IsPlaced() || !element->HasSceneNode())
        return;
    const int32_t group = ShelfOf(*element);
    const int32_t shelf = DropShelf(*element);
    // Only the picture on the pad is dragged; an example stands on its shelf already.
    const bool asked = element == _current.Get();
    // The test for a negative shelf is needed on its own: an element of no group dropped outside
    // the shelves gives -1 on both sides, which would otherwise pass as a match. A drop outside
    // the shelves therefore counts as a wrong answer too.
    if (shelf < 0 || shelf != group) {
        if (asked)
            RecordAnswer(false);
        Tech::FMOD::FMODEvent::PlayOneShot(this, _snapBackSfxKey);
        element->SnapBack();
        return;
    }
    // Recorded before SetComplete, which ends PlayRound's wait for this picture.
    if (asked)
        RecordAnswer(true);
    const auto index = static_cast<size_t>(shelf);
    // The sounds run in their own coroutine, so placing the picture does not wait for them. The
    // strong reference keeps the element for the second sound.
    NewCoroutine(&SortItOutActivity::PlaySuccessSound, this, Engine::Ref<CanvasSortElement>(element));
    auto* rect = element->ElementRect();
    // The rect exists, since DropShelf finds no shelf without one. The place is looked up before
    // the picture's own width is registered, so its own entry plays no part in the choice.
    const float x = _sortingArea->GetClosestAvailableX(index, *rect);
    _sortingArea->RegisterSpaceUsed(index, x, rect->GetRect().width);
    // With no forced height, SetComplete works out the landing height from the shelf and its
    // snapping point.
    element->SetComplete(*_sortingArea->GetShelfCollider(index), *_sortingArea->GetSnappingPoint(index), x,
                         std::nullopt, true);
    auto burst = _starburstMaster->CloneInstantiate<Activities::Common::TimedPhysicalGeneric>();
    if (burst && burst->HasSceneNode()) {
        // As a child of the picture, the burst follows it while it glides to its place.
        burst->SetParent(element->SceneNode(), false);
        auto& transform = burst->SceneNode().GetTransform();
        transform.SetLocalPosition(glm::vec3(0));
        transform.SetLocalScale(glm::vec3(100));
        if (auto* burstRect = burst->SceneNode().GetComponent<Engine::UI::RectTransform>())
            burstRect->SetAnchoredPosition(glm::vec2(0));
    }
}

// Yields on the chime before starting the spoken word. A picture without assets or without a clip
// gets the chime alone.
Routine SortItOutActivity::PlaySuccessSound(Engine::Ref<CanvasSortElement> element) {
    co_yield Tech::FMOD::FMODEvent::PlayOneShot(this, _correctSfxKey);
    if (element && element->Assets && element->Assets->AudioClip)
        Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(this, element->Assets->AudioClip);
}

} // namespace Client::Activities::DigitalActivities::SortItOut
