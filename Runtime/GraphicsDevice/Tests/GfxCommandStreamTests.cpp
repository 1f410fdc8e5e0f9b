/*
 * Checks the byte layout of the graphics command stream and the way commands travel from the
 * threaded client to the back end. The first tests write units and blocks straight into small
 * rings and inspect the memory. The fixture tests let a client write into its main ring, compare
 * the published position and raw words, and then run the worker by hand on the same thread. Since
 * one thread plays both sides, a test has to write its commands before it pumps them, and pump no
 * more than it wrote.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommand.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GraphicsDevice/GenericDynamicVBO.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Tests/Support/LogCapture.h"
#include "ThreadedTestDevice.h"

namespace
{
// Takes a byte offset into the ring's memory and does not wrap it, so callers reduce a running
// position themselves. Copying with memcpy avoids any alignment or aliasing assumption.
uint32_t WordAt(const StreamRingBuffer& ring, uint32_t offset)
{
    uint32_t word = 0;
    std::memcpy(&word, static_cast<const uint8_t*>(ring.GetBuffer()) + offset, 4);
    return word;
}

// Writer and reader on one thread: the reader consumes and releases everything written.
void ConsumeAll(StreamRingBuffer& ring, uint32_t bytes)
{
    // Publishing comes first: no other thread could supply the bytes that the read below asks for.
    ring.SubmitWritten();
    ring.ReadBytes(nullptr, bytes, 4);
    ring.ReleaseRead();
}
}  // namespace

// Fifteen 4-byte units fill bytes 0 to 59 of 64. The sixteenth takes 60 to 63 exactly, and the one
// after it lands at 0.
TEST(GfxCommandStream, UnitEndingExactlyAtTheRingsEndFitsAndTheNextStartsAtZero)
{
    StreamRingBuffer ring(StreamRingBuffer::kModeThreaded, 64);
    for (uint32_t i = 0; i < 15; ++i)
        WriteGfxUnit(ring, i);
    // Releases bytes 0 to 59, so the write that wraps to 0 goes into space already read.
    ConsumeAll(ring, 60);
    WriteGfxUnit(ring, uint32_t(0xAAAA));
    EXPECT_EQ(WordAt(ring, 60), 0xAAAAu);
    WriteGfxUnit(ring, uint32_t(0xBBBB));
    EXPECT_EQ(WordAt(ring, 0), 0xBBBBu);
}

// At position 60 only 4 bytes remain, too few for an 8-byte pointer, so the writer skips them and
// begins again at 0.
TEST(GfxCommandStream, EightAlignedUnitFourBytesBeforeTheEndStartsAtZero)
{
    StreamRingBuffer ring(StreamRingBuffer::kModeThreaded, 64);
    for (uint32_t i = 0; i < 15; ++i)
        WriteGfxUnit(ring, i);
    ConsumeAll(ring, 60);
    int marker = 0;
    WriteGfxPointer(ring, &marker);
    uint64_t stored = 0;
    std::memcpy(&stored, ring.GetBuffer(), 8);
    EXPECT_EQ(stored, uint64_t(reinterpret_cast<uintptr_t>(&marker)));
    // The reader makes the same move.
    ring.SubmitWritten();
    // The read starts from position 60 as well, so getting the address back shows that both sides
    // skip the same 4 bytes.
    EXPECT_EQ(ReadGfxPointer<int>(ring), &marker);
}

TEST(GfxCommandStream, BlockOfHalfTheRingIsInlineAndOneByteMoreIsLarge)
{
    // Half of this ring is 128 bytes, so the two cases below are 128 and 129 bytes long.
    constexpr uint32_t kRing = 256;
    std::vector<uint8_t> data(kRing / 2 + 1);
    // The values run from 1 to 129 without repeating, so a shifted or missing byte cannot go
    // unnoticed.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i + 1);

    StreamRingBuffer inlineRing(StreamRingBuffer::kModeThreaded, kRing);
    WriteGfxDataBlock(inlineRing, data.data(), kRing / 2, false, false);
    // An inline block has no length word in front: the data begins at 0 and the position ends at
    // 128.
    EXPECT_EQ(std::memcmp(inlineRing.GetBuffer(), data.data(), kRing / 2), 0);
    EXPECT_EQ(inlineRing.GetPublishedWritePosition(), kRing / 2);

    StreamRingBuffer largeRing(StreamRingBuffer::kModeThreaded, kRing);
    WriteGfxDataBlock(largeRing, data.data(), kRing / 2 + 1, false, false);
    // A large block starts with its length, here 129, which moves the data to offset 4.
    EXPECT_EQ(WordAt(largeRing, 0), kRing / 2 + 1);
    // The whole block fits one chunk of this small ring: data padded to 4, then the marker.
    EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(largeRing.GetBuffer()) + 4, data.data(), data.size()), 0);
    // 129 bytes are padded to 132, which puts the marker at 4 + 132 = 136.
    EXPECT_EQ(WordAt(largeRing, 4 + 132), StreamRingBuffer::kLargeBlockChunkMarker);

    // While recording, a block larger than half the stream stays inline.
    StreamRingBuffer recording(StreamRingBuffer::kModeGrowable, 0);
    WriteGfxUnit(recording, uint32_t(7));
    // The data is expected right behind the 4-byte unit, with no length word between them.
    WriteGfxDataBlock(recording, data.data(), uint32_t(data.size()), false, true);
    EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(recording.GetBuffer()) + 4, data.data(), data.size()), 0);

    // By reference, only the address travels.
    StreamRingBuffer referenceRing(StreamRingBuffer::kModeThreaded, kRing);
    // The stated size is far beyond the 129 bytes that exist. That does no harm here, because the
    // data is not read and the stream grows by just the 8-byte address.
    WriteGfxDataBlock(referenceRing, data.data(), 100000, true, false);
    EXPECT_EQ(referenceRing.GetPublishedWritePosition(), 8u);
}

// Uses 4097 bytes, one more than a 4096-byte chunk holds, to show that each chunk is followed by
// its own marker and that the last one is padded to 4 bytes.
TEST(GfxCommandStream, LargeBlocksAreChunkedWithMarkers)
{
    StreamRingBuffer ring(StreamRingBuffer::kModeThreaded, 16384);
    // A block of no bytes is a single length word of 0 without a marker, so a null source is fine.
    WriteGfxLargeBlock(ring, nullptr, 0);
    EXPECT_EQ(WordAt(ring, 0), 0u);
    EXPECT_EQ(ring.GetPublishedWritePosition(), 4u);

    std::vector<uint8_t> data(4097, 0x5A);
    // The single byte of the second chunk differs from the rest, so it can be recognised after the
    // first marker.
    data[4096] = 0x77;
    WriteGfxLargeBlock(ring, data.data(), uint32_t(data.size()));
    EXPECT_EQ(WordAt(ring, 4), 4097u);
    // The second block's length is at 4 and its data at 8, so the first chunk ends at 4104, where
    // the marker stands. The last byte follows at 4108, is padded to 4112, and the final marker
    // there brings the position to 4116.
    EXPECT_EQ(WordAt(ring, 8 + 4096), StreamRingBuffer::kLargeBlockChunkMarker);
    EXPECT_EQ(static_cast<uint8_t*>(ring.GetBuffer())[8 + 4096 + 4], 0x77);
    EXPECT_EQ(WordAt(ring, 8 + 4096 + 8), StreamRingBuffer::kLargeBlockChunkMarker);
    EXPECT_EQ(ring.GetPublishedWritePosition(), 8u + 4096u + 4u + 4u + 4u);
}

TEST(GfxCommandStream, EmptyNameIsLengthOneAndOneZeroUnit)
{
    StreamRingBuffer ring(StreamRingBuffer::kModeThreaded, 64);
    // Filling the ring with 0xFF first means that a zero found at byte 0 must have been written.
    std::memset(ring.GetBuffer(), 0xFF, 64);
    WriteGfxName(ring, "", 1);
    WriteGfxUnit(ring, uint32_t(9));
    EXPECT_EQ(static_cast<uint8_t*>(ring.GetBuffer())[0], 0);
    // A name of length 1 still takes up a whole 4-byte unit, so the next one starts at 4.
    EXPECT_EQ(WordAt(ring, 4), 9u);
}

namespace
{
// Threaded, without a worker of its own: nothing waits for a render thread.
constexpr uint32_t kUnreadFlags = kGfxCreateThreaded | kGfxCreateDontMakeCurrent;

// A threaded client whose stream nobody reads until the test pumps it on its own thread, so
// the bytes of each command can be looked at before they are performed.
class PumpedClient : public testing::Test
{
protected:
    // Builds both ends on the test's thread: the worker gets the client's main ring, starts with
    // the back end, and the client is then attached to that same back end.
    PumpedClient()
        : client(NewLabeled<GfxDeviceClient>(kMemGfxDevice, true, kUnreadFlags)),
          worker(4, &client->GetMainRing())
    {
        backend = NewLabeled<ThreadedTestDevice>(kMemGfxDevice);
        worker.StartupWithDevice(backend, false);
        client->AttachBackendDevice(backend);
        Pump(2);  // the ownership hand-over of the attachment
        // Drops the calls made during set-up, so tests can compare the whole call list with what
        // they caused themselves.
        backend->ClearCalls();
    }
    ~PumpedClient() override { DeleteLabeled(client, kMemGfxDevice); }

    // Publishes what the client left unpublished, then performs that many commands.
    void Pump(int commands)
    {
        // The count must not exceed the commands written, since nobody else can add more while
        // this thread is reading.
        client->GetMainRing().SubmitWritten();
        for (int i = 0; i < commands; ++i)
            worker.RunCommand(client->GetMainRing());
    }
    // Where an 8-aligned payload lands after a command word written at `start`.
    static uint32_t PayloadStart(uint32_t start) { return (start + 4 + 7) / 8 * 8; }
    // A running position: the upload test reduces it by the ring size before using it as an
    // offset.
    uint32_t Written() const { return client->GetMainRing().GetPublishedWritePosition(); }
    // The leading :: is needed because this member hides the free function of the same name.
    uint32_t WordAt(uint32_t offset) const { return ::WordAt(client->GetMainRing(), offset); }

    // Declared before the worker because members are initialised in declaration order and the
    // worker takes the address of this client's ring.
    GfxDeviceClient* client;
    GfxDeviceWorker worker;
    ThreadedTestDevice* backend;
};
}  // namespace

TEST_F(PumpedClient, UploadOfHalfTheRingIsInlineAndOneByteMoreIsLarge)
{
    const uint32_t half = GfxDeviceClient::kMainRingSize / 2;
    std::vector<uint8_t> pixels(half + 1);
    // i * 13 alone repeats every 256 bytes, which would make all 4096-byte chunks alike. Adding i
    // / 4096 gives neighbouring chunks different contents, so a mix-up changes the data.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 13 + i / 4096);

    uint32_t start = Written();
    client->UploadTexture2D(20, 2, pixels.data(), half, 1024, 1024, 4, 1, 0, 0, 0);
    // Command word, 40-byte payload, then the pixels themselves.
    EXPECT_EQ(Written(), start + 4 + 40 + half);
    Pump(1);
    ASSERT_EQ(backend->details.size(), 1u);
    // "Upload " is 7 characters long, so this compares the word and the byte count and leaves the
    // rest of the line to the checksum search below.
    EXPECT_EQ(backend->details[0].substr(0, 7 + std::to_string(half).size()), "Upload " + std::to_string(half));
    EXPECT_NE(backend->details[0].find(std::to_string(ThreadedTestDevice::Checksum(pixels.data(), half))),
              std::string::npos);

    start = Written();
    client->UploadTexture2D(21, 2, pixels.data(), half + 1, 1024, 1025, 4, 1, 0, 0, 0);
    uint32_t blockStart = start + 4 + 40;
    // The first upload already used more than half the ring, so this position can lie past the end
    // and is reduced before the lookup.
    EXPECT_EQ(WordAt(blockStart % GfxDeviceClient::kMainRingSize), half + 1);
    // The length word takes 4 bytes and the first chunk 4096, so the marker comes 4100 bytes after
    // the block's start.
    uint32_t firstMarker = (blockStart + 4 + 4096) % GfxDeviceClient::kMainRingSize;
    EXPECT_EQ(WordAt(firstMarker), StreamRingBuffer::kLargeBlockChunkMarker);
    // Reading starts only after the client has written everything, so the block and its markers
    // have to fit into the ring together.
    Pump(1);
    ASSERT_EQ(backend->details.size(), 2u);
    EXPECT_NE(backend->details[1].find(std::to_string(ThreadedTestDevice::Checksum(pixels.data(), half + 1))),
              std::string::npos);
    // Neither upload, inline or chunked, made the worker allocate scratch memory.
    EXPECT_EQ(worker.GetScratchCapacity(), 0u);
}

// Each present takes 12 bytes: command word, signal flag, counter. The second one therefore has
// its flag at 16 and its counter at 20, and its flag is 0 because the first request has not been
// answered yet.
TEST_F(PumpedClient, PresentsAskForASignalOnlyWhenNoneIsPending)
{
    uint32_t start = Written();
    client->PresentFrame();
    client->PresentFrame();
    // Only the low byte is the flag; the mask drops the three padding bytes, whose contents are
    // not defined by the test.
    EXPECT_EQ(WordAt(start + 4) & 0xFF, 1u);
    EXPECT_EQ(WordAt(start + 8), 1u);  // the present counter
    EXPECT_EQ(WordAt(start + 16) & 0xFF, 0u);
    EXPECT_EQ(WordAt(start + 20), 2u);
    Pump(2);
    EXPECT_EQ(backend->presents.load(), 2);
    // The one signal lets exactly one frame start.
    worker.WaitForPresent();
}

// Tells apart descriptions the client can answer on its own from those that need the render
// thread, by watching whether the written position moves.
TEST_F(PumpedClient, PremadeStatesNeedNoCommandAndNewOnesOneEach)
{
    uint32_t start = Written();
    BlendStateDescription blend;
    blend.colorWriteMask = 7;
    DepthStateDescription depth;
    depth.write = 0;
    depth.compareFunction = 8;
    RasterStateDescription raster;
    raster.cullMode = 0;
    const DeviceBlendState* premadeBlend = client->CreateBlendState(blend);
    EXPECT_EQ(premadeBlend->description.colorWriteMask, 7);
    EXPECT_NE(client->CreateDepthState(depth), nullptr);
    EXPECT_NE(client->CreateRasterState(raster), nullptr);
    // Three states were handed out and the position has not moved, so none of them used the
    // stream.
    EXPECT_EQ(Written(), start);

    blend.blendEnabled = 1;
    blend.destinationColor = 10;
    const DeviceBlendState* created = client->CreateBlendState(blend);
    // With start at 16 the address goes to (16 + 4 + 7) / 8 * 8 = 24 and ends at 32; with start at
    // 20 it goes to 24 as well.
    EXPECT_EQ(Written(), PayloadStart(start) + 8);  // command word, then the record address
    // An equal description gives back the same record, and the unchanged position below shows that
    // no second command was sent.
    EXPECT_EQ(client->CreateBlendState(blend), created);
    EXPECT_EQ(Written(), PayloadStart(start) + 8);
    Pump(1);
    EXPECT_EQ(backend->CallsStartingWith("CreateBlendState").size(), 1u);
    // The client returns the record at once, but its back-end state is checked only after the
    // command has run.
    EXPECT_NE(static_cast<const ClientDeviceBlendState*>(created)->backend, nullptr);

    // Out-of-range descriptions are ordinary records, never a pre-made index.
    depth.compareFunction = 9;
    // The value 8 needed no command above, whereas 9 does, and the Pump below runs it.
    const DeviceDepthState* odd = client->CreateDepthState(depth);
    EXPECT_EQ(odd->description.compareFunction, 9);
    Pump(1);
}

// Puts an unknown id behind a valid viewport command. The viewport still reaches the back end, the
// log names both ids, and the worker stops.
TEST_F(PumpedClient, UnknownCommandIsReportedAndStopsReading)
{
    client->SetViewport(GfxRect{1, 2, 3, 4});
    WriteGfxUnit(client->GetMainRing(), uint32_t(10002));
    client->SubmitCommands();
    client->GetMainRing().SubmitWritten();
    // Created before pumping, because the error is raised on this thread while the second command
    // is run.
    LogCapture log;
    Pump(2);
    EXPECT_TRUE(log.Contains("Gfx command not handled: 10002 (Last command: 10023)", kLogTypeError));
    EXPECT_TRUE(worker.HasStopped());
    // The one entry comes from the viewport, so the unknown id did not reach the back end.
    EXPECT_EQ(backend->details.size(), 1u);
}

// Follows staged writes of a 64-byte buffer: partial, ranged, empty, out of range and overstated.
// The position shows what was sent, and the back end's text shows what arrived.
TEST_F(PumpedClient, StagedBufferWritesShipExactlyTheWrittenBytes)
{
    VertexBuffer* buffer = client->CreateVertexBuffer();
    std::vector<uint8_t> initial(64, 1);
    client->UpdateBuffer(buffer, 0, 16, 64, initial.data(), 0);
    // Runs the creation and the first update, which leaves details with one entry, so the staged
    // write below becomes entry 1.
    Pump(2);

    // Offset and size 0 stage the whole buffer.
    uint8_t* staged = static_cast<uint8_t*>(client->BeginBufferWrite(buffer, 0, 0));
    ASSERT_NE(staged, nullptr);
    // Values from 100 up differ from the buffer's initial 1s, so the checksum can only match the
    // staged bytes.
    for (int i = 0; i < 64; ++i)
        staged[i] = uint8_t(100 + i);
    uint32_t start = Written();
    client->EndBufferWrite(buffer, 40);
    // Command word, the 8-aligned 24-byte payload, then the 40 bytes written.
    EXPECT_EQ(Written(), PayloadStart(start) + 24 + 40);
    Pump(1);
    ASSERT_EQ(backend->details.size(), 2u);
    std::vector<uint8_t> written;
    for (int i = 0; i < 40; ++i)
        written.push_back(uint8_t(100 + i));
    EXPECT_EQ(backend->details[1], "EndWrite 0 40 " + std::to_string(ThreadedTestDevice::Checksum(written.data(), 40)));

    // A range write, then one that writes nothing.
    staged = static_cast<uint8_t*>(client->BeginBufferWrite(buffer, 16, 8));
    std::memset(staged, 7, 8);
    client->EndBufferWrite(buffer, 8);
    Pump(1);
    EXPECT_EQ(backend->details.back().substr(0, 14), "EndWrite 16 8 ");
    // Taken before the Begin call, so the equality below shows that neither opening a write nor
    // ending it with 0 bytes sends anything.
    start = Written();
    client->BeginBufferWrite(buffer, 0, 0);
    client->EndBufferWrite(buffer, 0);
    EXPECT_EQ(Written(), start);

    // A range past the buffer is refused on the render thread.
    LogCapture log;
    // 65 bytes are asked of a 64-byte buffer. The client stages them all the same, which is why
    // the memset below is allowed.
    staged = static_cast<uint8_t*>(client->BeginBufferWrite(buffer, 0, 65));
    std::memset(staged, 9, 65);
    client->EndBufferWrite(buffer, 65);
    Pump(1);
    EXPECT_TRUE(log.Contains("Illegal offset/size in BeginBufferWrite()", kLogTypeError));
    // Still three entries: the update, the 40-byte write and the 8-byte write. The empty write and
    // the refused one added none.
    EXPECT_EQ(backend->details.size(), 3u);

    // Claiming more bytes than were staged ships only the staged ones.
    staged = static_cast<uint8_t*>(client->BeginBufferWrite(buffer, 8, 4));
    std::memset(staged, 3, 4);
    start = Written();
    client->EndBufferWrite(buffer, 1000);
    // Of the 1000 bytes claimed, just the 4 staged ones follow the 24-byte payload.
    EXPECT_EQ(Written(), PayloadStart(start) + 24 + 4);
    Pump(1);
    EXPECT_EQ(backend->details.back().substr(0, 13), "EndWrite 8 4 ");
    client->DeleteBuffer(buffer);
    Pump(1);
}

// Four vertices of 24 bytes make the 96 bytes followed here, from the client's chunk through the
// stream into the back end's chunk, and then through a draw.
TEST_F(PumpedClient, DynamicGeometryCrossesAsOneLargeBlockOfTheCommittedBytes)
{
    DynamicVBO* vbo = client->GetDynamicVBO();
    ASSERT_NE(vbo, nullptr);
    DynamicVBOChunkHandle chunk;
    ASSERT_TRUE(vbo->GetChunk(24, 4, 0, kPrimitiveTriangles, chunk));
    ASSERT_NE(chunk.vertexData, nullptr);
    // No indices were requested, so there is no index memory to write to.
    EXPECT_EQ(chunk.indexData, nullptr);
    for (int i = 0; i < 96; ++i)
        static_cast<uint8_t*>(chunk.vertexData)[i] = uint8_t(i);
    uint32_t start = Written();
    vbo->ReleaseChunk(chunk, 4, 0);
    // Command word, alignment, 40-byte payload, then the block: length, 96 bytes, marker.
    EXPECT_EQ(Written(), PayloadStart(start) + 40 + 4 + 96 + 4);
    // The block's length word comes right after the payload and counts the 96 data bytes, without
    // the marker.
    EXPECT_EQ(WordAt(PayloadStart(start) + 40), 96u);

    // Nothing committed, or no indices after asking for them: nothing is sent.
    uint32_t afterFirst = Written();
    DynamicVBOChunkHandle empty;
    ASSERT_TRUE(vbo->GetChunk(24, 4, 6, kPrimitiveTriangles, empty));
    // Six indices were requested but none are committed, so the release is dropped although 4
    // vertices were filled in.
    vbo->ReleaseChunk(empty, 4, 0);
    EXPECT_EQ(Written(), afterFirst);

    // One command is enough, because the dropped release left nothing in the stream.
    Pump(1);
    RecordingDynamicVBO* backendVBO = backend->GetRecordingVBO();
    ASSERT_NE(backendVBO, nullptr);
    ASSERT_EQ(backendVBO->vertices.size(), 96u);
    EXPECT_EQ(backendVBO->vertices[95], 95);
    EXPECT_EQ(backendVBO->releasedVertices, 4u);

    // A draw without ranges draws the chunk as released.
    client->GetDynamicVBO()->DrawChunk(chunk, VertexInputBindings(), 1, nullptr, nullptr, 0);
    Pump(1);
    ASSERT_EQ(backendVBO->drawnRanges.size(), 1u);
    // The range was not passed in: 4 vertices and stride 24 come from the chunk's own release.
    EXPECT_EQ(backendVBO->drawnRanges[0].vertexCount, 4u);
    EXPECT_EQ(backendVBO->drawnRanges[0].stride, 24u);

    // After a commit of no vertices a draw sends nothing.
    DynamicVBOChunkHandle nothing;
    // The handle is released with no vertices, which the draw below has to notice from the handle
    // alone, before anything is written.
    vbo->GetChunk(24, 4, 0, kPrimitiveTriangles, nothing);
    vbo->ReleaseChunk(nothing, 0, 0);
    start = Written();
    vbo->DrawChunk(nothing, VertexInputBindings(), 1, nullptr, nullptr, 0);
    EXPECT_EQ(Written(), start);
}

// Differing colour and depth sizes lead to an error in the log but do not stop the binding, on the
// client or on the back end.
TEST_F(PumpedClient, MismatchedTargetSizesAreLoggedAndStillBound)
{
    RenderSurface* color = client->CreateRenderColorSurface(30, 256, 256, 1, 1, 2, 0, 0);
    RenderSurface* depth = client->CreateRenderDepthSurface(31, 128, 128, 1, 2, 1, 0);
    // The two surface creations account for four commands, all of which must run before their
    // back-end surfaces are used.
    Pump(4);
    RenderTargetSetup setup;
    setup.color[0] = color;
    setup.depth = depth;
    setup.colorCount = 1;
    LogCapture log;
    client->SetRenderTargets(setup);
    EXPECT_TRUE(log.Contains("Dimensions of color surface does not match dimensions of depth surface", kLogTypeError));
    // The client reports the new target before the command has run; the back end follows after the
    // Pump below.
    EXPECT_EQ(client->GetActiveRenderDepthSurface(), depth);
    Pump(1);
    EXPECT_EQ(backend->GetActiveRenderColorSurface(0), BackendSurfaceOf(color));
    EXPECT_EQ(backend->GetActiveRenderDepthSurface(), BackendSurfaceOf(depth));

    // The back buffer with a smaller depth surface is never a mismatch.
    log.Clear();
    // The 128 by 128 depth surface stays in the setup, so only the colour side changes for this
    // case.
    setup.color[0] = client->GetBackBufferColorSurface();
    client->SetRenderTargets(setup);
    EXPECT_EQ(log.Count(), 0u);
    Pump(1);
    client->DestroyRenderSurface(color);
    client->DestroyRenderSurface(depth);
    Pump(4);
}

// Walks a colour and a depth surface through the client's content marks. The marks are checked
// before the matching commands are pumped, so they must be set as the calls are made and not by
// the render thread.
TEST_F(PumpedClient, ContentMarksFollowClearsDrawsAndUnbinding)
{
    RenderSurface* color = client->CreateRenderColorSurface(40, 64, 64, 1, 1, 2, 0, 0);
    RenderSurface* depth = client->CreateRenderDepthSurface(41, 64, 64, 1, 2, 1, 0);
    Pump(4);
    RenderTargetSetup setup;
    setup.color[0] = color;
    setup.depth = depth;
    setup.colorCount = 1;
    client->SetRenderTargets(setup);
    client->Clear(kGfxClearColor, ColorRGBAf{}, 1.0f, 0);
    EXPECT_EQ(GetSurfaceContentState(color), kSurfaceContentNone);  // only while the frame timer runs
    client->BeginFrameStatsTimer();
    client->Clear(kGfxClearColor, ColorRGBAf{}, 1.0f, 0);
    EXPECT_EQ(GetSurfaceContentState(color), kSurfaceContentCleared);
    // Only the colour flag was passed to Clear, so the depth mark is untouched.
    EXPECT_EQ(GetSurfaceContentState(depth), kSurfaceContentNone);
    client->BeforeDrawCall();
    // Announcing a draw marks the bound depth surface too, even though it was never cleared.
    EXPECT_EQ(GetSurfaceContentState(depth), kSurfaceContentDrawn);
    RenderTargetSetup backBuffer;
    backBuffer.color[0] = client->GetBackBufferColorSurface();
    backBuffer.depth = client->GetBackBufferDepthSurface();
    backBuffer.colorCount = 1;
    client->SetRenderTargets(backBuffer);
    // Binding other targets turns the colour surface's mark into one saying that it was left with
    // contents.
    EXPECT_EQ(GetSurfaceContentState(color), kSurfaceContentLeftWithContents);
    // A separate pointer is passed, so color still names the surface for the check and the
    // destruction below.
    RenderSurface* discarded = color;
    client->DiscardContents(discarded);
    EXPECT_EQ(GetSurfaceContentState(color), kSurfaceContentNone);
    RenderSurface* none = nullptr;
    // Discarding a null surface is accepted.
    client->DiscardContents(none);
    client->EndFrameStatsTimer();
    Pump(7);
    client->DestroyRenderSurface(color);
    client->DestroyRenderSurface(depth);
    Pump(4);
}

// The back ends' generic buffer behind the client: the committed bytes land in its device buffer
// and the draw reaches the back end's buffer draw.
TEST_F(PumpedClient, DynamicGeometryLandsInTheBackEndsGenericBuffer)
{
    // Chosen before the client first asks for its dynamic VBO, so that the back end uses the
    // generic one from the start.
    backend->genericDynamicVBOMode = 1;
    DynamicVBO* vbo = client->GetDynamicVBO();
    DynamicVBOChunkHandle chunk;
    ASSERT_TRUE(vbo->GetChunk(24, 4, 0, kPrimitiveTriangles, chunk));
    for (int i = 0; i < 96; ++i)
        static_cast<uint8_t*>(chunk.vertexData)[i] = uint8_t(i);
    vbo->ReleaseChunk(chunk, 4, 0);
    Pump(1);
    // The cast confirms that the back end really holds the generic type; otherwise the buffer
    // checks below would mean nothing.
    auto* generic = dynamic_cast<GenericDynamicVBO*>(backend->PeekDynamicVBO());
    ASSERT_NE(generic, nullptr);
    ASSERT_EQ(generic->GetVertexBufferCount(), 1u);
    const std::vector<uint8_t>& stored = backend->BufferContents(generic->GetVertexBuffer(0));
    ASSERT_EQ(stored.size(), 96u);
    EXPECT_EQ(stored[0], 0);
    EXPECT_EQ(stored[95], 95);

    // Forgets the entries from the upload, leaving the draw as the only one to compare.
    backend->details.clear();
    vbo->DrawChunk(chunk, VertexInputBindings(), 1, nullptr, nullptr, 0);
    Pump(1);
    ASSERT_EQ(backend->details.size(), 1u);
    EXPECT_EQ(backend->details[0].substr(0, 17), "DrawBuffers null ");
}

TEST_F(PumpedClient, PluginEventsAndTheVRForwardsReachTheBackEndWithTheirValues)
{
    client->IssuePluginEvent(7);
    client->VRForwardFirst(1);
    client->VRForwardSecond(2);
    client->VRForwardThird(3);
    Pump(4);
    // Comparing the whole list checks the order and the values, and also that no additional call
    // was made.
    EXPECT_EQ(backend->Calls(), (std::vector<std::string>{"IssuePluginEvent(7)", "VRForwardFirst(1)", "VRForwardSecond(2)",
                                                          "VRForwardThird(3)"}));
}

// Three 4x4 float matrices take 3 * 64 = 192 bytes, and these are expected inside the stream
// itself.
TEST_F(PumpedClient, ThreeBonesMoveOneHundredNinetyTwoBytesInTheStream)
{
    const bool hadSkinning = GetGraphicsCaps().hasGPUSkinning;
    GetGraphicsCaps().hasGPUSkinning = true;
    GPUSkinPoseBuffer* pose = client->CreateGPUSkinPoseBuffer();
    // The capabilities are shared by the whole program, so the old value is put back before the
    // ASSERT below, which would leave the function on failure.
    GetGraphicsCaps().hasGPUSkinning = hadSkinning;
    ASSERT_NE(pose, nullptr);
    Pump(1);
    Matrix4x4f bones[3];
    for (Matrix4x4f& bone : bones)
        bone.SetIdentity();
    const uint32_t start = Written();
    client->UpdateSkinPoseBuffer(pose, bones, 3);
    // The command word, the pose address, the bone count, then the 192 matrix bytes inline.
    EXPECT_GE(Written() - start, 4u + 192u);
    EXPECT_LT(Written() - start, 4u + 8u + 8u + 192u + 8u);
    Pump(1);
    EXPECT_EQ(backend->CallsStartingWith("UpdateSkinPoseBuffer"), (std::vector<std::string>{"UpdateSkinPoseBuffer(3)"}));
    client->DeleteGPUSkinPoseBuffer(pose);
    Pump(1);
}

// Commands no writer of the engine emits, as a later writer would put them in the stream.
TEST_F(PumpedClient, HandleInvalidStateAnswersThroughItsReplyByte)
{
    for (bool answer : {true, false})
    {
        backend->handleInvalidStateAnswer = answer;
        // 9 is neither possible answer, so a reply that was not written would be noticed.
        uint8_t reply = 9;
        WriteGfxUnit(client->GetMainRing(), uint32_t(kGfxCmd_HandleInvalidState));
        WriteGfxPointer(client->GetMainRing(), &reply);
        Pump(1);
        // Takes up the signal of this pass, so that it cannot satisfy the wait in the next one.
        worker.WaitForSignal();
        EXPECT_EQ(reply, answer ? 1 : 0);
    }
}

// Sends the worker from the main ring into a second stream and back. The second stream's event
// must arrive before the one queued behind the enter command.
TEST_F(PumpedClient, AnEnteredStreamIsReadUntilItIsHandedBackToItsLender)
{
    StreamRingBuffer lent(StreamRingBuffer::kModeThreaded, 4096);
    LendStreamToRenderThread(lent);
    WriteGfxUnit(lent, uint32_t(kGfxCmd_IssuePluginEvent));
    WriteGfxUnit(lent, int32_t(5));
    WriteGfxUnit(lent, uint32_t(kGfxCmd_LeaveStream));
    // The leave command carries the address of the stream being left, which is what comes back to
    // the lender at the end.
    WriteGfxPointer(lent, &lent);
    // Pump publishes only the client's main ring, so this stream has to be published separately.
    lent.SubmitWritten();

    WriteGfxUnit(client->GetMainRing(), uint32_t(kGfxCmd_EnterStream));
    WriteGfxPointer(client->GetMainRing(), &lent);
    client->IssuePluginEvent(6);
    Pump(1);  // enters
    // RunCommand reads the ring it is handed, so the test itself passes the lent stream while the
    // worker is inside it.
    worker.RunCommand(lent);
    worker.RunCommand(lent);  // leaves
    Pump(1);  // the main stream again
    EXPECT_EQ(backend->Calls(), (std::vector<std::string>{"IssuePluginEvent(5)", "IssuePluginEvent(6)"}));
    EXPECT_EQ(TakeReturnedStreams(), (std::vector<StreamRingBuffer*>{&lent}));
    // Taking the list empties it, so a returned stream is reported once.
    EXPECT_TRUE(TakeReturnedStreams().empty());
}

class UnhandledCommandIds : public PumpedClient, public testing::WithParamInterface<uint32_t>
{
};

// The same check as for the single unknown id, repeated over a list. Pump(2) covers the viewport,
// which supplies the last valid command for the message, and then the id under test.
TEST_P(UnhandledCommandIds, AreReportedAndStopTheReading)
{
    client->SetViewport(GfxRect{1, 2, 3, 4});
    WriteGfxUnit(client->GetMainRing(), GetParam());
    LogCapture log;
    Pump(2);
    EXPECT_TRUE(log.Contains("Gfx command not handled: " + std::to_string(GetParam()) + " (Last command: 10023)",
                             kLogTypeError));
    EXPECT_TRUE(worker.HasStopped());
}
// Each id gets its own test and so a fresh client and worker; a worker that has stopped could not
// be used for the next id.
INSTANTIATE_TEST_SUITE_P(WithoutHandler, UnhandledCommandIds,
                         testing::Values(10000u, 10002u, 10092u, 10107u, 10112u, 10118u, 10126u, 10148u, 10164u, 10169u));
