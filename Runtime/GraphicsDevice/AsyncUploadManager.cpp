/*
 * Streams texture data from files to the graphics device through a staging ring. Submit queues a
 * request, and Step does the rest: it hands on finished reads, uploads them within a time slice,
 * resizes the ring and issues new reads. Read slots are used in rotation and completions are
 * handed on in issue order, because ring space is given back in that order. A request's counter
 * changes when it completes, which is how submitters learn of it, and the request then returns to
 * a pool for reuse.
 */
#include "Runtime/GraphicsDevice/AsyncUploadManager.h"

#include <chrono>
#include <new>

#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Threads/LockFreeQueue.h"
#include "Runtime/CoreServices/Threads/LockFreeStack.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/TextureUploadRequest.h"
#include "Runtime/GraphicsDevice/UploadStagingRing.h"

namespace
{
// The initial fill of each of the three pools, not a limit: when a pool runs dry, new records are
// allocated.
constexpr int kPooledRecords = 32;
constexpr uint32_t kBytesPerMegabyte = 1048576;
constexpr int32_t kDimension2D = 2;
constexpr int32_t kDimensionCube = 4;

AsyncUploadManager* gAsyncUploadManager = nullptr;
AsyncUploadTextureHooks gTextureHooks;

// Bytes of one pixel of the uncompressed texture formats; 0 for block-compressed ones.
uint32_t UncompressedPixelBytes(int32_t format)
{
    switch (format)
    {
        case 1:
            return 1;
        case 2:
        case 7:
        case 9:
        case 13:
        case 15:
            return 2;
        case 3:
        case 8:
            return 3;
        case 4:
        case 5:
        case 14:
        case 16:
        case 18:
            return 4;
        case 17:
        case 19:
            return 8;
        case 6:
        case 20:
            return 16;
        default:
            return 0;
    }
}

// Data word 0 of a node holds the request, in the submit queue and the ready queue alike.
TextureUploadRequest* RequestOf(AtomicNode* node)
{
    return static_cast<TextureUploadRequest*>(node->LoadData(0));
}

// The pool links requests through their embedded poolLink, so subtracting that member's offset
// gives back the request itself.
TextureUploadRequest* RequestFromPoolLink(AtomicNode* link)
{
    return reinterpret_cast<TextureUploadRequest*>(reinterpret_cast<uint8_t*>(link) -
                                                   offsetof(TextureUploadRequest, poolLink));
}

AtomicNode* NewNode()
{
    void* memory = ORVEX_MALLOC(kMemThread, sizeof(AtomicNode));
    return memory != nullptr ? new (memory) AtomicNode() : nullptr;
}

// Only for stacks whose nodes came from NewNode. The request pool's links sit inside requests and
// must not be freed this way.
void FreeNodes(LockFreeStack* pool)
{
    if (pool == nullptr)
        return;
    while (AtomicNode* node = pool->Pop())
        ORVEX_FREE(kMemThread, node);
    FreeWithThreadLabel(pool);
}

void ApplyTextureParams(GfxDevice& device, const TextureUploadRequest& request, int32_t textureID, int32_t dimension)
{
    GfxTextureParams params;
    params.filterMode = static_cast<int32_t>(request.Field(TextureUploadRequest::kFilterModeShift,
                                                           TextureUploadRequest::kFilterModeMask));
    params.wrapMode = static_cast<int32_t>(request.Field(TextureUploadRequest::kWrapModeShift,
                                                         TextureUploadRequest::kWrapModeMask));
    params.anisotropy = static_cast<int32_t>(request.Field(TextureUploadRequest::kAnisotropyShift,
                                                           TextureUploadRequest::kAnisotropyMask));
    params.mipBias = request.mipBias;
    params.hasMipMaps = (request.flags & TextureUploadRequest::kHasMipMapsBit) != 0;
    params.colorSpace = static_cast<int32_t>(request.Field(TextureUploadRequest::kColorSpaceShift,
                                                           TextureUploadRequest::kColorSpaceMask));
    device.SetTextureParams(textureID, dimension, params);
}

// Data, size, dimensions and format are passed apart from the request so that a converted copy can
// be uploaded under the request's own settings. The texture parameters are applied whether the
// hook or the device did the upload.
void Upload2D(GfxDevice& device, const TextureUploadRequest& request, int32_t textureID, const uint8_t* data,
              int64_t dataSize, int32_t width, int32_t height, int32_t format)
{
    const int32_t lightmapFormat = static_cast<int32_t>(
        request.Field(TextureUploadRequest::kLightmapFormatShift, TextureUploadRequest::kLightmapFormatMask));
    const int32_t colorSpace = static_cast<int32_t>(
        request.Field(TextureUploadRequest::kColorSpaceShift, TextureUploadRequest::kColorSpaceMask));
    const int32_t mipCount = static_cast<int32_t>(request.MipCount());
    const size_t size = static_cast<size_t>(dataSize > 0 ? dataSize : 0);
    if (gTextureHooks.upload2D != nullptr)
        gTextureHooks.upload2D(device, textureID, data, size, width, height, mipCount, format, request.uploadFlags,
                               lightmapFormat, colorSpace);
    else
        device.UploadTexture2D(textureID, kDimension2D, data, size, width, height, format, mipCount,
                               request.uploadFlags, lightmapFormat, colorSpace);
    ApplyTextureParams(device, request, textureID, kDimension2D);
}

void Upload2DLayout(GfxDevice& device, const TextureUploadRequest& request, int32_t textureID,
                    const UploadImageLayout& layout)
{
    Upload2D(device, request, textureID, layout.data, layout.imageDataSize * (layout.imageCount > 0 ? layout.imageCount : 0),
             layout.width, layout.height, layout.format);
}

bool NeedsConversion(const TextureUploadRequest& request)
{
    return (request.flags & TextureUploadRequest::kNeedsConversionBit) != 0;
}

// The request has to stay alive until its conversionJob is done; Upload waits on that handle
// before it uses the copies.
void RunConversionJob(void* userData)
{
    gTextureHooks.convert(*static_cast<TextureUploadRequest*>(userData));
}

// Counts one extra pixel beyond the images for uncompressed formats. Two images of 100 bytes in
// format 4 need 2 * 100 + 4 = 204 bytes; negative sizes or counts are taken as zero.
uint64_t LayoutBytes(const UploadImageLayout& layout)
{
    const uint64_t images = static_cast<uint64_t>(layout.imageDataSize > 0 ? layout.imageDataSize : 0) *
                            static_cast<uint64_t>(layout.imageCount > 0 ? layout.imageCount : 0);
    return images + UncompressedPixelBytes(layout.format);
}

void InitAsyncUploadManager(void*)
{
    CreateAsyncUploadManager();
}

void CleanupAsyncUploadManager(void*)
{
    DestroyAsyncUploadManager();
}

InitCleanupRegistrar s_AsyncUploadRegistration(InitAsyncUploadManager, CleanupAsyncUploadManager, 0, nullptr);
}  // namespace

// Gives the ring space for one request: the source images and, when conversion is needed, the
// scaled and padded copies behind them. TryIssue places the copies by the same sums, so the two
// must change together.
uint32_t TextureUploadAllocationSize(const TextureUploadRequest& request)
{
    const uint64_t image = static_cast<uint64_t>(request.imageDataSize > 0 ? request.imageDataSize : 0) *
                           static_cast<uint64_t>(request.imageCount > 0 ? request.imageCount : 0);
    uint64_t total = image + UncompressedPixelBytes(request.format);
    if (NeedsConversion(request))
        total += LayoutBytes(request.scaled) + LayoutBytes(request.padded);
    // Rounds up to a multiple of 4: 100 image bytes in format 3 make 103 with the extra pixel,
    // then 104.
    total = (total + 3) & ~uint64_t(3);
    return total > 0x7FFFFFFFu ? 0x7FFFFFFFu : static_cast<uint32_t>(total);
}

AsyncUploadManager::AsyncUploadManager()
{
    m_SubmitQueue = CreateLockFreeQueue();
    m_ReadyQueue = CreateLockFreeQueue();
    m_SubmitNodes = CreateLockFreeStack();
    m_ReadyNodes = CreateLockFreeStack();
    m_RequestPool = CreateLockFreeStack();
    // A failed allocation here only leaves a pool shorter, since TakeNode and AcquireRequest
    // allocate when they find it empty.
    for (int i = 0; i < kPooledRecords; ++i)
    {
        if (AtomicNode* node = NewNode())
            m_SubmitNodes->Push(node);
        if (AtomicNode* node = NewNode())
            m_ReadyNodes->Push(node);
        if (TextureUploadRequest* request = NewLabeled<TextureUploadRequest>(kMemGfxDevice))
            m_RequestPool->Push(&request->poolLink);
    }
}

AsyncUploadManager::~AsyncUploadManager()
{
    // Reads still queued write into the ring: wait for them before it goes.
    for (AsyncReadCommand& slot : m_Slots)
    {
        if (slot.status.load() == AsyncReadCommand::kStatusQueued)
            AsyncReadWaitForCompletion(slot);
    }
    if (m_RequestPool != nullptr)
    {
        while (AtomicNode* link = m_RequestPool->Pop())
            DeleteLabeled(RequestFromPoolLink(link), kMemGfxDevice);
        FreeWithThreadLabel(m_RequestPool);
    }
    // The held node has left the submit queue without returning to a pool, so none of the drains
    // below would reach it.
    if (m_HeldNode != nullptr)
        ORVEX_FREE(kMemThread, m_HeldNode);
    FreeNodes(m_SubmitNodes);
    FreeNodes(m_ReadyNodes);
    DeleteLabeled(m_Ring, kMemGfxDevice);
    // Requests still queued belong to their textures; only the queues' nodes are ours.
    for (LockFreeQueue* queue : {m_SubmitQueue, m_ReadyQueue})
    {
        if (queue == nullptr)
            continue;
        while (AtomicNode* node = queue->Dequeue())
            ORVEX_FREE(kMemThread, node);
        DestroyLockFreeQueue(queue);
    }
}

uint32_t AsyncUploadManager::GetRingCapacity() const
{
    return m_Ring != nullptr ? m_Ring->GetCapacity() : 0;
}

// Returns null only when the pool is empty and the allocation fails as well, which callers have to
// handle.
AtomicNode* AsyncUploadManager::TakeNode(LockFreeStack* pool)
{
    AtomicNode* node = pool->Pop();
    return node != nullptr ? node : NewNode();
}

// Hands out a pooled or new request with its per-use state cleared. Image sizes, format, flags and
// mip bias are not reset, so a reused request keeps the old values until the caller sets them.
TextureUploadRequest* AsyncUploadManager::AcquireRequest()
{
    TextureUploadRequest* request = nullptr;
    if (AtomicNode* link = m_RequestPool->Pop())
        request = RequestFromPoolLink(link);
    else
        request = NewLabeled<TextureUploadRequest>(kMemGfxDevice);
    if (request == nullptr)
        return nullptr;
    // The counter carries over between uses, so that a value remembered from an earlier submission
    // still compares as done. Zero is raised to 1.
    const int32_t counter = request->counter.load();
    request->textureID = 0;
    request->secondTextureID = 0;
    request->texture = nullptr;
    request->fileOffset = 0;
    request->stagingBytes = 0;
    request->readData = nullptr;
    request->readFailed = false;
    request->padded = UploadImageLayout();
    request->scaled = UploadImageLayout();
    request->conversionScheduled = false;
    ResetJobWaitHandle(request->conversionJob);
    request->path.clear();
    request->name.clear();
    if (counter == 0)
        request->counter.store(1);
    return request;
}

std::pair<TextureUploadRequest*, int32_t> AsyncUploadManager::Submit(TextureUploadRequest* request)
{
    if (request == nullptr)
        return {nullptr, 0};
    AtomicNode* node = TakeNode(m_SubmitNodes);
    if (node == nullptr)
    {
        ErrorString("AsyncResourceUpload failed.");
        // One less than the current counter makes IsRequestDone true at once, so nobody waits for
        // a request that was never queued: with a counter of 5 the caller gets 4.
        return {request, request->counter.load() - 1};
    }
    // Read before the enqueue: once the node is queued, the request may complete and its counter
    // move on, and the caller would then wait for a change that had already happened.
    const int32_t counter = request->counter.load();
    node->StoreData(0, request);
    // Counted before it is queued, so ResizeRing cannot find the counts equal and drop the ring
    // while this request is already waiting in the queue.
    m_Submitted.fetch_add(1);
    m_SubmitQueue->Enqueue(node);
    return {request, counter};
}

// A request submitted at counter 5 is done once the counter reads 6, and stays so through later
// reuse. Failed reads and failed uploads count as done too, because they also pass through
// Complete.
bool AsyncUploadManager::IsRequestDone(const TextureUploadRequest& request, int32_t counterAtSubmission)
{
    return request.counter.load() != counterAtSubmission;
}

// From here on another AcquireRequest may take the request, so the caller must not touch it again.
void AsyncUploadManager::ReturnRequest(TextureUploadRequest* request)
{
    m_RequestPool->Push(&request->poolLink);
}

// The order lets one step do the most: finished reads become ready for this step's uploads, the
// uploads free ring space and may settle the last outstanding request, the ring can then be
// rebuilt, and new reads use what is free.
void AsyncUploadManager::Step(GfxDevice& device, int32_t timeSliceMilliseconds, int32_t bufferSizeMegabytes)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const std::chrono::duration<double> limit(timeSliceMilliseconds / 1000.0);

    ProcessFinishedReads();
    // The time is checked before each upload, so a single long upload can overrun the slice. A
    // slice of zero uploads nothing.
    while (Clock::now() - start < limit)
    {
        AtomicNode* node = m_ReadyQueue->Dequeue();
        if (node == nullptr)
            break;
        TextureUploadRequest* request = RequestOf(node);
        m_ReadyNodes->Push(node);
        Upload(device, *request);
    }
    ResizeRing(bufferSizeMegabytes);
    IssueReads();
}

// Hands finished slots to the ready queue, starting at the oldest, and stops at the first one that
// is idle, still reading or still converting. One call goes round the slots at most once.
void AsyncUploadManager::ProcessFinishedReads()
{
    for (int handled = 0; handled < kReadSlotCount; ++handled)
    {
        AsyncReadCommand& slot = m_Slots[m_CompletionIndex];
        const int32_t status = slot.status.load();
        if (status != AsyncReadCommand::kStatusDone && status != AsyncReadCommand::kStatusFailed)
            return;
        TextureUploadRequest* request = m_SlotRequests[m_CompletionIndex];
        if (status == AsyncReadCommand::kStatusDone && NeedsConversion(*request) && gTextureHooks.convert != nullptr)
        {
            // The flag keeps the conversion from starting again when a later step revisits this
            // slot.
            if (!request->conversionScheduled)
            {
                request->conversionScheduled = true;
                // Without workers the conversion runs right here and the job handle stays empty,
                // so the wait check below lets the request pass.
                if (HasGlobalJobScheduler() && GetJobWorkerCount() > 0)
                    ScheduleJob(request->conversionJob, &RunConversionJob, request);
                else
                    gTextureHooks.convert(*request);
            }
            // Later slots wait: completions are handed on strictly in issue order.
            if (!request->conversionJob.IsEmpty() && !IsJobWaitHandleDone(request->conversionJob))
                return;
        }
        if (status == AsyncReadCommand::kStatusFailed)
        {
            PrintConsole("async texture load: failed to load %s from %s\n", request->name.c_str(),
                         request->path.c_str());
            request->readFailed = true;
        }
        // A failed read goes through the ready queue as well: its staging bytes may only go
        // back to the ring after the requests issued before it, whose data still waits there.
        AtomicNode* node = TakeNode(m_ReadyNodes);
        // The slot keeps its finished status and its request, so the next step tries it again.
        if (node == nullptr)
            return;
        node->StoreData(0, request);
        m_ReadyQueue->Enqueue(node);
        // Only an idle slot can be issued again, so this is what gives the slot back to
        // IssueReads.
        slot.status.store(AsyncReadCommand::kStatusIdle);
        slot.buffer = nullptr;
        slot.size = 0;
        m_SlotRequests[m_CompletionIndex] = nullptr;
        m_CompletionIndex = (m_CompletionIndex + 1) % kReadSlotCount;
    }
}

// Chooses the upload by dimension and conversion flag. Every path, errors included, ends in
// Complete, so the staging bytes are given back and the submitter sees the request finish.
void AsyncUploadManager::Upload(GfxDevice& device, TextureUploadRequest& request)
{
    const int32_t dimension = static_cast<int32_t>(request.Dimension());
    if (!request.conversionJob.IsEmpty())
        WaitForJobWaitHandle(request.conversionJob);
    const bool secondTexture = (request.flags & TextureUploadRequest::kSecondTextureBit) != 0;
    if (request.readFailed)
    {
        // Nothing to upload; the texture keeps what it had.
    }
    else if (dimension == kDimension2D && NeedsConversion(request))
    {
        const int32_t lightmapFormat = static_cast<int32_t>(
            request.Field(TextureUploadRequest::kLightmapFormatShift, TextureUploadRequest::kLightmapFormatMask));
        if (!request.conversionScheduled)
        {
            // No converter was lent: the copies were never made.
            ErrorString("AsyncResourceUpload failed.");
        }
        else if (lightmapFormat == 6)
        {
            // With lightmap format 6 the padded copy becomes the main texture and the second
            // texture is left alone, even if its flag is set.
            Upload2DLayout(device, request, request.textureID, request.padded);
        }
        else
        {
            // In the other formats the scaled copy goes to the main texture and the padded one to
            // the second.
            Upload2DLayout(device, request, request.textureID, request.scaled);
            if (secondTexture)
                Upload2DLayout(device, request, request.secondTextureID, request.padded);
        }
    }
    else if (dimension == kDimension2D)
    {
        Upload2D(device, request, request.textureID, request.readData, request.imageDataSize, request.width,
                 request.height, request.format);
        // Without conversion both textures receive the same bytes from the one read.
        if (secondTexture)
            Upload2D(device, request, request.secondTextureID, request.readData, request.imageDataSize,
                     request.width, request.height, request.format);
    }
    else if (dimension == kDimensionCube)
    {
        const int32_t colorSpace = static_cast<int32_t>(
            request.Field(TextureUploadRequest::kColorSpaceShift, TextureUploadRequest::kColorSpaceMask));
        device.UploadTextureCube(request.textureID, request.readData, static_cast<size_t>(request.imageDataSize),
                                 static_cast<size_t>(request.faceDataSize), request.width, request.format,
                                 static_cast<int32_t>(request.MipCount()), request.uploadFlags, colorSpace);
        ApplyTextureParams(device, request, request.textureID, kDimensionCube);
    }
    else
    {
        ErrorString("AsyncResourceUpload failed.");
    }
    if (!request.readFailed && !request.name.empty())
        device.SetTextureName(request.textureID, request.name.c_str());
    Complete(request);
}

// Undoes what TryIssue set up and signals the submitter. The staging size must reach the ring
// before it is zeroed, and the push to the pool comes last because the request can be handed out
// again from then on.
void AsyncUploadManager::Complete(TextureUploadRequest& request)
{
    ++m_Finished;
    if (m_Ring != nullptr)
        m_Ring->Release(request.stagingBytes);
    request.stagingBytes = 0;
    request.readData = nullptr;
    request.readFailed = false;
    request.conversionScheduled = false;
    ResetJobWaitHandle(request.conversionJob);
    request.counter.fetch_add(1);
    ReturnRequest(&request);
}

// Drops the ring when no work is left, and otherwise grows it to the wanted size. It never shrinks
// while requests are pending; a smaller configured size takes effect only after an idle reset.
void AsyncUploadManager::ResizeRing(int32_t bufferSizeMegabytes)
{
    // Issued requests hold pointers into the ring and reads may still be writing there, so it can
    // only be replaced once all of them have finished.
    if (m_Issued != m_Finished)
        return;
    int32_t issued = m_Issued;
    // Resets the counts only if everything submitted was also issued: with 7 submitted, issued and
    // finished, all three return to 0. A Submit that slips in first makes the exchange fail, and
    // the ring stays. The local copy is needed because a failed exchange overwrites its expected
    // value.
    if (m_HeldNode == nullptr && m_Submitted.compare_exchange_strong(issued, 0))
    {
        DeleteLabeled(m_Ring, kMemGfxDevice);
        m_Ring = nullptr;
        m_StagingSize = 0;
        m_WantedSize = 0;
        m_Issued = 0;
        m_Finished = 0;
        return;
    }
    // A request larger than the ring raises the wanted size when it fails to fit (TryIssue) and
    // gets its ring from the rebuild of a later step. A buffer size below one megabyte still
    // makes a ring, so that such a request can be issued at all.
    const uint64_t configured = static_cast<uint64_t>(bufferSizeMegabytes > 1 ? bufferSizeMegabytes : 1) * kBytesPerMegabyte;
    // The wanted size only rises here, so a larger demand noted by TryIssue survives. A setting of
    // 4 gives 4194304 bytes, and the cap keeps large settings within 32 bits.
    if (configured > m_WantedSize)
        m_WantedSize = configured > 0x80000000u ? 0x80000000u : static_cast<uint32_t>(configured);
    if (m_WantedSize <= m_StagingSize)
        return;
    DeleteLabeled(m_Ring, kMemGfxDevice);
    m_Ring = nullptr;
    m_StagingSize = m_WantedSize;
    UploadStagingRing* ring = NewLabeled<UploadStagingRing>(kMemGfxDevice, m_StagingSize);
    if (ring != nullptr && !ring->IsValid())
    {
        DeleteLabeled(ring, kMemGfxDevice);
        ring = nullptr;
    }
    if (ring == nullptr)
    {
        ErrorString("AsyncResourceUpload failed.");
        // Zero keeps the wanted size above the staging size, so a later step with requests pending
        // tries to build the ring again.
        m_StagingSize = 0;
    }
    m_Ring = ring;
}

// Issues requests in submission order until the queue is empty or one cannot proceed. That one
// then holds back all those behind it.
void AsyncUploadManager::IssueReads()
{
    if (m_Ring == nullptr)
        return;
    AtomicNode* node = m_HeldNode != nullptr ? m_HeldNode : m_SubmitQueue->Dequeue();
    while (node != nullptr)
    {
        // The slot is tested first because TryIssue overwrites it. A busy slot at this index means
        // the whole rotation is in use.
        if (m_Slots[m_IssueIndex].status.load() != AsyncReadCommand::kStatusIdle || !TryIssue(*RequestOf(node)))
        {
            // The queue offers no way to put a node back at its front, so it is kept aside and
            // tried first in the next step.
            m_HeldNode = node;
            return;
        }
        m_SubmitNodes->Push(node);
        m_HeldNode = nullptr;
        node = m_SubmitQueue->Dequeue();
    }
}

// Reserves ring space and starts the read. On failure neither the request nor the slot has been
// changed, so the same request can simply be tried again.
bool AsyncUploadManager::TryIssue(TextureUploadRequest& request)
{
    const uint32_t size = TextureUploadAllocationSize(request);
    // With a 4194304-byte ring, a request of 6000000 bytes raises the wanted size to 6000000, and
    // ResizeRing acts on it once the outstanding requests have finished.
    if (size >= m_StagingSize && size > m_WantedSize)
        m_WantedSize = size;
    uint8_t* data = m_Ring->Allocate(size);
    if (data == nullptr)
        return false;
    request.stagingBytes = size;
    request.readData = data;
    if (NeedsConversion(request))
    {
        const uint64_t sourceBytes = static_cast<uint64_t>(request.imageDataSize) *
                                         static_cast<uint64_t>(request.imageCount) +
                                     UncompressedPixelBytes(request.format);
        // The copies follow the source and its extra pixel. With 1000 source bytes and a 400-byte
        // scaled image, both in format 4, scaled starts at 1004 and padded at 1004 + 404 = 1408.
        request.scaled.data = data + sourceBytes;
        request.padded.data = request.scaled.data + LayoutBytes(request.scaled);
    }
    request.readFailed = false;
    AsyncReadCommand& slot = m_Slots[m_IssueIndex];
    slot.buffer = data;
    // Only the image bytes are read from the file; the extra pixel and the room for the copies are
    // not part of the read.
    slot.size = static_cast<uint64_t>(request.imageDataSize) * static_cast<uint64_t>(request.imageCount);
    slot.offset = request.fileOffset;
    slot.path = request.path;
    slot.kind = AsyncReadCommand::kKindRead;
    m_SlotRequests[m_IssueIndex] = &request;
    ++m_Issued;
    // The slot, its request and the issued count are all set before this call, since the read may
    // start filling the buffer as soon as it is made.
    AsyncReadRequest(slot);
    m_IssueIndex = (m_IssueIndex + 1) % kReadSlotCount;
    return true;
}

// Without a convert hook, 2D requests that need conversion end with an error in Upload instead of
// being shown unconverted.
void SetAsyncUploadTextureHooks(const AsyncUploadTextureHooks& hooks)
{
    gTextureHooks = hooks;
}

// Null before creation, after destruction and when the allocation failed.
AsyncUploadManager* GetAsyncUploadManager()
{
    return gAsyncUploadManager;
}

void CreateAsyncUploadManager()
{
    if (gAsyncUploadManager == nullptr)
        gAsyncUploadManager = NewLabeled<AsyncUploadManager>(kMemDefault);
}

void DestroyAsyncUploadManager()
{
    DeleteLabeled(gAsyncUploadManager, kMemDefault);
    // Clearing the pointer lets CreateAsyncUploadManager build a new manager later.
    gAsyncUploadManager = nullptr;
}
