// What the device client hands to the render thread beyond plain values: property sheets by
// copy and by reference, geometry jobs writing into a chunk the render thread grants, and a wait
// for an asynchronous texture upload.
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "PlainFileOperations.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadManager.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/GraphicsDevice/AsyncUploadManager.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GeometryJob.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/MeshBatchDrawing.h"
#include "Runtime/GraphicsDevice/TextureUploadRequest.h"
#include "Runtime/GraphicsDevice/Threaded/CreateGfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "TestMesh.h"
#include "Tests/Support/TemporaryFolder.h"
#include "ThreadedTestDevice.h"

namespace
{
ThreadedTestDevice* gBackend = nullptr;

GfxDevice* MakeBackend(int32_t rendererCode)
{
    (void)rendererCode;
    gBackend = NewLabeled<ThreadedTestDevice>(kMemGfxDevice);
    return gBackend;
}

// Vertices of 0x5C and indices counting up, as a particle system's job would write them.
void FillChunkJob(void* userData)
{
    GeometryJobOutput& output = *static_cast<GeometryJobOutput*>(userData);
    if (output.vertices != nullptr)
        std::memset(output.vertices, 0x5C, size_t(output.vertexBytesOrCount) * 12);
    for (int32_t i = 0; output.indices != nullptr && i < output.indexBytesOrCount; ++i)
        output.indices[i] = uint16_t(i);
}

void FillSheet(ShaderPropertySheet& sheet, float value)
{
    sheet.SetFloat(FastPropertyName("_Glow"), value, false);
    sheet.SetVector(FastPropertyName("_Tint"), Vector4f(value, 0.5f, 0.25f, 1.0f), false);
}

// Shared mesh data that notes the thread that let it go.
class SharedVertexData : public ThreadSharedObject
{
public:
    explicit SharedVertexData(std::thread::id* releasedOn) : m_ReleasedOn(releasedOn) {}
    ~SharedVertexData() override { *m_ReleasedOn = std::this_thread::get_id(); }

private:
    std::thread::id* m_ReleasedOn;
};

// Holds the render thread in a plugin callback until the main thread opens the gate, so that
// what the main thread does meanwhile certainly comes before the commands queued behind it.
std::shared_future<void> gRenderThreadGate;

void WaitAtRenderThreadGate(int32_t)
{
    gRenderThreadGate.wait();
}

std::string SheetNote(const ShaderPropertySheet& sheet)
{
    return "Sheet " + std::to_string(sheet.GetPropertyCount()) + " " + std::to_string(sheet.GetHash());
}

class ThreadedHandOver : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        SetGLESDeviceFactory(&MakeBackend);
        client = static_cast<GfxDeviceClient*>(CreateGfxDeviceClient(8, GetParam() ? kGfxCreateThreaded : 0));
        backend = gBackend;
        client->FinishRendering();
        backend->ClearCalls();
        backend->details.clear();
        backend->threads.clear();
    }
    void TearDown() override
    {
        DeleteLabeled(client, kMemGfxDevice);
        SetGLESDeviceFactory(nullptr);
    }
    void ExpectBackendCalledOnTheRightThread() const
    {
        ASSERT_EQ(backend->threads.size(), 1u);
        if (GetParam())
            EXPECT_NE(*backend->threads.begin(), std::this_thread::get_id());
        else
            EXPECT_EQ(*backend->threads.begin(), std::this_thread::get_id());
    }

    GfxDeviceClient* client = nullptr;
    ThreadedTestDevice* backend = nullptr;
};
}  // namespace

TEST_P(ThreadedHandOver, ACopiedSheetArrivesAsItWasAtTheCall)
{
    ShaderPropertySheet sheet(kMemTempAlloc);
    FillSheet(sheet, 2.0f);
    sheet.UpdateHash();
    const std::string atTheCall = SheetNote(sheet);
    client->SetShaderPropertiesCopied(sheet);
    // Changing the caller's sheet afterwards changes nothing the render thread sees.
    FillSheet(sheet, 7.0f);
    sheet.SetFloat(FastPropertyName("_Late"), 1.0f, false);
    client->FinishRendering();

    EXPECT_EQ(backend->details, std::vector<std::string>{atTheCall});
    ExpectBackendCalledOnTheRightThread();
}

TEST_P(ThreadedHandOver, ASharedSheetIsHeldUntilTheRenderThreadUsedIt)
{
    ShaderPropertySheet* sheet = NewLabeled<ShaderPropertySheet>(kMemMaterial, kMemMaterial);
    FillSheet(*sheet, 3.0f);
    sheet->UpdateHash();
    const std::string expected = SheetNote(*sheet);
    client->SetShaderPropertiesShared(*sheet);
    if (GetParam())
    {
        // The caller lets go at once; the render thread's reference keeps the sheet alive.
        sheet->Release(kMemMaterial);
        client->FinishRendering();
    }
    else
    {
        client->FinishRendering();
        EXPECT_EQ(sheet->GetRefCount(), 1);
        sheet->Release(kMemMaterial);
    }
    EXPECT_EQ(backend->details, std::vector<std::string>{expected});
}

TEST_P(ThreadedHandOver, ASharedSheetInARecordingIsReplayedFromACopy)
{
    ShaderPropertySheet* sheet = NewLabeled<ShaderPropertySheet>(kMemMaterial, kMemMaterial);
    FillSheet(*sheet, 4.0f);
    sheet->UpdateHash();
    const std::string expected = SheetNote(*sheet);
    client->BeginRecording();
    client->SetShaderPropertiesShared(*sheet);
    EXPECT_EQ(sheet->GetRefCount(), 1);
    sheet->Release(kMemMaterial);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client->EndRecording(&list, nullptr));
    ASSERT_NE(list, nullptr);
    list->Call(*client, nullptr);
    client->FinishRendering();
    list->Release(kMemGfxDevice);

    // Once at the end of the recording, once called.
    EXPECT_EQ(backend->details, (std::vector<std::string>{expected, expected}));
}

TEST_P(ThreadedHandOver, GeometryJobsFillAChunkTheRenderThreadGrantsAndTheClientDraws)
{
    CreateGlobalJobSchedulerWithWorkers(3);

    const uint32_t fence = client->AllocateGeometryJobFence();
    GeometryJobOutput outputs[2];
    GeometryJobDesc jobs[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        jobs[i].fence = fence;
        jobs[i].output = &outputs[i];
        jobs[i].vertexStride = 12;
        jobs[i].vertexCount = 4 + i;
        jobs[i].indexCount = 6;
    }
    DynamicVBOChunkHandle chunk;
    client->ScheduleDynamicVBOGeometryJobs(&FillChunkJob, jobs, 2, kPrimitiveTriangles, chunk);
    EXPECT_GE(chunk.chunkID, 0);
    client->EndGeometryJob(fence);
    VertexInputBindings bindings;
    bindings.Bind(kVertexChannelPosition, 0);
    client->GetDynamicVBO()->DrawChunk(chunk, bindings, 1, nullptr, nullptr, 0);
    client->FinishRendering();

    RecordingDynamicVBO& vbo = *backend->GetRecordingVBO();
    EXPECT_EQ(backend->CallsStartingWith("GetChunk"), std::vector<std::string>{"GetChunk(12,9,12,0)"});
    EXPECT_EQ(backend->CallsStartingWith("ReleaseChunk"), std::vector<std::string>{"ReleaseChunk(9,12)"});
    EXPECT_EQ(vbo.vertices, std::vector<uint8_t>(9 * 12, 0x5C));
    EXPECT_EQ(vbo.indices[6 + 5], 5);
    if (GetParam())
    {
        // The render thread draws the chunk as the jobs filled it.
        EXPECT_EQ(backend->CallsStartingWith("DrawChunk"), std::vector<std::string>{"DrawChunk(1,1)"});
        ASSERT_EQ(vbo.drawnRanges.size(), 1u);
        EXPECT_EQ(vbo.drawnRanges[0].vertexCount, 9u);
        EXPECT_EQ(vbo.drawnRanges[0].indexCount, 12u);
    }
    else
    {
        // Forwarded as asked: the back end's buffer draws its own default range.
        EXPECT_EQ(backend->CallsStartingWith("DrawChunk"), std::vector<std::string>{"DrawChunk(1,0)"});
    }

    client->EndAllGeometryJobs();
    client->FinishRendering();
    DestroyGlobalJobScheduler();
}

TEST_P(ThreadedHandOver, WaitingForAnUploadStepsItOnTheRenderThreadUntilDone)
{
    SetAsyncReadFileOperations(&kPlainFileOperations);
    CreateAsyncReadManager();
    TemporaryFolder folder;
    std::vector<uint8_t> pixels(64);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 5 + 1);
    const std::string path = folder.Child("pixels.res");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(pixels.data()), 64);

    AsyncUploadManager& manager = *GetAsyncUploadManager();
    TextureUploadRequest* request = manager.AcquireRequest();
    request->textureID = 31;
    request->imageDataSize = 64;
    request->width = 4;
    request->height = 4;
    request->format = 4;
    request->flags = 1u | (2u << TextureUploadRequest::kDimensionShift);
    request->path = path;
    request->name = "pixels";
    auto [submitted, counter] = manager.Submit(request);

    EXPECT_TRUE(client->WaitForAsyncUpload(31, submitted, counter, 1));
    // Done by the time the wait returns, uploaded through the back end on its own thread.
    EXPECT_TRUE(AsyncUploadManager::IsRequestDone(*submitted, counter));
    ASSERT_GE(backend->details.size(), 2u);
    EXPECT_EQ(backend->details[0], "WaitForAsyncUpload 31 " + std::to_string(counter));
    EXPECT_EQ(backend->details[1].rfind("Upload 64 " + std::to_string(ThreadedTestDevice::Checksum(pixels.data(), 64)), 0), 0u)
        << backend->details[1];
    ExpectBackendCalledOnTheRightThread();

    AsyncReadCommand closeAll;
    closeAll.kind = AsyncReadCommand::kKindCloseAllCachedFiles;
    AsyncReadRequest(closeAll);
    AsyncReadWaitForCompletion(closeAll);
    SetAsyncReadFileOperations(nullptr);
}

TEST_P(ThreadedHandOver, SharedVertexDataIsLetGoWhereTheDrawsThatReadItRun)
{
    std::thread::id releasedOn;
    auto* data = NewLabeled<SharedVertexData>(kMemVertexData, &releasedOn);
    client->ReleaseSharedVertexData(data);
    client->FinishRendering();
    ASSERT_NE(releasedOn, std::thread::id());
    if (GetParam())
        EXPECT_NE(releasedOn, std::this_thread::get_id());
    else
        EXPECT_EQ(releasedOn, std::this_thread::get_id());
}

// Dynamic batching hands the render thread pointers into the meshes' vertices. A mesh whose
// owner lets go of it right after the batch call keeps its data until the render thread has
// copied its vertices into the batch; a forwarding client copies them during the call and holds
// nothing.
TEST_P(ThreadedHandOver, BatchedMeshDataOutlivesItsOwnerUntilItsVerticesAreBatched)
{
    const auto channels = {std::pair<int, int>{kVertexChannelPosition, 3}};
    std::vector<std::unique_ptr<TestMesh>> meshes;
    std::vector<MeshBatchRenderer> renderers(3);
    for (uint32_t indexCount : {3u, 0u, 3u})
    {
        meshes.push_back(std::make_unique<TestMesh>(channels, 3));
        meshes.back()->AddSubMesh(kPrimitiveTriangles, indexCount);
    }
    struct LetGo
    {
        std::thread::id thread;
        // The x of the mesh's first vertex in the batch when its data went.
        float writtenX = 0.0f;
    };
    // Each mesh's first vertex is at the origin and lands in the batch at its translation.
    const uint32_t firstBatchVertex[] = {0, 0, 3};
    std::vector<LetGo> letGo(meshes.size());
    std::vector<MeshBatchEntry> entries(meshes.size());
    for (size_t i = 0; i < meshes.size(); ++i)
    {
        meshes[i]->onSharedDataDestroyed = [this, &letGo, &firstBatchVertex, i] {
            letGo[i].thread = std::this_thread::get_id();
            const RecordingDynamicVBO* vbo = backend->GetRecordingVBO();
            const size_t at = size_t(firstBatchVertex[i]) * 12;
            if (vbo != nullptr && vbo->vertices.size() >= at + sizeof(float))
                std::memcpy(&letGo[i].writtenX, vbo->vertices.data() + at, sizeof(float));
        };
        renderers[i].mesh = meshes[i].get();
        entries[i].renderer = &renderers[i];
        entries[i].worldMatrix.Get(0, 3) = 10.0f * float(i + 1);
        // A mesh made earlier holds data of its own: a reference is all the batch adds.
        ThreadSharedObject* own = meshes[i]->AcquireSharedMeshData();
        own->Release(kMemVertexData);
        meshes[i]->sharedDataAcquired = 0;
    }
    VertexInputBindings bindings;
    bindings.Bind(kVertexChannelPosition, 0);
    MeshBatchList list;
    list.entries = entries.data();
    list.count = static_cast<uint32_t>(entries.size());
    list.dynamicBatchingAllowed = true;

    std::promise<void> gate;
    if (GetParam())
    {
        gRenderThreadGate = gate.get_future().share();
        client->IssuePluginEventCallback(&WaitAtRenderThreadGate, 0);
    }
    GfxDevice* previous = PeekGfxDevice();
    SetGfxDevice(client);
    DrawMeshBatch(list, bindings, false);
    SetGfxDevice(previous);
    // The owners let go while the render thread has not yet read a vertex of the batch.
    for (const std::unique_ptr<TestMesh>& mesh : meshes)
        mesh->LetGoOfSharedData();
    gate.set_value();
    client->FinishRendering();

    ASSERT_EQ(backend->CallsStartingWith("DrawChunk").size(), 1u);
    for (size_t i = 0; i < meshes.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(meshes[i]->liveSharedData, 0);
        // The mesh without indices is not in the batch and never referenced for it.
        const bool batched = i != 1;
        if (GetParam() && batched)
        {
            EXPECT_EQ(meshes[i]->sharedDataAcquired, 1);
            EXPECT_NE(letGo[i].thread, std::this_thread::get_id());
            EXPECT_EQ(letGo[i].writtenX, 10.0f * float(i + 1));
        }
        else
        {
            EXPECT_EQ(meshes[i]->sharedDataAcquired, 0);
            EXPECT_EQ(letGo[i].thread, std::this_thread::get_id());
        }
    }
}

namespace
{
// What happened to a job record, noted outside it since it is gone by the end.
struct JobRecordFate
{
    std::atomic<bool> destroyed{false};
    std::thread::id destroyedOn;
    bool ran = false;
    bool ranWithLiveRecord = false;
    bool ranAfterJob = false;
    std::thread::id ranOn;
};

// A job record as a shadow-map job hands it to the device.
struct JobRecord : GfxDeviceAsyncCommand::Arg
{
    explicit JobRecord(JobRecordFate& fate) : fate(fate) {}
    ~JobRecord() override
    {
        fate.destroyedOn = std::this_thread::get_id();
        fate.destroyed.store(true);
    }
    JobRecordFate& fate;
    std::atomic<bool> jobDone{false};
};

std::shared_future<void> gJobGate;
GfxDevice* gDrawingDevice = nullptr;

void GatedJob(void* data)
{
    gJobGate.wait();
    static_cast<JobRecord*>(data)->jobDone.store(true);
}

// Draws through the device it was handed, as a render loop's pass does.
void DrawAfterJob(GfxDeviceAsyncCommand::Arg* data)
{
    auto* record = static_cast<JobRecord*>(data);
    JobRecordFate& fate = record->fate;
    fate.ran = true;
    fate.ranWithLiveRecord = !fate.destroyed.load();
    fate.ranAfterJob = record->jobDone.load();
    fate.ranOn = std::this_thread::get_id();
    gDrawingDevice->SetWireframe(true);
}
}  // namespace

// The client runs the function on the calling thread once the job is done; its device calls
// travel as ordinary commands behind those issued before, and the record goes only when the
// render thread reads the reference drop queued behind them.
TEST_P(ThreadedHandOver, ExecuteAsyncRunsOnTheCallerAfterTheJobAndItsRecordGoesBehindItsDraws)
{
    CreateGlobalJobSchedulerWithWorkers(3);

    JobRecordFate fate;
    auto* record = NewLabeled<JobRecord>(kMemTempJobAlloc, fate);
    std::promise<void> gate;
    gJobGate = gate.get_future().share();
    JobWaitHandle job;
    ScheduleJob(job, &GatedJob, record);
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.set_value();
    });

    gDrawingDevice = client;
    backend->ClearCalls();
    client->SetWireframe(false);
    client->ExecuteAsync(&DrawAfterJob, record, job);
    client->ReleaseAsyncCommandArg(record);
    opener.join();
    client->FinishRendering();
    gDrawingDevice = nullptr;

    EXPECT_TRUE(fate.ran);
    EXPECT_TRUE(fate.ranWithLiveRecord);
    EXPECT_TRUE(fate.ranAfterJob) << "the client waited for the job";
    EXPECT_EQ(fate.ranOn, std::this_thread::get_id()) << "the function runs on the calling thread";
    EXPECT_TRUE(fate.destroyed.load());
    const std::vector<std::string> wireframes = backend->CallsStartingWith("SetWireframe");
    EXPECT_EQ(wireframes, (std::vector<std::string>{"SetWireframe(false)", "SetWireframe(true)"}))
        << "the function's draw after the commands written before it";
    EXPECT_TRUE(backend->CallsStartingWith("ExecuteAsync").empty()) << "the back end is never asked";
    if (GetParam())
    {
        EXPECT_TRUE(backend->CallsStartingWith("ReleaseAsyncCommandArg").empty())
            << "the render thread drops the reference itself";
        EXPECT_NE(fate.destroyedOn, std::this_thread::get_id());
    }
    else
    {
        EXPECT_EQ(fate.destroyedOn, std::this_thread::get_id());
    }
    DestroyGlobalJobScheduler();
}

INSTANTIATE_TEST_SUITE_P(ThreadedAndForwarding, ThreadedHandOver, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Threaded" : "Forwarding";
                         });
