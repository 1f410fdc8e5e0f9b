// The render thread's side of display lists: each replay plays the list's own bytes through a
// stream laid over them, after the values of that call were written in.
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommand.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GraphicsDevice/Threaded/ThreadedDisplayList.h"

bool GfxDeviceWorker::RunDisplayListCommand(uint32_t command, StreamRingBuffer& stream)
{
    switch (command)
    {
        case kGfxCmd_CallDisplayList:
        {
            auto* list = ReadGfxPointer<ThreadedDisplayList>(stream);
            if (list == nullptr || !ApplyDisplayListPatches(list->GetData(), stream))
            {
                StopOnCorruptStream();
                return true;
            }
            stream.ReleaseRead();
            // A call recorded inside another list belongs to that list; this replay takes its own.
            if (m_ListDepth > 0)
                list->AddRef();
            CallDisplayListNow(*list);
            return true;
        }
        case kGfxCmd_EndOfDisplayList:
            m_ListEnded = true;
            return true;
        default: return false;
    }
}

void GfxDeviceWorker::CallDisplayListNow(ThreadedDisplayList& list)
{
    if (m_ListDepth >= m_MaxDepth)
    {
        ErrorString("Display lists are nested too deeply; the innermost is skipped");
        list.Release(kMemGfxDevice);
        return;
    }
    DisplayListData& data = list.GetData();
    StreamRingBuffer view;
    view.CreateOverMemory(data.commands.data(), uint32_t(data.commands.size()));
    StreamRingBuffer* previous = m_CurrentStream;
    m_CurrentStream = &view;
    ++m_ListDepth;
    m_ListEnded = false;
    while (!m_ListEnded && !m_Quit)
        RunCommand(view);
    m_ListEnded = false;
    --m_ListDepth;
    m_CurrentStream = previous;
    list.Release(kMemGfxDevice);
}
