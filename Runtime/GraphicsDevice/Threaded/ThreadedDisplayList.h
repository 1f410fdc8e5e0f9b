#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"

class BuiltinShaderParamValues;
class GfxDeviceClient;
class ShaderPropertySheet;
class StreamRingBuffer;
struct ClientRecordingContext;

// The recorded commands of a display list, ending with the end-of-list command, and where
// in them the parameter values lie that each replay refreshes.
struct DisplayListData
{
    dynamic_array<uint8_t> commands{kMemGfxDevice};
    ParameterPatchLists patches;
};

// Device commands recorded once by the client and replayed with fresh parameter values.
// Reference-counted: each pending replay holds a reference, dropped when it has played.
class ThreadedDisplayList final : public ThreadSharedObject
{
public:
    ThreadedDisplayList(const void* bytes, uint32_t size, const ClientRecordingContext& context);

    // Replays the list through the client: as one command with this call's values while the
    // client serializes, else patched and played at once on this thread.
    void Call(GfxDeviceClient& client, const ShaderPropertySheet* sheet);

    DisplayListData& GetData() { return m_Data; }

private:
    ~ThreadedDisplayList() override;

    DisplayListData m_Data;
    // Lists this one calls: held for as long as it may be replayed.
    dynamic_array<ThreadedDisplayList*> m_CalledLists{kMemGfxDevice};
    bool m_ShadersSet;
    bool m_ActiveStages[kGpuProgramStageCount];
    int32_t m_DisabledStencilRef;
};

// Appends the current value of every patch, one run per non-empty kind (floats, vectors,
// matrices, textures, buffers).
void WriteDisplayListPatchValues(const ParameterPatchLists& patches, StreamRingBuffer& stream,
                                 const ShaderPropertySheet* sheet, const BuiltinShaderParamValues& builtins);
// Writes the current value of every patch into the commands.
void PatchDisplayListInPlace(DisplayListData& data, const ShaderPropertySheet* sheet,
                             const BuiltinShaderParamValues& builtins);
// Copies the values WriteDisplayListPatchValues sent into the commands; false when the stream
// ended first.
bool ApplyDisplayListPatches(DisplayListData& data, StreamRingBuffer& stream);
