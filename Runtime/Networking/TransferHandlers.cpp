#include "Runtime/Networking/TransferHandlers.h"

#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace
{
// A large body stored in small pages costs one page fault per 4 KiB (65536 for 256 MiB), more
// than the transfer itself; the whole 2 MiB pages inside a large buffer are asked for as huge.
void AdviseLargeBuffer(uint8_t* data, size_t capacity)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
    if (data == nullptr || capacity < 4 * kHugePage)
        return;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + capacity) & ~(kHugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)capacity;
#endif
}
} // namespace

void UploadHandler::Release()
{
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        DeleteLabeled(this, kMemWebRequest);
}

void DownloadHandler::Release()
{
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        DeleteLabeled(this, kMemWebRequest);
}

UploadHandlerRaw::UploadHandlerRaw(const void* data, uint64_t length)
{
    if (data == nullptr || length == 0)
        return;
    m_Data = static_cast<uint8_t*>(ORVEX_MALLOC(kMemWebRequest, size_t(length)));
    if (m_Data == nullptr)
        return;
    std::memcpy(m_Data, data, size_t(length));
    m_Length = length;
}

UploadHandlerRaw::~UploadHandlerRaw()
{
    if (m_Data != nullptr)
        ORVEX_FREE(kMemWebRequest, m_Data);
    m_Data = nullptr;
    m_Length = 0;
    m_Position = 0;
}

uint32_t UploadHandlerRaw::Read(void* destination, uint32_t elementSize, uint32_t count)
{
    if (m_Data == nullptr || m_Length == 0)
        return 0xFFFFFFFFu;
    if (m_Position >= m_Length)
        return 0;
    uint64_t wanted = uint64_t(elementSize) * count;
    if (wanted > m_Length - m_Position)
        wanted = m_Length - m_Position;
    std::memcpy(destination, m_Data + m_Position, size_t(wanted));
    m_Position += wanted;
    return uint32_t(wanted);
}

float UploadHandlerRaw::GetProgress()
{
    return m_Length == 0 ? 1.0f : float(m_Position) / float(m_Length);
}

DownloadHandlerBuffer::DownloadHandlerBuffer() : m_Buffer(kMemWebRequest) {}

uint32_t DownloadHandlerBuffer::OnReceiveData(const void* bytes, uint32_t count)
{
    const size_t before = m_Buffer.size();
    const size_t needed = before + count;
    if (needed > m_Buffer.capacity())
    {
        const size_t doubled = m_Buffer.capacity() * 2;
        const size_t grownCapacity = doubled > needed ? doubled : needed;
        // The new block is advised before the old bytes are copied in, so the copy itself
        // already fills huge pages.
        dynamic_array<uint8_t> grown(kMemWebRequest);
        if (!grown.reserve(grownCapacity))
            return 0;
        AdviseLargeBuffer(grown.data(), grown.capacity());
        grown.append(m_Buffer.begin(), m_Buffer.end());
        m_Buffer = std::move(grown);
    }
    const uint8_t* first = static_cast<const uint8_t*>(bytes);
    m_Buffer.append(first, first + count);
    const uint32_t kept = uint32_t(m_Buffer.size() - before);
    m_TotalReceived += kept;
    return kept;
}

void DownloadHandlerBuffer::OnReceiveContentLength(uint32_t length)
{
    if (length == 0)
        return;
    m_AnnouncedLength = length;
    const size_t before = m_Buffer.capacity();
    m_Buffer.reserve(length < kMaxReservedContentLength ? length : kMaxReservedContentLength);
    if (m_Buffer.capacity() != before)
        AdviseLargeBuffer(m_Buffer.data(), m_Buffer.capacity());
}

float DownloadHandlerBuffer::GetProgress()
{
    if (IsDone())
        return 1.0f;
    const size_t size = m_Buffer.size();
    if (m_AnnouncedLength != 0)
        return size >= m_AnnouncedLength ? 1.0f : float(size) / float(m_AnnouncedLength);
    if (m_Buffer.capacity() != 0)
        return float(size) / float(m_Buffer.capacity());
    return 0.5f;
}
