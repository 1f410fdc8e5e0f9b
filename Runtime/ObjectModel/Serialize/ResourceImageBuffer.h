#pragma once

#include <cstdint>

// A companion resource file read whole into one block of memory (label Resource). A file
// that cannot be read, or does not fit a 32-bit size, leaves the buffer empty.
class ResourceImageBuffer
{
public:
    explicit ResourceImageBuffer(const char* path);
    ~ResourceImageBuffer();
    ResourceImageBuffer(const ResourceImageBuffer&) = delete;
    ResourceImageBuffer& operator=(const ResourceImageBuffer&) = delete;

    const uint8_t* GetData() const { return m_Data; }
    uint32_t GetSize() const { return m_Size; }

private:
    uint8_t* m_Data = nullptr;
    uint32_t m_Size = 0;
};
