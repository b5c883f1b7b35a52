/*
 * Builds the details of each monster place from its generated area table and a theme of templates
 * and materials. Make pairs the two through Variant and Fill, and both Get and the executor's
 * GetAreaCollection draw on it. Get keeps one shared list, while the executor converts a newly
 * made one.
 */
#include "activities/monster/MonsterAreas.h"

#include "activities/common/CustomAreaPlaces.h"

#include "AreaTables.h"
#include "assets/Activities.h"

#include <boost/describe/enum.hpp>
#include <boost/mp11/algorithm.hpp>

namespace Client::Activities::Monster {

namespace {

namespace P = Client::Assets::Activities::Monster;
namespace M = Client::Assets::Activities::Monster::Materials;
using Areas::AreaNames;

// Walks the enumerators Boost.Describe knows for E, so an enum without a description does not
// compile and a member left out of it is missing here.
template <class E>
std::vector<Engine::EnumKey> MembersOf() {
    std::vector<Engine::EnumKey> keys;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto d) { keys.emplace_back(Engine::EnumKey(d.value)); });
    return keys;
}

// Only the star row, creature, monster and material set differ between places; the sign, creature
// container, spell hint and phonics templates are the same for all.
template <class Materials>
MonsterActivityVariant Variant(std::string name, P::Physicals hud, P::Physicals creature,
                               P::Physicals monster) {
    MonsterActivityVariant v;
    v.Name = std::move(name);
    v.HUD = Engine::EnumKey(hud);
    v.SignHeader = Engine::EnumKey(P::Physicals::SignHeader);
    v.LittleCreaturesContainer = Engine::EnumKey(P::Physicals::LittleCreaturesContainer);
    v.LittleCreature = Engine::EnumKey(creature);
    v.SpellHint = Engine::EnumKey(P::Physicals_::Spells::SpellHint);
    v.PhonicsBlank = Engine::EnumKey(P::Physicals::PhonicsBlank);
    v.PhonicsItem = Engine::EnumKey(P::Physicals::PhonicsItem);
    // Monsters and MonsterRandomMaterials share one index, so a second monster needs a second
    // material list at the same position.
    v.Monsters = {Engine::EnumKey(monster)};
    v.MonsterRandomMaterials = {MembersOf<Materials>()};
    return v;
}

template <class Table>
MonsterAreaDetail Fill(AreaNames area, int32_t variantParam, MonsterActivityVariant variant) {
    const auto& t = Table::MonsterActivity::Get();
    MonsterAreaDetail d;
    d.Area = area;
    d.FMODVariantParam = variantParam;
    d.Player = t.Player;
    d.ActivityCamera = t.MainCamera;
    d.WowCamera = t.WowCamera;
    // The same music in every place: the world's monster music.
    if (const auto& music = Areas::Generated::WorldAreaData::Global::Get().SceneAudio_MonsterBgm)
        d.Bgm = music->FMODEventKey;
    d.Monster1 = t.Monsters_Monster1;
    d.Monster2 = t.Monsters_Monster2;
    d.Monster3 = t.Monsters_Monster3;
    // Without an Answers group in the table the list of spell spots stays empty.
    if (t.Answers)
        d.Answers = t.Answers->Objects;
    // GameVariant casts Variant down without a check, so the object stored here must be a
    // MonsterActivityVariant.
    d.Variant = Engine::New<MonsterActivityVariant>(std::move(variant));
    return d;
}

} // namespace

// The number after each area is its sound variant, not its position: Kitchen is third in the list
// but carries 1.
std::vector<MonsterAreaDetail> MonsterActivityCollection::Make() {
    using namespace Areas::Generated;
    std::vector<MonsterAreaDetail> places;
    places.push_back(Fill<Monster_CloudsAreaData>(
        AreaNames::Monster_Clouds, 3,
        Variant<M::CockatriceMaterials>("MonsterActivityMonsterClouds", P::Physicals::WingAccumulation,
                                        P::Physicals::BlobFlying, P::Physicals::Cockatrice)));
    places.push_back(Fill<Monster_GardenAreaData>(
        AreaNames::Monster_Garden, 4,
        Variant<M::BeetleMaterials>("MonsterActivityMonsterGarden", P::Physicals::SnailAccumulation,
                                    P::Physicals::Blob, P::Physicals::Beetle)));
    places.push_back(Fill<Monster_KitchenAreaData>(
        AreaNames::Monster_Kitchen, 1,
        Variant<M::GremlinMaterials>("MonsterActivityMonsterKitchen", P::Physicals::CakeAccumulation,
                                     P::Physicals::BlobGreen, P::Physicals::Gremlin)));
    places.push_back(Fill<Monster_LakeAreaData>(
        AreaNames::Monster_Lake, 2,
        Variant<M::ToadMaterials>("MonsterActivityMonsterLake", P::Physicals::DragonflyAccumulation,
                                  P::Physicals::BlobDino, P::Physicals::Toad)));
    return places;
}

const MonsterAreaDetail& MonsterActivityCollection::Get(AreaNames area) {
    // Built on the first call and kept until the program ends, so references into the list stay
    // valid.
    static const std::vector<MonsterAreaDetail> places = Make();
    return Common::FindAreaDetail(places, area, "monster place");
}

bool MonsterActivityCollection::IsMonsterArea(AreaNames area) {
    // This list is written by hand, so a place added to Make has to be added here too.
    return area == AreaNames::Monster_Clouds || area == AreaNames::Monster_Garden ||
           area == AreaNames::Monster_Kitchen || area == AreaNames::Monster_Lake;
}

CustomAreaCollection MonsterActivityVariationExecutor::GetAreaCollection() const {
    return Common::ToAreaCollection(MonsterActivityCollection::Make());
}

} // namespace Client::Activities::Monster
