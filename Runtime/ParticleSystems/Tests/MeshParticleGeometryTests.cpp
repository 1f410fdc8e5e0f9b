// Mesh particles on the recording device: the batch plan, the six writers' vertices and the
// draws by the plan's offsets.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ParticleSystems/Rendering/MeshParticleBatchPlan.h"
#include "Runtime/ParticleSystems/Rendering/MeshParticleWriters.h"
#include "Runtime/ParticleSystems/Rendering/ParticleGeometryJobs.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The reference formula gives exactly 0.5 for this seed, the border between two meshes. Tests give
// it to a particle that must take the first of two.
constexpr uint32_t kSeedWithChoiceOneHalf = 21889227u;

// The one-step draw of a particle's mesh choice, written out from its definition.
float ReferenceMeshChoice(uint32_t seed)
{
    // Unsigned arithmetic wraps modulo 2^32, so seeds below the subtracted constant are valid too;
    // seed 1 simply wraps to a large x.
    const uint32_t x = seed - 1135456673u;
    const uint32_t y = x * 1790253981u + 1900727103u;
    const uint32_t t = x ^ (x << 11);
    // The mask keeps 23 bits and y >> 19 has at most 13, so the integer stays below 2^23 and
    // converts to float exactly. Scaling by 2^-23 gives a value in [0, 1): 4194304 becomes 0.5,
    // and 1.0 is never reached.
    return float(((y ^ t ^ (t >> 8)) & 0x7FFFFFu) ^ (y >> 19)) * (1.0f / 8388608.0f);
}

// What NewMesh builds; the defaults describe one triangle with positions only. When colors is not
// empty it needs at least `vertices` entries, because NewMesh hands over its data pointer with
// that count. A uvDimension of 0 leaves the texture coordinates out.
struct MeshSpec
{
    uint32_t vertices = 3;
    bool normals = false;
    bool tangents = false;
    std::vector<ColorRGBA32> colors;
    int uvDimension = 0;
};

// A view whose camera and clip matrices are both identity. The clip matrix is copied from the
// camera matrix, so the copy has to come after SetIdentity.
ParticleViewForGeometry IdentityView()
{
    ParticleViewForGeometry view;
    view.view.worldToCamera.SetIdentity();
    view.view.farClip = 100.0f;
    view.view.viewportWidth = 20.0f;
    view.worldToClip = view.view.worldToCamera;
    view.cullingMask = 0xFFFFFFFFu;
    return view;
}

// Fixture that makes the recording device current, builds small meshes and hand-filled particle
// systems, and reads back the bytes written for them. Tests normally go NewMesh, NewMeshSystem,
// changes to particles or settings, Generate, then Read with the renderer's plan. Changes made
// after Generate do not show in the vertices until it runs again.
class MeshParticleGeometryTest : public ParticleSystemTest
{
protected:
    MeshParticleGeometryTest() { SetGfxDevice(&m_Device); }
    ~MeshParticleGeometryTest() override
    {
        // The device is a member and dies after this body, so it is taken out of use here, before
        // the global pointer could dangle.
        SetGfxDevice(nullptr);
        // Meshes are looked up by instance ID rather than held by pointer, because a test may
        // destroy one itself. The lookup then gives null and the mesh is skipped instead of being
        // destroyed twice.
        for (int32_t id : m_MeshIDs)
            if (Object* mesh = Object::IDToPointer(id))
                DestroyObjectImmediate(mesh, false);
    }

    // Vertex v sits at (v, 2v, 3v) with normal (0, 0, 1), tangent (1, 0, 0, -1) and texture
    // coordinates (0.25, 0.5, 0.75, 1) cut to the dimension; one triangle per three vertices.
    Mesh* NewMesh(const MeshSpec& spec)
    {
        auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_MeshIDs.push_back(mesh->GetInstanceID());
        std::vector<Vector3f> positions(spec.vertices);
        for (uint32_t v = 0; v < spec.vertices; ++v)
            positions[v] = Vector3f(float(v), 2.0f * float(v), 3.0f * float(v));
        mesh->SetVertices(positions.data(), spec.vertices);
        if (spec.normals)
        {
            const std::vector<Vector3f> normals(spec.vertices, Vector3f(0.0f, 0.0f, 1.0f));
            mesh->SetNormals(normals.data(), spec.vertices);
        }
        if (spec.tangents)
        {
            const std::vector<Vector4f> tangents(spec.vertices, Vector4f(1.0f, 0.0f, 0.0f, -1.0f));
            mesh->SetTangents(tangents.data(), spec.vertices);
        }
        if (!spec.colors.empty())
            mesh->SetColors32(spec.colors.data(), spec.vertices);
        if (spec.uvDimension > 0)
        {
            // Components lie interleaved, uvDimension floats per vertex: dimension 3 writes 0.25,
            // 0.5, 0.75 for one vertex before the next begins.
            std::vector<float> uvs;
            for (uint32_t v = 0; v < spec.vertices; ++v)
                for (int c = 0; c < spec.uvDimension; ++c)
                    uvs.push_back(0.25f * float(c + 1));
            mesh->SetUvs(0, uvs.data(), spec.uvDimension, spec.vertices);
        }
        std::vector<uint16_t> indices;
        // Leftover vertices that do not fill a triangle get no index: 1000 vertices give 333
        // triangles and 999 indices, and vertex 999 goes unused. Testing v + 2 avoids the unsigned
        // wrap that vertices - 2 would have for a mesh of fewer than two. Indices are 16-bit, so a
        // spec must stay within 65536 vertices.
        for (uint32_t v = 0; v + 2 < spec.vertices; v += 3)
            indices.insert(indices.end(), {uint16_t(v), uint16_t(v + 1), uint16_t(v + 2)});
        mesh->SetSubMeshCount(1, false);
        mesh->SetIndices(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
        mesh->RecalculateBounds();
        return mesh;
    }

    // A mesh-mode renderer over `count` still particles at (i, 0, 0), white, of size 1.
    ParticleSystemRenderer* NewMeshSystem(size_t count, std::vector<Mesh*> meshes)
    {
        // Stopping and clearing the system first means the particles are just those written below,
        // with values the tests can calculate from.
        ParticleSystem* system = NewSystem();
        system->Stop();
        system->Clear(false, false);
        system->GetMainState().moveWithTransform = false;
        ParticleSystemParticles& particles = system->GetParticles();
        particles.Resize(count);
        // The seed decides which mesh a particle takes when there are several, so tests with two
        // meshes overwrite randomSeed afterwards. With a single mesh the seeds i + 1 do not
        // matter.
        for (size_t i = 0; i < count; ++i)
        {
            particles.position[i] = Vector3f(float(i), 0.0f, 0.0f);
            particles.velocity[i] = particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.rotation[i] = 0.0f;
            particles.startSize[i] = 1.0f;
            particles.color[i] = 0xFFFFFFFFu;
            particles.randomSeed[i] = uint32_t(i + 1);
            particles.agePercent[i] = 0.5f;
            particles.invStartLifetime[i] = 1.0f;
        }
        ParticleSystemRenderer* renderer = system->GetRenderer();
        renderer->GetSettings().renderMode = kParticleRenderMesh;
        // The slots are filled before UpdateCachedMeshes, so the cache is built from the finished
        // list. An empty list is allowed and leaves a renderer without meshes, which the
        // scheduling test turns into a billboard renderer.
        for (size_t slot = 0; slot < meshes.size(); ++slot)
            renderer->SetMesh(int(slot), PPtr<Mesh>(meshes[slot]));
        renderer->UpdateCachedMeshes();
        return renderer;
    }

    // Queues the renderer's job (which the device runs before returning) and gives its vertices.
    const uint8_t* Generate(ParticleSystemRenderer* renderer)
    {
        BaseRenderer* base = renderer;
        PrepareParticleRenderersForView(&base, 1, IdentityView());
        // The pointer is taken after the job has written, and starts at this renderer's own share
        // of the buffer. It points into a vector, so a later Generate may leave it stale.
        return m_Device.GetRecordingVBO()->vertices.data() + renderer->GetGeometry().vertexByteOffset;
    }

    // Finds a value at vertex x stride + channel offset + component x 4 bytes; with a stride of
    // 16, vertex 2 starts at byte 32. The component counts floats, so it suits reading one float
    // out of a vector channel. Copying the bytes avoids an unaligned or wrongly typed access.
    template <class T>
    static T Read(const uint8_t* vertices, const MeshParticleBatchPlan& plan, size_t vertex, int channel,
                  size_t component = 0)
    {
        T value;
        std::memcpy(&value,
                    vertices + vertex * plan.vertexStride + plan.layout.channels[channel].offset + component * sizeof(float),
                    sizeof(T));
        return value;
    }

    RecordingGfxDevice m_Device;
    std::vector<int32_t> m_MeshIDs;
};
}  // namespace

// Thirty-two copies make 32000 vertices and a 33rd would make 33000, so the batch closes at 32. A
// hundred particles therefore split into 32 + 32 + 32 + 4.
TEST_F(MeshParticleGeometryTest, ThousandVertexMeshBatchesEveryThirtyTwoParticlesAndDrawsAtThePlansOffsets)
{
    MeshSpec spec;
    spec.vertices = 1000;
    ParticleSystemRenderer* renderer = NewMeshSystem(100, {NewMesh(spec)});
    Generate(renderer);
    const MeshParticleBatchPlan& plan = renderer->GetGeometry().plan;
    // Fatal on a mismatch, because the checks below read four entries of the batch arrays.
    ASSERT_EQ(plan.batchCount, 4);
    // The ends are running totals over the whole plan, not sizes per batch: batch 1 covers
    // particles 32 to 63.
    EXPECT_EQ(std::vector<int32_t>(plan.batchParticleEnd, plan.batchParticleEnd + 4),
              (std::vector<int32_t>{32, 64, 96, 100}));
    EXPECT_EQ(std::vector<int32_t>(plan.batchVertexEnd, plan.batchVertexEnd + 4),
              (std::vector<int32_t>{32000, 64000, 96000, 100000}));
    // 333 triangles of the 1000 vertices per copy.
    EXPECT_EQ(plan.batchIndexEnd[0], 32 * 999);
    // Position and colour only: 16 bytes.
    EXPECT_EQ(plan.channelMask, 5u);
    EXPECT_EQ(plan.vertexStride, 16);

    // Each batch's indices count from its own first vertex.
    const std::vector<uint16_t>& indices = m_Device.GetRecordingVBO()->indices;
    ASSERT_EQ(indices.size(), size_t(100 * 999));
    // Entry 3 of a copy is the first corner of its second triangle, vertex 3. Particle 31 closes
    // the first batch with 31 x 1000 vertices before it, hence 31003. Particle 32 opens the second
    // batch, so its numbering restarts and the same entry is 3. The restart keeps the values
    // within 16 bits although the plan holds 100000 vertices.
    EXPECT_EQ(indices[size_t(31 * 999) + 3], uint16_t(31000 + 3));
    EXPECT_EQ(indices[size_t(32 * 999) + 3], uint16_t(3));

    VertexInputBindings bindings{};
    BaseRenderer* base = renderer;
    // Drawing relies on the plan and buffer offsets that Generate left in the renderer, so it has
    // to follow it.
    DrawParticleRenderers(&base, 1, bindings);
    const std::vector<DynamicVBODrawRange>& ranges = m_Device.GetRecordingVBO()->drawnRanges;
    ASSERT_EQ(ranges.size(), 4u);
    for (int b = 0; b < 4; ++b)
    {
        EXPECT_EQ(ranges[b].stride, 16u);
        // Offsets are in bytes while the plan counts vertices and indices. Batch 1 starts at
        // vertex 32000, byte 512000, and at index 31968, byte 63936, with two bytes per index.
        EXPECT_EQ(ranges[b].vertexOffset, 16u * uint32_t(plan.BatchVertexStart(b))) << b;
        EXPECT_EQ(ranges[b].indexOffset, 2u * uint32_t(plan.BatchIndexStart(b))) << b;
    }
    EXPECT_EQ(ranges[3].vertexCount, 4000u);
    EXPECT_EQ(ranges[3].indexCount, 4u * 999u);
}

// One copy of 32768 vertices is too big even for an empty batch, so the first batch closes with
// nothing in it. The seven after it hold one particle apiece, and the remaining 13 of the 20 are
// dropped.
TEST_F(MeshParticleGeometryTest, AMeshOfHalfTheIndexRangeClosesABatchPerParticleAndStopsAtTheEighth)
{
    MeshSpec spec;
    spec.vertices = 0x8000;
    ParticleSystemRenderer* renderer = NewMeshSystem(20, {NewMesh(spec)});
    // Capturing starts after the setup, so only messages from generating are counted.
    LogCapture log;
    const uint8_t* vertices = Generate(renderer);
    // One warning covers the whole plan, not one per dropped particle.
    EXPECT_EQ(log.CountOf("Mesh particle system has too many vertices - some particles will be ignored"), 1u);
    EXPECT_TRUE(log.Contains("Mesh particle system has too many vertices - some particles will be ignored",
                             kLogTypeWarning));
    const MeshParticleBatchPlan& plan = renderer->GetGeometry().plan;
    ASSERT_EQ(plan.batchCount, 8);
    EXPECT_EQ(plan.batchVertexEnd[0], 0);
    EXPECT_EQ(plan.batchParticleEnd[7], 7);
    EXPECT_EQ(plan.TotalVertices(), 7 * 0x8000);
    // Copy b sits at particle b's place (b, 0, 0): vertex 1 of it at (b + 1, 2, 3).
    for (int b = 0; b < 7; ++b)
    {
        // The empty first batch takes no room in the buffer, so copy b still starts at vertex b x
        // 0x8000.
        const Vector3f p = Read<Vector3f>(vertices, plan, size_t(b) * 0x8000 + 1, kVertexChannelPosition);
        EXPECT_EQ(p, Vector3f(float(b) + 1.0f, 2.0f, 3.0f)) << b;
    }

    VertexInputBindings bindings{};
    BaseRenderer* base = renderer;
    DrawParticleRenderers(&base, 1, bindings);
    // Eight batches but seven draws: the empty one issues no draw.
    EXPECT_EQ(m_Device.GetRecordingVBO()->drawnRanges.size(), 7u);
}

TEST_F(MeshParticleGeometryTest, AChoiceOfExactlyOneHalfTakesTheFirstOfTwoMeshes)
{
    // Checks the constant against the reference first; if it were not exactly one half, the rest
    // of the test would not touch the border case.
    ASSERT_EQ(ReferenceMeshChoice(kSeedWithChoiceOneHalf), 0.5f);
    EXPECT_EQ(MeshChoiceValue(kSeedWithChoiceOneHalf), 0.5f);
    // The seeds include 1 and the largest 32-bit value, so the wrapping arithmetic is compared as
    // well.
    for (uint32_t seed : {1u, 77u, 123456789u, 0xFFFFFFFFu})
        EXPECT_EQ(MeshChoiceValue(seed), ReferenceMeshChoice(seed)) << seed;

    MeshSpec three;
    MeshSpec six;
    // The meshes differ in vertex count, so the plan's total tells which one was taken: 3 for the
    // first, 6 for the second.
    six.vertices = 6;
    ParticleSystemRenderer* renderer = NewMeshSystem(1, {NewMesh(three), NewMesh(six)});
    // Set before Generate, since the mesh is chosen from the seed while the plan is built.
    renderer->GetParticleSystem()->GetParticles().randomSeed[0] = kSeedWithChoiceOneHalf;
    const uint8_t* vertices = Generate(renderer);
    const MeshParticleBatchPlan& plan = renderer->GetGeometry().plan;
    EXPECT_EQ(plan.meshCount, 2);
    EXPECT_EQ(plan.TotalVertices(), 3);
    EXPECT_EQ(Read<Vector3f>(vertices, plan, 2, kVertexChannelPosition), Vector3f(2.0f, 4.0f, 6.0f));
}

// Both meshes share one vertex layout, which takes the larger texture dimension. A sheet rescales
// the first two components and puts its blend in the third where the mesh has one.
TEST_F(MeshParticleGeometryTest, TextureChannelsTakeTheRaisedLayoutAndTheSheetsBlendInTheThirdComponent)
{
    MeshSpec threeComponent;
    threeComponent.uvDimension = 3;
    MeshSpec twoComponent;
    twoComponent.uvDimension = 2;
    ParticleSystemRenderer* renderer = NewMeshSystem(2, {NewMesh(threeComponent), NewMesh(twoComponent)});
    ParticleSystem& system = *renderer->GetParticleSystem();
    ParticleSystemParticles& particles = system.GetParticles();
    // Seeds whose choices fall in the first and the second half.
    particles.randomSeed[0] = kSeedWithChoiceOneHalf;
    // Searches upwards from 1 for the first seed that picks mesh 1, so the test does not depend on
    // a second fixed seed.
    uint32_t second = 1;
    while (ChooseParticleMesh(second, 2) != 1)
        ++second;
    particles.randomSeed[1] = second;
    UVModule& sheet = system.GetUVModule();
    sheet.enabled = true;
    sheet.tilesX = 2;
    sheet.tilesY = 2;
    // A constant gives both particles the same sheet position, whatever their age or seed.
    sheet.frameOverTime.SetConstant(0.6f);
    sheet.cycles = 1.0f;

    const uint8_t* vertices = Generate(renderer);
    const MeshParticleBatchPlan& plan = renderer->GetGeometry().plan;
    ASSERT_EQ(plan.texCoordChannelCount, 1);
    // Dimension 3 is the larger of the two meshes' 3 and 2.
    EXPECT_EQ(plan.layout.channels[kVertexChannelTexCoord0].dimension, 3);
    EXPECT_EQ(plan.channelMask, 5u | 8u);
    // Frame 0.6 x 4 = 2.4: tile (0, 1) of the 2 x 2 grid, blend 0.4.
    const float u = Read<float>(vertices, plan, 0, kVertexChannelTexCoord0, 0);
    const float v = Read<float>(vertices, plan, 0, kVertexChannelTexCoord0, 1);
    EXPECT_FLOAT_EQ(u, 0.25f * 0.5f);
    // Rows count from the top while v grows upwards, so row 1 of two starts at 1 - 0.5 - 0.5 = 0,
    // the bottom half. The mesh's v of 0.5 is halved to 0.25 within it.
    EXPECT_FLOAT_EQ(v, 0.5f * 0.5f + (1.0f - 0.5f - 0.5f));
    EXPECT_NEAR(Read<float>(vertices, plan, 0, kVertexChannelTexCoord0, 2), 0.4f, 1e-5f);
    // The two-component mesh's copy (vertices 3 to 5) is padded with zero.
    EXPECT_FLOAT_EQ(Read<float>(vertices, plan, 3, kVertexChannelTexCoord0, 0), 0.125f);
    // This copy also sits at frame 2.4, yet its third component is 0 and not 0.4: the blend goes
    // only to meshes that bring three components themselves.
    EXPECT_EQ(Read<float>(vertices, plan, 3, kVertexChannelTexCoord0, 2), 0.0f);
}

// One mesh with normals, tangents and colours is drawn beside one with none of them, so a single
// layout has to serve both.
TEST_F(MeshParticleGeometryTest, ColoursNormalsAndTangentsOfTheCopies)
{
    MeshSpec lit;
    lit.normals = true;
    lit.tangents = true;
    lit.colors = std::vector<ColorRGBA32>(3, ColorRGBA32(255, 127, 0, 64));
    MeshSpec plain;
    ParticleSystemRenderer* renderer = NewMeshSystem(2, {NewMesh(lit), NewMesh(plain)});
    ParticleSystemParticles& particles = renderer->GetParticleSystem()->GetParticles();
    particles.randomSeed[0] = kSeedWithChoiceOneHalf;
    uint32_t second = 1;
    while (ChooseParticleMesh(second, 2) != 1)
        ++second;
    particles.randomSeed[1] = second;
    particles.color[0] = particles.color[1] = 0x80C0FF40u;  // r 0x40, g 0xFF, b 0xC0, a 0x80
    // A quarter turn about z for the first particle.
    particles.EnableAxisOfRotation();
    // The axis has length 2, yet the turned tangent checked below still has length 1, so the axis
    // length must not scale the copy.
    particles.axisOfRotation[0] = Vector3f(0.0f, 0.0f, 2.0f);
    particles.rotation[0] = 1.5707964f;

    const uint8_t* vertices = Generate(renderer);
    const MeshParticleBatchPlan& plan = renderer->GetGeometry().plan;
    // One mesh with both channels is enough for the plan to reserve them for all copies.
    ASSERT_EQ(plan.normalTangentMask, kMeshNormalTangentBoth);
    // 0x87 is the 5 of position and colour plus one bit each for normal and tangent.
    EXPECT_EQ(plan.channelMask, 0x87u);
    const uint32_t lit0 = Read<uint32_t>(vertices, plan, 0, kVertexChannelColor);
    // Each channel is particle x (mesh + 1) >> 8. The added 1 lets a mesh value of 255 keep the
    // particle's value unchanged. Red stays 0x40, green is 255 x 128 >> 8 = 0x7F, blue is 192 x 1
    // >> 8 = 0, and alpha is 128 x 65 >> 8 = 0x20, together 0x20007F40.
    const uint32_t expected = ((0x40u * 256u) >> 8) | ((0xFFu * 128u) >> 8) << 8 | ((0xC0u * 1u) >> 8) << 16 |
                              ((0x80u * 65u) >> 8) << 24;
    EXPECT_EQ(lit0, expected);
    // Without colours the mesh counts as white; without normals and tangents they are zero.
    EXPECT_EQ(Read<uint32_t>(vertices, plan, 3, kVertexChannelColor), 0x80C0FF40u);
    EXPECT_EQ(Read<Vector3f>(vertices, plan, 3, kVertexChannelNormal), Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Read<Vector4f>(vertices, plan, 3, kVertexChannelTangent), Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    // The turned copy: its tangent (1, 0, 0) now points along y, w kept; the normal stays on z.
    const Vector4f tangent = Read<Vector4f>(vertices, plan, 0, kVertexChannelTangent);
    EXPECT_NEAR(tangent.x, 0.0f, 1e-6f);
    EXPECT_NEAR(tangent.y, 1.0f, 1e-6f);
    // Compared exactly, because w is a sign that is copied and takes no part in the rotation.
    EXPECT_EQ(tangent.w, -1.0f);
    const Vector3f normal = Read<Vector3f>(vertices, plan, 0, kVertexChannelNormal);
    EXPECT_NEAR(normal.z, 1.0f, 1e-6f);
}

TEST_F(MeshParticleGeometryTest, PivotAndParticleScaleFollowTheSimulationAxesWithoutSizeLimits)
{
    MeshSpec spec;
    ParticleSystemRenderer* renderer = NewMeshSystem(1, {NewMesh(spec)});
    ParticleSystem& system = *renderer->GetParticleSystem();
    system.GetParticles().startSize[0] = 2.0f;
    ParticleRendererSettings& settings = renderer->GetSettings();
    settings.pivot = Vector3f(1.0f, 2.0f, 3.0f);
    // A limit this small would cut a particle of size 2 if mesh particles obeyed it; the position
    // expected below uses the full size.
    settings.maxParticleSize = 0.01f;
    // The scale differs on each axis, so a factor applied to the wrong one changes the result.
    static_cast<Transform*>(system.GetGameObject()->GetTransform())->SetLocalScale(Vector3f(1.0f, 10.0f, 100.0f));

    const uint8_t* vertices = Generate(renderer);
    const MeshParticleBatchPlan& plan = renderer->GetGeometry().plan;
    // Vertex 1 (1, 2, 3) plus the pivot (1 x 2, -3 x 2, 2 x 2), scaled by size x scale per axis.
    const Vector3f p = Read<Vector3f>(vertices, plan, 1, kVertexChannelPosition);
    // Works out to (6, -80, 1400). The values are small whole numbers that floats hold exactly, so
    // no tolerance is needed.
    EXPECT_EQ(p, Vector3f((1.0f + 2.0f) * 2.0f, (2.0f - 6.0f) * 20.0f, (3.0f + 4.0f) * 200.0f));
}

// Builds and writes the plan by hand instead of through Generate, so that the mask can be changed
// between the two steps.
TEST_F(MeshParticleGeometryTest, AnUnknownNormalTangentMaskWritesNoVerticesAndLogsAnError)
{
    MeshSpec spec;
    ParticleSystemRenderer* renderer = NewMeshSystem(2, {NewMesh(spec)});
    ParticleSystemParticles& particles = renderer->GetParticleSystem()->GetParticles();
    MeshParticleBatchPlan plan;
    BuildMeshParticleBatchPlan(*renderer, plan, particles);
    ASSERT_EQ(plan.TotalVertices(), 6);
    plan.normalTangentMask = 3;
    // Both buffers start with a non-zero pattern, so zeros at the end prove that the generator
    // cleared them.
    std::vector<uint8_t> vertices(size_t(plan.TotalVertices()) * plan.vertexStride, 0xAB);
    std::vector<uint16_t> indices(size_t(plan.TotalIndices()), 0xABAB);
    std::vector<uint32_t> colors(2, 0xFFFFFFFFu);
    std::vector<float> sizes(2, 1.0f);
    // The null third pointer means there are no sheet positions.
    ParticleRenderScratch scratch{colors.data(), sizes.data(), nullptr};
    ParticleRenderParams params;
    LogCapture log;
    GenerateMeshParticles(plan, params, renderer->GetSettings(), particles, scratch, vertices.data(), indices.data());
    ReleaseMeshParticleBatchPlan(plan);
    // One message for each of the two particles.
    EXPECT_EQ(log.CountOf("Invalid normalTangentMask"), 2u);
    EXPECT_TRUE(log.Contains("Invalid normalTangentMask", kLogTypeError));
    // The room stays zero vertices and degenerate triangles.
    EXPECT_EQ(vertices, std::vector<uint8_t>(vertices.size(), 0));
    // Three equal indices make a triangle without area, so drawing this range would show nothing.
    EXPECT_EQ(indices, std::vector<uint16_t>(indices.size(), 0));
}

TEST_F(MeshParticleGeometryTest, APlanReadsTheMeshItTookEvenAfterTheMeshIsDestroyed)
{
    MeshSpec spec;
    spec.normals = true;
    Mesh* mesh = NewMesh(spec);
    ParticleSystemRenderer* renderer = NewMeshSystem(1, {mesh});
    ParticleSystemParticles& particles = renderer->GetParticleSystem()->GetParticles();
    MeshParticleBatchPlan plan;
    BuildMeshParticleBatchPlan(*renderer, plan, particles);
    // Destroyed while the job would run: the plan's reference keeps its vertex data alive
    // (AddressSanitizer reports a use after free otherwise), and its release frees it.
    DestroyObjectImmediate(mesh, false);
    // The renderer loses the mesh at once, while the plan built earlier can still be written from.
    EXPECT_EQ(renderer->GetCachedMesh(0), nullptr);
    std::vector<uint8_t> vertices(size_t(plan.TotalVertices()) * plan.vertexStride);
    std::vector<uint16_t> indices(size_t(plan.TotalIndices()));
    std::vector<uint32_t> colors(1, 0xFFFFFFFFu);
    std::vector<float> sizes(1, 1.0f);
    ParticleRenderParams params;
    GenerateMeshParticles(plan, params, renderer->GetSettings(), particles,
                          ParticleRenderScratch{colors.data(), sizes.data(), nullptr}, vertices.data(), indices.data());
    ReleaseMeshParticleBatchPlan(plan);
    // Stride and layout are read from the plan after its release, so releasing must leave those
    // fields in place.
    EXPECT_EQ(Read<Vector3f>(vertices.data(), plan, 2, kVertexChannelPosition), Vector3f(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2}));
    // With the first mesh gone the renderer draws nothing.
    Generate(renderer);
    EXPECT_EQ(renderer->GetGeometry().planMeshCount, 0);
}

TEST_F(MeshParticleGeometryTest, MeshAndBillboardRenderersOfOneCameraAreScheduledApartMeshesFirst)
{
    MeshSpec spec;
    ParticleSystemRenderer* mesh = NewMeshSystem(2, {NewMesh(spec)});
    // Made without meshes and then switched to billboards, so that it has five particles and no
    // plan.
    ParticleSystemRenderer* billboard = NewMeshSystem(5, {});
    billboard->GetSettings().renderMode = kParticleRenderBillboard;
    // The billboard comes first in the list, so the order of the chunks below cannot come from the
    // input order.
    BaseRenderer* renderers[] = {billboard, mesh};
    PrepareParticleRenderersForView(renderers, 2, IdentityView());
    // Two copies of a triangle take 6 vertices of 16 bytes and 6 indices. Five quads take 5 x 4 =
    // 20 vertices of 52 bytes and 5 x 6 = 30 indices. The strides differ, so the two cannot share
    // a chunk.
    EXPECT_EQ(m_Device.CallsStartingWith("GetChunk"),
              (std::vector<std::string>{"GetChunk(16,6,6,0)", "GetChunk(52,20,30,0)"}));
    EXPECT_EQ(mesh->GetGeometry().vertexByteOffset, 0u);
    EXPECT_EQ(billboard->GetGeometry().planMeshCount, 0);
}
