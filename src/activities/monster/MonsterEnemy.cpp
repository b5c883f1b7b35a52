/*
 * Dresses a monster for its place and plays its moves as routines that end when the move is over.
 * Loading brings in the template and the materials, PostInstantiate reads the animation names from
 * MonsterEnemyStructure, trims random parts, picks a material and puts the monster at its entry
 * spot. The moves then pair a tween of the body with an animation and wait for its time. Integer
 * waits are milliseconds and float waits are seconds. The activity is held weakly, so the methods
 * check that it is still there before using it.
 */
#include "activities/monster/MonsterEnemy.h"

#include "activities/monster/LittleCreatures.h"
#include "activities/monster/MonsterActivity.h"
#include "activities/monster/MonsterEnemyStructure.h"

#include "app/animation/AnimationUtility.h"
#include "world/actors/Effect.h"
#include "world/actors/Shadow.h"
#include "world/cameras/Cinecamera.h"
#include "world/data/RuntimeObjects.h"

#include "assets/Activities.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Barrier.h"
#include "framework/general/Rand.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Activities::Monster {

namespace {

constexpr auto SpellKill = Client::Assets::Activities::Monster::Physicals_::Spells::SpellKill;
constexpr auto SpellDud = Client::Assets::Activities::Monster::Physicals_::Spells::SpellDud;

/// The first object below (or at) the root of that name.
Engine::SceneObject* FindNamed(Engine::SceneObject& root, std::string_view name) {
    // The root is tested before its children and each branch is searched to its end before the
    // next, so with duplicate names the first in that order wins.
    if (root.Name() == name)
        return &root;
    for (const auto& child : root.Children())
        if (auto* found = FindNamed(*child, name))
            return found;
    return nullptr;
}

Engine::TweenOptions Linear(float seconds, bool local = true) {
    Engine::TweenOptions options;
    options.Time = seconds;
    options.Ease = Engine::EaseType::Linear;
    options.IsLocal = local;
    return options;
}

} // namespace

// Names both effects up front, since Defeat and Dodge spawn them later by the same keys.
MonsterEnemy::MonsterEnemy(MonsterActivity& activity, int32_t monsterIndex)
    : CloneableWrapper(activity), _activity(&activity), _monsterIndex(monsterIndex) {
    Physicals::Effect::Initialize(activity, {Tech::Vexel::Assets::AssetKey(Engine::EnumKey(SpellKill)),
                                             Tech::Vexel::Assets::AssetKey(Engine::EnumKey(SpellDud))});
}

std::optional<Tech::Vexel::Assets::AssetKey> MonsterEnemy::MouldKey() const {
    auto* activity = _activity.Get();
    if (!activity)
        return std::nullopt;
    const auto& monsters = activity->ActivityVariant().Monsters;
    // With one monster in the variant only index 0 gives a key; other indices and a lost activity
    // give none.
    if (_monsterIndex < 0 || _monsterIndex >= static_cast<int32_t>(monsters.size()))
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(monsters[static_cast<size_t>(_monsterIndex)]);
}

Tech::Flow::Routine MonsterEnemy::LoadInternal() {
    co_yield Physical::LoadInternal();
    auto* activity = _activity.Get();
    if (!activity)
        co_return;
    const auto& sets = activity->ActivityVariant().MonsterRandomMaterials;
    if (_monsterIndex < 0 || _monsterIndex >= static_cast<int32_t>(sets.size()))
        co_return;
    // The materials load side by side under the activity's scope, which is where ApplyVariant
    // looks for the chosen one.
    auto barrier = NewBarrier();
    for (const auto& key : sets[static_cast<size_t>(_monsterIndex)])
        barrier->Add(Tech::Vexel::Assets::Asset::LoadAsync<Engine::Material>(
            Tech::Vexel::Assets::AssetKey(key), activity));
    co_yield barrier;
}

void MonsterEnemy::KeepOneRandomItem(std::vector<Engine::SceneObject*>& items) {
    if (items.empty())
        return;
    // PopRandom takes the kept item out of the list, so the loop destroys just the rest: of three
    // items two go and one stays. A single item is always kept.
    auto* kept = Tech::General::Rand::PopRandom(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (*it)
            Engine::SceneObject::Destroy(**it);
    items.assign(1, kept);
}

void MonsterEnemy::PostInstantiate() {
    PhysicalAnimationEvent::PostInstantiate();
    // The monster walks by its tweens, not on the walking mesh, and spells find it by its body.
    if (auto* capsule = SceneNode().GetComponent<Engine::CapsuleCollider>())
        capsule->SetEnabled(false);
    const auto* structure = SceneNode().GetComponent<MonsterEnemyStructure>();
    // An empty name becomes no animation, which Play answers with a length of 0, so a monster
    // lacking that state does not wait for it.
    auto handle = [&](const std::string& name) -> std::optional<Animation> {
        return name.empty() ? std::nullopt : std::optional<Animation>(Animation(name));
    };
    if (structure) {
        _jumpIn = handle(structure->AnimStateNameJumpIn);
        _jumpOut = handle(structure->AnimStateNameJumpOut);
        _run = handle(structure->AnimStateNameRun);
        _runCarry = handle(structure->AnimStateNameRunCarry);
        _idle = handle(structure->AnimStateNameIdle);
        _grab = handle(structure->AnimStateNameGrab);
        _kill = handle(structure->AnimStateNameKill);
        _block = handle(structure->AnimStateNameBlock);
        // The two lists are drawn from separately, so one element of each survives. Names not
        // found under the monster are left out before the draw.
        for (const auto* list : {&structure->KeepOneRandomElement1, &structure->KeepOneRandomElement2}) {
            std::vector<Engine::SceneObject*> items;
            for (const auto& name : *list)
                if (auto* found = FindNamed(SceneNode(), name))
                    items.push_back(found);
            KeepOneRandomItem(items);
        }
        // If the bone is not found the reference stays empty and GrabCreature hangs the creature
        // on the monster's own node.
        if (!structure->CarryAtBone.empty())
            _carryAtBone = Engine::Weak<Engine::SceneObject>(FindNamed(SceneNode(), structure->CarryAtBone));
    }
    Physicals::Shadow::Create(*this, Physicals::Shadow::Anchor::Feet);
    ApplyVariant();
    // The monster starts at the first stop, so Enters needs no movement, only the jump-in
    // animation.
    if (auto* activity = _activity.Get(); activity && activity->AreaDetail().Monster1) {
        SetLocalPosition(activity->AreaDetail().Monster1->Position());
        SetLocalRotation(activity->AreaDetail().Monster1->Rotation());
    }
}

void MonsterEnemy::ApplyVariant() {
    auto* activity = _activity.Get();
    if (!activity)
        return;
    const auto& sets = activity->ActivityVariant().MonsterRandomMaterials;
    // An empty set is refused here because the draw below needs at least one element to index.
    if (_monsterIndex < 0 || _monsterIndex >= static_cast<int32_t>(sets.size()) ||
        sets[static_cast<size_t>(_monsterIndex)].empty())
        return;
    const auto& set = sets[static_cast<size_t>(_monsterIndex)];
    _material = set[static_cast<size_t>(Tech::General::Rand::NextInt(0, static_cast<int32_t>(set.size())))];
    Engine::Ref<Engine::Material> material;
    const Tech::Vexel::Assets::AssetKey key(_material);
    if (activity->Tech::Vexel::Scope::Assets.Contains(key))
        material = Engine::Cast<Engine::Material>(activity->Tech::Vexel::Scope::Assets.GetObject(key));
    const auto* structure = SceneNode().GetComponent<MonsterEnemyStructure>();
    if (!structure)
        return;
    for (const auto& name : structure->VariantRenderers)
        if (auto* object = FindNamed(SceneNode(), name))
            if (auto* renderer = object->GetComponent<Engine::Renderer>())
                renderer->SetSharedMaterial(material);
}

// Returns the animation's length in milliseconds, or 0 when there is no animator or no such state.
// Callers wait for that number, so a missing animation shortens a move instead of blocking it.
int32_t MonsterEnemy::Play(const std::optional<Animation>& state, std::optional<float> crossfade) {
    auto* animator = Animator();
    if (!animator || !state)
        return 0;
    AnimationUtility::Play(*animator, *state, 0, crossfade);
    return AnimationUtility::GetAnimationLength(*animator, state->Name);
}

std::optional<glm::quat> MonsterEnemy::LookAlong(glm::vec3 direction) {
    // A zero vector cannot be normalised, so a direction this short gives no rotation at all.
    if (glm::length(direction) < 0.00001f)
        return std::nullopt;
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
}

Tech::Flow::Routine MonsterEnemy::Enters() {
    const int32_t length = Play(_jumpIn, std::nullopt);
    co_yield length;
}

Tech::Flow::Routine MonsterEnemy::RunTo(const EditorWorldData::RuntimeObject* stop) {
    // Without a stop the monster stays where it is and the routine ends at once, with no run or
    // idle played.
    if (!stop || !HasSceneNode())
        co_return;
    // Both tweens and the wait below last 1.5 seconds; change them together, or the monster turns
    // idle while still sliding or runs on the spot.
    Engine::Tweener::MoveTo(SceneNode(), stop->Position(), Linear(1.5f));
    // glm gives Euler angles in radians while the tween is fed degrees, hence the conversion.
    Engine::Tweener::RotateTo(SceneNode(), glm::degrees(glm::eulerAngles(stop->Rotation())), Linear(1.5f));
    Play(_run, 0.2f);
    co_yield 1.5f;
    Play(_idle, 0.2f);
}

Tech::Flow::Routine MonsterEnemy::RunsToMidway() {
    auto* activity = _activity.Get();
    co_yield RunTo(activity ? activity->AreaDetail().Monster2.Get() : nullptr);
}

Tech::Flow::Routine MonsterEnemy::RunsToCreatures() {
    auto* activity = _activity.Get();
    co_yield RunTo(activity ? activity->AreaDetail().Monster3.Get() : nullptr);
}

Tech::Flow::Routine MonsterEnemy::GrabCreature(Engine::Ref<CreatureBlob> creature) {
    const int32_t length = Play(_grab, 0.05f);
    if (HasSceneNode()) {
        glm::vec3 euler = glm::degrees(glm::eulerAngles(LocalRotation()));
        // The half turn is spread over the whole grab: a 1000 ms animation turns the monster for 1
        // second.
        euler.y -= 180.0f;
        Engine::Tweener::RotateTo(SceneNode(), euler, Linear(static_cast<float>(length) / 1000.0f));
    }
    // The creature is attached a fifth of the way into the grab and the rest is waited out below:
    // for 1000 ms that is 200 and then 800.
    co_yield static_cast<int32_t>(0.2 * length);
    // Checked after the wait, since the creature may have been deleted during it.
    if (creature && !creature->IsDeleted() && creature->HasSceneNode()) {
        auto* bone = _carryAtBone.Get();
        creature->SetParent(bone ? *bone : SceneNode(), false);
        // Zero offset and identity rotation put the creature exactly on its new parent, wherever
        // it stood before.
        creature->SetLocalPosition(glm::vec3(0));
        creature->SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    co_yield static_cast<int32_t>(0.8 * length);
}

Tech::Flow::Routine MonsterEnemy::Exits() {
    auto* activity = _activity.Get();
    const auto* home = activity ? activity->AreaDetail().Monster1.Get() : nullptr;
    if (home && HasSceneNode()) {
        Engine::Tweener::MoveTo(SceneNode(), home->Position(), Linear(3.0f));
        glm::vec3 euler = glm::degrees(glm::eulerAngles(home->Rotation()));
        // The first stop's rotation is the one for coming in, so half a turn is added to face the
        // way out: 90 degrees becomes 270.
        euler.y += 180.0f;
        Engine::Tweener::RotateTo(SceneNode(), euler, Linear(0.5f));
    }
    Play(_runCarry, 0.1f);
    // Matches the 3 second move, so the jump out starts once the monster is back at its entry
    // spot. The turn is over after the first half second.
    co_yield 3.0f;
    const int32_t length = Play(_jumpOut, 0.2f);
    co_yield length;
}

Tech::Flow::Routine MonsterEnemy::Defeat(glm::vec3 impactPoint, glm::vec3 impactNormal) {
    auto activity = _activity.Lock();
    if (activity)
        Physicals::Effect::Spawn(*activity, Tech::Vexel::Assets::AssetKey(Engine::EnumKey(SpellKill)),
                                 Position(), LookAlong(impactNormal), true);
    if (activity)
        activity->ScreenShake(Cinecameras::Cinecamera::ShakeAmount * 3.0f,
                              Cinecameras::Cinecamera::ShakeCount);
    const int32_t length = Play(_kill, 0.2f);
    co_yield length;
    // The body is hidden once the kill animation has played, but the monster itself lives on for
    // another 1.2 seconds.
    if (HasSceneNode())
        for (const auto& child : SceneNode().Children())
            child->SetActive(false);
    co_yield 1.2f;
    // The monster is gone when this routine ends, so a caller must not play further moves on it.
    Delete();
}

Tech::Flow::Routine MonsterEnemy::Dodge(glm::vec3 impactNormal) {
    // Flattening keeps the effect upright: (0.6, 0.8, 0) becomes (0.6, 0, 0) and faces along x. A
    // purely vertical normal becomes zero, and LookAlong then gives no rotation.
    impactNormal.y = 0;
    if (auto activity = _activity.Lock())
        Physicals::Effect::Spawn(*activity, Tech::Vexel::Assets::AssetKey(Engine::EnumKey(SpellDud)),
                                 Position(), LookAlong(impactNormal), true);
    const int32_t length = Play(_block, 0.01f);
    co_yield length;
}

} // namespace Client::Activities::Monster
