#pragma once

#include "Runtime/AnimationStateMachines/Controller/ControllerConstant.h"
#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

// A controller constant holding every record kind: two layers, a state machine with two
// states, any-state and selector transitions, blend trees of types 0 to 4 and parameters of
// types 1, 3, 4 and 9.
kinetra::animation::ControllerConstant* BuildEveryRecordKind(kinetra::memory::Allocator& allocator);
