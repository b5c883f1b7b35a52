/*
 * Registers the monster templates' component type and enters the game in the registry as
 * "monster".
 */
#include "activities/monster/MonsterGame.h"

#include "activities/monster/MonsterEnemyStructure.h"

namespace Client::Activities::Monster {

void MonsterGame::RegisterComponents() { MonsterEnemyStructure::Register(); }

} // namespace Client::Activities::Monster

WRENFOLD_GAME(monster, Client::Activities::Monster::MonsterGame)
