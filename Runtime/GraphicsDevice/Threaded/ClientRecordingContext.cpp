/*
 * Returns a recording context to its starting state, either its flags alone or everything it has
 * gathered.
 */
#include "Runtime/GraphicsDevice/Threaded/ClientRecordingContext.h"

#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"

void ClientRecordingContext::ClearFlags()
{
    invalid = false;
    shadersSet = false;
    for (bool& active : activeStages)
        active = false;
    disabledStencilRef = 0;
}

void ClientRecordingContext::Reset()
{
    ClearFlags();
    if (stream != nullptr)
        stream->ResetPositions();
    patches.floats.clear();
    patches.vectors.clear();
    patches.matrices.clear();
    patches.textures.clear();
    patches.buffers.clear();
    // Drops the pointers without releasing their references, so those must have been handed over
    // before.
    calledLists.clear();
}
