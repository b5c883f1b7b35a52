#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Client::Activities::Monster {

/// What a monster template says of itself: the bone a grabbed creature is carried at, the
/// meshes that wear the run's material, two sets of optional parts of which one each is kept,
/// and the names of its animator states. Objects are named by their paths below the template's
/// root (a model's nodes included), found when the monster is placed.
class MonsterEnemyStructure : public Engine::Cloneable<MonsterEnemyStructure, Engine::Component> {
public:
    std::string CarryAtBone;
    std::vector<std::string> VariantRenderers;
    std::vector<std::string> KeepOneRandomElement1;
    std::vector<std::string> KeepOneRandomElement2;
    std::string AnimStateNameJumpIn = "Jump_In";
    std::string AnimStateNameJumpOut = "Jump_Out";
    std::string AnimStateNameRun = "Run";
    std::string AnimStateNameRunCarry = "Run_Carry";
    std::string AnimStateNameIdle = "Idle";
    std::string AnimStateNameGrab = "Grab";
    std::string AnimStateNameKill = "Kill";
    std::string AnimStateNameBlock = "Block";

    void Read(Engine::TemplateReader& reader) override;
    static void Register();
};

} // namespace Client::Activities::Monster
