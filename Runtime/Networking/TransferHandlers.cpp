/*
 * Implements the body ends of a web transfer: a raw upload handler that serves a private copy of
 * the body from a moving position, and a buffer that gathers the response as it arrives. Both
 * kinds of handler start with one reference and delete themselves when the last is released,
 * freeing their script wrapper's handle on the way. The download buffer is filled and queried
 * under one lock, while its done flag and received total are atomics.
 */
#include "Runtime/Networking/TransferHandlers.h"

#include <cstring>

#include "Runtime/Mono/ScriptingWrappers.h"

namespace
{
// Takes the handle by reference and zeroes it, so a repeated call frees nothing twice.
void FreeHandlerGCHandle(uint32_t& handle)
{
    if (handle != 0)
        ScriptingGCHandleFree(handle);
    handle = 0;
}
}  // namespace

void UploadHandler::FreeManagedHandle()
{
    FreeHandlerGCHandle(m_ManagedHandle);
}

void DownloadHandler::FreeManagedHandle()
{
    FreeHandlerGCHandle(m_ManagedHandle);
}

void UploadHandler::Release()
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    // The acquire-release order makes other threads' earlier writes visible before the destructor
    // runs.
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
    // A failed allocation leaves the length at 0, so Read reports it like a missing body, with
    // 0xFFFFFFFF.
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
    // Multiplied in 64 bits so the product cannot wrap, then cut to what is left: with 10 bytes
    // and position 8, a request for 4 * 2 yields 2.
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
    Mutex::AutoLock lock(m_BufferLock);
    const size_t before = m_Buffer.size();
    const size_t needed = before + count;
    // With capacity 100 and 90 bytes held, 20 more need 110 and reserve 200; 300 more need 390,
    // which beats the doubling and is reserved exactly.
    if (needed > m_Buffer.capacity())
    {
        // Doubling through the memory manager's reallocation: a large block grows by moving
        // its pages, not its bytes. A failed growth leaves the bytes kept so far as they were.
        const size_t doubled = m_Buffer.capacity() * 2;
        if (!m_Buffer.reserve(doubled > needed ? doubled : needed))
            return 0;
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
    Mutex::AutoLock lock(m_BufferLock);
    m_AnnouncedLength = length;
    // The result is not checked because this is only a head start; OnReceiveData grows the buffer
    // itself and reports a failure there.
    m_Buffer.reserve(length < kMaxReservedContentLength ? length : kMaxReservedContentLength);
}

const uint8_t* DownloadHandlerBuffer::GetData()
{
    Mutex::AutoLock lock(m_BufferLock);
    return m_Buffer.data();
}

size_t DownloadHandlerBuffer::GetCapacity()
{
    Mutex::AutoLock lock(m_BufferLock);
    return m_Buffer.capacity();
}

size_t DownloadHandlerBuffer::GetLength()
{
    Mutex::AutoLock lock(m_BufferLock);
    return m_Buffer.size();
}

float DownloadHandlerBuffer::GetProgress()
{
    if (IsDone())
        return 1.0f;
    Mutex::AutoLock lock(m_BufferLock);
    const size_t size = m_Buffer.size();
    if (m_AnnouncedLength != 0)
        return size >= m_AnnouncedLength ? 1.0f : float(size) / float(m_AnnouncedLength);
    // Without an announced length this is only an estimate, and it can drop when the buffer grows:
    // 100 of 100 bytes becomes 101 of 200.
    if (m_Buffer.capacity() != 0)
        return float(size) / float(m_Buffer.capacity());
    return 0.5f;
}
