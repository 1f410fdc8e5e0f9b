#pragma once

#include "Platform/Substance/SubstanceTesting.h"

// The kit's own side of SubstanceTesting.h: the calls record what they did here.
namespace Substance
{
void CountLink();
void CountComputation(uint64_t outputs, uint64_t texels);
void CountHint();
// True, once, when a test asked for the selection of `uid` to be refused.
bool TakeRefusedSelection(uint32_t uid);
void RecordDeclaredShuffle(uint32_t uid, const SubstanceDeclaredShuffle& declared);
}  // namespace Substance
