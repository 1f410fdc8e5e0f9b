/*
 * Keeps a CPU copy of each uniform block and sends it to GL only after its bytes have changed. Add
 * registers a block, Find gives its index and sets its binding point, SetData edits the copy, and
 * UploadAndBind brings the GL buffers up to date. MarkUsed has to be called for frames that draw
 * with them: its stamp is what makes a later upload switch buffers instead of overwriting one in
 * flight.
 */
#include "Runtime/GraphicsDevice/GLES/ConstantBuffersGLES.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/DataBufferPoolGLES.h"

namespace
{
constexpr int32_t kConstantBufferUsage = 8;
}

ConstantBuffersGLES::~ConstantBuffersGLES()
{
    Clear();
}

void ConstantBuffersGLES::Add(int32_t nameID, int32_t size)
{
    // The name takes the low 16 bits and the size the high ones, so name 5 with size 256 gives
    // 0x01000005. Names must fit in 16 bits; one name may have an entry per size.
    const int32_t key = Key(nameID, size);
    if (std::find(m_Keys.begin(), m_Keys.end(), key) != m_Keys.end())
        return;
    uint8_t* copy = static_cast<uint8_t*>(AllocateLabeled(static_cast<size_t>(size), kMemGfxDevice, 16, __FILE__, __LINE__));
    std::memset(copy, 0, static_cast<size_t>(size));
    DataBufferGLES* buffer = GetDataBufferPool().Acquire(size, kConstantBufferUsage, false);
    // Dirty from the start, so the zeroes are uploaded even if SetData finds nothing to change.
    m_Entries.push_back(Entry{copy, buffer, -1, true});
    m_Keys.push_back(key);
}

int ConstantBuffersGLES::Find(int32_t nameID, int bindingPoint, int32_t size)
{
    const auto found = std::find(m_Keys.begin(), m_Keys.end(), Key(nameID, size));
    if (found == m_Keys.end())
        return -1;
    const int index = static_cast<int>(found - m_Keys.begin());
    if (bindingPoint >= 0)
        m_Entries[index].bindingPoint = static_cast<int16_t>(bindingPoint);
    return index;
}

void ConstantBuffersGLES::SetData(int index, int32_t offset, const void* source, int32_t length)
{
    Entry& entry = m_Entries[index];
    uint8_t* destination = entry.copy + offset;
    if (std::memcmp(destination, source, static_cast<size_t>(length)) == 0)
        return;
    std::memcpy(destination, source, static_cast<size_t>(length));
    entry.dirty = true;
}

void ConstantBuffersGLES::UploadAndBind()
{
    ApiLayerGLES* api = GetCurrentApiLayerGLES();
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        Entry& entry = m_Entries[i];
        if (entry.dirty)
        {
            const int32_t size = SizeOf(m_Keys[i]);
            if (entry.buffer->IsInFlight())
            {
                // An in-flight buffer goes to the pool's pending list, so the Acquire below cannot
                // hand the same one back.
                entry.buffer->Release();
                entry.buffer = GetDataBufferPool().Acquire(size, kConstantBufferUsage, false);
            }
            // The whole block is sent, because a newly acquired buffer holds none of its earlier
            // bytes.
            entry.buffer->Update(0, size, entry.copy);
        }
        if (entry.bindingPoint >= 0 && api != nullptr)
            api->BindUniformBuffer(entry.bindingPoint, entry.buffer->Name());
        entry.dirty = false;
    }
}

void ConstantBuffersGLES::MarkUsed()
{
    for (Entry& entry : m_Entries)
        if (entry.bindingPoint >= 0 && entry.buffer != nullptr)
            entry.buffer->MarkUsed();
}

void ConstantBuffersGLES::Clear()
{
    // Release goes through the pool, so this must run before the pool is destroyed.
    for (Entry& entry : m_Entries)
    {
        FreeLabeled(entry.copy, kMemGfxDevice);
        if (entry.buffer != nullptr)
            entry.buffer->Release();
    }
    m_Entries.clear();
    m_Keys.clear();
}
