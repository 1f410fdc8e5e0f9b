#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/CameraRendering/RenderingCommandBuffer.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

struct PassGlobals;

// One list of command buffers per event of the owner (23 for a camera, 4 for a light). The
// lists hold one reference on each buffer.
class CommandBufferLists
{
public:
    static CommandBufferLists* Create(int count, MemoryLabel label);
    // The same number of lists, each holding copies of the source's buffers in order.
    static CommandBufferLists* Copy(const CommandBufferLists& source, MemoryLabel label);
    // Frees the arrays; clear the lists first.
    static void Destroy(CommandBufferLists* lists);

    void Clear(int index);
    void ClearAll();
    void Add(int index, RenderingCommandBuffer& buffer);

    int GetListCount() const { return m_Count; }
    const dynamic_array<RenderingCommandBuffer*>& GetList(int index) const { return m_Lists[index]; }

    // Use Create and Destroy; public for the labelled allocation.
    CommandBufferLists(int count, MemoryLabel label);
    ~CommandBufferLists();
    CommandBufferLists(const CommandBufferLists&) = delete;
    CommandBufferLists& operator=(const CommandBufferLists&) = delete;

private:

    int m_Count;
    MemoryLabel m_Label;
    dynamic_array<RenderingCommandBuffer*>* m_Lists;
};

// Replays every buffer of the event's list in order; nothing for an empty list or an event
// outside the lists.
void ExecuteCommandBuffers(const CommandBufferLists& lists, int event, PassGlobals& passGlobals);
// After the owner rendered: the temporary textures of every buffer go back to the pool.
void ReleaseCommandBufferTemporaries(const CommandBufferLists& lists);

