/*
 * Sets up a ready-to-draw Metal device for tests and offers a builder for the parameter streams
 * that go with its programs. SetUp installs shell functions, creates the device and its resources
 * and binds the targets; a test then calls BindPrograms and Draw and inspects Encoder() or
 * Pipeline(). TearDown releases everything through the device before destroying it. ValueStream
 * output can be passed to BindPrograms as the vertex or fragment stream.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GraphicsDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GraphicsDevice/Metal/MetalShellFunctions.h"
#include "Tests/Support/LogCapture.h"

// A Metal device over the stand-in, rendering into an 8 x 8 BGRA surface with a depth and
// stencil surface, with a vertex and a fragment program bound and one float3 position stream.
class MetalDrawFixture : public testing::Test
{
protected:
    // The shell functions are lambdas without captures, so what they return has to be static. They
    // read these values at call time, so a test can change s_System81 after SetUp; the next SetUp
    // restores it.
    static inline MTLDevice* s_Device = nullptr;
    static inline MTLCommandQueueRef s_Queue;
    static inline bool s_System81 = true;

    void SetUp() override
    {
        s_Device = &m_Device;
        s_Queue = m_Device.NewCommandQueue();
        s_System81 = true;
        // Must be installed before the device is created, since the device gets its Metal device
        // and queue through them.
        MetalShellFunctions functions;
        functions.getMetalDevice = []() { return s_Device; };
        functions.getMainCommandQueue = []() { return s_Queue; };
        functions.systemAtLeast8_1 = []() { return s_System81; };
        SetMetalShellFunctions(functions);
        m_Gfx = static_cast<GfxDeviceMetal*>(CreateGfxDeviceMetal());
        ASSERT_NE(m_Gfx, nullptr);
        m_Gfx->BeginFrame();
        m_Color = m_Gfx->CreateRenderColorSurface(0, 8, 8, 1, 1, 2, 0, 0);
        m_Depth = m_Gfx->CreateRenderDepthSurface(0, 8, 8, 1, 2, 2, 0);
        m_Vertex = MakeProgram(kGpuProgramMetalVertex);
        m_Fragment = MakeProgram(kGpuProgramMetalFragment);
        // Clears the whole layout, so that channel 0 is the one channel with a dimension: 3
        // floats, or 12 bytes a vertex, the stride used for the stream throughout.
        std::memset(&m_Layout, 0, sizeof(m_Layout));
        m_Layout.channels[0] = {0, 0, 0, 3};
        m_Bindings.Bind(0, 12);
        m_Stream = m_Gfx->CreateVertexBuffer();
        // Room for 64 vertices of three floats, 768 bytes, all zero.
        const std::vector<float> vertices(3 * 64, 0.0f);
        m_Gfx->UpdateBuffer(m_Stream, 0, 12, static_cast<uint32_t>(vertices.size() * 4), vertices.data(), 0);
        SetTargets(true);
    }
    // Surfaces, buffer and programs are released through the device, so they must go before its
    // destructor runs. If creating the device failed, none of them exist.
    void TearDown() override
    {
        if (m_Gfx != nullptr)
        {
            m_Gfx->DestroyRenderSurface(m_Color);
            m_Gfx->DestroyRenderSurface(m_Depth);
            m_Gfx->DeleteBuffer(m_Stream);
            m_Gfx->DestroyGpuProgram(m_Vertex);
            m_Gfx->DestroyGpuProgram(m_Fragment);
            m_Gfx->~GfxDeviceMetal();
            ORVEX_FREE(kMemGfxDevice, m_Gfx);
        }
        SetMetalShellFunctions(MetalShellFunctions{});
        // The static reference would otherwise keep the queue alive after m_Device is gone.
        s_Queue.reset();
    }

    // The caller owns the result and hands it to DestroyGpuProgram. The default source serves both
    // stages, since SetUp uses it for the vertex program too.
    GpuProgramMetal* MakeProgram(int32_t type, const std::string& source = "fragment float4 xlatMtlMain() {}")
    {
        return new GpuProgramMetal(&m_Device, type, reinterpret_cast<const uint8_t*>(source.data()), source.size());
    }
    void SetTargets(bool withDepth)
    {
        RenderTargetSetup setup;
        setup.color[0] = m_Color;
        setup.colorCount = 1;
        setup.depth = withDepth ? m_Depth : nullptr;
        m_Gfx->SetRenderTargets(setup);
    }
    // Binds the programs with the given parameter sets (null: none) and streams (null: none).
    void BindPrograms(const GpuProgramParameterSet* vertexSet = nullptr,
                      const GpuProgramParameterSet* fragmentSet = nullptr, const uint8_t* vertexStream = nullptr,
                      const uint8_t* fragmentStream = nullptr)
    {
        // Slot 0 stays null: the stage number is the index, with vertex at 1 and fragment at 2.
        GpuProgram* programs[kGpuProgramStageCount] = {nullptr, m_Vertex, m_Fragment};
        const GpuProgramParameterSet* sets[kGpuProgramStageCount] = {nullptr, vertexSet, fragmentSet};
        const uint8_t* streams[kGpuProgramStageCount] = {nullptr, vertexStream, fragmentStream};
        m_Gfx->SetShadersThreadable(programs, sets, streams);
    }
    VertexDeclaration* Declaration() { return m_Gfx->GetVertexDeclaration(m_Layout); }
    void Draw(const std::vector<DrawBuffersRange>& ranges, IndexBuffer* indices = nullptr)
    {
        // The stride of 12 has to agree with the layout and binding made in SetUp.
        VertexStreamSource stream{m_Stream, 12, 0};
        m_Gfx->DrawBuffers(indices, &stream, 1, ranges.data(), static_cast<int32_t>(ranges.size()), Declaration(),
                           m_Bindings);
    }
    void DrawTriangle() { Draw({DrawBuffersRange{0, 0, 0, 0, 0, 3, 0}}); }
    // Valid just while a pass is open, for example after a draw; otherwise this dereferences null.
    MTLRenderCommandEncoder& Encoder() { return *m_Gfx->GetCurrentEncoder(); }
    MTLRenderPipelineState* Pipeline() { return Encoder().pipeline; }

    LogCapture m_Log;
    MTLDevice m_Device;
    GfxDeviceMetal* m_Gfx = nullptr;
    RenderSurface* m_Color = nullptr;
    RenderSurface* m_Depth = nullptr;
    GpuProgramMetal* m_Vertex = nullptr;
    GpuProgramMetal* m_Fragment = nullptr;
    VertexChannelLayout m_Layout;
    VertexInputBindings m_Bindings;
    VertexBuffer* m_Stream = nullptr;
};

// A value stream as parameter preparation writes it: no global values, the first constant
// block's entries, no textures, no buffers.
class ValueStream
{
public:
    // Writes the index, then 4 floats, or 16 when more than four values are given, padding with
    // zeros. Three values become 4 floats, five become 16, and values past the sixteenth are
    // dropped.
    ValueStream& Value(int32_t index, const std::vector<float>& values)
    {
        Int(index);
        const size_t count = values.size() > 4 ? 16 : 4;
        for (size_t i = 0; i < count; ++i)
            Float(i < values.size() ? values[i] : 0.0f);
        return *this;
    }
    // Wraps the collected entries between a leading -1 and the end marks. One four-float value
    // with one block gives 4 + 20 + 4 + 4 + 4 = 36 bytes. The pointer is into m_Bytes, so it dies
    // with this object or at the next Value or Finish; call Finish once, as a second call would
    // wrap the finished stream again.
    const uint8_t* Finish(int blockCount = 1)
    {
        std::vector<uint8_t> body = std::move(m_Bytes);
        // A moved-from vector has no guaranteed content, so it is emptied before being reused.
        m_Bytes.clear();
        Int(-1);  // no values outside constant buffers
        m_Bytes.insert(m_Bytes.end(), body.begin(), body.end());
        // The first mark closes the block holding the entries; each further one stands for an
        // empty block.
        for (int i = 0; i < blockCount; ++i)
            Int(-1);
        Int(0);   // no textures
        Int(-1);  // no buffers
        return m_Bytes.data();
    }

private:
    void Int(int32_t value) { Append(&value); }
    void Float(float value) { Append(&value); }
    void Append(const void* word)
    {
        const auto* bytes = static_cast<const uint8_t*>(word);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + 4);
    }
    std::vector<uint8_t> m_Bytes;
};
