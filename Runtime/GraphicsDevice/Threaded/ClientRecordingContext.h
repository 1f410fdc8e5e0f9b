#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"

class StreamRingBuffer;
class ThreadedDisplayList;

// What the client notes about the commands going into one stream: the main ring (context 0)
// or a display-list recording (context 1). Only a recording reads the patches and the
// invalid flag.
struct ClientRecordingContext
{
    StreamRingBuffer* stream = nullptr;
    // Where the parameter values written into the stream came from.
    ParameterPatchLists patches;
    // Set by operations a replay could not repeat (uploads, namings, destructions).
    bool invalid = false;
    bool shadersSet = false;
    bool activeStages[kGpuProgramStageCount] = {};
    int32_t disabledStencilRef = 0;
    // Lists called into this recording, one reference each, handed to the recorded list.
    dynamic_array<ThreadedDisplayList*> calledLists{kMemGfxDevice};

    void ClearFlags();
    // ClearFlags, the stream back to its start (a grown buffer stays) and no patches.
    void Reset();
};
