#pragma once

#include "activities/CustomAreaDetail.h"

#include "framework/flow/Routine.h"

#include "engine/core/Object.h"

#include <optional>
#include <string_view>

namespace Client::Activities {

/// Chooses where the next run of an activity is played and dresses its character for that
/// place. Activities played in places of their own derive it and list the places; the choice
/// stays until Reset, so every launch from one launcher goes to the same place.
class ActivityVariationExecutor : public Engine::Object {
public:
    using Choice = std::pair<Areas::AreaNames, Engine::Ref<Client::Activities::CustomAreaDetail>>;

    /// The chosen place; Undefined while nothing is chosen.
    Areas::AreaNames AreaName = Areas::AreaNames::Undefined;
    /// The chosen place's set-up; none while nothing is chosen.
    Engine::Ref<Client::Activities::CustomAreaDetail> CustomAreaDetail;

    /// Every place the activity can be played in, made afresh on every call.
    virtual CustomAreaCollection GetAreaCollection() const = 0;
    /// Whether the launcher manager runs this executor when it places the launchers.
    virtual bool IsVariantValid() const { return true; }
    /// A place that must be used now (a lesson that needs one place), or Undefined.
    virtual Areas::AreaNames SelectAreaNameByCustomLogic() const { return Areas::AreaNames::Undefined; }
    /// Dresses the activity's character in the named texture.
    virtual Tech::Flow::Routine UpdateNPCOutfit(std::string textureAssetKey);
    /// Gives the activity's character its own texture back.
    virtual Tech::Flow::Routine RevertNPCOutfit();

    /// Makes sure a place is chosen, then dresses the character for it.
    Tech::Flow::Routine Initialise();
    /// Chooses the given place, then dresses the character for it. A place the activity does
    /// not know is an error; the name is kept and the old set-up with it.
    Tech::Flow::Routine SetCustomArea(Areas::AreaNames areaName);
    /// Undresses the character and forgets the choice.
    Tech::Flow::Routine Reset();

    /// The current choice, else the preset one, else a random one (never the excluded place
    /// when there are two or more).
    Choice GetVariant(std::optional<Areas::AreaNames> areaToExclude = std::nullopt);
    bool GetCachedVariant(Choice& choice) const;
    bool GetPresetVariant(Choice& choice);
    Choice GetRandomVariant(std::optional<Areas::AreaNames> areaToExclude = std::nullopt);

    /// The entry of a place in a collection; an error when it is not there.
    static const Engine::Ref<Client::Activities::CustomAreaDetail>&
    Find(const CustomAreaCollection& collection, Areas::AreaNames areaName);
};

} // namespace Client::Activities
