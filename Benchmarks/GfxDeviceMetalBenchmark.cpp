// 10,000 draws a frame through the Metal device into the recording stand-in with its recording
// off (state and constants changing every 10 draws, a new pass every 1,000), against the same
// encoder calls and constant bytes issued directly on the stand-in, in one run. The stand-in
// does not rasterise, so the time is the device's own work per draw.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GraphicsDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GraphicsDevice/Metal/MetalShellFunctions.h"

namespace
{
// A pass length is a multiple of the state interval, so every draw that opens a pass also sets the
// state. DirectFrame depends on this: its fresh encoder gets a pipeline only from the state
// branch. One frame has 10 passes and 1,000 state changes.
constexpr int kDrawsPerFrame = 10000;
constexpr int kDrawsPerState = 10;
constexpr int kDrawsPerPass = 1000;
constexpr int32_t kConstantBytes = 96;

// Everything both benchmarks draw with, built once by GetScene. The members named direct and the
// two pipelines serve DirectFrame; the device, its sets, streams and blend states serve
// DeviceFrame. The queue and the Metal device are shared.
struct Scene
{
    MTLDevice metal;
    std::shared_ptr<MTLCommandQueue> queue;
    GfxDeviceMetal* device = nullptr;
    RenderSurface* targets[2] = {};
    GpuProgramMetal* vertex = nullptr;
    GpuProgramMetal* fragment = nullptr;
    GpuProgramParameterSet vertexSet, fragmentSet;
    std::vector<uint8_t> streams[2];
    const DeviceBlendState* blends[2] = {};
    VertexBuffer* buffer = nullptr;
    VertexChannelLayout layout{};
    VertexInputBindings bindings;
    std::shared_ptr<MTLRenderPipelineState> pipelines[2];
    std::shared_ptr<MTLBuffer> directVertices;
    std::shared_ptr<MTLBuffer> directConstants;
    std::shared_ptr<MTLTexture> directTargets[2];
    bool ready = false;
};

// The shell callbacks capture nothing and reach the scene through this pointer, so it has to be
// set before they are installed and the device is created.
Scene* gScene = nullptr;

// Lays out nine four-byte words, 36 bytes in all: -1, 0, the value four times, -1, 0, -1. The four
// copies are the components of the fragment set's one vector, and DirectFrame writes the same four
// floats by hand.
std::vector<uint8_t> ValueStream(float value)
{
    std::vector<uint8_t> bytes;
    auto word = [&](const void* data) { bytes.insert(bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + 4); };
    const int32_t end = -1, index = 0, none = 0;
    word(&end);
    word(&index);
    for (int i = 0; i < 4; ++i)
        word(&value);
    word(&end);
    word(&none);
    word(&end);
    return bytes;
}

// Builds the scene on the first call and returns the same one afterwards. The order matters: the
// runtime comes up first, then the queue and the shell functions, and only then the device that is
// created from them.
Scene& GetScene()
{
    static Scene scene;
    if (scene.ready)
        return scene;
    RuntimeInitialize();
    gScene = &scene;
    scene.queue = scene.metal.NewCommandQueue();
    scene.queue->recording = false;
    MetalShellFunctions functions;
    functions.getMetalDevice = [] { return &gScene->metal; };
    functions.getMainCommandQueue = [] { return gScene->queue; };
    SetMetalShellFunctions(functions);
    scene.device = static_cast<GfxDeviceMetal*>(CreateGfxDeviceMetal());
    GfxDeviceMetal& device = *scene.device;
    for (RenderSurface*& target : scene.targets)
        target = device.CreateRenderColorSurface(0, 256, 256, 1, 1, 2, 0, 0);
    // Both stages get the same short text, since nothing is rasterised and only the function
    // objects are needed. The length is passed explicitly, without the terminating zero.
    const std::string source = "xlatMtlMain(";
    scene.vertex = new GpuProgramMetal(&scene.metal, kGpuProgramMetalVertex,
                                       reinterpret_cast<const uint8_t*>(source.data()), source.size());
    scene.fragment = new GpuProgramMetal(&scene.metal, kGpuProgramMetalFragment,
                                         reinterpret_cast<const uint8_t*>(source.data()), source.size());
    // The returned block index ties each parameter to its constant block. The 4 x 4 matrix takes
    // 64 of the vertex block's 96 bytes, and the vector fills the 16 bytes of the fragment block.
    const int32_t vertexBlock = scene.vertexSet.AddConstantBlock("PerDraw", kConstantBytes, 0);
    scene.vertexSet.AddMatrixParam(0, 0, "glstate_matrix_mvp", 4, 4, vertexBlock, nullptr);
    const int32_t fragmentBlock = scene.fragmentSet.AddConstantBlock("Material", 16, 0);
    scene.fragmentSet.AddVectorParam(0, 0, 4, "_Color", fragmentBlock, nullptr);
    scene.streams[0] = ValueStream(0.25f);
    scene.streams[1] = ValueStream(0.75f);
    // The two blend states differ in their colour factors, so switching between them is a real
    // state change. Variant 1 is the counterpart of the direct pipeline with blending enabled.
    BlendStateDescription blend;
    scene.blends[0] = device.CreateBlendState(blend);
    blend.sourceColor = 5;
    blend.destinationColor = 10;
    scene.blends[1] = device.CreateBlendState(blend);
    scene.buffer = device.CreateVertexBuffer();
    // Nine zero floats make three vertices of 12 bytes, 36 bytes, the same length as the direct
    // vertex buffer. Their values have no effect on the timing because no triangle is filled.
    const std::vector<float> vertices(3 * 3, 0.0f);
    device.UpdateBuffer(scene.buffer, 0, 12, static_cast<uint32_t>(vertices.size() * 4), vertices.data(), 0);
    scene.layout.channels[0] = {0, 0, 0, 3};
    scene.bindings.Bind(0, 12);

    // Pipelines for the direct side, with the same functions and a matching target format.
    // Vertices are read from buffer index 1 with a stride of 12, which leaves index 0 for the
    // constants, just as DirectFrame binds them.
    MTLRenderPipelineDescriptor descriptor;
    descriptor.vertexFunction = scene.vertex->GetFunctionRef();
    descriptor.fragmentFunction = scene.fragment->GetFunctionRef();
    descriptor.colorAttachments[0].pixelFormat = MTLPixelFormatBGRA8Unorm;
    descriptor.vertexDescriptor.attributes[0] = {30, 0, 1};
    descriptor.vertexDescriptor.layouts[1] = {12, 1, 1};
    scene.pipelines[0] = scene.metal.NewRenderPipelineStateWithDescriptor(descriptor, nullptr);
    descriptor.colorAttachments[0].blendingEnabled = true;
    scene.pipelines[1] = scene.metal.NewRenderPipelineStateWithDescriptor(descriptor, nullptr);
    scene.directVertices = scene.metal.NewBufferWithLength(36);
    scene.directConstants = scene.metal.NewBufferWithLength(ConstantBufferRingMetal::kBufferSize);
    for (auto& texture : scene.directTargets)
        texture = scene.metal.NewTextureWithDescriptor(
            MTLTextureDescriptor::Texture2DDescriptor(MTLPixelFormatBGRA8Unorm, 256, 256, false));
    // Drops the calls that building the scene left in the list, so timed frames begin with an
    // empty one. The ready flag comes last, after every member is filled.
    scene.metal.calls.clear();
    scene.ready = true;
    return scene;
}

// Draws the frame through the device. Draw 1,010, for example, goes to target 1, chosen at draw
// 1,000, and switches to variant 101 % 2 = 1.
void DeviceFrame(benchmark::State& state)
{
    Scene& scene = GetScene();
    GfxDeviceMetal& device = *scene.device;
    VertexDeclaration* declaration = device.GetVertexDeclaration(scene.layout);
    const VertexStreamSource stream{scene.buffer, 12, 0};
    const DrawBuffersRange range{0, 0, 0, 0, 0, 3, 0};
    Matrix4x4f world;
    world.SetIdentity();
    for (auto _ : state)
    {
        device.StartFrame(nullptr, nullptr);
        for (int draw = 0; draw < kDrawsPerFrame; ++draw)
        {
            // Targets alternate, so two neighbouring passes never share one and each call really
            // changes the target. With ten passes a frame ends on target 1 and the next begins on
            // target 0.
            if (draw % kDrawsPerPass == 0)
            {
                RenderTargetSetup setup;
                setup.color[0] = scene.targets[(draw / kDrawsPerPass) % 2];
                setup.colorCount = 1;
                device.SetRenderTargets(setup);
            }
            if (draw % kDrawsPerState == 0)
            {
                const int variant = (draw / kDrawsPerState) % 2;
                device.SetBlendState(scene.blends[variant]);
                GpuProgram* programs[kGpuProgramStageCount] = {nullptr, scene.vertex, scene.fragment};
                const GpuProgramParameterSet* sets[kGpuProgramStageCount] = {nullptr, &scene.vertexSet,
                                                                             &scene.fragmentSet};
                const uint8_t* streams[kGpuProgramStageCount] = {nullptr, nullptr, scene.streams[variant].data()};
                device.SetShadersThreadable(programs, sets, streams);
            }
            // Element 12 is the x translation. A new value for every draw means the matrix
            // constants can't be reused from the draw before.
            world.m_Data[12] = static_cast<float>(draw);
            device.SetWorldMatrix(world);
            device.DrawBuffers(nullptr, &stream, 1, &range, 1, declaration, scene.bindings);
        }
        // The render pass has to end before the commit, because Metal accepts no commit while an
        // encoder is still open. Waiting afterwards keeps one frame's work from running into the
        // next iteration.
        std::shared_ptr<MTLCommandBuffer> buffer = device.FinishFrame();
        device.EndRenderPass();
        buffer->Commit();
        buffer->WaitUntilCompleted();
    }
    state.SetItemsProcessed(state.iterations() * kDrawsPerFrame);
}

// The encoder calls and constant bytes the device issues, made directly.
void DirectFrame(benchmark::State& state)
{
    Scene& scene = GetScene();
    Matrix4x4f world;
    world.SetIdentity();
    for (auto _ : state)
    {
        std::shared_ptr<MTLCommandBuffer> buffer = scene.queue->CommandBuffer();
        std::shared_ptr<MTLRenderCommandEncoder> encoder;
        // Each draw owns a 512-byte block: vertex constants at its start, fragment constants 256
        // bytes in. The offset restarts at 0 every frame, which is allowed because the previous
        // frame was waited for.
        uint32_t offset = 0;
        for (int draw = 0; draw < kDrawsPerFrame; ++draw)
        {
            if (draw % kDrawsPerPass == 0)
            {
                // A command buffer can have only one open encoder, so the old pass is closed
                // before the next is begun.
                if (encoder != nullptr)
                    encoder->EndEncoding();
                MTLRenderPassDescriptor pass;
                pass.colorAttachments[0].texture = scene.directTargets[(draw / kDrawsPerPass) % 2].get();
                pass.colorAttachments[0].loadAction = MTLLoadActionLoad;
                pass.colorAttachments[0].storeAction = MTLStoreActionStore;
                encoder = buffer->RenderCommandEncoderWithDescriptor(pass);
                // A new encoder inherits no bindings, so viewport, scissor and vertex buffer are
                // set again for every pass.
                encoder->SetViewport({0, 0, 256, 256, 0, 1});
                encoder->SetScissorRect({0, 0, 256, 256});
                encoder->SetVertexBuffer(scene.directVertices.get(), 0, 1);
            }
            uint8_t* block = static_cast<uint8_t*>(scene.directConstants->Contents()) + offset;
            if (draw % kDrawsPerState == 0)
            {
                const int variant = (draw / kDrawsPerState) % 2;
                encoder->SetRenderPipelineState(scene.pipelines[variant].get());
                // The same two values as the device's parameter streams. They are written only
                // when the variant changes; the block copy at the end of the loop carries them on
                // to the other nine draws.
                const float color = variant == 0 ? 0.25f : 0.75f;
                for (int i = 0; i < 4; ++i)
                    std::memcpy(block + 256 + 4 * i, &color, 4);
            }
            world.m_Data[12] = static_cast<float>(draw);
            std::memcpy(block, world.GetPtr(), 64);
            encoder->SetVertexBuffer(scene.directConstants.get(), offset, 0);
            encoder->SetFragmentBuffer(scene.directConstants.get(), offset + 256, 0);
            encoder->DrawPrimitives(3, 0, 3);
            // A full buffer may still be read by the GPU: the next block starts a new one, as in
            // the device's ring.
            std::shared_ptr<MTLBuffer> previous = scene.directConstants;
            // A block must fit whole. At offset 0 the next one starts at 512; once its end would
            // pass the buffer size, a new buffer is taken and writing restarts at 0.
            uint32_t next = offset + 512;
            if (next + 512 > ConstantBufferRingMetal::kBufferSize)
            {
                scene.directConstants = scene.metal.NewBufferWithLength(ConstantBufferRingMetal::kBufferSize);
                next = 0;
            }
            // The block may lie in the buffer just replaced, which the local reference keeps alive
            // until this copy has read it. Copying all 512 bytes brings the colour along, so the
            // next draw rewrites only the matrix.
            std::memcpy(static_cast<uint8_t*>(scene.directConstants->Contents()) + next, block, 512);
            offset = next;
        }
        // The loop closes an encoder only when another pass begins, so the last one is closed
        // here, before the commit.
        encoder->EndEncoding();
        buffer->Commit();
        buffer->WaitUntilCompleted();
    }
    state.SetItemsProcessed(state.iterations() * kDrawsPerFrame);
}
}  // namespace

// Both sides use the same unit, wall-clock time and five repetitions, so their figures and spread
// can be set side by side.
BENCHMARK(DeviceFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(DirectFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK_MAIN();
