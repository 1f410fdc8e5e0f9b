#pragma once

#include "Platform/Substance/SubstanceTesting.h"

// The kit's own side of SubstanceTesting.h: the calls record what they did here.
namespace Substance
{
void CountLink();
void CountComputation(uint64_t outputs, uint64_t texels);
void CountHint();
void RecordDeclaredShuffle(uint32_t uid, const SubstanceDeclaredShuffle& declared);
}  // namespace Substance
