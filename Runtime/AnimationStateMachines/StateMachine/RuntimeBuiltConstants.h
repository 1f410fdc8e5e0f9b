#pragma once

#include "Runtime/AnimationStateMachines/Controller/ControllerConstant.h"

namespace kinetra
{
namespace animation
{
// Release constants built piece by piece at run time through a freeing allocator (a loaded
// blob goes with its allocator's blocks instead). Null is ignored.
void DestroyStateConstant(StateConstant* state, memory::Allocator& allocator);
void DestroyStateMachineConstant(StateMachineConstant* constant, memory::Allocator& allocator);
void DestroyControllerConstant(ControllerConstant* constant, memory::Allocator& allocator);
}  // namespace animation
}  // namespace kinetra
