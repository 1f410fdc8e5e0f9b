#pragma once

#include <cstdint>

#include "Platform/Substance/SubstanceTypes.h"

class ProceduralMaterialData;

// A queued material's processing block: a heap copy of the material's block, made under
// "Substance" and destroyed by whichever command consumes it last.
using SubstanceRequest = ProceduralMaterialData;

enum SubstanceCommandKind : int32_t
{
    kCmdRegisterMaterial = 0,
    kCmdDeactivateBudget = 1,
    kCmdReportError = 2,
    kCmdLinkPending = 3,
    kCmdNone = 4,
    kCmdEnable = 5,
    kCmdGenerate = 6,
    kCmdQueueRelease = 7,
    kCmdAddPending = 8,
    kCmdApplyAndGenerate = 9,
    kCmdReleaseHandle = 10,
    kCmdApplyResults = 11,
    kCmdTextureResult = 12,
    kCmdWaitFence = 13,
    kCmdGenerationFailed = 14,
};

// One unit of work of the processing queue. Which fields a kind reads: a request or an engine
// handle in the pointers; the material instance ID with an error code, output key or fence in
// `value`; the message of an error report; the output of a texture result.
struct SubstanceCommand
{
    int32_t kind = kCmdNone;
    SubstanceRequest* request = nullptr;
    SubstanceHandle* engineHandle = nullptr;
    int32_t materialInstanceID = 0;
    uint32_t value = 0;
    const char* message = nullptr;
    SubstanceTextureOutput output{};
};
