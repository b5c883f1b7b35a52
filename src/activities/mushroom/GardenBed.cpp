/*
 * Builds the answer beds of a race, sprouts mushrooms around them and decides which power-ups
 * appear. A master bed prepares the mushroom, sign and soil masters, and Spawn clones sign and
 * soil from it for each bed it adds to the race's list. Reveal then runs as a coroutine that
 * places two rings one mushroom at a time and gathers their Collected parts in a barrier for the
 * caller. The power-up pool lives in the activity memory, not in a bed, so
 * SetupSpecialMushroomChances has to run before the reveals that should draw from its fresh pool.
 */
#include "activities/mushroom/GardenBed.h"

#include "activities/ActivityRun.h"

#include "activities/mushroom/MushroomActivity.h"
#include "activities/mushroom/MushroomActivitySettings.h"
#include "activities/mushroom/MushroomSigns.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"
#include "world/player/Player.h"

#include "assets/Activities.h"

#include "framework/general/Rand.h"

#include <cmath>
#include <numbers>

namespace Client::Activities::MushroomCollector {

using Settings = MushroomActivitySettings;
using Tech::General::Rand;

namespace {
/// What the race keeps from one game to the next on purpose: the power-ups not drawn yet (from
/// the fifth game on the pool is what the earlier games left) and the kind a tester forces.
struct MushroomMemory {
    // No value means never filled and an empty list means used up; drawing treats both alike.
    std::optional<std::vector<MushroomKind>> SpecialMushrooms;
    std::optional<MushroomKind> OverrideSpecialMushroom;
};
} // namespace

GardenBed::GardenBed(MushroomActivity& activity) : TypedActivityBeat(activity) {
    activity.GardenBeds.clear();
    Mushroom::Prepare(activity);
    _signMaster = Engine::New<Signpost>(activity);
    _soilMaster = Engine::New<Tech::Vexel::PhysicalGeneric>(
        activity,
        Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::MushroomCollector::Physicals::GardenBed));
}

// Leaves both masters unset, so beds are to be spawned from the master bed, not from a spawned
// one.
GardenBed::GardenBed(MushroomActivity& activity, SpawnedBed) : TypedActivityBeat(activity) {}

std::optional<MushroomKind>& GardenBed::OverrideSpecialMushroom() {
    return ActivityMemory::Of<MushroomMemory>().OverrideSpecialMushroom;
}

std::optional<std::vector<MushroomKind>>& GardenBed::SpecialMushrooms() {
    return ActivityMemory::Of<MushroomMemory>().SpecialMushrooms;
}

const std::vector<MushroomKind>& GardenBed::SpecialMushroomTypes() {
    static const std::vector<MushroomKind> kinds = {MushroomKind::Boost, MushroomKind::Magnet,
                                                    MushroomKind::Ice, MushroomKind::Bomb};
    return kinds;
}

Engine::Ref<GardenBed> GardenBed::Spawn(const EditorWorldData::RuntimeObject& mushroomSpot,
                                        const EditorWorldData::RuntimeObject& signSpot) {
    auto activity = TypedActivity.Lock();
    if (!activity)
        throw Engine::InvalidOperationError("A garden bed needs its race");
    auto bed = Engine::New<GardenBed>(*activity, SpawnedBed{});
    bed->Transform = mushroomSpot.Transform;
    // Soil and sign are each optional: if a master is not loaded, the bed still joins the race
    // without that part.
    if (_soilMaster && _soilMaster->IsLoaded()) {
        bed->_soil =
            Engine::Cast<Tech::Vexel::PhysicalGeneric>(_soilMaster->CloneInstantiate(mushroomSpot.Transform));
        bed->SetDependant(*bed->_soil);
    }
    if (_signMaster && _signMaster->IsLoaded()) {
        bed->_signpost = Engine::Cast<Signpost>(_signMaster->CloneInstantiate(signSpot.Transform));
        bed->SetDependant(*bed->_signpost);
        // The bed owns the sign and the sign keeps this handler, so a strong reference here would
        // make a cycle.
        Engine::Weak<GardenBed> weak(bed.Get());
        // Tapping a sign sends the child to its bed.
        bed->_signpost->OnPreInteract.Add(bed.Get(), [weak](Physicals::Actor& actor) {
            auto self = weak.Lock();
            auto* controller = actor.GetActorController();
            if (!self || !controller || controller->IsStatic())
                return;
            Physicals::Journey::Options options;
            options.AllowPartialPath = true;
            controller->WalkToWorldPoint(self->Position(), options);
        });
    }
    // Taken before the bed is added, so the first three beds get 0, 1 and 2. Indices are not
    // renumbered when a bed leaves the list.
    bed->Index = static_cast<int32_t>(activity->GardenBeds.size());
    activity->GardenBeds.push_back(bed);
    // The raw pointer is only compared, never followed, and the weak race lets a bed outlive its
    // race.
    bed->Deleted.Add([raw = bed.Get(),
                      race = Engine::Weak<MushroomActivity>(activity.Get())](Tech::Flow::Transient&) {
        if (auto* own = race.Get())
            std::erase_if(own->GardenBeds, [raw](const Engine::Ref<GardenBed>& b) { return b.Get() == raw; });
    });
    return bed;
}

void GardenBed::PresentSigns(const Engine::Ref<WordAssets>& word) {
    if (_signpost)
        _signpost->PresentContent(word);
}

void GardenBed::Reset() {
    if (_signpost)
        _signpost->Hide();
}

std::pair<int32_t, int32_t> GardenBed::RingCounts(bool correct) {
    // The upper bound is exclusive, hence the + 1 that lets the maximum itself be drawn.
    int32_t first = Rand::NextInt(Settings::PrimaryMushroomMin, Settings::PrimaryMushroomMax + 1);
    int32_t second = Rand::NextInt(Settings::SecondaryMushroomMin, Settings::SecondaryMushroomMax + 1);
    // Halving comes after the draw: a drawn 7 and 5 become 3 and 2.
    if (!correct) {
        first /= 2;
        second /= 2;
    }
    return {first, second};
}

Tech::Flow::Routine GardenBed::Reveal(bool correct, bool canSpawnSpecialMushroom,
                                      std::function<void(Engine::Ref<Tech::Flow::Barrier>)> callback) {
    const auto counts = RingCounts(correct);
    const int32_t first = counts.first, second = counts.second;
    Sprouted = first + second;
    // One slot is drawn across both rings. With 6 and 4 mushrooms the slots run from 0 to 9, and a
    // drawn 7 puts the power-up in the second ring.
    const int32_t specialSlot = Rand::NextInt(0, first + second);
    MushroomCollected = Engine::New<Tech::Flow::Barrier>(std::string("MushroomCollected"));
    SetDependant(*MushroomCollected);
    // Keeps the barrier open while mushrooms are still sprouting; without it, a child who picks
    // the first ones quickly could end it before the rest are added.
    auto placeholder = NewTransient("Sprouting");
    MushroomCollected->Add(placeholder);
    const int pause = static_cast<int>(Settings::MushroomSpawnRate * 1000.0f);
    auto sprout = [&](int32_t slot, double step, bool firstRing) {
        auto activity = TypedActivity.Lock();
        // Read anew for each slot, so setting the flag during a reveal turns a power-up slot still
        // to come into a generic one and leaves the pool untouched.
        const bool held = activity && activity->AbortSpecialMushroom;
        const bool special = canSpawnSpecialMushroom && slot == specialSlot && !held;
        auto kind = special ? DrawSpecialMushroomKind() : MushroomKind::Generic;
        if (!activity)
            return;
        auto mushroom = Mushroom::Spawn(*activity, kind, Position(), step, slot, firstRing);
        MushroomCollected->Add(mushroom->Collected);
    };
    // The angle between neighbours in radians: 8 mushrooms stand a quarter of pi apart.
    const double firstStep = 2.0 * std::numbers::pi / first;
    for (int32_t slot = 0; slot < first; ++slot) {
        sprout(slot, firstStep, true);
        co_yield pause;
    }
    const double secondStep = 2.0 * std::numbers::pi / std::max(1, second);
    // Numbering goes on from the first ring so that the comparison with the power-up slot covers
    // both rings.
    for (int32_t slot = first; slot < first + second; ++slot) {
        sprout(slot, secondStep, false);
        co_yield pause;
    }
    // Called while the placeholder still holds the barrier open, so the receiver can attach to it
    // before it ends, even if everything has been picked already.
    if (callback)
        callback(MushroomCollected);
    placeholder->Delete();
    if (auto activity = TypedActivity.Lock())
        activity->SpawnMushroomsFinished.Raise();
}

MushroomKind GardenBed::DrawSpecialMushroomKind() {
    // A forced kind is returned without using up anything from the pool.
    if (auto kind = OverrideSpecialMushroom())
        return *kind;
    auto& pool = SpecialMushrooms();
    if (pool && !pool->empty()) {
        const auto index = Rand::NextInt(static_cast<int32_t>(pool->size()));
        const auto kind = (*pool)[index];
        // Drawn without putting back, so the shares set up for a game hold over its draws, not
        // just on average.
        pool->erase(pool->begin() + index);
        return kind;
    }
    // With no pool left, any of the four kinds can come up, including ones the early games hold
    // back.
    return Rand::RandomItem(SpecialMushroomTypes());
}

void GardenBed::SetupSpecialMushroomChances(int32_t playCount, int32_t totalRound) {
    // Later games leave the pool as it is instead of refilling it.
    if (playCount >= 4)
        return;
    const float t = static_cast<float>(totalRound);
    // Rounding up gives even a small share one entry, so the pool can exceed the rounds: for 4
    // rounds in the second game, 1.2 becomes 2 and 2.8 becomes 3, five entries in all.
    auto count = [t](float share) { return static_cast<int32_t>(std::ceil(share * t)); };
    std::vector<MushroomKind> pool;
    auto add = [&pool](MushroomKind kind, int32_t n) {
        pool.insert(pool.end(), static_cast<size_t>(n), kind);
    };
    switch (playCount) {
    case 0: add(MushroomKind::Boost, totalRound); break;
    case 1:
        add(MushroomKind::Boost, count(0.3f));
        add(MushroomKind::Magnet, count(0.7f));
        break;
    case 2:
        add(MushroomKind::Boost, count(0.1f));
        add(MushroomKind::Magnet, count(0.2f));
        add(MushroomKind::Ice, count(0.7f));
        break;
    default:
        add(MushroomKind::Boost, count(0.1f));
        add(MushroomKind::Magnet, count(0.1f));
        add(MushroomKind::Ice, count(0.1f));
        add(MushroomKind::Bomb, count(0.7f));
        break;
    }
    // Replaces whatever an earlier game left over rather than adding to it.
    SpecialMushrooms() = std::move(pool);
}

int32_t GardenBed::GetGardenBedThatWeAreNextTo(const std::vector<glm::vec3>& beds, glm::vec3 position) {
    int32_t best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < beds.size(); ++i) {
        const float d = glm::length(beds[i] - position);
        // The first bed is accepted whatever its distance, so the starting 0 never counts; the
        // strict comparison keeps the lower index on a tie.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int32_t>(i);
            bestDistance = d;
        }
    }
    // Only the nearest bed is tested against the radius, a point exactly on the radius is outside,
    // and an empty list gives -1.
    return best >= 0 && bestDistance < Settings::PrimaryMushroomRadius ? best : -1;
}

} // namespace Client::Activities::MushroomCollector
