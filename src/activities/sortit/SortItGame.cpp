/*
 * Hands SortItGame to the WRENFOLD_GAME macro under the name sortit.
 */
#include "activities/sortit/SortItGame.h"

WRENFOLD_GAME(sortit, Client::Activities::Activities2D::SortIt::SortItGame)
