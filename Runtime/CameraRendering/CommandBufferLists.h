#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Object;
struct PassGlobals;

// A recorded list of drawing commands replayed at one event of a camera or light. This system
// offers no way to record commands, so every buffer's stream is empty and its replay does
// nothing; the lists that hold buffers are still made, copied, cleared and walked.
class RenderingCommandBuffer : public ThreadSharedObject
{
public:
    struct TemporaryTexture
    {
        int32_t nameID;
        Object* texture;
    };

    explicit RenderingCommandBuffer(MemoryLabel label) : m_Label(label), m_TemporaryTextures(label) {}

    RenderingCommandBuffer* Copy() const;
    void Execute(PassGlobals& passGlobals);
    // Gives every temporary texture back to the pool.
    void ReleaseTemporaries();
    // The last release frees the buffer under its label.
    void ReleaseReference() { Release(m_Label); }

    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    size_t GetTemporaryTextureCount() const { return m_TemporaryTextures.size(); }

private:
    MemoryLabel m_Label;
    dynamic_array<TemporaryTexture> m_TemporaryTextures;
    std::string m_Name;
};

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

// How a temporary texture returns to the temporary render-texture pool, which lives beside
// this library; the pool installs it.
using TemporaryTextureRelease = void (*)(Object& texture);
void SetCommandBufferTemporaryRelease(TemporaryTextureRelease release);
