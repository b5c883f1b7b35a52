#pragma once

// The scheduler and lifetime model in one include.
#include "framework/flow/Barrier.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/Future.h"
#include "framework/flow/Routine.h"
#include "framework/flow/Service.h"
#include "framework/flow/Timer.h"
#include "framework/flow/Transient.h"
