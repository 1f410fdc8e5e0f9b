// Mesh particles, CPU side: one system of 2,000 particles drawn as copies of a 200-vertex mesh
// with normals and two texture channels, into the recording device on one thread (the geometry
// job runs where it is queued). At 200 vertices a batch holds 163 copies and eight batches end the
// plan, so 1,304 copies are written (the plan's warning is logged every frame and silenced here).
// The baseline transforms the same number of copies with the landed vertex transform kernel
// (positions and normals through the particle matrix, both texture channels copied) into a
// buffer. Target: within 1.3x of the baseline. Every timed iteration checks its last copy.
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/VertexTransformKernels.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ParticleSystems/ParticleSystemClasses.h"
#include "Runtime/ParticleSystems/Rendering/ParticleGeometryJobs.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace
{
constexpr size_t kParticles = 2000;
// A batch's copy count follows from this number: 163 copies hold 163 * 200 = 32,600 vertices,
// below the limit of 32,768, while a 164th would bring them to 32,800. Changing it means working
// out kCopiesWritten again, because both benchmarks check their last copy against that count.
constexpr uint32_t kMeshVertices = 200;
// 163 copies of 200 vertices fit a batch below 0x8000 vertices; eight batches are planned.
constexpr size_t kCopiesWritten = 163 * 8;

// Drops every message, errors included, so a failure shows only where a benchmark calls
// SkipWithError.
int SilentConsole(LogType, const char*, va_list)
{
    return 0;
}

// The benchmark library may call a benchmark function several times while it settles on an
// iteration count, and each call builds a new scene. The function-local static runs the engine
// startup on the first call and makes the later ones do nothing.
void StartClassesOnce()
{
    static const bool started = [] {
        RuntimeInitialize();
        SetConsolePrintHook(&SilentConsole);
        RegisterTransformClasses();
        RegisterMeshClasses();
        RegisterParticleSystemClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        // Creates the format manager only when class initialization above has not already left one
        // in place.
        if (GetMeshVertexFormatManager() == nullptr)
            CreateMeshVertexFormatManager();
        return true;
    }();
    (void)started;
}

// The view matrix is the identity with -distance as its z translation, and the same matrix serves
// as worldToClip, so no projection is applied. At distance 10 a particle at z = 5 lands at view z
// = -5.
ParticleViewForGeometry ViewAt(float distance)
{
    ParticleViewForGeometry view;
    view.view.worldToCamera.SetIdentity();
    view.view.worldToCamera.Get(2, 3) = -distance;
    view.view.farClip = 1000.0f;
    view.view.viewportWidth = 100.0f;
    view.worldToClip = view.view.worldToCamera;
    view.cullingMask = 0xFFFFFFFFu;
    return view;
}

// Owns all that one benchmark run draws with. The device is a member, so it is destroyed only
// after the destructor's body has removed the objects and cleared the global device pointer.
struct MeshParticleScene
{
    MeshParticleScene()
    {
        StartClassesOnce();
        SetGfxDevice(&device);
        mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::vector<Vector3f> positions(kMeshVertices), normals(kMeshVertices, Vector3f(0.0f, 1.0f, 0.0f));
        std::vector<Vector2f> uvs(kMeshVertices);
        std::vector<uint16_t> indices;
        // Lays the vertices out as a grid 10 wide and 20 high. The last one, v = 199, sits at
        // (0.9, 1.9, 0), and its height is what the checks on the last copy rely on.
        for (uint32_t v = 0; v < kMeshVertices; ++v)
        {
            positions[v] = Vector3f(float(v % 10) * 0.1f, float(v / 10) * 0.1f, 0.0f);
            uvs[v] = Vector2f(float(v % 10) * 0.1f, float(v / 10) * 0.05f);
        }
        // Takes consecutive vertices three at a time. The last triangle starts at v = 195, which
        // gives 66 triangles and 198 indices. Vertices 198 and 199 belong to no triangle but still
        // count as mesh vertices, and each copy includes them.
        for (uint16_t v = 0; v + 2 < kMeshVertices; v += 3)
            indices.insert(indices.end(), {v, uint16_t(v + 1), uint16_t(v + 2)});
        mesh->SetVertices(positions.data(), kMeshVertices);
        mesh->SetNormals(normals.data(), kMeshVertices);
        mesh->SetUv(0, uvs.data(), kMeshVertices);
        mesh->SetUv(1, uvs.data(), kMeshVertices);
        mesh->SetSubMeshCount(1, false);
        mesh->SetIndices(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
        mesh->RecalculateBounds();

        gameObject = CreateGameObjectWithTransform("Effect");
        std::string error;
        system = static_cast<ParticleSystem*>(AddComponent(*gameObject, ParticleSystem::kClassID, &error));
        // Stopped and emptied first, so the system holds just the particles written by hand below.
        system->Stop();
        system->Clear(false, false);
        ParticleSystemParticles& particles = system->GetParticles();
        particles.Resize(kParticles);
        // Fills rows of 50 particles, one unit apart, with y as the row number. Particle 1303, the
        // last one copied, is at x = 3, y = 26. Velocities are zero, and neither benchmark updates
        // the system, so these values hold for the whole run.
        for (size_t i = 0; i < kParticles; ++i)
        {
            particles.position[i] = Vector3f(float(i % 50), float(i / 50), 5.0f);
            particles.velocity[i] = particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.rotation[i] = 0.01f * float(i);
            particles.startSize[i] = 0.5f;
            particles.color[i] = 0xFFFFFFFFu;
            particles.randomSeed[i] = uint32_t(i + 1);
            particles.agePercent[i] = 50.0f;
            particles.invStartLifetime[i] = 1.0f;
        }
        renderer = system->GetRenderer();
        renderer->GetSettings().renderMode = kParticleRenderMesh;
        renderer->SetMesh(0, PPtr<Mesh>(mesh));
        // Called once the mesh is in slot 0, so that the cached meshes include it before the first
        // view is prepared.
        renderer->UpdateCachedMeshes();
    }
    // The objects go while the device is still current; the pointer is cleared last, before the
    // device member itself is destroyed.
    ~MeshParticleScene()
    {
        DestroyObjectImmediate(gameObject, true);
        DestroyObjectImmediate(mesh, false);
        SetGfxDevice(nullptr);
    }

    RecordingGfxDevice device;
    Mesh* mesh = nullptr;
    GameObject* gameObject = nullptr;
    ParticleSystem* system = nullptr;
    ParticleSystemRenderer* renderer = nullptr;
};

void BM_MeshParticleCopies(benchmark::State& state)
{
    MeshParticleScene scene;
    BaseRenderer* renderers[] = {scene.renderer};
    float distance = 10.0f;
    for (auto _ : state)
    {
        // Moves the camera a little each time, so an iteration is not handed the view of the one
        // before it.
        distance += 0.001f;
        PrepareParticleRenderersForView(renderers, 1, ViewAt(distance));
        const MeshParticleBatchPlan& plan = scene.renderer->GetGeometry().plan;
        const std::vector<uint8_t>& vertices = scene.device.GetRecordingVBO()->vertices;
        // Zero is the failing value: if the plan's total is not 1,304 * 200 = 260,800 vertices,
        // nothing is read and the comparison with 26 below fails. The 4 in the read skips x to
        // reach the position's y.
        float lastY = 0.0f;
        if (plan.TotalVertices() == int32_t(kCopiesWritten * kMeshVertices) && vertices.size() >= plan.vertexStride)
            std::memcpy(&lastY, vertices.data() + (size_t(plan.TotalVertices()) - 1) * plan.vertexStride + 4, 4);
        // The last copy's last vertex lies above its particle's row.
        if (!(lastY > float((kCopiesWritten - 1) / 50)))
        {
            state.SkipWithError("the mesh copies were not written");
            break;
        }
    }
    // An item is one vertex here and in the baseline, so their item rates compare directly.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kCopiesWritten) * kMeshVertices);
}

// The same copies through the landed transform kernel: one matrix per particle, positions and
// normals transformed, the two texture channels copied.
void BM_MeshParticleKernelBaseline(benchmark::State& state)
{
    MeshParticleScene scene;
    const VertexData& data = scene.mesh->GetVertexData();
    const uint8_t* source = data.GetDataPtr();
    const int stride = int(data.GetStream(0).stride);
    // The kernel copies 16 bytes per vertex from here, which is two channels of two floats. This
    // relies on the second texture channel directly following the first in the stream.
    const uint8_t* copySource = source + data.GetChannel(kVertexChannelTexCoord0).offset;
    const ParticleSystemParticles& particles = scene.system->GetParticles();
    // Position 12 bytes, normal 12 and two texture channels of 8 each. This value is not passed to
    // the kernel, so it has to agree with the layout the kernel writes: it places each copy and
    // locates the last y.
    constexpr size_t kOutStride = 40;
    std::vector<uint8_t> out(kCopiesWritten * kMeshVertices * kOutStride + 16);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kCopiesWritten; ++i)
        {
            // A quaternion takes half the angle: particle 100 has rotation 1.0, so q is about (0,
            // 0.479, 0, 0.878). Turning about y leaves heights unchanged, which keeps the check
            // below independent of the rotation.
            const float half = particles.rotation[i] * 0.5f;
            const Quaternionf q(0.0f, std::sin(half), 0.0f, std::cos(half));
            Matrix4x4f matrix;
            const float size = particles.startSize[i];
            matrix.SetTRS(particles.position[i], q, Vector3f(size, size, size));
            TransformVerticesPNCopy16(source, source + size_t(stride) * kMeshVertices, copySource, matrix,
                                      out.data() + i * kMeshVertices * kOutStride, stride, nullptr);
        }
        // Makes the buffer's address visible to the compiler as used, so the writes cannot be
        // dropped as dead.
        benchmark::DoNotOptimize(out.data());
        // For copy 1303 the expected y is 26 + 1.9 * 0.5 = 26.95, above the row value 26. The
        // buffer starts zeroed, so a first pass that wrote nothing would fail.
        float lastY = 0.0f;
        std::memcpy(&lastY, out.data() + (kCopiesWritten * kMeshVertices - 1) * kOutStride + 4, 4);
        if (!(lastY > float((kCopiesWritten - 1) / 50)))
        {
            state.SkipWithError("the baseline did not write its copies");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kCopiesWritten) * kMeshVertices);
}
}  // namespace

// Both benchmarks report wall time in the same unit, so the ratio between them can be read
// straight from the output.
BENCHMARK(BM_MeshParticleKernelBaseline)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MeshParticleCopies)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_MAIN();
