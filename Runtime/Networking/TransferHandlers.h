#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// The two ends of a web transfer's body: an upload handler that the request reads its body
// from and a download handler that collects the response body. Both are reference-counted
// and live under the WebRequest memory label; the transfer holds one reference to each.

class UploadHandler
{
public:
    UploadHandler() = default;
    UploadHandler(const UploadHandler&) = delete;
    UploadHandler& operator=(const UploadHandler&) = delete;
    virtual ~UploadHandler() { FreeManagedHandle(); }

    virtual void Reset() = 0;
    // Up to elementSize * count bytes into destination; 0 at the end, 0xFFFFFFFF without data.
    virtual uint32_t Read(void* destination, uint32_t elementSize, uint32_t count) = 0;
    virtual uint64_t Remaining() = 0;
    virtual const uint8_t* GetData() = 0;
    virtual uint64_t GetPosition() = 0;
    virtual float GetProgress() = 0;
    virtual void OnBytesSent(uint64_t count) {}

    void Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_relaxed); }
    // At zero the handler is destroyed and freed (label WebRequest).
    void Release();

    // The GC handle of the script object wrapping the handler (0: none); the handler frees it.
    uint32_t GetManagedHandle() const { return m_ManagedHandle; }
    void SetManagedHandle(uint32_t handle) { m_ManagedHandle = handle; }

protected:
    // Frees the managed wrapper's handle.
    void FreeManagedHandle();

private:
    uint32_t m_ManagedHandle = 0;
    std::atomic<int32_t> m_ReferenceCount{1};
};

class UploadHandlerRaw : public UploadHandler
{
public:
    // Copies the body when there is one.
    UploadHandlerRaw(const void* data, uint64_t length);
    ~UploadHandlerRaw() override;

    void Reset() override { m_Position = 0; }
    uint32_t Read(void* destination, uint32_t elementSize, uint32_t count) override;
    uint64_t Remaining() override { return m_Position < m_Length ? m_Length - m_Position : 0; }
    const uint8_t* GetData() override { return m_Data; }
    uint64_t GetPosition() override { return m_Position; }
    float GetProgress() override;

protected:
    uint8_t* m_Data = nullptr;
    uint64_t m_Length = 0;
    uint64_t m_Position = 0;
};

class DownloadHandler
{
public:
    DownloadHandler() = default;
    DownloadHandler(const DownloadHandler&) = delete;
    DownloadHandler& operator=(const DownloadHandler&) = delete;
    virtual ~DownloadHandler() { FreeManagedHandle(); }

    // The number of bytes kept (less than count only when memory ran out).
    virtual uint32_t OnReceiveData(const void* bytes, uint32_t count) = 0;
    virtual void OnReceiveContentLength(uint32_t length) = 0;
    virtual void OnCompleteContent() = 0;
    virtual const uint8_t* GetData() = 0;
    virtual size_t GetCapacity() = 0;
    virtual size_t GetLength() = 0;
    virtual float GetProgress() = 0;

    bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    uint64_t GetTotalReceived() const { return m_TotalReceived.load(std::memory_order_acquire); }

    void Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_relaxed); }
    void Release();

    uint32_t GetManagedHandle() const { return m_ManagedHandle; }
    void SetManagedHandle(uint32_t handle) { m_ManagedHandle = handle; }

protected:
    void FreeManagedHandle();

    // Written on the connection's worker, read by the transfer's owner.
    std::atomic<bool> m_Done{false};
    std::atomic<uint64_t> m_TotalReceived{0};

private:
    std::atomic<int32_t> m_ReferenceCount{1};
    uint32_t m_ManagedHandle = 0;
};

// An announced length reserves at most this much; the rest grows as bytes arrive, so a peer
// that claims gigabytes and sends nothing costs no more than this.
constexpr uint32_t kMaxReservedContentLength = 256u * 1024u * 1024u;

// The appends on the connection's worker and the owner's reads of length, capacity and progress
// take one lock; a reader of the bytes before the download is done holds it (LockPartialData)
// so that a growth never frees the block under it.
class DownloadHandlerBuffer : public DownloadHandler
{
public:
    DownloadHandlerBuffer();

    uint32_t OnReceiveData(const void* bytes, uint32_t count) override;
    void OnReceiveContentLength(uint32_t length) override;
    void OnCompleteContent() override { m_Done.store(true, std::memory_order_release); }
    // Valid until the next append: hold the lock while reading a download still under way.
    const uint8_t* GetData() override;
    size_t GetCapacity() override;
    size_t GetLength() override;
    // 1 when done; else the share of the announced length (or of the capacity) received; else 0.5.
    float GetProgress() override;

    void LockData() { m_BufferLock.Lock(); }
    void UnlockData() { m_BufferLock.Unlock(); }

protected:
    Mutex m_BufferLock;
    dynamic_array<uint8_t> m_Buffer;
    uint32_t m_AnnouncedLength = 0;
};

class StatusHelper
{
public:
    virtual ~StatusHelper() = default;
    virtual int64_t GetStatusCode() const { return m_StatusCode; }
    virtual void SetStatusCode(int64_t code) { m_StatusCode = code; }
    virtual bool IsError() const { return m_StatusCode >= 400; }
    // Whether the body belongs to the final answer: not for interim codes and redirects.
    virtual bool IsFinal() const { return m_StatusCode != 100 && m_StatusCode != 101 && !IsRedirect(); }
    virtual bool IsRedirect() const
    {
        return m_StatusCode >= 300 && m_StatusCode <= 307 && m_StatusCode != 304 && m_StatusCode != 306;
    }

private:
    std::atomic<int64_t> m_StatusCode{0};
};
