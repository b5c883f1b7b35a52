#pragma once
// Planted by the layers test as a file of the engine's core: the engine includes nothing above
// it, so the check must refuse this include.
#include "activities/ActivityMainLoop.h"
