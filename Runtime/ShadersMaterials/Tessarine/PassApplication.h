#pragma once

#include <cstdint>

#include "Runtime/ShaderProperties/ShaderKeywordMask.h"

class ShaderPropertySheet;

namespace Tessarine
{
class Pass;

// Identifies a shadow-caster pass drawn with a keyword set and the parameter values the two
// sheets give it, within one process run; materials keep it to batch equal shadow casters.
uint32_t ComputeShadowCasterHash(const Pass& pass, const ShaderKeywordMask& keywords, const ShaderPropertySheet* first,
                                 const ShaderPropertySheet* second);
}  // namespace Tessarine
