/*
 * Drives a GfxDeviceClient over a recording back end and checks what passes between them: commands
 * and their order, the executing thread, fences, frame pacing, ownership and returned values. The
 * factory stores each back end it makes in gLastBackend, and ThreadedClient::Create picks it up,
 * drains the start-up work and clears the records. The back end's plain containers may be read
 * only after a call that waits for the render thread, usually FinishRendering. Two tests run
 * RunScript on both a bare reference device and the client and require identical records.
 */
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/GraphicsDevice/Threaded/CreateGfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GraphicsDevice/GpuProgram.h"
#include "Runtime/GraphicsDevice/GpuProgramParameterSet.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"
#include "Tests/Support/LogCapture.h"
#include "ThreadedTestDevice.h"

namespace
{
// Replaced at each creation. The client's destruction takes the back end with it, so the pointer
// is good only for the client made last.
ThreadedTestDevice* gLastBackend = nullptr;

GfxDevice* MakeTestBackend(int32_t rendererCode)
{
    (void)rendererCode;
    gLastBackend = NewLabeled<ThreadedTestDevice>(kMemGfxDevice);
    return gLastBackend;
}

// Four corners of a unit square as x, y, z. The indices split it into triangles 0-1-2 and 0-2-3,
// which share the diagonal 0-2.
const float kSquare[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
const uint16_t kSquareIndices[6] = {0, 1, 2, 0, 2, 3};

// The shift goes into colour, texture coordinates and positions, so quads drawn with different
// shifts leave different vertices in the recording.
void DrawImmediateQuad(GfxDevice& device, float shift)
{
    device.ImmediateBegin(kPrimitiveQuads, nullptr);
    device.ImmediateColor(0.25f, 0.5f, shift, 1.0f);
    device.ImmediateNormal(0, 0, 1);
    device.ImmediateTexCoordAll(shift, 0, 0);
    for (int corner = 0; corner < 4; ++corner)
    {
        // Coordinates of unit 1 are set before the vertex because, as in OpenGL's immediate mode,
        // a vertex takes the attributes current when it is issued.
        device.ImmediateTexCoord(1, kSquare[corner * 3], kSquare[corner * 3 + 1], shift);
        device.ImmediateVertex(kSquare[corner * 3] + shift, kSquare[corner * 3 + 1], kSquare[corner * 3 + 2]);
    }
    device.ImmediateEnd();
}

// Three floats at offset 0 of stream 0. The braces zero the other channels, so equal calls yield
// equal layouts.
VertexChannelLayout PositionLayout()
{
    VertexChannelLayout layout{};
    layout.channels[kVertexChannelPosition] = VertexChannelDescriptor{0, 0, kVertexFormatFloat, 3};
    return layout;
}

// A mix of everything a frame does, several thousand calls in all, with one 20 MB upload.
void RunScript(GfxDevice& device)
{
    BlendStateDescription blendDescription;
    blendDescription.blendEnabled = 1;
    blendDescription.sourceColor = 5;
    blendDescription.destinationColor = 10;
    const DeviceBlendState* blend = device.CreateBlendState(blendDescription);
    StencilStateDescription stencilDescription;
    stencilDescription.enabled = 1;
    const DeviceStencilState* stencil = device.CreateStencilState(stencilDescription);
    RasterStateDescription rasterDescription;
    rasterDescription.depthBias = 2;
    const DeviceRasterState* raster = device.CreateRasterState(rasterDescription);
    VertexBuffer* buffer = device.CreateVertexBuffer();
    IndexBuffer* indexBuffer = device.CreateIndexBuffer();
    device.UpdateBuffer(indexBuffer, 0, 0, sizeof(kSquareIndices), kSquareIndices, 0);
    VertexDeclaration* declaration = device.GetVertexDeclaration(PositionLayout());
    VertexInputBindings bindings;
    bindings.Bind(kVertexChannelPosition, 0);
    std::vector<uint8_t> bufferData(256);
    std::vector<uint8_t> bigTexture(20u * 1024u * 1024u);
    // i * 7 by itself repeats every 256 bytes. The second term makes neighbouring 4096-byte blocks
    // differ, so swapped blocks are noticed: byte 0 is 0, byte 4096 is 1.
    for (size_t i = 0; i < bigTexture.size(); ++i)
        bigTexture[i] = uint8_t(i * 7 + i / 4096);

    constexpr int kIterations = 600;
    for (int i = 0; i < kIterations; ++i)
    {
        // Frames open at 0, 100 and so on and close at 99, 199 and so on, which makes six complete
        // frames from 600 iterations.
        if (i % 100 == 0)
            device.BeginFrame();
        Matrix4x4f world;
        world.m_Data[12] = float(i);
        world.m_Data[13] = float(i % 7);
        device.SetWorldMatrix(world);
        device.SetViewport(GfxRect{i, i % 3, 640 + i, 480});
        device.SetBlendState(blend);
        device.SetRasterState(raster);
        device.SetStencilState(stencil, i % 8);
        GfxTextureBinding textures[2] = {{0, 0, 11 + i}, {1, 0, 12 + i % 5}};
        device.SetTextures(i % 2, 2, textures);
        GfxTextureParams params;
        params.anisotropy = 1 + i % 4;
        device.SetTextureParams(11 + i, 2, params);
        if (i % 4 == 0)
        {
            // The same vector is refilled every fourth iteration while an earlier upload may still
            // be queued. The records match the reference only if each upload's bytes were taken
            // before the call returned.
            for (size_t b = 0; b < bufferData.size(); ++b)
                bufferData[b] = uint8_t(b + i);
            device.UpdateBuffer(buffer, 0, 12, uint32_t(bufferData.size()), bufferData.data(), 0);
        }
        if (i % 5 == 0)
        {
            // The limits announced here, 4 vertices of 12 bytes and 6 indices, are exactly what
            // the one mesh below supplies.
            device.BeginDynamicBatching(VertexInputBindings(), 1, 12, nullptr, 4, 6, kPrimitiveTriangles);
            device.DynamicBatchMesh(world, reinterpret_cast<const uint8_t*>(kSquare), 0, 4, kSquareIndices, 6, 0);
            device.EndDynamicBatching(0);
        }
        if (i % 3 == 0)
        {
            VertexStreamSource streams[2] = {{buffer, 12, uint32_t(i % 4) * 12}, {buffer, 16, 4}};
            DrawBuffersRange ranges[2] = {{kPrimitiveTriangles, 0, 6, i % 2, 0, 4, 0},
                                          {kPrimitiveLines, 2, 4, 0, 1, 3, 0}};
            // The moduli vary which arguments are present: i = 6 has an index buffer, one stream
            // and one range, i = 3 has no index buffer and two of each, and i = 9 also drops the
            // declaration.
            device.DrawBuffers(i % 2 == 0 ? indexBuffer : nullptr, streams, 1 + i % 2, ranges, 1 + i % 2,
                               i % 9 == 0 ? nullptr : declaration, bindings);
        }
        if (i % 7 == 0)
            DrawImmediateQuad(device, float(i) / 7.0f);
        // Happens once, at i = 300, so commands precede and follow the upload in the stream. 2048
        // * 2560 * 4 bytes is exactly the 20 MB allocated.
        if (i == kIterations / 2)
            device.UploadTexture2D(99, 2, bigTexture.data(), bigTexture.size(), 2048, 2560, 4, 1, 0, 0, 1);
        device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{float(i) / 600.0f, 0, 0, 1}, 1.0f, i);
        if (i % 100 == 99)
        {
            device.EndFrame();
            device.PresentFrame();
        }
    }
    // Drawn last, after the final present, so that its vertices are the ones left in the recording
    // VBO that callers compare.
    DrawImmediateQuad(device, 0.5f);
    device.DeleteBuffer(buffer);
    device.DeleteBuffer(indexBuffer);
}

class ThreadedClient : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGLESDeviceFactory(&MakeTestBackend);
        // The flag is static and outlives every device, so a destruction in an earlier test would
        // otherwise count for this one.
        ThreadedTestDevice::destroyed.store(false);
    }
    void TearDown() override
    {
        // Tests that delete the client themselves must null the member, or it would be deleted
        // twice here.
        if (client != nullptr)
            DeleteLabeled(client, kMemGfxDevice);
        SetGLESDeviceFactory(nullptr);
    }
    GfxDeviceClient& Create(uint32_t flags)
    {
        // Stored in the fixture at once, so TearDown frees the client even if the test stops
        // early. A second Create in one test needs the previous client deleted first.
        client = static_cast<GfxDeviceClient*>(CreateGfxDeviceClient(8, flags));
        // The factory ran inside the call above, so this is the back end that the new client
        // drives.
        backend = gLastBackend;
        // What the attachment itself did (pre-made states, ownership) is not part of the tests.
        client->FinishRendering();
        backend->ClearCalls();
        backend->details.clear();
        backend->threads.clear();
        return *client;
    }

    GfxDeviceClient* client = nullptr;
    ThreadedTestDevice* backend = nullptr;
};
}  // namespace

TEST_F(ThreadedClient, ScriptReachesTheBackEndInOrderOnTheRenderThread)
{
    // Installed before Create because the line looked for below is logged during creation.
    LogCapture log;
    GfxDeviceClient& device = Create(kGfxCreateThreaded);
    EXPECT_NE(log.ConsoleText().find("GfxDevice: creating device client; threaded=1"), std::string::npos);
    ASSERT_TRUE(device.GetWorker()->HasRenderThread());

    // A plain device called directly on this thread. Its records define what the client must
    // deliver.
    ThreadedTestDevice reference;
    RunScript(reference);
    RunScript(device);
    device.FinishRendering();

    // Guards against a script that shrank until the comparison proves little.
    ASSERT_GT(reference.Calls().size(), 5000u);
    EXPECT_EQ(backend->Calls().size(), reference.Calls().size() + 1);  // and FinishRendering
    std::vector<std::string> calls = backend->Calls();
    ASSERT_EQ(calls.back(), "FinishRendering");
    calls.pop_back();
    // Comparing inside EXPECT_TRUE keeps a failure from printing two lists of more than 5000
    // strings, as EXPECT_EQ would.
    EXPECT_TRUE(calls == reference.Calls());
    EXPECT_TRUE(backend->details == reference.details);
    // The last immediate quad's vertices as the back end wrote them.
    EXPECT_TRUE(backend->GetRecordingVBO()->vertices == reference.GetRecordingVBO()->vertices);
    ASSERT_EQ(backend->threads.size(), 1u);
    EXPECT_NE(*backend->threads.begin(), std::this_thread::get_id());
    // The worker must hold no scratch memory at the end, even though a 20 MB upload went through
    // it.
    EXPECT_EQ(device.GetWorker()->GetScratchCapacity(), 0u);
}

TEST_F(ThreadedClient, UnthreadedScriptReachesTheBackEndOnTheCallingThread)
{
    LogCapture log;
    GfxDeviceClient& device = Create(0);
    EXPECT_NE(log.ConsoleText().find("GfxDevice: creating device client; threaded=0"), std::string::npos);
    EXPECT_FALSE(device.GetWorker()->HasRenderThread());

    ThreadedTestDevice reference;
    RunScript(reference);
    RunScript(device);
    device.FinishRendering();
    std::vector<std::string> calls = backend->Calls();
    ASSERT_FALSE(calls.empty());
    // Drops the trailing FinishRendering, which the reference device was not asked for.
    calls.pop_back();
    EXPECT_TRUE(calls == reference.Calls());
    EXPECT_TRUE(backend->details == reference.details);
    EXPECT_TRUE(backend->GetRecordingVBO()->vertices == reference.GetRecordingVBO()->vertices);
    ASSERT_EQ(backend->threads.size(), 1u);
    EXPECT_EQ(*backend->threads.begin(), std::this_thread::get_id());
}

TEST_F(ThreadedClient, AKnownVertexLayoutIsAskedOfTheBackEndOnce)
{
    for (uint32_t flags : {uint32_t(kGfxCreateThreaded), 0u})
    {
        GfxDeviceClient& device = Create(flags);
        VertexDeclaration* first = device.GetVertexDeclaration(PositionLayout());
        device.FinishRendering();
        // Taken after draining, so that a later change of the position can only come from the
        // repeated request.
        uint32_t written = device.GetMainRing().GetPublishedWritePosition();
        VertexDeclaration* second = device.GetVertexDeclaration(PositionLayout());
        // An unmoved write position shows that the client answered from its own cache and
        // published no command.
        EXPECT_EQ(device.GetMainRing().GetPublishedWritePosition(), written);
        VertexChannelLayout other = PositionLayout();
        // The normal sits at offset 12, right after the three position floats. One added channel
        // is enough to make this a different layout.
        other.channels[kVertexChannelNormal] = VertexChannelDescriptor{0, 12, kVertexFormatFloat, 3};
        VertexDeclaration* third = device.GetVertexDeclaration(other);
        device.FinishRendering();
        EXPECT_EQ(first, second);
        EXPECT_NE(first, third);
        // Two creations for three requests: the first and third reached the back end, the second
        // did not.
        EXPECT_EQ(backend->declarations.creates, 2) << "flags " << flags;
        DeleteLabeled(client, kMemGfxDevice);
        client = nullptr;
    }
}

TEST_F(ThreadedClient, ProgramCreationAnswersWithTheBackEndsProgram)
{
    GfxDeviceClient& device = Create(kGfxCreateThreaded);
    // An invented address that is only compared, so nothing may dereference it.
    GpuProgram* made = reinterpret_cast<GpuProgram*>(uintptr_t(0x1230));
    backend->programToMake = made;
    const char source[] = "void main(){}";
    GpuProgramOutputs* outputs = nullptr;
    // The size leaves out the string's terminator, so the recorded text ends at the closing brace.
    GpuProgram* program = device.CreateGpuProgram(3, reinterpret_cast<const uint8_t*>(source), sizeof(source) - 1,
                                                  *reinterpret_cast<GpuProgramOutputs*>(&outputs));
    EXPECT_EQ(program, made);
    // No FinishRendering is needed first: the call returned the back end's own pointer, so the
    // back end had already run it.
    ASSERT_EQ(backend->details.size(), 1u);
    EXPECT_EQ(backend->details[0], "Program 3 void main(){}");
}

TEST_F(ThreadedClient, CPUFencesBlockUntilExecutedAndUnissuedFencesAreRefused)
{
    GfxDeviceClient& device = Create(kGfxCreateThreaded);
    // Asking for the next fence does not use it up, so the insertion after it still returns 1.
    EXPECT_EQ(device.GetNextCPUFence(), 1u);
    EXPECT_EQ(device.InsertCPUFence(), 1u);
    device.Clear(kGfxClearColor, ColorRGBAf{}, 1.0f, 0);
    EXPECT_EQ(device.InsertCPUFence(), 2u);
    // Fences execute in stream order, so waiting for 2 also covers fence 1 and the clear between
    // them.
    device.WaitOnCPUFence(2);
    EXPECT_GE(device.GetWorker()->GetExecutedFences(), 2);

    LogCapture log;
    // Fence 3 has not been inserted, and waiting for it would block for good. The client must log
    // an error and return.
    device.WaitOnCPUFence(3);
    EXPECT_TRUE(log.Contains("CPU fence is invalid or very old!", kLogTypeError));
}

TEST_F(ThreadedClient, UnthreadedFencesAreZeroAndNeverWait)
{
    GfxDeviceClient& device = Create(0);
    EXPECT_EQ(device.InsertCPUFence(), 0u);
    EXPECT_EQ(device.GetNextCPUFence(), 0u);
    LogCapture log;
    // Any number is accepted without a render thread: the call returns at once and logs nothing,
    // although fence 7 was not issued.
    device.WaitOnCPUFence(7);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(ThreadedClient, NextFrameStartsOnlyAfterThePreviousPresent)
{
    GfxDeviceClient& device = Create(kGfxCreateThreaded);
    for (int frame = 0; frame < 20; ++frame)
    {
        device.BeginFrame();
        device.Clear(kGfxClearColor, ColorRGBAf{}, 1.0f, frame);
        device.EndFrame();
        device.PresentFrame();
        if (frame % 3 == 0)
            device.PresentFrame();  // no signal asked: the frame is already pending
        // This is the call under test: it has to block until the render thread has presented the
        // frame ended above.
        device.BeginFrame();
        // At least, not exactly: frames 0, 3, 6 and so on present twice, so the counter can run
        // ahead of the frame number. It is read atomically, without draining first.
        EXPECT_GE(backend->presents.load(), frame + 1);
        device.EndFrame();
    }
}

TEST_F(ThreadedClient, NestedOwnershipHandsTheDeviceOverOnceEachWay)
{
    GfxDeviceClient& device = Create(kGfxCreateThreaded);
    // Attaching the back end has already moved these counters, so the checks below are relative to
    // the values noted here.
    int acquiredBefore = backend->ownershipAcquired.load();
    int releasedBefore = backend->ownershipReleased.load();
    device.AcquireThreadOwnership();
    // The second acquisition just deepens the nesting, hence a single handover in the counts
    // below.
    device.AcquireThreadOwnership();
    EXPECT_FALSE(device.IsSerializing());
    // The render thread gave the device up, then this thread took it.
    EXPECT_EQ(backend->ownershipReleased.load(), releasedBefore + 1);
    EXPECT_EQ(backend->ownershipAcquired.load(), acquiredBefore + 1);
    EXPECT_EQ(backend->lastAcquiringThread, std::this_thread::get_id());
    // Issued while this thread owns the device, so it is forwarded rather than serialized, and it
    // must still be recorded exactly once.
    device.SetViewport(GfxRect{1, 2, 3, 4});
    device.ReleaseThreadOwnership();
    // One of two acquisitions is still open, so the client keeps forwarding. The last release
    // brings serialization back.
    EXPECT_FALSE(device.IsSerializing());
    device.ReleaseThreadOwnership();
    EXPECT_TRUE(device.IsSerializing());
    // The render thread takes the device back in its own time. Without this wait the counters
    // could be read too early.
    device.FinishRendering();
    EXPECT_EQ(backend->ownershipReleased.load(), releasedBefore + 2);
    EXPECT_EQ(backend->ownershipAcquired.load(), acquiredBefore + 2);
    EXPECT_NE(backend->lastAcquiringThread, std::this_thread::get_id());
    ASSERT_EQ(backend->details.size(), 1u);
    EXPECT_EQ(backend->details[0], "Viewport 1,2,3,4");
}

TEST_F(ThreadedClient, DestroyingTheClientStopsTheRenderThreadAndTheBackEnd)
{
    GfxDeviceClient& device = Create(kGfxCreateThreaded);
    // Left undrained on purpose, so destruction has to cope with a command that may still be
    // queued.
    device.Clear(kGfxClearColor, ColorRGBAf{}, 1.0f, 0);
    DeleteLabeled(client, kMemGfxDevice);
    client = nullptr;
    // The back end is gone by now, so the static flag is read instead of the object.
    EXPECT_TRUE(ThreadedTestDevice::destroyed.load());
}

TEST_F(ThreadedClient, ClientWithoutBackEndAnswersOnItsOwn)
{
    LogCapture log;
    client = static_cast<GfxDeviceClient*>(CreateGfxDeviceClient(8, kGfxCreateClientWithoutBackend));
    ASSERT_NE(client, nullptr);
    // With nothing behind the client, the getters below return the client's own values, and a
    // viewport set on it is kept and read back.
    EXPECT_EQ(client->GetBackend(), nullptr);
    EXPECT_EQ(client->GetRenderer(), 0);
    EXPECT_EQ(client->GetDeviceValue(), 1);
    EXPECT_EQ(client->GetDeviceLevel(), 0);
    EXPECT_TRUE(client->IsValidState());
    client->SetViewport(GfxRect{1, 2, 3, 4});
    EXPECT_EQ(client->GetViewport().width, 3);
}

TEST_F(ThreadedClient, PremadeRecordsStartFromTheDefaultDescriptionsUntilABackEndBuildsThem)
{
    client = static_cast<GfxDeviceClient*>(CreateGfxDeviceClient(8, kGfxCreateClientWithoutBackend));
    ASSERT_NE(client, nullptr);
    BlendStateDescription blend;
    blend.colorWriteMask = 7;
    const auto* blendRecord = static_cast<const ClientDeviceBlendState*>(client->CreateBlendState(blend));
    // The request asked for mask 7, but the matching pre-made record still holds the default 15,
    // because no back end has filled it in.
    EXPECT_EQ(blendRecord->description.colorWriteMask, 15);
    EXPECT_EQ(blendRecord->description.sourceColor, 1);
    EXPECT_EQ(blendRecord->description.sourceAlpha, 1);
    // The braces ask for write 0 and compare function 3. The record shows the defaults 1 and 2
    // instead.
    const auto* depthRecord = static_cast<const ClientDeviceDepthState*>(client->CreateDepthState(DepthStateDescription{0, 3}));
    EXPECT_EQ(depthRecord->description.write, 1);
    EXPECT_EQ(depthRecord->description.compareFunction, 2);
    RasterStateDescription raster;
    raster.cullMode = 0;
    const auto* rasterRecord = static_cast<const ClientDeviceRasterState*>(client->CreateRasterState(raster));
    EXPECT_EQ(rasterRecord->description.cullMode, 2);
    // Create overwrites the member, so the first client has to go before the second is made.
    // Records obtained from it must not be used after this line.
    DeleteLabeled(client, kMemGfxDevice);

    // Attaching a back end describes each record by its place in the table.
    GfxDeviceClient& attached = Create(0);
    // Asked for again from the new client, the same description now leads to a record that holds
    // the requested mask 7.
    blendRecord = static_cast<const ClientDeviceBlendState*>(attached.CreateBlendState(blend));
    EXPECT_EQ(blendRecord->description.colorWriteMask, 7);
    depthRecord = static_cast<const ClientDeviceDepthState*>(attached.CreateDepthState(DepthStateDescription{0, 3}));
    EXPECT_EQ(depthRecord->description.write, 0);
    EXPECT_EQ(depthRecord->description.compareFunction, 3);
}

// Only the write mask and the seven settings bytes after the enable flag decide whether a blend
// description is one of the pre-made ones.
TEST_F(ThreadedClient, BlendDescriptionDifferingOutsideTheComparedBytesTakesThePremadeState)
{
    GfxDeviceClient& device = Create(0);
    BlendStateDescription plain;
    plain.colorWriteMask = 7;
    BlendStateDescription enabledButOneZero = plain;
    enabledButOneZero.blendEnabled = 1;
    const DeviceBlendState* premade = device.CreateBlendState(plain);
    // The same pointer comes back although blendEnabled differs, because that flag takes no part
    // in the match.
    EXPECT_EQ(device.CreateBlendState(enabledButOneZero), premade);
    device.FinishRendering();
    EXPECT_TRUE(backend->CallsStartingWith("CreateBlendState").empty()) << "no command for a pre-made state";

    BlendStateDescription otherFactor = plain;
    otherFactor.destinationColor = 5;
    // A destination factor of 5 matches no pre-made state, so this request makes a new one. The
    // repeat below finds it again, leaving one creation in the records.
    const DeviceBlendState* created = device.CreateBlendState(otherFactor);
    EXPECT_NE(created, premade);
    EXPECT_EQ(device.CreateBlendState(otherFactor), created);
    device.FinishRendering();
    EXPECT_EQ(backend->CallsStartingWith("CreateBlendState").size(), 1u);
}

TEST_F(ThreadedClient, NoBackEndForTheRendererGivesNoClient)
{
    SetGLESDeviceFactory(nullptr);
    LogCapture log;
    // The member stays null, so TearDown has nothing to delete.
    EXPECT_EQ(CreateGfxDeviceClient(8, kGfxCreateThreaded), nullptr);
}

TEST_F(ThreadedClient, CorruptStreamStopsTheRenderThreadWithoutHangingTheClient)
{
    GfxDeviceClient& device = Create(kGfxCreateThreaded);
    // A valid command ahead of the bad word. It is the single entry expected in details at the
    // end.
    device.SetViewport(GfxRect{1, 1, 1, 1});
    LogCapture log;
    // 10002 is a word the worker does not handle. Publishing it makes the render thread log it,
    // together with the last command it ran, and stop.
    WriteGfxUnit(device.GetMainRing(), uint32_t(10002));
    device.GetMainRing().SubmitWritten();
    // This call and the ones down to WaitOnCPUFence normally wait for the render thread. Now that
    // it has stopped, each must return instead of blocking forever.
    device.FinishRendering();
    device.BeginFrame();
    device.PresentFrame();
    device.BeginFrame();
    device.WaitOnCPUFence(device.InsertCPUFence());
    EXPECT_TRUE(device.GetWorker()->HasStopped());
    EXPECT_TRUE(log.Contains("Gfx command not handled: 10002 (Last command: 10023)", kLogTypeError));
    // Nothing after the corrupt word was read.
    EXPECT_EQ(backend->details.size(), 1u);
}

TEST_F(ThreadedClient, ClientAnswersGettersFromItsOwnState)
{
    GfxDeviceClient& device = Create(kGfxCreateThreaded);
    EXPECT_EQ(device.GetFrameStatsResetMode(), 1);
    EXPECT_TRUE(device.SelectDisplay(1));

    Matrix4x4f world;
    world.m_Data[12] = 5.0f;
    device.SetWorldMatrix(world);
    Matrix4x4f view;
    view.m_Data[13] = 3.0f;
    device.SetViewMatrix(view);
    // The world was set first with 5 at this element. Setting the view afterwards put it back to
    // 0, so callers must set the view before the world.
    EXPECT_EQ(device.GetWorldMatrix().m_Data[12], 0.0f);  // the view resets the world
    // With the world reset, the product is the view alone, so its 3 comes through unchanged.
    EXPECT_EQ(device.GetWorldViewMatrix().m_Data[13], 3.0f);

    Matrix4x4f projection;
    projection.m_Data[0] = 2.0f;
    projection.m_Data[10] = -1.0f;
    projection.m_Data[14] = -0.2f;
    device.SetProjectionMatrix(projection);
    EXPECT_EQ(device.GetProjectionMatrix().m_Data[10], -1.0f);
    Matrix4x4f converted = projection;
    // The expected matrix comes from the back end's own conversion, so the test holds under either
    // projection convention.
    backend->CalculateDeviceProjectionMatrix(converted, GetGraphicsCaps().usesOpenGLConventions, false);
    EXPECT_EQ(std::memcmp(device.GetDeviceProjectionMatrix().m_Data, converted.m_Data, sizeof(converted.m_Data)), 0);

    device.SetScissorRect(GfxRect{1, 2, 3, 4});
    EXPECT_TRUE(device.IsScissorEnabled());
    device.DisableScissor();
    EXPECT_FALSE(device.IsScissorEnabled());
    device.SetWireframe(true);
    EXPECT_TRUE(device.GetWireframe());

    device.AcquireThreadOwnership();
    // While this thread owns the device the client forwards calls, and the answer must stay the
    // same.
    EXPECT_TRUE(device.SelectDisplay(1));  // also while forwarding
    device.ReleaseThreadOwnership();
}

TEST_F(ThreadedClient, SynchronousQueriesAnswerWithTheBackEndsValues)
{
    GfxDeviceClient& device = Create(kGfxCreateThreaded);
    GfxRect tile = device.CreateSparseTexture(50, 1024, 1024, 4, 1, 0);
    // The 128 by 64 tile is the recording back end's answer, so seeing it here proves that the
    // call waited for the result.
    EXPECT_EQ(tile.width, 128);
    EXPECT_EQ(tile.height, 64);
    uint8_t readBack[16] = {};
    device.GetComputeBufferData(9, readBack, sizeof(readBack));
    // The back end fills the memory with the buffer's ID, here 9. Checking the last byte shows
    // that the whole range was written before the call returned.
    EXPECT_EQ(readBack[15], 9);
    uint8_t pixels[4 * 4 * 4];
    EXPECT_TRUE(device.CaptureScreenshot(0, 0, 4, 4, pixels));
    device.DrawNullGeometry(kPrimitiveTriangles, 3, 2);
    device.FinishRendering();
    EXPECT_EQ(backend->details.back(), "DrawNull 0 3 2");
}

namespace
{
// A minimal concrete program: the tests need its identity and implementation kind, so applying it
// does nothing.
class StageProgram : public GpuProgram
{
public:
    explicit StageProgram(int32_t kind) { m_ImplementationKind = kind; }
    void ApplyGpuProgram(const GpuProgramParameterSet& parameters, const uint8_t* stream) override
    {
        (void)parameters, (void)stream;
    }
};
}  // namespace

TEST_F(ThreadedClient, ShaderBindingsCarryTheirParameterValuesToTheRenderThread)
{
    GfxDeviceClient& device = Create(kGfxCreateThreaded);
    StageProgram vertex(1);
    GpuProgramParameterSet set;
    set.AddMatrixParam(0, kGpuValueFloat, "orvex_MatrixV", 4, 4, -1, nullptr);
    Matrix4x4f view;
    view.m_Data[12] = 42.0f;
    // Must precede the writing of the expected bytes, which reads the client's built-in values as
    // they stand at that moment.
    device.SetViewMatrix(view);

    dynamic_array<uint8_t> expected(kMemTempAlloc);
    // Writes the reference stream with the values the client holds now. What reaches the render
    // thread must equal it byte for byte.
    WriteParameterValues(set, nullptr, nullptr, device.GetBuiltinParamValues(), expected, 0, nullptr, nullptr);
    // Set before the binding is issued, because the render thread may handle it at once and needs
    // the stream's length by then.
    backend->shaderStreamBytes = expected.size();

    // The index is the program type. Entries left out are null, so type 1 alone is bound and
    // IsShaderActive is true for it alone.
    GpuProgram* programs[kGpuProgramStageCount] = {nullptr, &vertex};
    GpuProgramParameterSet* sets[kGpuProgramStageCount] = {nullptr, &set};
    device.SetShadersMainThread(programs, sets, nullptr);
    EXPECT_TRUE(device.IsShaderActive(1));
    EXPECT_FALSE(device.IsShaderActive(0));
    EXPECT_FALSE(device.IsShaderActive(2));
    device.FinishRendering();

    // Programs cross as the caller's own pointers, unlike buffers, which are swapped for the back
    // end's objects.
    ASSERT_EQ(backend->shaderPrograms[1], &vertex);
    EXPECT_EQ(backend->shaderPrograms[0], nullptr);
    EXPECT_TRUE(backend->shaderStreams[0].empty());
    ASSERT_EQ(backend->shaderStreams[1].size(), expected.size());
    EXPECT_EQ(std::memcmp(backend->shaderStreams[1].data(), expected.data(), expected.size()), 0);

    // A linked GL program bound for type 0 makes the vertex and fragment stages active.
    StageProgram linked(6);
    GpuProgram* linkedPrograms[kGpuProgramStageCount] = {&linked};
    GpuProgramParameterSet* linkedSets[kGpuProgramStageCount] = {&set};
    // The stream of this second binding is not compared, so the back end is told to expect no
    // bytes.
    backend->shaderStreamBytes = 0;
    device.SetShadersMainThread(linkedPrograms, linkedSets, nullptr);
    EXPECT_FALSE(device.IsShaderActive(0));
    EXPECT_TRUE(device.IsShaderActive(1));
    EXPECT_TRUE(device.IsShaderActive(2));
    // Both programs are locals that die before TearDown deletes the client, so the queued bindings
    // have to run before the test returns.
    device.FinishRendering();
}

TEST_F(ThreadedClient, FillingTheRingWithUnpublishedCommandsDoesNotStall)
{
    GfxDeviceClient& device = Create(kGfxCreateThreaded);
    // World matrices publish nothing themselves; these fill the ring about twice.
    Matrix4x4f world;
    // Each command takes 68 bytes: a 4-byte command word and 16 floats. Twice the ring size
    // divided by that fills the ring about two times over.
    const int count = int(2 * GfxDeviceClient::kMainRingSize / 68);
    for (int i = 0; i < count; ++i)
    {
        world.m_Data[12] = float(i);
        // Once the ring is full, the client has to publish what it wrote. Otherwise it would wait
        // for space that the render thread cannot free, since it has not been shown the commands.
        device.SetWorldMatrix(world);
    }
    device.FinishRendering();
    EXPECT_EQ(backend->CallsStartingWith("SetWorldMatrix").size(), size_t(count));
}

TEST_F(ThreadedClient, TextureSamplingValuesCrossToTheRenderThreadWhole)
{
    GfxDeviceClient& device = Create(kGfxCreateThreaded);
    GfxTextureParams params;
    params.filterMode = 2;
    params.wrapMode = 1;
    params.anisotropy = 9;
    // -0.5 is exact in binary floating point, so the equality check below needs no tolerance.
    params.mipBias = -0.5f;
    params.hasMipMaps = true;
    params.colorSpace = 1;
    params.shadowSamplingMode = 0;
    device.SetTextureParams(7, 4, params);
    device.FinishRendering();
    ASSERT_EQ(backend->textureParamsCalls.size(), 1u);
    const RecordingGfxDevice::TextureParamsCall& call = backend->textureParamsCalls[0];
    EXPECT_EQ(call.textureID, 7);
    EXPECT_EQ(call.dimension, 4);
    EXPECT_EQ(call.params.filterMode, 2);
    EXPECT_EQ(call.params.wrapMode, 1);
    EXPECT_EQ(call.params.anisotropy, 9);
    EXPECT_EQ(call.params.mipBias, -0.5f);
    EXPECT_TRUE(call.params.hasMipMaps);
    EXPECT_EQ(call.params.colorSpace, 1);
    EXPECT_EQ(call.params.shadowSamplingMode, 0);
}

TEST_F(ThreadedClient, DeviceSkinningReachesTheBackEndWithItsOwnPoseBuffersAndCopiedMatrices)
{
    const bool savedCapability = GetGraphicsCaps().hasGPUSkinning;
    // The capability is global and decides whether a pose buffer is made, so it is set before
    // creation and the old value is put back at the end.
    GetGraphicsCaps().hasGPUSkinning = true;
    for (uint32_t flags : {uint32_t(kGfxCreateThreaded), 0u})
    {
        SCOPED_TRACE(flags);
        GfxDeviceClient& device = Create(flags);
        VertexBuffer* source = device.CreateVertexBuffer();
        VertexBuffer* bones = device.CreateVertexBuffer();
        VertexBuffer* output = device.CreateVertexBuffer();
        GPUSkinPoseBuffer* pose = device.CreateGPUSkinPoseBuffer();
        ASSERT_NE(pose, nullptr);
        std::vector<Matrix4x4f> matrices(3);
        // Each matrix gets its own translation, (i, 2i, -1), so a missing or reordered one is
        // recognised.
        for (size_t i = 0; i < matrices.size(); ++i)
            matrices[i].SetTranslate(Vector3f(float(i), 2.0f * float(i), -1.0f));
        device.UpdateSkinPoseBuffer(pose, matrices.data(), 3);
        // The caller's matrices live in job memory freed as soon as the call returns.
        for (Matrix4x4f& m : matrices)
            m.SetScale(Vector3f(9, 9, 9));
        device.SkinOnGPU(VertexStreamSource{source, 40, 8}, bones, pose, output, 5, 2, 0x83, true);
        device.FinishRendering();

        ASSERT_EQ(backend->skinCalls.size(), 1u);
        const RecordingGfxDevice::SkinCall& call = backend->skinCalls[0];
        // The caller holds the client's buffers. The back end must see its own, which
        // BackendBufferOf looks up.
        EXPECT_EQ(call.source.buffer, BackendBufferOf(source));
        EXPECT_EQ(call.source.stride, 40u);
        EXPECT_EQ(call.source.offset, 8u);
        EXPECT_EQ(call.skinBuffer, BackendBufferOf(bones));
        EXPECT_EQ(call.output, BackendBufferOf(output));
        EXPECT_NE(call.pose, pose) << "the back end sees its own pose record";
        ASSERT_TRUE(backend->IsLiveSkinPose(call.pose));
        // The pose was checked to be live just above, and that makes the cast and the access to
        // its matrices valid.
        const auto& received = static_cast<RecordingGfxDevice::RecordingSkinPose*>(call.pose)->matrices;
        ASSERT_EQ(received.size(), 3u);
        for (size_t i = 0; i < received.size(); ++i)
        {
            // Moving the origin yields the translation alone. Had the scaled matrices been read
            // instead, z would be 0 rather than -1, even for the first one.
            const Vector3f moved = received[i].MultiplyPoint3(Vector3f(0, 0, 0));
            EXPECT_EQ(moved.x, float(i));
            EXPECT_EQ(moved.y, 2.0f * float(i));
            EXPECT_EQ(moved.z, -1.0f);
        }
        // 0x83 is recorded in decimal as 131, and the numbers must arrive in the order they were
        // passed.
        EXPECT_EQ(backend->CallsStartingWith("SkinOnGPU"), std::vector<std::string>{"SkinOnGPU(5,2,131,true)"});

        device.DeleteGPUSkinPoseBuffer(pose);
        for (VertexBuffer* buffer : {source, bones, output})
            device.DeleteBuffer(buffer);
        // Deletions are queued too, so the count of live poses means something only after this
        // wait.
        device.FinishRendering();
        EXPECT_EQ(backend->LiveSkinPoseCount(), 0u);
        EXPECT_TRUE(backend->CallsStartingWith("DeleteGPUSkinPoseBuffer") ==
                    std::vector<std::string>{"DeleteGPUSkinPoseBuffer"});
        // The loop's next round, and the part after it, call Create again, so each round disposes
        // of its own client.
        DeleteLabeled(client, kMemGfxDevice);
        client = nullptr;
    }

    // A back end the capabilities say cannot skin gets no pose buffer, and nothing is sent.
    GetGraphicsCaps().hasGPUSkinning = false;
    GfxDeviceClient& device = Create(kGfxCreateThreaded);
    EXPECT_EQ(device.CreateGPUSkinPoseBuffer(), nullptr);
    // Waits so that a creation sent by mistake would already be in the records when they are
    // checked.
    device.FinishRendering();
    EXPECT_TRUE(backend->CallsStartingWith("CreateGPUSkinPoseBuffer").empty());
    GetGraphicsCaps().hasGPUSkinning = savedCapability;
}
