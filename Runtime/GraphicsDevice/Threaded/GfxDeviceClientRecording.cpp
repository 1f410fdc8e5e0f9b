// The device client's display-list recording.
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommand.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/ThreadedDisplayList.h"

// Redirects the client's commands into a second context and later turns them into a display list.
// Beginning copies the active stages and points m_Context and m_Stream at m_Contexts[1];
// m_Serializing is forced on, so even an unthreaded client writes commands. Ending closes the
// stream, builds the list, returns to m_Contexts[0] and only then calls the list. Recordings do
// not nest.
bool GfxDeviceClient::BeginRecording()
{
    if (IsRecording())
    {
        ErrorString("Display list recording is already in progress");
        return false;
    }
    ClientRecordingContext& recording = m_Contexts[1];
    for (int32_t type = 0; type < kGpuProgramStageCount; ++type)
        recording.activeStages[type] = m_Context->activeStages[type];
    recording.shadersSet = false;
    recording.disabledStencilRef = 0;
    m_RecordingDepth = 1;
    m_Recording = true;
    m_Context = &recording;
    m_Stream = recording.stream;
    m_Serializing = true;
    return true;
}

bool GfxDeviceClient::EndRecording(ThreadedDisplayList** output, const ShaderPropertySheet* sheet)
{
    if (output != nullptr)
        *output = nullptr;
    if (!IsRecording())
    {
        ErrorString("Display list recording was not started");
        return false;
    }
    // Must be written while m_Stream is still the recording's stream.
    BeginCommand(kGfxCmd_EndOfDisplayList);
    ClientRecordingContext& recording = *m_Context;
    // Read before Reset, as is the stream the list is built from.
    const bool invalid = recording.invalid;
    auto* list = NewLabeled<ThreadedDisplayList>(kMemGfxDevice, m_Stream->GetBuffer(), m_Stream->GetCurrentSize(),
                                                 recording);
    recording.Reset();
    m_RecordingDepth = 0;
    m_Recording = false;
    // Back to the normal rule: only a client with a render thread serializes outside a recording.
    m_Serializing = m_Threaded;
    m_Context = &m_Contexts[0];
    m_Stream = m_Context->stream;
    // What was recorded takes effect now, once, whether or not it may be replayed.
    list->Call(*this, sheet);
    if (m_Serializing)
        Submit();
    // An invalid recording has been called once already; it is only kept from being replayed.
    if (invalid)
    {
        list->Release(kMemGfxDevice);
        return false;
    }
    if (output != nullptr)
        *output = list;
    else
        list->Release(kMemGfxDevice);
    return true;
}

void GfxDeviceClient::RestoreActiveStages(const bool stages[kGpuProgramStageCount])
{
    for (int32_t type = 0; type < kGpuProgramStageCount; ++type)
        m_Context->activeStages[type] = stages[type];
}

void GfxDeviceClient::SetDisabledStencilRef(int32_t stencilRef)
{
    // Kept in the device and in the current context alike.
    m_DisabledStencilRef = stencilRef;
    m_Context->disabledStencilRef = stencilRef;
}
