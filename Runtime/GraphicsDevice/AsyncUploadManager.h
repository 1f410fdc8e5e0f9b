#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "Runtime/CoreServices/AsyncRead/AsyncReadCommand.h"

class GfxDevice;
class LockFreeQueue;
class LockFreeStack;
class UploadStagingRing;
struct AtomicNode;
struct TextureUploadRequest;

// Reads texture pixels from their stream files into a staging ring through the read thread
// and uploads them to the device within a time slice per step. Any thread may acquire and
// submit; only the thread that drives the device steps it.
class AsyncUploadManager
{
public:
    static constexpr int kReadSlotCount = 32;

    AsyncUploadManager();
    ~AsyncUploadManager();
    AsyncUploadManager(const AsyncUploadManager&) = delete;
    AsyncUploadManager& operator=(const AsyncUploadManager&) = delete;

    TextureUploadRequest* AcquireRequest();
    // The pair (request, counter at submission) the texture keeps as its pending upload.
    std::pair<TextureUploadRequest*, int32_t> Submit(TextureUploadRequest* request);
    static bool IsRequestDone(const TextureUploadRequest& request, int32_t counterAtSubmission);
    void Step(GfxDevice& device, int32_t timeSliceMilliseconds, int32_t bufferSizeMegabytes);

    uint32_t GetStagingSize() const { return m_StagingSize; }
    uint32_t GetRingCapacity() const;

private:
    AtomicNode* TakeNode(LockFreeStack* pool);
    void ReturnRequest(TextureUploadRequest* request);
    void ProcessFinishedReads();
    void Upload(GfxDevice& device, TextureUploadRequest& request);
    void Complete(TextureUploadRequest& request);
    void ResizeRing(int32_t bufferSizeMegabytes);
    void IssueReads();
    bool TryIssue(TextureUploadRequest& request);

    int32_t m_Issued = 0;
    int32_t m_Finished = 0;
    std::atomic<int32_t> m_Submitted{0};
    uint32_t m_StagingSize = 0;
    uint32_t m_WantedSize = 0;
    int32_t m_CompletionIndex = 0;
    int32_t m_IssueIndex = 0;
    LockFreeQueue* m_SubmitQueue = nullptr;
    LockFreeQueue* m_ReadyQueue = nullptr;
    AtomicNode* m_HeldNode = nullptr;
    AsyncReadCommand m_Slots[kReadSlotCount];
    TextureUploadRequest* m_SlotRequests[kReadSlotCount] = {};
    UploadStagingRing* m_Ring = nullptr;
    LockFreeStack* m_SubmitNodes = nullptr;
    LockFreeStack* m_ReadyNodes = nullptr;
    LockFreeStack* m_RequestPool = nullptr;
};

// The process's manager: null before start-up and after shutdown.
AsyncUploadManager* GetAsyncUploadManager();
void CreateAsyncUploadManager();
void DestroyAsyncUploadManager();

// The staging bytes one request needs: its source image and, when it must be converted, its
// scaled and padded images (each plus one pixel for uncompressed formats), rounded up to a
// multiple of 4.
uint32_t TextureUploadAllocationSize(const TextureUploadRequest& request);

// What the texture subsystem lends the manager: the conversion job's work (fills the scaled and
// padded images of a request from its read data) and the two-dimensional upload that skips
// levels for the quality level's limit. Without them a request that needs conversion fails
// with "AsyncResourceUpload failed." and 2D data goes to the device as it is.
struct AsyncUploadTextureHooks
{
    void (*convert)(TextureUploadRequest& request) = nullptr;
    void (*upload2D)(GfxDevice& device, int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                     int32_t height, int32_t mipCount, int32_t format, uint32_t uploadFlags, int32_t lightmapFormat,
                     int32_t colorSpace) = nullptr;
};
void SetAsyncUploadTextureHooks(const AsyncUploadTextureHooks& hooks);
