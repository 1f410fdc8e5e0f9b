#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// The loading subsystem's operation that builds an asset bundle from data arriving in pieces;
// a streamed load drives one. Reference counted by its owner; Release drops the references a
// streamed load holds.
class StreamedBundleLoadOperation
{
public:
    virtual ~StreamedBundleLoadOperation() = default;
    virtual void SetCachePath(const std::string& path) = 0;
    virtual void SetPriority(int priority) = 0;
    virtual void SetStreamed(bool streamed) = 0;
    // False, with an error text, when the bytes cannot belong to a bundle.
    virtual bool FeedStreamData(const void* bytes, uint32_t length) = 0;
    // After the last bytes: false, with an error text, when the bundle is incomplete.
    virtual bool FinishStream() = 0;
    virtual std::string GetError() const = 0;
    virtual bool HasContentText() const = 0;
    virtual float GetProgress() const = 0;
    virtual void Release() = 0;
    // The checksum the finished bundle must match (0: none).
    virtual void SetExpectedCrc(uint32_t crc) {}
    // The bundle's whole size once its header announced it; 0 until then.
    virtual uint64_t GetExpectedSize() const { return 0; }
};

// The web request behind a streamed load; the load holds one reference to it.
class StreamedLoadWebRequest
{
public:
    virtual ~StreamedLoadWebRequest() = default;
    virtual void Release() = 0;
};

// The seams the loading and caching subsystems fill.
struct StreamedLoadServices
{
    StreamedBundleLoadOperation* (*createOperation)(const char* url);
    // The download cache's path for (url, key a, key b).
    std::string (*cachePath)(const char* url, uint64_t keyA, uint64_t keyB);
};
void SetStreamedLoadServices(const StreamedLoadServices& services);

// An asset bundle being built from network data. Fed on the web request's thread, checked on
// the main thread; the registry's lock guards the list and the reference counts.
class StreamedLoad
{
public:
    // Links the load into the registry; it starts with one reference.
    static StreamedLoad* Create(const char* url, uint64_t keyA, uint64_t keyB, int priority, bool useCache,
                                uint32_t expectedCrc = 0);

    void AddRef();
    // The last release unlinks the load and frees it with its operation and web request.
    void Release();
    // Takes a reference the load keeps until it is freed.
    void SetWebRequest(StreamedLoadWebRequest* request);

    void FeedData(const void* bytes, uint32_t length, bool complete);
    bool IsDone() const;
    bool HasContent() const { return m_HasContent; }
    bool HasFailed() const { return m_Failed; }
    bool IsFinished() const { return m_Finished; }
    bool IsDataComplete() const { return m_DataComplete; }
    const std::string& GetError() const { return m_Error; }
    float GetProgress() const;
    void SetPriority(int priority);
    uint32_t GetBytesFed() const { return m_BytesFed; }
    // Whether the load writes through the download cache.
    bool IsCached() const { return m_Cached; }
    uint64_t GetExpectedSize() const;
    // Sleeps 1 ms at a time until the last bytes arrived, then marks the load finished and
    // unlinks it as the frame step does.
    void WaitUntilFinished();

    struct Links
    {
        Links* previous;
        Links* next;
    };

private:
    StreamedLoad() = default;
    ~StreamedLoad() = default;
    void FinishStream();
    friend void UpdateStreamedLoads();
    friend void CleanupStreamedLoadRegistry(void*);

    Links m_Links = {};
    int32_t m_RefCount = 1;
    // Written on the feeding thread, read by the frame step on the main thread.
    std::atomic<bool> m_Finished{false};
    std::atomic<bool> m_DataComplete{false};
    std::atomic<bool> m_Failed{false};
    bool m_HasContent = false;
    bool m_Cached = false;
    std::string m_Error;
    StreamedLoadWebRequest* m_WebRequest = nullptr;
    StreamedBundleLoadOperation* m_Operation = nullptr;
    uint32_t m_BytesFed = 0;
};

// Main thread, once per frame: loads whose data is complete and that have not failed are
// marked finished and leave the registry; they live on until their last release.
void UpdateStreamedLoads();
int GetStreamedLoadCount();

