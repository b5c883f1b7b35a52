/*
 * Hands CountingSheepGame to the WRENFOLD_GAME macro under the name countingsheep.
 */
#include "activities/countingsheep/CountingSheepGame.h"

WRENFOLD_GAME(countingsheep, Client::Activities::Activities2D::CountingSheep::CountingSheepGame)
