/*
 * Sends compute programs, constant buffers and resource bindings through a GfxDeviceClient and
 * checks that a recording back end receives them intact and in order. Fixture tests run once with
 * a render thread and once forwarding, and they compare the strings in backend->details.
 * FinishRendering has to come before such a comparison, because a threaded client's commands may
 * still be queued. The factory function leaves the back end it makes in gComputeBackend, where
 * Create collects it. The final test writes raw commands into the ring instead, to reach the
 * worker's own check on entry counts.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/Threaded/CreateGfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommand.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GraphicsDevice/Threaded/ThreadedDisplayList.h"
#include "Tests/Support/LogCapture.h"
#include "ThreadedTestDevice.h"

namespace
{
// Overwritten by each creation and not owned here; it must not be used after the client it was
// made for is deleted.
ThreadedTestDevice* gComputeBackend = nullptr;

GfxDevice* MakeComputeTestBackend(int32_t rendererCode)
{
    (void)rendererCode;
    gComputeBackend = NewLabeled<ThreadedTestDevice>(kMemGfxDevice);
    return gComputeBackend;
}

// A client over a recording back end, serializing to a render thread or forwarding.
class ComputeClient : public testing::TestWithParam<uint32_t>
{
protected:
    void SetUp() override { SetGLESDeviceFactory(&MakeComputeTestBackend); }
    void TearDown() override
    {
        // Null when Create was not reached. The factory is cleared afterwards so that it does not
        // stay installed for other tests.
        if (client != nullptr)
            DeleteLabeled(client, kMemGfxDevice);
        SetGLESDeviceFactory(nullptr);
    }
    GfxDeviceClient& Create()
    {
        client = static_cast<GfxDeviceClient*>(CreateGfxDeviceClient(8, GetParam()));
        backend = gComputeBackend;
        // Attaching a back end can itself record calls. Draining them first keeps the clears below
        // from racing with the render thread.
        client->FinishRendering();
        backend->details.clear();
        backend->threads.clear();
        return *client;
    }
    bool Threaded() const { return GetParam() == kGfxCreateThreaded; }

    GfxDeviceClient* client = nullptr;
    ThreadedTestDevice* backend = nullptr;
};

// Lets an expected line carry a short number where the back end recorded a checksum of the bytes.
std::string ChecksumText(const std::vector<uint8_t>& data)
{
    return std::to_string(ThreadedTestDevice::Checksum(data.data(), data.size()));
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Modes, ComputeClient, testing::Values(uint32_t(kGfxCreateThreaded), 0u));

// 4097 bytes cross as two large-block chunks; the back end gets exactly them, on the render
// thread when threaded, and every later command names the back end's own objects.
TEST_P(ComputeClient, ProgramsAndConstantBuffersReachTheBackEndThroughTheClientsCells)
{
    GfxDeviceClient& device = Create();
    std::string code(4097, 'c');
    // The last byte differs from all the others, so a lost or repeated tail shows up in the
    // recorded text.
    code[4096] = 'z';
    ComputeProgram* program = device.CreateComputeProgram(reinterpret_cast<const uint8_t*>(code.data()), code.size());
    ASSERT_NE(program, nullptr);
    EXPECT_NE(program, &backend->computePrograms[0]) << "the caller holds the client's cell";

    const uint32_t sizes[2] = {32, 64};
    ComputeConstantBufferHandle handles[2] = {};
    device.CreateComputeConstantBuffers(2, sizes, handles);
    EXPECT_NE(handles[0], 0u);
    // 100 is the back end's first handle, as the expected lines below show. The caller must be
    // given a different value, which the client translates.
    EXPECT_NE(handles[0], ComputeConstantBufferHandle{100});
    std::vector<uint8_t> data(96);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 7);
    // The entries tile the 96 bytes: the first covers 0 to 31, the second starts at 32 and runs
    // for 64.
    const uint32_t offsets[2] = {0, 32};
    const int32_t points[2] = {0, 1};
    // The mask 0b10 must arrive unchanged, recorded as 2. The second entry becomes {101 64 32 1}:
    // back-end handle, size, offset, point.
    device.UpdateComputeConstantBuffers(2, handles, 0b10, data.size(), data.data(), sizes, offsets, points);
    device.PrepareComputeProgram(program);
    device.DispatchComputeProgram(program, 4, 2, 1);
    // One call for two handles is recorded as two destroy lines, and the caller's array is zeroed.
    device.DestroyComputeConstantBuffers(2, handles);
    EXPECT_EQ(handles[0], 0u);
    EXPECT_EQ(handles[1], 0u);
    device.DestroyComputeProgram(program);
    EXPECT_EQ(program, nullptr);
    // The first call nulled the pointer. This repeat must add nothing, so the expected list holds
    // a single DestroyComputeProgram.
    device.DestroyComputeProgram(program);
    device.FinishRendering();

    const std::vector<std::string> expected = {
        "CreateComputeProgram " + code,
        "CreateComputeConstantBuffers 32 64",
        "UpdateComputeConstantBuffers mask 2 data 96 " + ChecksumText(data) + " {100 32 0 0} {101 64 32 1}",
        "PrepareComputeProgram program 0",
        "DispatchComputeProgram program 0 4 2 1",
        "DestroyComputeConstantBuffers 100",
        "DestroyComputeConstantBuffers 101",
        "DestroyComputeProgram program 0",
    };
    EXPECT_EQ(backend->details, expected);
    ASSERT_EQ(backend->threads.size(), 1u);
    // The comparison is true exactly when the back end ran on another thread, so one line serves
    // both modes.
    EXPECT_EQ(*backend->threads.begin() != std::this_thread::get_id(), Threaded());
}

TEST_P(ComputeClient, EmptyCodeStillCrossesAndGroupsAboveSixteenAreRefusedUnwritten)
{
    GfxDeviceClient& device = Create();
    // A null pointer with size 0 is legal and is recorded with nothing after the space.
    ComputeProgram* program = device.CreateComputeProgram(nullptr, 0);
    device.FinishRendering();
    EXPECT_EQ(backend->details, std::vector<std::string>{"CreateComputeProgram "});
    backend->details.clear();

    LogCapture log;
    uint32_t sizes[17] = {};
    // Zero-filled, so that the check on handles[0] below proves the refused creation wrote nothing
    // back.
    ComputeConstantBufferHandle handles[17] = {};
    const uint32_t offsets[17] = {};
    const int32_t points[17] = {};
    const uint8_t data[4] = {};
    device.CreateComputeConstantBuffers(17, sizes, handles);
    device.UpdateComputeConstantBuffers(17, handles, 1, sizeof(data), data, sizes, offsets, points);
    // A negative count is refused by the same check, and the message prints it signed as -1.
    device.DestroyComputeConstantBuffers(-1, handles);
    device.FinishRendering();
    EXPECT_TRUE(log.Contains("CreateComputeConstantBuffers: 17 entries, at most 16 are allowed", kLogTypeError));
    EXPECT_TRUE(log.Contains("UpdateComputeConstantBuffers: 17 entries, at most 16 are allowed", kLogTypeError));
    EXPECT_TRUE(log.Contains("DestroyComputeConstantBuffers: -1 entries, at most 16 are allowed", kLogTypeError));
    EXPECT_EQ(handles[0], 0u);
    EXPECT_TRUE(backend->details.empty());
    device.DestroyComputeProgram(program);
}

// Groups of 0, 1 and 16 entries, counters with both halves set, cross whole.
TEST_P(ComputeClient, ResourceUpdatesReachTheBackEndEntryForEntry)
{
    GfxDeviceClient& device = Create();
    std::vector<ComputeResources::Texture> textures;
    std::vector<ComputeResources::Buffer> buffers;
    std::vector<ComputeResources::RandomWrite> targets;
    for (int32_t i = 0; i < 16; ++i)
    {
        textures.push_back({100 + i, 2, i, i % 4});
        // The halves differ, so swapping or truncating them is noticed: i = 3 gives 12 in the high
        // half and 3 in the low.
        buffers.push_back({200 + i, i, (int64_t(4 * i) << 32) | i});
        // Covers sign bits: the 32-bit field has its top bit set, and the counter is -1 for i = 0
        // and 0xFFFFFFFEFFFFFFFE for i = 1.
        targets.push_back({300 + i, 400 + i, int32_t(0x80000000u | uint32_t(i)), -1 - int64_t(i) * 0x100000001});
    }
    std::vector<std::string> expected;
    for (int32_t count : {0, 1, 16})
    {
        ComputeResources resources;
        resources.textureCount = count;
        resources.textures = textures.data();
        // Groups within one call differ in length: count 1 sends 1 texture, 16 buffers and 1
        // target, count 16 sends 16, 16 and 1.
        resources.bufferCount = count == 1 ? 16 : count;
        resources.buffers = buffers.data();
        resources.randomWriteCount = count == 16 ? 1 : count;
        resources.randomWrites = targets.data();
        device.UpdateComputeResources(resources);
        expected.push_back(DescribeComputeResources(resources));
    }
    LogCapture log;
    ComputeResources tooMany;
    // The vector holds 16 entries, so the refusal has to rest on the count, before the entries are
    // read.
    tooMany.randomWriteCount = 17;
    tooMany.randomWrites = targets.data();
    device.UpdateComputeResources(tooMany);
    EXPECT_TRUE(log.Contains("UpdateComputeResources random-write targets: 17 entries, at most 16 are allowed",
                             kLogTypeError));
    device.FinishRendering();
    EXPECT_EQ(backend->details, expected);
}

// A program made while recording could not be made again by a replay.
TEST_P(ComputeClient, ARecordingThatCreatesAProgramIsInvalidAndTheProgramIsMadeOnce)
{
    GfxDeviceClient& device = Create();
    ASSERT_TRUE(device.BeginRecording());
    const char code[] = "kernel";
    ComputeProgram* program = device.CreateComputeProgram(reinterpret_cast<const uint8_t*>(code), 6);
    ThreadedDisplayList* list = nullptr;
    // The recording fails and yields no list, yet the creation inside it still reaches the back
    // end once, so the program has to be destroyed as usual.
    EXPECT_FALSE(device.EndRecording(&list, nullptr));
    EXPECT_EQ(list, nullptr);
    device.FinishRendering();
    EXPECT_EQ(backend->details, std::vector<std::string>{"CreateComputeProgram kernel"});
    device.DestroyComputeProgram(program);
}

// No writer of this client emits more than 16 entries; a stream that does is consumed whole
// and skipped, and the commands after it still run.
TEST(ComputeWorker, AGroupAboveSixteenInTheStreamIsSkippedWithAnError)
{
    SetGLESDeviceFactory(&MakeComputeTestBackend);
    auto* device = static_cast<GfxDeviceClient*>(CreateGfxDeviceClient(8, kGfxCreateThreaded));
    device->FinishRendering();
    gComputeBackend->details.clear();
    LogCapture log;
    // The client's own methods refuse such counts, so the commands are written by hand. This needs
    // the threaded mode, where a worker reads the ring.
    StreamRingBuffer& ring = device->GetMainRing();
    WriteGfxUnit(ring, uint32_t(kGfxCmd_CreateComputeConstantBuffers));
    WriteGfxUnit(ring, uint32_t(17));
    for (int i = 0; i < 17; ++i)
        WriteGfxPointer(ring, nullptr);
    // The layout is count, mask, then a pointer and three 32-bit units per entry, then a 64-bit
    // size and the data block. Skipping has to step over all of it.
    WriteGfxUnit(ring, uint32_t(kGfxCmd_UpdateComputeConstantBuffers));
    WriteGfxUnit(ring, uint32_t(17));
    WriteGfxUnit(ring, uint32_t(1));
    for (int i = 0; i < 17; ++i)
    {
        WriteGfxPointer(ring, nullptr);
        for (uint32_t unit : {4u, 0u, 0u})
            WriteGfxUnit(ring, unit);
    }
    WriteGfxUnit(ring, uint64_t(4));
    const uint8_t bytes[4] = {1, 2, 3, 4};
    WriteGfxLargeBlock(ring, bytes, 4);
    ring.SubmitWritten();
    // Serves as a probe: if the worker had skipped one unit too few or too many, it would not find
    // this command word.
    device->DrawNullGeometry(kPrimitiveTriangles, 3, 1);
    device->FinishRendering();
    EXPECT_FALSE(device->GetWorker()->HasStopped());
    EXPECT_TRUE(log.Contains("Gfx command 10138: 17 entries, at most 16 are allowed; skipped", kLogTypeError));
    EXPECT_TRUE(log.Contains("Gfx command 10142: 17 entries, at most 16 are allowed; skipped", kLogTypeError));
    EXPECT_EQ(gComputeBackend->details, std::vector<std::string>{"DrawNull 0 3 1"});
    DeleteLabeled(device, kMemGfxDevice);
    SetGLESDeviceFactory(nullptr);
}
