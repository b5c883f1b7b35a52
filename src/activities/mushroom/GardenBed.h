#pragma once

#include "activities/ActivityBeat.h"
#include "activities/WordAssets.h"
#include "activities/mushroom/Mushroom.h"

#include "framework/engine/GeTransform.h"
#include "framework/scene/PhysicalGeneric.h"

#include <functional>
#include <optional>
#include <vector>

namespace Client::EditorWorldData {
class RuntimeObject;
}

namespace Client::Activities::MushroomCollector {

class MushroomActivity;
class Signpost;

/// One of the three answer places of a round: a bed on a spot of the garden with its answer
/// sign. The right bed of a round sprouts two rings of things to pick with at most one
/// power-up among them. The race holds its beds; the pool of power-ups that decides which ones
/// a child meets in their first games is the race's memory across games.
class GardenBed : public TypedActivityBeat<MushroomActivity> {
public:
    /// The master bed of a run: it prepares every master the beds spawn from.
    explicit GardenBed(MushroomActivity& activity);

    Tech::Vexel::GeTransform Transform;
    int32_t Index = 0;
    /// How many things the last reveal of this bed sprouted.
    int32_t Sprouted = 0;
    /// Made by each reveal; ends once every thing it sprouted has been picked.
    Engine::Ref<Tech::Flow::Barrier> MushroomCollected;

    glm::vec3 Position() const noexcept { return Transform.Position; }
    const Engine::Ref<Signpost>& GetSignpost() const noexcept { return _signpost; }

    /// When set, every power-up is of this kind.
    static std::optional<MushroomKind>& OverrideSpecialMushroom();
    /// The pool the next power-ups are drawn from; none until first filled.
    static std::optional<std::vector<MushroomKind>>& SpecialMushrooms();
    static const std::vector<MushroomKind>& SpecialMushroomTypes();

    /// A bed on the spots, sharing the master's activity; it joins the race's GardenBeds and
    /// leaves them when deleted.
    Engine::Ref<GardenBed> Spawn(const EditorWorldData::RuntimeObject& mushroomSpot,
                                 const EditorWorldData::RuntimeObject& signSpot);
    void PresentSigns(const Engine::Ref<WordAssets>& word);
    void Reset();
    /// Sprouts the round's things; the callback gets the barrier that ends when all are picked.
    Tech::Flow::Routine Reveal(bool correct, bool canSpawnSpecialMushroom,
                               std::function<void(Engine::Ref<Tech::Flow::Barrier>)> callback);

    /// How many a reveal sprouts in each ring: halved, rounding down, for a child who stood
    /// elsewhere.
    static std::pair<int32_t, int32_t> RingCounts(bool correct);
    static void SetupSpecialMushroomChances(int32_t playCount, int32_t totalRound);
    static MushroomKind DrawSpecialMushroomKind();
    /// The bed within the first ring's radius of the point (the first of equals), or -1.
    static int32_t GetGardenBedThatWeAreNextTo(const std::vector<glm::vec3>& beds, glm::vec3 position);

    struct SpawnedBed {};
    /// A bed spawned from the master.
    GardenBed(MushroomActivity& activity, SpawnedBed);

private:
    Engine::Ref<Signpost> _signpost;
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _soil;
    /// The master bed's sign and soil, which the beds it spawns are cloned from.
    Engine::Ref<Signpost> _signMaster;
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _soilMaster;
};

} // namespace Client::Activities::MushroomCollector
