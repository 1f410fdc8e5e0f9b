#pragma once

#include "Platform/Substance/SubstanceTypes.h"

// The engine: a handle is made from a linked block; inputs are set, outputs pushed, and a
// computation hands each pushed output to the context's output callback.
int32_t substanceContextInit(SubstanceContext** context, const SubstanceContextCallbacks& callbacks);
int32_t substanceContextRelease(SubstanceContext* context);

int32_t substanceHandleInit(SubstanceHandle** handle, SubstanceContext* context, const void* linkedBytes, size_t size, uint32_t reserved);
int32_t substanceHandleRelease(SubstanceHandle* handle);
int32_t substanceHandleGetInputDesc(SubstanceHandle* handle, uint32_t index, SubstanceInputDesc* desc);
// `value` points at the input's 32-bit components, or at a SubstanceTextureInput for an image
// (null clears the image).
int32_t substanceHandleSetInput(SubstanceHandle* handle, uint32_t flags, uint32_t index, uint32_t type, const void* value, uint32_t reserved);
int32_t substanceHandlePushOutputs(SubstanceHandle* handle, uint32_t flags, const uint32_t* uids, uint32_t count, uint32_t reserved);
int32_t substanceHandleStart(SubstanceHandle* handle, uint32_t reserved);
int32_t substanceHandleEnd(SubstanceHandle* handle);
int32_t substanceHandleSetMemoryBudget(SubstanceHandle* handle, uint32_t reserved, const uint8_t* descriptor, const void* unused, uint32_t reserved2);

// The budget in bytes of a level: 0 -> 64 MiB, 1 -> 128 MiB, 2 -> 256 MiB, 3 -> 0, other -> 1.
uint64_t SubstanceMemoryBudgetForLevel(int32_t level);
