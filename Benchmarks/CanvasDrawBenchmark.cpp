// The UI canvas drawn on Mesa's llvmpipe at 1280 x 720: 10,000 image elements of one material (8
// pixels square, laid out like the shared quad frame's quads, white) on one overlay canvas,
// batched by the canvas into one range and drawn from the buffers its geometry job wrote, with
// the overlay projection and the vertex-colour program, against the plain-call quad frame of
// GLESQuadFrame.h in the same run. Each frame ends with glFinish. The last timed frame is read
// back: every quad's centre must be white, else an error is reported instead of a time.
#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/GLESQuadFrame.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/Tests/VertexColorDrawing.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"

using namespace GLESQuadFrame;

namespace
{
// What the canvas frame keeps between runs. The outputs are filled when the program is built and
// supply the parameters and input bindings of each draw, so they must live as long as the program.
struct CanvasDrawScene
{
    UI::Canvas* canvas = nullptr;
    GpuProgramOutputs outputs;
    GlslGpuProgramGLES* program = nullptr;
    dynamic_array<uint8_t> stream{kMemTempAlloc};
    const DeviceBlendState* blend = nullptr;
    bool ready = false;
};

CanvasDrawScene& GetCanvasScene(Scene& quadScene)
{
    // Built once, on the first call with a usable quad scene. Without one, the scene is returned
    // with ready still false and nothing is created, since the device below would be missing.
    static CanvasDrawScene scene;
    if (scene.ready || !quadScene.ready)
        return scene;
    GfxDeviceGLES& device = *quadScene.device;
    SetGfxDevice(&device);
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterTextureClasses();
    RegisterShaderAssetClasses();
    RegisterMeshClasses();
    RegisterCameraRenderingClasses();
    RegisterTextClasses();
    RegisterCanvasClasses();
    InitializeRegisteredClasses();
    GetScreenManagerIPhone().Reset();
    GetScreenManagerIPhone().UpdateScreenSize(kWidth, kHeight, 3);
    GameObject* root = CreateGameObject("Canvas", {"RectTransform"});
    // The canvas is added and given its overlay mode while the root is inactive, so that it
    // already has that mode when it is activated.
    root->SetActive(false);
    scene.canvas = static_cast<UI::Canvas*>(AddComponent(*root, UI::Canvas::kClassID, nullptr));
    scene.canvas->SetStoredRenderMode(UI::kCanvasRenderOverlay);
    root->SetActive(true);
    auto* material = static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    material->Reset();
    // Element positions are measured from the middle of the screen, where the overlay canvas has
    // its origin: at a width of 1280, pixel column 0 becomes x = -640.
    const float cx = kWidth * 0.5f, cy = kHeight * 0.5f;
    for (int q = 0; q < kQuadsPerFrame; ++q)
    {
        const float x = QuadPixelX(q) - cx, y = QuadPixelY(q) - cy;
        auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        mesh->Reset();
        const Vector3f corners[4] = {Vector3f(x, y, 0), Vector3f(x, y + 8, 0), Vector3f(x + 8, y + 8, 0), Vector3f(x + 8, y, 0)};
        mesh->SetVertices(corners, 4);
        // Two triangles sharing the diagonal from corner 0 to corner 2. The 10,000 quads have
        // 40,000 vertices together, which 16-bit indices can still address in a single range.
        const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
        mesh->SetIndices(indices, 6, 0, 0, Mesh::kIndices16Bit);
        mesh->RecalculateBounds();
        GameObject* image = CreateGameObject("Image", {"RectTransform"});
        // Keeping the local values leaves the element at the root's origin, so the mesh corners
        // alone decide where it appears.
        static_cast<Transform*>(image->GetTransform())
            ->SetParent(static_cast<Transform*>(root->GetTransform()), kTransformKeepLocalValues);
        auto* renderer = static_cast<UI::CanvasRenderer*>(AddComponent(*image, UI::CanvasRenderer::kClassID, nullptr));
        renderer->SetMesh(mesh);
        renderer->SetMaterialCount(1);
        // Every element has the same material, without which the canvas could not merge them into
        // one range.
        renderer->SetMaterial(material, 0);
    }
    // The canvas is fitted to the screen before it is batched, and the wait ensures that the
    // geometry job has written the buffers before the range count is read below.
    UI::GetCanvasManagerPtr()->FitAllToScreen();
    UI::GetCanvasManagerPtr()->WillRenderCanvases();
    scene.canvas->GetBatchData().WaitForGeometry();
    // The size leaves out the string's terminating zero.
    scene.program = new GlslGpuProgramGLES(device.GetApi(), kVertexColorProgram, sizeof(kVertexColorProgram) - 1,
                                           scene.outputs);
    BlendStateDescription alpha;
    alpha.blendEnabled = 1;
    alpha.sourceColor = 5;
    alpha.destinationColor = 10;
    scene.blend = device.CreateBlendState(alpha);
    // Exactly one range is required because each frame draws only the first; elements in a second
    // one would be missing from the picture.
    scene.ready = scene.program->IsSupported() && scene.canvas->GetBatchData().GetUsedRangeCount() == 1;
    return scene;
}

// Quad centres that are not white.
size_t QuadCentresNotWhite(const std::vector<uint8_t>& frame)
{
    size_t wrong = 0;
    for (int q = 0; q < kQuadsPerFrame; ++q)
    {
        // Half of the 8-pixel side leads to the centre. A quad starting at x = 1277 has its centre
        // at 1281, outside a frame 1280 wide, and is skipped instead of being read out of bounds.
        const int x = int(QuadPixelX(q) + 4.0f), y = int(QuadPixelY(q) + 4.0f);
        if (x >= kWidth || y >= kHeight)
            continue;
        // Compares all four channels, so alpha has to be full as well.
        if (PixelAt(frame, kWidth, x, y) != 0xFFFFFFFFu)
            ++wrong;
    }
    return wrong;
}

void CanvasOverlayFrame(benchmark::State& state)
{
    Scene& quadScene = GetScene();
    CanvasDrawScene& scene = GetCanvasScene(quadScene);
    // Checked before the device is dereferenced, as there may be none.
    if (!scene.ready)
        return state.SkipWithError("no OpenGL ES through surfaceless EGL, or the canvas was not batched");
    GfxDeviceGLES& device = *quadScene.device;
    ApiLayerGLES& gl = device.GetApi();
    // Batching happened once during setup; the loop draws the same buffers again and again, so
    // canvas updates are not part of the time.
    const UI::CanvasBatchData& data = scene.canvas->GetBatchData();
    Matrix4x4f identity;
    identity.SetIdentity();
    std::vector<uint8_t> frame;
    int64_t iteration = 0;
    for (auto _ : state)
    {
        device.SetViewport({0, 0, kWidth, kHeight});
        // Grey rather than white, so that a quad that was not drawn shows up in the check of the
        // centres.
        device.Clear(kGfxClearColor, ColorRGBAf{kClearGrey, kClearGrey, kClearGrey, 1.0f}, 1.0f, 0);
        // The overlay projection alone takes the batched vertices to clip space, hence the
        // identity world and view matrices.
        device.SetWorldMatrix(identity);
        device.SetViewMatrix(identity);
        device.SetProjectionMatrix(scene.canvas->GetOverlayProjection());
        // Packs the device's current matrices into the stream, so it must follow the three calls
        // that set them and precede the binding of the stream.
        WriteParameterValues(*scene.outputs.parameters, nullptr, nullptr, device.GetBuiltinParamValues(), scene.stream, 0,
                             nullptr, nullptr);
        GpuProgram* programs[kGpuProgramStageCount] = {nullptr, scene.program};
        const GpuProgramParameterSet* parameters[kGpuProgramStageCount] = {nullptr, scene.outputs.parameters};
        // The pointer is fetched anew each frame, after the write, because writing may move the
        // stream's storage.
        const uint8_t* streams[kGpuProgramStageCount] = {nullptr, scene.stream.data()};
        device.SetShadersThreadable(programs, parameters, streams);
        device.SetBlendState(scene.blend);
        const VertexStreamSource source{data.GetVertexBuffer(), uint32_t(data.GetVertexStride()), 0};
        // A copy, because the canvas data is const here and the instance count has to be set for
        // the draw.
        DrawBuffersRange range = data.GetDrawRanges()[0].range;
        range.instanceCount = 1;
        device.DrawBuffers(data.GetIndexBuffer(), &source, 1, &range, 1, data.GetVertexDeclaration(),
                           *scene.outputs.inputBindings);
        // Waits until the frame is fully rendered; otherwise the time would cover little more than
        // issuing the calls.
        gl.glFinish();
        ReadBackLastIteration(state, iteration++, gl, frame);
    }
    // The finish and the read-back went to the GL layer directly, so the device must not rely on
    // the state it remembers.
    device.InvalidateState();
    // Guards the check below, which indexes a full frame: 1280 * 720 * 4 = 3,686,400 bytes.
    if (frame.size() != size_t(kWidth) * kHeight * 4)
        return state.SkipWithError("the last timed frame was not read back");
    if (const size_t wrong = QuadCentresNotWhite(frame))
        state.SkipWithError(("the last timed frame misses " + std::to_string(wrong) + " quads").c_str());
}
}  // namespace

// Both frames get the same settings, so their figures can be compared within one run.
BENCHMARK(CanvasOverlayFrame)->Apply(WithSpread);
BENCHMARK(PlainGLFrame)->Apply(WithSpread);

BENCHMARK_MAIN();
