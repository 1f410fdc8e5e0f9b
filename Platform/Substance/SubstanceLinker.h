#pragma once

#include "Platform/Substance/SubstanceTypes.h"

// The linker: packages are pushed, outputs declared and selected, inputs fixed, then the chosen
// graphs are linked into one block the engine computes from. One thread at a time per handle.
int32_t substanceLinkerContextInit(SubstanceLinkerContext** context, uint32_t version, uint32_t platform);
int32_t substanceLinkerContextSetCallback(SubstanceLinkerContext* context, uint32_t kind, SubstanceUIDCollisionCallback callback);
int32_t substanceLinkerContextRelease(SubstanceLinkerContext* context);

int32_t substanceLinkerHandleInit(SubstanceLinkerHandle** handle, SubstanceLinkerContext* context);
int32_t substanceLinkerHandlePushAssemblyMemory(SubstanceLinkerHandle* handle, const void* bytes, size_t size);
int32_t substanceLinkerHandleSelectOutputs(SubstanceLinkerHandle* handle, uint32_t mode, uint32_t uid);
int32_t substanceLinkerHandleDeclareShuffledOutput(SubstanceLinkerHandle* handle, uint32_t* newUID, uint32_t pixelFormat,
    uint32_t mipLevels, uint32_t reserved, const SubstanceShuffleDesc& shuffle);
int32_t substanceLinkerHandleFixInput(SubstanceLinkerHandle* handle, uint32_t inputUID, const int32_t value[4]);
// The bytes stay valid until the handle is released.
int32_t substanceLinkerHandleLink(SubstanceLinkerHandle* handle, const uint8_t** bytes, size_t* size);
int32_t substanceLinkerHandleRelease(SubstanceLinkerHandle* handle);
