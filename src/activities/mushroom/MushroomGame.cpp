/*
 * Registers the race's configuration with the games, under mushroom.
 */
#include "activities/mushroom/MushroomGame.h"

WRENFOLD_GAME(mushroom, Client::Activities::MushroomCollector::MushroomGame)
