/*
 * Runs the group of little creatures, which sits in five slots and loses one from the front of the
 * list at each TakeOne. Routines such as Enter and Shuffle play a state on the container's own
 * animator, use its length as their clock, and at set points tell the creatures which animation to
 * play. Each creature has two timers of its own, one for delayed starts and one for its fright, so
 * the group does not move in step. Shuffle expects one to four creatures to be left.
 */
#include "activities/monster/LittleCreatures.h"

#include "activities/monster/MonsterActivity.h"

#include "animations/Activities/Monster/Physicals/BlobAC.h"
#include "animations/Activities/Monster/Physicals/LittleCreaturesContainerAC.h"
#include "app/animation/AnimationUtility.h"
#include "world/actors/Shadow.h"

#include "SoundKeys.h"

#include "framework/general/Rand.h"

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"

namespace Client::Activities::Monster {

namespace {
using Blob = Client::Animations::Activities::Monster::Physicals::BlobAC::BlobACAnimations;
using Container = Client::Animations::Activities::Monster::Physicals::LittleCreaturesContainerAC::
    LittleCreaturesContainerAnimations;
using Rand = Tech::General::Rand;
} // namespace

CreatureBlob::CreatureBlob(MonsterActivity& activity) : CloneableWrapper(activity), _activity(&activity) {}

std::optional<Tech::Vexel::Assets::AssetKey> CreatureBlob::MouldKey() const {
    auto* activity = _activity.Get();
    if (!activity)
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(activity->ActivityVariant().LittleCreature);
}

void CreatureBlob::PostInstantiate() {
    PhysicalAnimationEvent::PostInstantiate();
    SetSceneNodeName(SceneNodeName() + std::to_string(Rand::NextInt()));
    Physicals::Shadow::Create(*this, Physicals::Shadow::Anchor::Feet);
}

// The fright is a chain of one-shot timers, each starting the next, so deleting the pending one
// ends it.
void CreatureBlob::StopTerrified() {
    if (_terrifiedLoop && !_terrifiedLoop->IsDeleted())
        _terrifiedLoop->Delete();
    _terrifiedLoop = nullptr;
}

void CreatureBlob::AnimateIdle() {
    StopTerrified();
    if (auto* animator = Animator())
        AnimationUtility::Play(*animator, Blob::Idle, 0, 0.2f);
}

void CreatureBlob::PlayLater(const Animation& state) {
    StopTerrified();
    // A newer request replaces one still waiting, so a late Bounce cannot start after the
    // BounceStop that followed it.
    if (_later && !_later->IsDeleted())
        _later->Delete();
    // The timer keeps a pointer, not a copy, so the state passed in must outlive the delay; the
    // callers pass members of Blob, not locals.
    const Animation* chosen = &state;
    _later = NewScheduleOnce(Rand::NextInt(0, 500), [this, chosen] {
        if (auto* animator = Animator())
            AnimationUtility::Play(*animator, *chosen, 0, 0.2f);
    });
}

void CreatureBlob::AnimateMoving() { PlayLater(Blob::Bounce); }
void CreatureBlob::AnimateMovingStop() { PlayLater(Blob::BounceStop); }

void CreatureBlob::AnimateTerrified() {
    if (auto* animator = Animator())
        AnimationUtility::Play(*animator, Rand::NextBool(0.5f) ? Blob::LookAround : Blob::Scared, 0, 0.2f);
    // Drops the timer that led here, or one still pending when the call comes from outside, so
    // that a creature has a single fright chain.
    StopTerrified();
    _terrifiedLoop = NewScheduleOnce(Rand::NextInt(1500, 3000), [this] { AnimateTerrified(); });
}

LittleCreaturesContainer::LittleCreaturesContainer(MonsterActivity& activity)
    : CloneableWrapper(activity), _activity(&activity) {
    for (int i = 0; i < 5; ++i)
        Creatures.push_back(Engine::New<CreatureBlob>(activity));
}

std::optional<Tech::Vexel::Assets::AssetKey> LittleCreaturesContainer::MouldKey() const {
    auto* activity = _activity.Get();
    if (!activity)
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(activity->ActivityVariant().LittleCreaturesContainer);
}

void LittleCreaturesContainer::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    _slots = {_layout->Creature1Container, _layout->Creature2Container, _layout->Creature3Container,
              _layout->Creature4Container, _layout->Creature5Container};
    // Clears the slots for the creatures. The children are gathered before the first is destroyed,
    // which keeps the loop off a list that destruction may change.
    for (auto& slot : _slots)
        if (auto* object = slot.Get()) {
            auto children = object->Children();
            std::vector<Engine::SceneObject*> doomed;
            for (const auto& child : children)
                doomed.push_back(child.Get());
            for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
                Engine::SceneObject::Destroy(**it);
        }
    for (size_t i = 0; i < Creatures.size() && i < _slots.size(); ++i) {
        auto& creature = Creatures[i];
        auto* slot = _slots[i].Get();
        // A creature that has not loaded stays in Creatures without a scene node, which is why
        // Enter and TakeOne ask HasSceneNode.
        if (!creature->IsLoaded() || !slot)
            continue;
        creature->Instantiate();
        creature->SetParent(*slot, false);
        creature->SetLocalPosition(glm::vec3(0));
        creature->SetLocalRotation(glm::quat(1, 0, 0, 0));
        creature->SetActive(false);
    }
}

// Without an animator the length is 0, so the callers' waits shrink to nothing and their routines
// still run through.
int32_t LittleCreaturesContainer::PlayContainer(const Animation& state, std::optional<float> crossfade) {
    auto* animator = Animator();
    if (!animator)
        return 0;
    AnimationUtility::Play(*animator, state, 0, crossfade);
    return AnimationUtility::GetAnimationLength(*animator, state.Name);
}

Tech::Flow::Routine LittleCreaturesContainer::Enter() {
    // The loop is suspended between creatures, so Creatures must not gain or lose one meanwhile;
    // RunActivityInternal starts the first round after Enter has ended.
    for (auto creature : Creatures) {
        if (creature->HasSceneNode())
            creature->SetActive(true);
        co_yield Rand::NextInt(100, 300);
    }
    co_yield 1000;
    const int32_t length = PlayContainer(Container::Enter, std::nullopt);
    for (auto& creature : Creatures)
        creature->AnimateMoving();
    if (auto* activity = _activity.Get())
        activity->PlayOneShot(Engine::EnumKey(
            Client::FMOD::SoundKey(Client::FMOD::Banks::Monster::sfx::Activities::Monster::BlobMoving)));
    // The stop is asked for at four fifths of the container's state: a length of 2000 waits 1600,
    // then 400 more before the fright begins.
    co_yield static_cast<int32_t>(0.8 * length);
    for (auto& creature : Creatures)
        creature->AnimateMovingStop();
    co_yield static_cast<int32_t>(0.2 * length);
    for (auto& creature : Creatures)
        creature->AnimateTerrified();
}

// Five has no state, since a shuffle follows a loss: the first one, from five creatures, plays
// FourCreatures.
const Animation& LittleCreaturesContainer::ShuffleState(size_t creaturesLeft) {
    switch (creaturesLeft) {
    case 1: return Container::OneCreature;
    case 2: return Container::TwoCreatures;
    case 3: return Container::ThreeCreatures;
    case 4: return Container::FourCreatures;
    default: throw Engine::InvalidOperationError("This should be called when number of creatures is 1-4");
    }
}

Tech::Flow::Routine LittleCreaturesContainer::Shuffle() {
    const int32_t length = PlayContainer(ShuffleState(Creatures.size()), std::nullopt);
    for (auto& creature : Creatures)
        creature->AnimateMoving();
    co_yield static_cast<int32_t>(0.8 * length);
    for (auto& creature : Creatures)
        creature->AnimateMovingStop();
    co_yield static_cast<int32_t>(0.2 * length);
    for (auto& creature : Creatures)
        creature->AnimateTerrified();
}

// Ends with the creatures still bouncing; Calm is the routine that brings them to rest.
Tech::Flow::Routine LittleCreaturesContainer::MakeCircle() {
    const int32_t length = PlayContainer(Container::WowSurround, 0.5f);
    for (auto& creature : Creatures)
        creature->AnimateMoving();
    if (auto* activity = _activity.Get())
        activity->PlayOneShot(Engine::EnumKey(
            Client::FMOD::SoundKey(Client::FMOD::Banks::Monster::sfx::Activities::Monster::BlobMoving)));
    co_yield length;
}

Tech::Flow::Routine LittleCreaturesContainer::Calm() {
    for (auto& creature : Creatures)
        creature->AnimateMovingStop();
    // 500 is the upper bound of PlayLater's random delay, so the stops can start before idle
    // replaces them.
    co_yield 500;
    for (auto& creature : Creatures)
        creature->AnimateIdle();
}

// The creature leaves the list here and the caller takes charge of it: PlayRound hands it to the
// monster and deletes it after the exit. The others keep their slots.
Engine::Ref<CreatureBlob> LittleCreaturesContainer::TakeOne() {
    if (Creatures.empty())
        return nullptr;
    auto creature = Creatures.front();
    Creatures.erase(Creatures.begin());
    if (creature->HasSceneNode())
        creature->RemoveParent();
    creature->AnimateIdle();
    return creature;
}

// The index counts from 0 to 4; outside that, or before PostInstantiate has filled the slots, the
// result is null.
Engine::SceneObject* LittleCreaturesContainer::GetContainers(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(_slots.size()))
        return nullptr;
    return _slots[static_cast<size_t>(index)].Get();
}

} // namespace Client::Activities::Monster
