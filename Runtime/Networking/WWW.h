#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class Object;
class StreamedLoad;

// The engine's web download: one request whose body and response the platform transfer
// collects. Reference-counted (one reference at creation); the platform supplies the subclass
// through WWW::Create.
class WWW
{
public:
    using RequestHeaders = std::map<std::string, std::string>;

    // A started transfer of the URL: a POST when body bytes are given, else a GET. A URL that
    // begins with "http" gets the header "X-Orvex-Version" in its copy of the headers.
    static WWW* Create(const char* url, const void* body, int32_t length, const RequestHeaders& headers,
                       bool cached, uint64_t cacheKeyLow, uint64_t cacheKeyHigh, uint32_t expectedCrc);

    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    virtual const uint8_t* GetData() = 0;
    virtual size_t GetDataLength() = 0;
    virtual double GetETA() = 0;
    virtual WWW* LockPartialData() { return this; }
    virtual WWW* UnlockPartialData() { return this; }
    virtual void Cancel() = 0;
    // With an archive load, its state (a failed load also waits for the transfer); otherwise
    // the transfer's.
    virtual bool IsDone();
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    // The error text set on the transfer; else, when the archive load failed, its text with
    // " URL: " and the URL; else null.
    virtual const char* GetError();
    virtual void SetError(const std::string& text) { m_ErrorCache = text; }
    virtual const std::string& GetUrl() = 0;
    virtual std::string GetResponseHeaders() = 0;
    virtual bool IsDownloadComplete() = 0;
    virtual void BlockUntilDone() = 0;
    virtual int32_t GetThreadPriority() const { return m_ThreadPriority; }
    // Also forwarded to the archive load.
    virtual void SetThreadPriority(int32_t priority);
    virtual bool IsTransferDone() = 0;
    virtual void FeedReceivedData(bool lastChunk) { FeedAssetBundleStream(lastChunk); }
    virtual uint64_t GetExpectedSize() = 0;
    // With an archive load, whether it writes through the download cache; else whether the
    // transfer was asked for as a cached download.
    virtual bool IsCached() const;
    // An opaque pointer the holder attaches (a clip fed by the download, say).
    virtual void* GetOwner() const { return m_Owner; }
    virtual void SetOwner(void* owner) { m_Owner = owner; }

    // The archive load's announced whole size; 0 without a load or before it knows.
    uint64_t GetStreamExpectedSize() const;

    // The archive load of a download that began with an archive container, else null.
    StreamedLoad* GetArchiveLoad() const { return m_ArchiveLoad.load(std::memory_order_acquire); }

    void Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference; the transfer is destroyed at zero.
    void Release();

    using DoneFunction = void (*)(Object* behaviour, void* userData);
    using DoneCleanupFunction = void (*)(void* userData);
    // Runs completion(behaviour, userData) once, on the main thread, from the first per-frame
    // delayed-call pass in which the transfer is done; the cleanup runs afterwards, or alone when
    // the behaviour is destroyed first. The pending call holds its own reference on the transfer,
    // so the completion may release the caller's.
    static void CallWhenDone(WWW* www, DoneFunction completion, Object* behaviour, void* userData,
                             DoneCleanupFunction cleanup);

protected:
    WWW(bool cached, uint64_t cacheKeyLow, uint64_t cacheKeyHigh, uint32_t expectedCrc);
    // Releases the archive load.
    virtual ~WWW();

    // Looks at the bytes received so far until they are enough to tell whether they begin an
    // archive container (or the download ends); an archive starts an archive load, and every
    // call hands it the bytes received since the last. Runs on the thread that delivers the data.
    void FeedAssetBundleStream(bool lastChunk);
    // Blocks until the archive load, if any, has all of its data, and finishes it.
    void WaitForArchiveLoad();

    bool m_Cached;
    uint64_t m_CacheKeyLow;
    uint64_t m_CacheKeyHigh;
    uint32_t m_ExpectedCrc;  // the checksum the streamed archive must match
    int32_t m_ThreadPriority = 2;
    std::string m_ErrorCache;
    size_t m_FedBytes = 0;
    bool m_ArchiveProbed = false;
    void* m_Owner = nullptr;
    // Written once on the delivering thread, read by the owner's queries.
    std::atomic<StreamedLoad*> m_ArchiveLoad{nullptr};

private:
    std::atomic<int32_t> m_ReferenceCount{1};
};

// True when the bytes begin with one of the archive container signatures (NUL-terminated).
bool BeginsArchiveContainer(const uint8_t* bytes, size_t length);

enum class ArchiveProbeResult
{
    kArchive,
    kNotArchive,
    // The bytes so far are a proper beginning of a signature: more are needed to tell.
    kUndecided,
};
// Reads the bytes' head through the file layer (a memory file over them, opened by an adapter
// entry) and compares it with the archive signatures.
ArchiveProbeResult ProbeArchiveHeader(const uint8_t* bytes, size_t length);

// Seconds left at the average rate since startSeconds (elapsed time floored at 0.1 s).
double EstimateRemainingSeconds(uint32_t received, uint32_t expected, double startSeconds);
