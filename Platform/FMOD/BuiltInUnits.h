#pragma once

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
// The description System::createDSP makes a unit of the kit's own `type` from: its callbacks run
// the type's BuiltInEffect (made at the system's mixing rate when the unit is). False for a type
// the kit does not build.
bool DescribeBuiltInUnit(FMOD_DSP_TYPE type, FMOD_DSP_DESCRIPTION& description);
}  // namespace FMOD
