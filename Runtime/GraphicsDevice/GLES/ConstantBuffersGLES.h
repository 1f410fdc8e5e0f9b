#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class DataBufferGLES;

// The uniform blocks programs have used, each a CPU copy backed by a pooled GL buffer. Only
// changed contents are uploaded; a buffer the GPU may still read is replaced, not overwritten.
class ConstantBuffersGLES
{
public:
    ConstantBuffersGLES() = default;
    ~ConstantBuffersGLES();
    ConstantBuffersGLES(const ConstantBuffersGLES&) = delete;
    ConstantBuffersGLES& operator=(const ConstantBuffersGLES&) = delete;

    void Add(int32_t nameID, int32_t size);
    // The entry's index, or -1; a found entry takes a binding point of 0 or more.
    int Find(int32_t nameID, int bindingPoint, int32_t size);
    void SetData(int index, int32_t offset, const void* source, int32_t length);
    void UploadAndBind();
    void MarkUsed();
    void Clear();

    size_t Count() const { return m_Entries.size(); }
    bool IsDirty(int index) const { return m_Entries[index].dirty; }
    const DataBufferGLES* Buffer(int index) const { return m_Entries[index].buffer; }

private:
    struct Entry
    {
        uint8_t* copy;
        DataBufferGLES* buffer;
        int16_t bindingPoint;
        bool dirty;
    };
    static int32_t Key(int32_t nameID, int32_t size) { return nameID | (size << 16); }
    static int32_t SizeOf(int32_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key) >> 16); }

    std::vector<int32_t> m_Keys;
    std::vector<Entry> m_Entries;
};
