#pragma once

#include <atomic>
#include <cstdint>

// Staging memory of the asynchronous texture upload: one writer allocates at the write
// position, one reader releases from the read position, so space comes back strictly in
// allocation order. The writer wraps to the start when the tail is too small.
class UploadStagingRing
{
public:
    // Capacity is the smallest power of two not below minimumBytes; IsValid is false when the
    // memory could not be had.
    explicit UploadStagingRing(uint32_t minimumBytes);
    ~UploadStagingRing();
    UploadStagingRing(const UploadStagingRing&) = delete;
    UploadStagingRing& operator=(const UploadStagingRing&) = delete;

    bool IsValid() const { return m_Data != nullptr; }
    uint32_t GetCapacity() const { return m_Capacity; }
    // Null when n bytes do not fit now.
    uint8_t* Allocate(uint32_t bytes);
    void Release(uint32_t bytes);

private:
    uint8_t* m_Data = nullptr;
    uint32_t m_Capacity = 0;
    std::atomic<uint32_t> m_Read{0};
    std::atomic<uint32_t> m_Write{0};
    std::atomic<int32_t> m_WrapCount{0};
    std::atomic<uint32_t> m_WrapEnd{0};
};
