/*
 * Hands the game's description to the WRENFOLD_GAME macro under the name flashphonics.
 */
#include "activities/flashphonics/FlashPhonicsGame.h"

WRENFOLD_GAME(flashphonics, Client::Activities::Activities2D::FlashPhonics::FlashPhonicsGame)
