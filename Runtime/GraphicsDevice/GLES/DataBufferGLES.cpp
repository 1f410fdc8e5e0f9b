/*
 * Wraps one GL buffer whose storage is created late, on the first write, map or copy, unless it
 * must start cleared. Writes go through a target picked from the usage and the driver's
 * capabilities. Frame numbers taken from the pool record when the buffer was last used and
 * modified; the pool compares the use stamp with the last completed frame to decide when the
 * buffer can be recycled. Nothing here waits for the GPU, so callers check IsInFlight before
 * overwriting.
 */
#include "Runtime/GraphicsDevice/GLES/DataBufferGLES.h"

#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/DataBufferPoolGLES.h"
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
uint32_t GLUsageOf(int32_t usage)
{
    static const uint32_t kUsages[DataBufferGLES::kUsageCount] = {
        GL_STATIC_DRAW, GL_DYNAMIC_DRAW, GL_STREAM_DRAW, GL_STATIC_COPY, GL_STATIC_DRAW, GL_DYNAMIC_DRAW,
        GL_STREAM_DRAW, GL_STATIC_DRAW, GL_DYNAMIC_DRAW, GL_DYNAMIC_DRAW, GL_DYNAMIC_DRAW};
    if (usage < 0 || usage >= DataBufferGLES::kUsageCount)
    {
        PrintConsole("ERROR: Invalid DataBufferGLES usage: %d\n", usage);
        return GL_DYNAMIC_DRAW;
    }
    return kUsages[usage];
}

ApiLayerGLES& Api()
{
    return *GetCurrentApiLayerGLES();
}
}

DataBufferGLES::DataBufferGLES(DataBufferPoolGLES& pool, int32_t capacity, int32_t usage, bool clear)
    : m_Pool(&pool), m_Capacity(capacity), m_Usage(usage), m_GLUsage(GLUsageOf(usage))
{
    // Without clearing, no GL object exists yet and Name() is 0. This lets a first full Update
    // create the storage and fill it in one call.
    if (!clear)
        return;
    Allocate(capacity, nullptr);
    if (Api().Caps().gles.hasClearBufferObject)
        Api().ClearBuffer(m_Name, UpdateTarget());
    else
        Api().ClearBufferRange(m_Name, UpdateTarget(), 0, capacity);
}

DataBufferGLES::~DataBufferGLES()
{
    // The name is 0 if storage was never created or the context was lost; neither case leaves
    // anything to delete.
    if (m_Name != 0 && GetCurrentApiLayerGLES() != nullptr)
        Api().DeleteBuffer(m_Name);
}

int DataBufferGLES::UpdateTarget() const
{
    const GLESCaps& gles = Api().Caps().gles;
    const bool vertex = m_Usage >= 0 && m_Usage <= 2;
    const bool index = m_Usage >= 4 && m_Usage <= 6;
    // A usage outside the table is updated like a plain array buffer.
    const int ownTarget = index ? kBufferTargetElementArray : kBufferTargetArray;
    // Where the driver does not demand the buffer's own target, copy-write is preferred, since
    // binding there leaves the array and element-array bindings used for drawing alone. Usage 5
    // gives element-array on a demanding driver, else copy-write, or element-array again without
    // copy buffers.
    if ((vertex || index) && gles.usesOwnTargetForBufferUpdates)
        return ownTarget;
    return gles.hasCopyBuffer ? kBufferTargetCopyWrite : ownTarget;
}

void DataBufferGLES::Allocate(int32_t size, const void* data)
{
    if (m_Name == 0)
        m_Name = Api().CreateBuffer(UpdateTarget(), size, data, m_GLUsage);
    else
        Api().BufferData(m_Name, UpdateTarget(), size, data, m_GLUsage);
    // The pool files free buffers by capacity, so this must follow the real storage size.
    m_Capacity = size;
    m_AllocatedFrame = m_Pool->CurrentFrame();
    m_StorageAllocated = true;
}

void DataBufferGLES::EnsureCapacity(int32_t size)
{
    if (m_StorageAllocated && size <= m_Capacity)
        return;
    // Growing drops the old contents; the caller has to write them again.
    Allocate(size, nullptr);
}

void DataBufferGLES::Update(int32_t offset, int32_t size, const void* data)
{
    if (!m_StorageAllocated)
    {
        // For a capacity of 256, Update(0, 256, data) creates the buffer with its data, while
        // Update(64, 32, data) first allocates all 256 bytes and then fills 32.
        if (offset == 0 && size == m_Capacity)
        {
            Allocate(size, data);
            return;
        }
        Allocate(m_Capacity, nullptr);
    }
    if (data != nullptr)
        Api().BufferSubData(m_Name, UpdateTarget(), offset, size, data);
    m_ModifiedFrame = m_Pool->CurrentFrame();
}

void* DataBufferGLES::Map(int32_t offset, int32_t length, uint32_t access)
{
    if (!m_StorageAllocated)
        Allocate(m_Capacity, nullptr);
    // Remembered for Unmap, so that a mapping with only the read bit does not count as a
    // modification.
    m_MappedReadOnly = (access & GL_MAP_READ_BIT) != 0 && (access & GL_MAP_WRITE_BIT) == 0;
    return Api().MapBuffer(m_Name, UpdateTarget(), offset, length, access);
}

void DataBufferGLES::FlushMapped(int32_t offset, int32_t length)
{
    if (Api().Caps().gles.hasMapBufferRange)
        Api().FlushMappedBuffer(m_Name, UpdateTarget(), offset, length);
}

void DataBufferGLES::Unmap()
{
    Api().UnmapBuffer(m_Name, UpdateTarget());
    if (!m_MappedReadOnly)
        m_ModifiedFrame = m_Pool->CurrentFrame();
}

void DataBufferGLES::CopyFrom(const DataBufferGLES& source, int32_t sourceOffset, int32_t destinationOffset, int32_t size)
{
    if (!m_StorageAllocated)
        Allocate(m_Capacity, nullptr);
    // Only the destination gets storage on demand; the source must already have its own.
    Api().CopyBuffer(source.m_Name, m_Name, sourceOffset, destinationOffset, size);
    m_ModifiedFrame = m_Pool->CurrentFrame();
}

void DataBufferGLES::MarkModified()
{
    m_ModifiedFrame = m_Pool->CurrentFrame();
}

void DataBufferGLES::MarkUsed()
{
    m_UsedFrame = m_Pool->CurrentFrame();
}

bool DataBufferGLES::IsInFlight() const
{
    // A buffer never marked has stamp 0, which is never above the last completed frame, so it
    // counts as idle.
    return m_Pool->IsInFlight(m_UsedFrame);
}

void DataBufferGLES::Release()
{
    m_Pool->Release(this);
}
