/*
 * Follows buffers, draws and textures from the device's interface down to the Metal objects and
 * the encoder's recorded calls. The buffer tests watch which of a buffer's four copies is current
 * and whether its Metal buffer is reused or replaced, which depends on the update mode and on the
 * last completed frame. The draw tests compare the encoder's bindings and draws with the frame
 * statistics, which are counted separately.
 */
#include "Runtime/GraphicsDevice/GenericDynamicVBO.h"
#include "Runtime/GraphicsDevice/Metal/Tests/MetalDrawFixture.h"

namespace
{
class GfxDeviceMetalDraws : public MetalDrawFixture
{
protected:
    // The cast is unchecked, so it is valid only for buffers that the Metal device created.
    VertexBufferMetal& Metal(VertexBuffer* buffer) { return *static_cast<VertexBufferMetal*>(buffer); }
    // Frames move the device's frame number; completion is held back so the completed frame
    // stays where the test puts it.
    void NextFrame() { m_Gfx->StartFrame(nullptr, nullptr); }
};
}  // namespace

TEST_F(GfxDeviceMetalDraws, UpdatesRefillCopiesByModeAndSize)
{
    VertexBuffer* buffer = m_Gfx->CreateVertexBuffer();
    const uint8_t data[16] = {1, 2, 3};
    // The second argument is the mode: 0 is static and keeps a single copy, 1 is dynamic and fills
    // all four.
    m_Gfx->UpdateBuffer(buffer, 0, 4, 16, data, 0);
    MTLBuffer* firstStatic = Metal(buffer).Current();
    m_Gfx->UpdateBuffer(buffer, 0, 4, 16, data, 0);
    EXPECT_NE(Metal(buffer).Current(), firstStatic);  // static buffers always get a new Metal buffer
    EXPECT_EQ(Metal(buffer).GetCopy(1).buffer, nullptr);

    m_Gfx->UpdateBuffer(buffer, 1, 4, 16, data, 0);
    MTLBuffer* copies[4];
    for (int i = 0; i < 4; ++i)
    {
        copies[i] = Metal(buffer).GetCopy(i).buffer.get();
        ASSERT_NE(copies[i], nullptr);
        EXPECT_EQ(copies[i]->bytes[2], 3);
    }
    // Same mode and size as before, so the four Metal buffers stay and only their contents change.
    const uint8_t other[16] = {9};
    m_Gfx->UpdateBuffer(buffer, 1, 4, 16, other, 0);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Metal(buffer).GetCopy(i).buffer.get(), copies[i]) << "written in place";
        EXPECT_EQ(copies[i]->bytes[0], 9);
    }

    NextFrame();
    // Moves the current copy from 0 to 1, so that the static update below has to bring it back to
    // 0 and release the others.
    m_Gfx->BeginBufferWrite(buffer, 0, 4);
    ASSERT_EQ(Metal(buffer).CopyIndex(), 1);
    m_Gfx->UpdateBuffer(buffer, 0, 4, 16, data, 0);
    EXPECT_EQ(Metal(buffer).CopyIndex(), 0);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(Metal(buffer).GetCopy(i).buffer, nullptr);
    m_Gfx->DeleteBuffer(buffer);
}

TEST_F(GfxDeviceMetalDraws, DynamicWritesRotateOncePerFrameAndReplaceCopiesInFlight)
{
    VertexBuffer* buffer = m_Gfx->CreateVertexBuffer();
    m_Gfx->UpdateBuffer(buffer, 1, 4, 64, nullptr, 0);
    std::vector<MTLBuffer*> reused;
    for (int frame = 1; frame <= 16; ++frame)
    {
        NextFrame();
        ASSERT_EQ(m_Gfx->GetFrameNumber(), frame);
        if (frame >= 9)
        {
            // The write is expected to move on by one, wrapping at four: frame 13 returns to the
            // copy of frame 9, and frame 16 to that of frame 12.
            const int next = (Metal(buffer).CopyIndex() + 1) % 4;
            MTLBuffer* before = Metal(buffer).GetCopy(next).buffer.get();
            auto* first = static_cast<uint8_t*>(m_Gfx->BeginBufferWrite(buffer, 0, 16));
            // A second write in the same frame must not rotate again, or the two halves would land
            // in different copies.
            auto* second = static_cast<uint8_t*>(m_Gfx->BeginBufferWrite(buffer, 16, 16));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(second, first + 16);  // one copy for every write of a frame
            EXPECT_EQ(Metal(buffer).CopyIndex(), next);
            // These copies were written in frames 9 to 11, all completed, so they can be
            // overwritten in place.
            if (frame >= 13 && frame <= 15)
                EXPECT_EQ(Metal(buffer).Current(), before) << "frame " << frame << ": its copy's frame completed";
            if (frame == 16)
            {
                // Written in frame 12 while frame 11 is the last completed: replaced, contents kept.
                EXPECT_NE(Metal(buffer).Current(), before);
                EXPECT_EQ(first[1], 12);
            }
            // Leaves the frame number in the copy, which frame 16 reads to see that the
            // replacement took over the old contents.
            first[1] = static_cast<uint8_t>(frame);
            m_Gfx->EndBufferWrite(buffer, 32);
        }
        std::shared_ptr<MTLCommandBuffer> commands = m_Gfx->FinishFrame();
        ASSERT_NE(commands, nullptr);
        // Set before Commit, so that frames 12 and later are never reported complete. Waiting for
        // the earlier ones fixes the completed frame at 11.
        commands->holdCompletion = frame > 11;
        commands->Commit();
        if (frame <= 11)
            commands->WaitUntilCompleted();
    }
    EXPECT_EQ(m_Gfx->GetCompletedFrameNumber(), 11);
    m_Gfx->DeleteBuffer(buffer);
}

TEST_F(GfxDeviceMetalDraws, RangesOfOneBaseVertexBindTheStreamsOnceAndCountStatistics)
{
    IndexBuffer* indices = m_Gfx->CreateIndexBuffer();
    const std::vector<uint16_t> values(15, 0);
    m_Gfx->UpdateBuffer(indices, 0, 0, 30, values.data(), 0);
    BindPrograms();
    // Held by value, so that the draw cannot change it.
    const GfxDeviceStats::BackendCounters before = m_Gfx->GetFrameStats().Backend();
    // All three ranges use base vertex 2. The second ends at byte 12 + 9 x 2 = 30, exactly the end
    // of the index buffer; the quads would end at 16 + 8 x 2 = 32.
    Draw({{0, 0, 6, 2, 0, 6, 0}, {0, 12, 9, 2, 0, 9, 0}, {2, 16, 8, 2, 0, 8, 0}}, indices);
    int streamBinds = 0;
    for (const std::string& call : Encoder().calls)
        streamBinds += call == "setVertexBuffer:offset:atIndex:";
    EXPECT_EQ(streamBinds, 2);  // the vertex constants at index 0 and stream 0 once
    EXPECT_EQ(Encoder().vertexBuffers[1].offset, 24u);  // stride 12 x base vertex 2
    ASSERT_EQ(Encoder().draws.size(), 2u) << "the quads' 8 indices reach past the 30-byte index buffer";
    EXPECT_EQ(Encoder().errors.size(), 1u);
    EXPECT_EQ(Encoder().draws[0].primitiveType, 3u);
    EXPECT_EQ(Encoder().draws[1].indexBufferOffset, 12u);
    const GfxDeviceStats::BackendCounters after = m_Gfx->GetFrameStats().Backend();
    EXPECT_EQ(after.drawCalls - before.drawCalls, 1);  // one batch
    // The quads are counted although the encoder refused them: 3 ranges here against 2 recorded
    // draws.
    EXPECT_EQ(after.drawnRanges - before.drawnRanges, 3);
    EXPECT_EQ(after.primitives - before.primitives, 2 + 3 + 4);  // quads count two triangles each
    m_Gfx->DeleteBuffer(indices);
}

TEST_F(GfxDeviceMetalDraws, TwoTriangleRangesCountOneBatchTwoDrawsFivePrimitives)
{
    IndexBuffer* indices = m_Gfx->CreateIndexBuffer();
    const std::vector<uint16_t> values(15, 0);
    m_Gfx->UpdateBuffer(indices, 0, 0, 30, values.data(), 0);
    BindPrograms();
    // Base vertices 0 and 3 differ, so the second range needs the stream bound at 3 x 12 = 36. The
    // vertex counts 4 and 5 make the 9 below, and 6 and 9 indices make 2 + 3 triangles.
    Draw({{0, 0, 6, 0, 0, 4, 0}, {0, 12, 9, 3, 0, 5, 0}}, indices);
    const GfxDeviceStats::BackendCounters& stats = m_Gfx->GetFrameStats().Backend();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.drawnRanges, 2);
    EXPECT_EQ(stats.primitives, 5);
    EXPECT_EQ(stats.vertices, 9);
    EXPECT_EQ(Encoder().draws.size(), 2u);
    EXPECT_TRUE(Encoder().errors.empty());
    // Another base vertex rebinds the stream at its offset.
    EXPECT_EQ(Encoder().vertexBuffers[1].offset, 36u);
    m_Gfx->DeleteBuffer(indices);
}

TEST_F(GfxDeviceMetalDraws, DrawsWithoutADeclarationDrawNothing)
{
    BindPrograms();
    VertexStreamSource stream{m_Stream, 12, 0};
    const DrawBuffersRange range{0, 0, 0, 0, 0, 3, 0};
    // The first argument is the missing declaration. The draw stops before it is counted and
    // before a pipeline is made for it.
    m_Gfx->DrawBuffers(nullptr, &stream, 1, &range, 1, nullptr, m_Bindings);
    EXPECT_EQ(m_Gfx->GetFrameStats().Backend().drawCalls, 0);
    EXPECT_EQ(m_Gfx->GetPipelineCacheSize(), 0u);
}

TEST_F(GfxDeviceMetalDraws, BoundTexturesReachTheEncoderWithTheirSamplers)
{
    const uint8_t pixels[16] = {};
    m_Gfx->UploadTexture2D(77, 2, pixels, sizeof(pixels), 2, 2, 4, 1, 0, 0, 0);
    BindPrograms();
    const GfxTextureBinding binding{3, 3, 77};
    // Stage 2 is the fragment stage, so the texture is looked for in the fragment slots.
    m_Gfx->SetTextures(2, 1, &binding);
    DrawTriangle();
    ASSERT_NE(Encoder().fragmentTextures[3], nullptr);
    EXPECT_EQ(Encoder().fragmentTextures[3], m_Gfx->GetNativeTexturePointer(77));
    EXPECT_NE(Encoder().fragmentSamplers[3], nullptr);
    m_Gfx->DeleteTexture(77);
}

TEST_F(GfxDeviceMetalDraws, TheDeviceMakesAGenericDynamicVBOPackingChunksIntoLargeBuffers)
{
    // The cast gives null for another kind of dynamic VBO, which the next check turns into a
    // failure.
    auto* vbo = dynamic_cast<GenericDynamicVBO*>(m_Gfx->GetDynamicVBO());
    ASSERT_NE(vbo, nullptr);
    EXPECT_EQ(vbo->GetBufferMode(), 2);
    DynamicVBOChunkHandle first;
    DynamicVBOChunkHandle second;
    ASSERT_TRUE(vbo->GetChunk(12, 3, 0, kPrimitiveTriangles, first));
    // The first chunk is released before the second is taken. Each needs only 12 x 3 = 36 bytes,
    // so both fit in one buffer of at least 0x400000 bytes (4 MiB).
    vbo->ReleaseChunk(first, 3, 0);
    ASSERT_TRUE(vbo->GetChunk(12, 3, 0, kPrimitiveTriangles, second));
    vbo->ReleaseChunk(second, 3, 0);
    ASSERT_EQ(vbo->GetVertexBufferCount(), 1u);
    EXPECT_GE(vbo->GetVertexBuffer(0)->GetSize(), 0x400000u);
}
