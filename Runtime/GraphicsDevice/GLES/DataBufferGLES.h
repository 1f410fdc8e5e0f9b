#pragma once

#include <cstdint>

class DataBufferPoolGLES;

// One GL buffer object of the GLES device, recycled through the data-buffer pool. Usage
// codes: 0-2 vertex (static, dynamic, stream), 3 static copy, 4-6 index, 7 static, 8-10 dynamic.
class DataBufferGLES
{
public:
    static constexpr int kUsageCount = 11;

    DataBufferGLES(DataBufferPoolGLES& pool, int32_t capacity, int32_t usage, bool clear);
    ~DataBufferGLES();
    DataBufferGLES(const DataBufferGLES&) = delete;
    DataBufferGLES& operator=(const DataBufferGLES&) = delete;

    void Allocate(int32_t size, const void* data);
    void EnsureCapacity(int32_t size);
    void Update(int32_t offset, int32_t size, const void* data);
    void* Map(int32_t offset, int32_t length, uint32_t access);
    void FlushMapped(int32_t offset, int32_t length);
    void Unmap();
    void CopyFrom(const DataBufferGLES& source, int32_t sourceOffset, int32_t destinationOffset, int32_t size);
    void MarkModified();
    void MarkUsed();
    bool IsInFlight() const;
    // Hands the buffer back to its pool; it must not be used afterwards.
    void Release();
    // After a context loss: the GL object is gone with the context, nothing to delete.
    void ForgetGLObject() { m_Name = 0; }

    uint32_t Name() const { return m_Name; }
    int32_t Capacity() const { return m_Capacity; }
    int32_t Usage() const { return m_Usage; }
    uint32_t GLUsage() const { return m_GLUsage; }
    bool HasStorage() const { return m_StorageAllocated; }
    int32_t LastUseFrame() const { return m_UsedFrame; }
    int32_t ModifiedFrame() const { return m_ModifiedFrame; }
    // The buffer-target index through which this usage is created and updated.
    int UpdateTarget() const;

private:
    DataBufferPoolGLES* m_Pool;
    uint32_t m_Name = 0;
    int32_t m_Capacity;
    int32_t m_Usage;
    uint32_t m_GLUsage;
    bool m_StorageAllocated = false;
    bool m_MappedReadOnly = false;
    int32_t m_AllocatedFrame = 0;
    int32_t m_ModifiedFrame = 0;
    int32_t m_UsedFrame = 0;
};
