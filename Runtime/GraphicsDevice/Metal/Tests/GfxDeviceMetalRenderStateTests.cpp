/*
 * Checks how engine blend, depth, stencil, raster and vertex input state ends up in Metal
 * pipelines, depth-stencil objects and encoder calls. A test sets state on the device, binds
 * programs and draws a triangle; the draw is what resolves the state, so Pipeline() and Encoder()
 * are read after it. Pipelines are cached by the state they were built from, and the cache must
 * follow the lifetime of the programs.
 */
#include "Runtime/GraphicsDevice/Metal/RenderStateTablesMetal.h"
#include "Runtime/GraphicsDevice/Metal/Tests/MetalDrawFixture.h"

namespace
{
class GfxDeviceMetalRenderStates : public MetalDrawFixture
{
};

// Gives colour and alpha the same factors and operation, so a test may check either half of the
// resulting attachment.
BlendStateDescription Blend(uint8_t mask, uint8_t source, uint8_t destination, uint8_t operation = 0)
{
    BlendStateDescription blend;
    blend.colorWriteMask = mask;
    blend.sourceColor = blend.sourceAlpha = source;
    blend.destinationColor = blend.destinationAlpha = destination;
    blend.colorOperation = blend.alphaOperation = operation;
    return blend;
}
}  // namespace

// Inputs are engine numbers, results are the raw values of Metal's enums. Values with no
// counterpart fall back to 0, as blend factor 200 does. Compare function 0 means no test and gives
// 7, the same as function 8.
TEST(RenderStateTablesMetal, EngineValuesMapToMetalValues)
{
    EXPECT_EQ(MetalBlendFactor(10), 5u);  // OneMinusSourceAlpha
    EXPECT_EQ(MetalBlendFactor(2), 6u);   // DestinationColor
    EXPECT_EQ(MetalBlendFactor(200), 0u);
    EXPECT_EQ(MetalBlendOperation(4), 4u);
    EXPECT_EQ(MetalBlendOperation(5), 0u);  // Add
    EXPECT_EQ(MetalCompareFunction(0), 7u);  // a disabled test always passes
    EXPECT_EQ(MetalCompareFunction(1), 0u);
    EXPECT_EQ(MetalCompareFunction(8), 7u);
    EXPECT_EQ(MetalStencilOperation(8), 0u);
    struct Case
    {
        uint8_t format, dimension;
        uint32_t expected;
    };
    // Format, component count, expected MTLVertexFormat. Format 2 gives 9 for one component as
    // well as for four, while a single component of format 1 and the unknown format 4 give 0, the
    // invalid format.
    const Case kFormats[] = {{0, 1, 28}, {0, 4, 31}, {1, 1, 0}, {1, 2, 25}, {1, 4, 27},
                             {2, 1, 9},  {2, 4, 9},  {3, 2, 1}, {3, 4, 3},  {4, 4, 0}};
    // The casts make the two bytes print as numbers and not as characters.
    for (const Case& c : kFormats)
        EXPECT_EQ(MetalVertexFormat(c.format, c.dimension), c.expected) << int(c.format) << "x" << int(c.dimension);
}

TEST_F(GfxDeviceMetalRenderStates, BlendingFollowsTheBlendStateAndItsMask)
{
    struct Case
    {
        BlendStateDescription blend;
        bool enabled;
        uint32_t source, destination, writeMask;
    };
    // Expected factors are Metal's: engine 5 and 10 become 4 and 5. The last case has operation 5,
    // which comes out as 0, Add, yet leaves blending on.
    const Case kCases[] = {
        {Blend(15, 1, 0), false, 1, 0, 15},
        // An identity blend with alpha masked out must still blend, or the mask is lost.
        {Blend(7, 1, 0), true, 1, 0, 7},
        {Blend(15, 5, 10), true, 4, 5, 15},
        {Blend(15, 1, 1, 5), true, 1, 1, 15},
    };
    BindPrograms();
    for (const Case& c : kCases)
    {
        m_Gfx->SetBlendState(m_Gfx->CreateBlendState(c.blend));
        DrawTriangle();
        ASSERT_NE(Pipeline(), nullptr);
        const MTLRenderPipelineColorAttachmentDescriptor& color = Pipeline()->descriptor.colorAttachments[0];
        EXPECT_EQ(color.pixelFormat, 80u);
        EXPECT_EQ(color.blendingEnabled, c.enabled);
        EXPECT_EQ(color.sourceRGBBlendFactor, c.source);
        EXPECT_EQ(color.destinationAlphaBlendFactor, c.destination);
        EXPECT_EQ(color.rgbBlendOperation, 0u);
        EXPECT_EQ(color.writeMask, c.writeMask);
    }
    // The four cases differ in blend state alone, so there is one pipeline for each of them.
    EXPECT_EQ(m_Gfx->GetPipelineCacheSize(), 4u);
}

// Two depth states that differ only in their write flag must not share a pipeline. Both use
// compare function 0, which becomes Metal's 7, so depth is written without being tested.
TEST_F(GfxDeviceMetalRenderStates, DepthWritesNeedADepthAttachmentAndSplitPipelines)
{
    BindPrograms();
    DepthStateDescription writing;
    writing.write = 1;
    writing.compareFunction = 0;
    DepthStateDescription reading = writing;
    reading.write = 0;
    m_Gfx->SetDepthState(m_Gfx->CreateDepthState(writing));
    DrawTriangle();
    MTLRenderPipelineState* withWrite = Pipeline();
    ASSERT_NE(Encoder().depthStencil, nullptr);
    EXPECT_TRUE(Encoder().depthStencil->descriptor.depthWriteEnabled);
    EXPECT_EQ(Encoder().depthStencil->descriptor.depthCompareFunction, 7u);
    EXPECT_EQ(Encoder().depthStencil->descriptor.label, "DepthState_#0");
    // 252 and 253 are Metal's Depth32Float and Stencil8.
    EXPECT_EQ(withWrite->descriptor.depthAttachmentPixelFormat, 252u);
    EXPECT_EQ(withWrite->descriptor.stencilAttachmentPixelFormat, 253u);

    m_Gfx->SetDepthState(m_Gfx->CreateDepthState(reading));
    DrawTriangle();
    EXPECT_NE(Pipeline(), withWrite);

    // Without a depth attachment nothing writes depth, whatever the state asks.
    SetTargets(false);
    m_Gfx->SetDepthState(m_Gfx->CreateDepthState(writing));
    DrawTriangle();
    EXPECT_EQ(Encoder().depthStencil, nullptr);
    EXPECT_EQ(Pipeline()->descriptor.depthAttachmentPixelFormat, 0u);
    // With a start of 0, rfind can match only at the front, so this tests that the last recorded
    // call begins with that name.
    EXPECT_EQ(m_Device.calls.back().rfind("newDepthStencilStateWithDescriptor:", 0), 0u);
}

// The vertex program wants a normal that the vertex layout lacks. Its attribute is pointed at a
// buffer of default values in slot 5, with a constant step so that every vertex reads the same 16
// bytes, and the draw still goes ahead.
TEST_F(GfxDeviceMetalRenderStates, AMissingInputReadsTheDefaultChannelWithAConstantStep)
{
    m_Bindings.Bind(kVertexChannelNormal, 13);  // the layout has no normals
    BindPrograms();
    DrawTriangle();
    ASSERT_NE(Pipeline(), nullptr);
    const MTLVertexDescriptor& vertex = Pipeline()->descriptor.vertexDescriptor;
    EXPECT_EQ(vertex.attributes[0].format, 30u);  // Float3 position from stream 0
    EXPECT_EQ(vertex.attributes[0].bufferIndex, 1u);
    // Three floats of four bytes; the default channel's stride of 16 is four floats.
    EXPECT_EQ(vertex.layouts[1].stride, 12u);
    EXPECT_EQ(vertex.layouts[1].stepFunction, 1u);
    EXPECT_EQ(vertex.attributes[1].format, 31u);  // Float4
    EXPECT_EQ(vertex.attributes[1].bufferIndex, 5u);
    EXPECT_EQ(vertex.layouts[5].stride, 16u);
    EXPECT_EQ(vertex.layouts[5].stepFunction, 0u);
    MTLBuffer* defaults = Encoder().vertexBuffers[5].buffer;
    ASSERT_NE(defaults, nullptr);
    float values[4];
    std::memcpy(values, defaults->Contents(), sizeof(values));
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[3], 1.0f);
    EXPECT_EQ(Encoder().draws.size(), 1u);
}

// The system version is fixed for a process; each device here sees one.
void ExpectStencilFaces(MTLRenderCommandEncoder& encoder, bool inverted, bool frontOnFront)
{
    const MTLDepthStencilDescriptor& descriptor = encoder.depthStencil->descriptor;
    // With frontOnFront the engine's front test is expected on Metal's front face, otherwise on
    // its back face. The other face has no descriptor, because the callers set the back compare to
    // 0.
    const std::shared_ptr<MTLStencilDescriptor>& tested =
        frontOnFront ? descriptor.frontFaceStencil : descriptor.backFaceStencil;
    const std::shared_ptr<MTLStencilDescriptor>& untested =
        frontOnFront ? descriptor.backFaceStencil : descriptor.frontFaceStencil;
    ASSERT_NE(tested, nullptr) << inverted;
    // Engine compare 3 is Metal's 2, Equal.
    EXPECT_EQ(tested->stencilCompareFunction, 2u);
    EXPECT_EQ(untested, nullptr);
    // Callers pass reference 5 with an inverted projection and 6 without, which shows that the
    // value of the current round reached the encoder.
    EXPECT_EQ(encoder.stencilReference, inverted ? 5u : 6u);
}

// The projection is inverted here, and still the front test stays on the front face.
TEST_F(GfxDeviceMetalRenderStates, StencilFacesFollowTheStateFrom81On)
{
    StencilStateDescription stencil;
    stencil.frontCompare = 3;
    stencil.backCompare = 0;
    BindPrograms();
    m_Gfx->SetInvertProjectionMatrix(true);
    m_Gfx->SetStencilState(m_Gfx->CreateStencilState(stencil), 5);
    DrawTriangle();
    ASSERT_NE(Encoder().depthStencil, nullptr);
    ExpectStencilFaces(Encoder(), true, true);
}

TEST_F(GfxDeviceMetalRenderStates, StencilFacesAreSwappedBefore81WithAnInvertedProjection)
{
    // Set before the stencil state is created and before the first draw.
    s_System81 = false;
    StencilStateDescription stencil;
    stencil.frontCompare = 3;  // Equal
    stencil.backCompare = 0;   // no back-face test
    const DeviceStencilState* state = m_Gfx->CreateStencilState(stencil);
    BindPrograms();
    // One state object serves both rounds, so the swap depends on the projection at the draw and
    // not on how the state was created. Not inverted, the test is on the front face; inverted, it
    // is on the back face.
    for (bool inverted : {false, true})
    {
        m_Gfx->SetInvertProjectionMatrix(inverted);
        m_Gfx->SetStencilState(state, inverted ? 5 : 6);
        DrawTriangle();
        ASSERT_NE(Encoder().depthStencil, nullptr);
        ExpectStencilFaces(Encoder(), inverted, !inverted);
    }
}

// The global bias is added to the state's own: 3 + 1 = 4 for the constant part and 0.5 + 0.25 =
// 0.75 for the slope.
TEST_F(GfxDeviceMetalRenderStates, RasterStateIsSentWhenItChanges)
{
    RasterStateDescription raster;
    raster.cullMode = 2;
    raster.depthBias = 3;
    raster.slopeDepthBias = 0.5f;
    m_Gfx->SetRasterState(m_Gfx->CreateRasterState(raster));
    m_Gfx->SetGlobalDepthBias(1.0f, 0.25f);
    m_Gfx->SetWireframe(true);
    BindPrograms();
    DrawTriangle();
    EXPECT_EQ(Encoder().cullMode, 2u);
    EXPECT_EQ(Encoder().winding, 0u);  // mirrored equals inverted culling, projection not inverted
    EXPECT_EQ(Encoder().depthBias, 4.0f);
    EXPECT_EQ(Encoder().depthSlopeScale, 0.75f);
    EXPECT_EQ(Encoder().fillMode, 1u);

    // Mirroring alone turns the winding from 0 to 1.
    m_Gfx->SetMirroredWorld(true);
    DrawTriangle();
    EXPECT_EQ(Encoder().winding, 1u);

    // With culling off the winding is clockwise whatever the flags.
    m_Gfx->SetForcedCullMode(0);
    DrawTriangle();
    EXPECT_EQ(Encoder().cullMode, 0u);
    EXPECT_EQ(Encoder().winding, 0u);

    // Remembers where the encoder's call list ends, so that just the calls of the next draw are
    // searched. Nothing changed in between, so the cull mode must not be sent again.
    const size_t calls = Encoder().calls.size();
    DrawTriangle();
    int cullCalls = 0;
    for (size_t i = calls; i < Encoder().calls.size(); ++i)
        cullCalls += Encoder().calls[i] == "setCullMode:";
    EXPECT_EQ(cullCalls, 0);
}

TEST_F(GfxDeviceMetalRenderStates, AFailedPipelineIsReportedOnceAndItsDrawsSkipped)
{
    // A vertex program without its entry point has no function to make a pipeline with.
    GpuProgramMetal* broken = MakeProgram(kGpuProgramMetalVertex, "vertex float4 other() {}");
    // Slot 1 is the vertex stage and slot 2 the fragment stage; slot 0 stays empty.
    GpuProgram* programs[kGpuProgramStageCount] = {nullptr, broken, m_Fragment};
    const GpuProgramParameterSet* sets[kGpuProgramStageCount] = {};
    const uint8_t* streams[kGpuProgramStageCount] = {};
    m_Gfx->SetShadersThreadable(programs, sets, streams);
    const std::string message =
        "Metal: Error creating pipeline state: Invalid pipeline state descriptor\nNo vertex function\n";
    DrawTriangle();
    DrawTriangle();
    const std::string console = m_Log.ConsoleText();
    ASSERT_NE(console.find(message), std::string::npos);
    // Searching again from one character past the first match finds a second report if there is
    // one.
    EXPECT_EQ(console.find(message, console.find(message) + 1), std::string::npos);
    // The draws are dropped before they reach the encoder, so it records neither a draw nor an
    // error, and the frame statistics don't count them.
    EXPECT_TRUE(Encoder().draws.empty());
    EXPECT_TRUE(Encoder().errors.empty());
    EXPECT_EQ(m_Gfx->GetFrameStats().Backend().drawCalls, 0);
    m_Gfx->DestroyGpuProgram(broken);
}

// A cached pipeline refers to its programs, and a new program may be placed at the address of a
// destroyed one. Destroying the fragment program therefore empties the cache from 1 to 0 and
// leaves slot 2 without an active shader, so a stale pipeline can't be found for the new program.
TEST_F(GfxDeviceMetalRenderStates, DestroyingAProgramDropsThePipelinesThatNameIt)
{
    BindPrograms();
    DrawTriangle();
    ASSERT_EQ(m_Gfx->GetPipelineCacheSize(), 1u);
    m_Gfx->DestroyGpuProgram(m_Fragment);
    EXPECT_EQ(m_Gfx->GetPipelineCacheSize(), 0u);
    EXPECT_FALSE(m_Gfx->IsShaderActive(2));
    // Whatever address the next program gets, its pipeline is its own.
    m_Fragment = MakeProgram(kGpuProgramMetalFragment, "fragment half4 xlatMtlMain() {}");
    BindPrograms();
    DrawTriangle();
    ASSERT_NE(Pipeline(), nullptr);
    EXPECT_EQ(Pipeline()->descriptor.fragmentFunction, m_Fragment->GetFunctionRef());
}
