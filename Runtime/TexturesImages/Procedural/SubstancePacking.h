#pragma once

#include <cstdint>

#include "Runtime/TexturesImages/Procedural/ProceduralMaterialData.h"

struct SubstanceLinkerHandle;

// Declares each record's channel shuffle on the linker and gives the record the declared UID
// (the linked half of m_SubstanceTextureUID); 0, or the first non-zero code of the linker.
int32_t ShuffleOutputs(SubstanceLinkerHandle* linker, SubstanceVector<SubstanceOutputRecord>& records,
                       SubstanceVector<SubstanceInput>& inputs);

// The linker's UID-collision callback (kind 4): the new UID reaches the current block's records
// (kind 0, outputs) or its first input of that identifier (kind 1, inputs). Linking sets the
// current block while it pushes packages; one linking call at a time.
void OnLinkerUIDCollision(SubstanceLinkerHandle* linker, uint32_t kind, uint32_t oldUID, uint32_t newUID);
void SetCurrentPackingBlock(ProceduralMaterialData* block);

// Marks every block of the list broken.
template <class Blocks>
void MarkAllFailed(const Blocks& blocks)
{
    for (ProceduralMaterialData* block : blocks)
        block->SetFlag(kProceduralBroken);
}

// The kit pixel format an output texture format is generated in.
uint32_t SubstancePixelFormatForTextureFormat(int32_t textureFormat);
