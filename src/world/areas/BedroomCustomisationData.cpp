/*
 * Copies the choices for the three surfaces between the account's flags and a plain value object.
 * Instance reads a fresh copy at each call, so a change made with SetChoice reaches the account
 * only through Save.
 */
#include "world/areas/BedroomCustomisationData.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"
#include "services/accounts/FlagStore.h"

#include "engine/core/Errors.h"

namespace Client::Areas {

namespace {

using Tech::Fernwick::InGameFlags;

InGameFlags FlagOf(BedroomMaterialCollectionType type) {
    switch (type) {
    case BedroomMaterialCollectionType::Bed_Blankets: return InGameFlags::BedBlankets;
    case BedroomMaterialCollectionType::Walls: return InGameFlags::Walls;
    case BedroomMaterialCollectionType::Floor: return InGameFlags::Floor;
    }
    throw Engine::InvalidArgumentError("A bedroom surface without a case");
}

// The enum's number is the array index. A negative number becomes a huge size_t, so the one
// comparison rejects both ends of the range.
size_t SlotOf(BedroomMaterialCollectionType type) {
    auto slot = static_cast<size_t>(type);
    if (slot >= 3)
        throw Engine::InvalidArgumentError("A bedroom surface without a case");
    return slot;
}

// Looked up again at each use; null when either the world service or its flag store is absent.
Tech::Fernwick::IInGameFlagStore* Flags() {
    auto* world = Tech::Fernwick::Fernwick::WorldService();
    return world && world->FlagStore ? world->FlagStore.Get() : nullptr;
}

constexpr BedroomMaterialCollectionType AllTypes[] = {BedroomMaterialCollectionType::Bed_Blankets,
                                                      BedroomMaterialCollectionType::Walls,
                                                      BedroomMaterialCollectionType::Floor};

} // namespace

BedroomCustomisationData BedroomCustomisationData::Instance() {
    BedroomCustomisationData data;
    if (auto* flags = Flags())
        for (auto type : AllTypes)
            data.SetChoice(type, flags->GetValue(FlagOf(type), NoChoice));
    return data;
}

int32_t BedroomCustomisationData::Choice(BedroomMaterialCollectionType type) const {
    return _choices[SlotOf(type)];
}

void BedroomCustomisationData::SetChoice(BedroomMaterialCollectionType type, int32_t index) {
    // Every negative number becomes NoChoice, so -7 is kept as -1. There is no upper limit here;
    // BedroomMaterialCollection::Load checks that.
    _choices[SlotOf(type)] = index < 0 ? NoChoice : index;
}

void BedroomCustomisationData::Save() const {
    auto* flags = Flags();
    if (!flags)
        return;
    // Surfaces without a choice are written too, so NoChoice replaces an earlier choice in the
    // flags.
    for (auto type : AllTypes)
        flags->Set(FlagOf(type), Choice(type));
}

} // namespace Client::Areas
