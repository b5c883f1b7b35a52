#include "activities/memorymatch/MemoryMatchGame.h"

WRENFOLD_GAME(memorymatch, Client::Activities::Activities2D::MemoryMatch::MemoryMatchGame)
