/*
 * Checks the particle renderer's stored layout, the limits on its settings, its mesh cache, its
 * entry into the scene and its effect on the system's bounds. Tests of the renderer alone use
 * loose ones without a game object, which the fixture records and deletes. The scene and bounds
 * tests use the renderer that comes with a new system. The cache tests fill mesh slots and call
 * UpdateCachedMeshes before they read the cache, which is packed and so need not match the slot
 * numbers.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"

namespace
{
// NaN compares false with every number, so a clamp built on plain comparisons can let it through.
constexpr float kRendererNaN = std::numeric_limits<float>::quiet_NaN();

void AppendBytes(std::vector<uint8_t>& out, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// T sets how many bytes are added, which is why callers spell it out for integers: a bare 3 would
// be an int and add four bytes where the layout has two. The bytes keep the byte order of the
// host.
template <class T>
void AppendValue(std::vector<uint8_t>& out, T value)
{
    AppendBytes(out, &value, sizeof(value));
}

class ParticleSystemRendererTest : public ParticleSystemTest
{
protected:
    // The renderers go first, while the meshes they refer to still exist. Meshes are looked up by
    // ID, so one that a test has already destroyed comes back null and is skipped.
    ~ParticleSystemRendererTest() override
    {
        for (Object* object : m_Loose)
            DeleteObject(object);
        for (int32_t id : m_MeshIDs)
            if (Object* mesh = Object::IDToPointer(id))
                DestroyObjectImmediate(mesh, false);
    }
    ParticleSystemRenderer* NewLooseRenderer()
    {
        auto* renderer = static_cast<ParticleSystemRenderer*>(
            Object::Produce(ParticleSystemRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Recorded at once, so the renderer is deleted even when a failed ASSERT ends the test
        // early.
        m_Loose.push_back(renderer);
        return renderer;
    }
    // Four vertices; each sub-mesh gets the given indices in the given topology.
    Mesh* NewMesh(int subMeshes, int32_t topology, const std::vector<uint16_t>& indices, float halfSize = 1.0f)
    {
        auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The ID is kept and not the pointer, because a test may destroy the mesh before the
        // fixture does.
        m_MeshIDs.push_back(mesh->GetInstanceID());
        // A square around the origin in the z = 0 plane. Its corners lie halfSize times the square
        // root of 2 from the centre, which the radius check relies on.
        const Vector3f corners[4] = {Vector3f(-halfSize, -halfSize, 0.0f), Vector3f(halfSize, -halfSize, 0.0f),
                                     Vector3f(halfSize, halfSize, 0.0f), Vector3f(-halfSize, halfSize, 0.0f)};
        mesh->SetVertices(corners, 4);
        // The sub-meshes must exist before the loop gives each of them its indices.
        mesh->SetSubMeshCount(uint32_t(subMeshes), false);
        for (int i = 0; i < subMeshes; ++i)
            mesh->SetIndices(indices.data(), uint32_t(indices.size()), uint32_t(i), topology, Mesh::kIndices16Bit);
        mesh->RecalculateBounds();
        return mesh;
    }
    Mesh* NewTriangleMesh(float halfSize = 1.0f) { return NewMesh(1, kPrimitiveTriangles, {0, 1, 2, 0, 2, 3}, halfSize); }

    std::vector<Object*> m_Loose;
    std::vector<int32_t> m_MeshIDs;
};
}  // namespace

TEST_F(ParticleSystemRendererTest, StoredFieldsFollowTheRendererBaseInTheirOrder)
{
    ParticleSystemRenderer* renderer = NewLooseRenderer();
    renderer->Reset();
    ParticleRendererSettings& s = renderer->GetSettings();
    s.renderMode = 3;
    s.sortMode = 2;
    s.minParticleSize = 0.1f;
    s.maxParticleSize = 0.25f;
    s.cameraVelocityScale = 0.5f;
    s.velocityScale = 0.75f;
    s.lengthScale = 3.0f;
    s.sortingFudge = -4.0f;
    s.normalDirection = 0.5f;
    s.renderAlignment = 2;
    s.pivot = Vector3f(1.0f, -2.0f, 0.5f);

    std::vector<uint8_t> fixture;
    // The expected tail: two 16-bit modes, seven floats, a 32-bit alignment, three pivot floats
    // and four empty mesh references of 12 bytes. That makes 4 + 28 + 4 + 12 + 48 = 96 bytes.
    AppendValue<uint16_t>(fixture, 3);
    AppendValue<uint16_t>(fixture, 2);
    for (float value : {0.1f, 0.25f, 0.5f, 0.75f, 3.0f, -4.0f, 0.5f})
        AppendValue(fixture, value);
    AppendValue<int32_t>(fixture, 2);
    for (float value : {1.0f, -2.0f, 0.5f})
        AppendValue(fixture, value);
    for (int mesh = 0; mesh < 4; ++mesh)
    {
        AppendValue<int32_t>(fixture, 0);
        AppendValue<int64_t>(fixture, 0);
    }
    const std::vector<uint8_t> written = WriteTransferBytes(*renderer);
    // The base's fields come first and their length isn't fixed here, so only the tail is
    // compared. This check must end the test on failure, or the iterator below would start before
    // the vector.
    ASSERT_GT(written.size(), fixture.size());
    EXPECT_EQ(std::vector<uint8_t>(written.end() - std::ptrdiff_t(fixture.size()), written.end()), fixture);

    ParticleSystemRenderer* copy = NewLooseRenderer();
    ReadTransferBytes<StreamReadTransfer>(*copy, written);
    EXPECT_EQ(copy->GetSettings().renderMode, 3);
    EXPECT_EQ(copy->GetSettings().pivot, Vector3f(1.0f, -2.0f, 0.5f));
    // The sorting fudge comes back through the renderer's sorting distance bias with its sign
    // unchanged.
    EXPECT_EQ(copy->GetSortingDistanceBias(), -4.0f);

    TypeTree tree;
    GenerateTypeTree(*renderer, "ParticleSystemRenderer", tree, 0);
    // Without this flag the loop would pass unnoticed if the tree had no such field.
    bool pivotSeen = false;
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        if (child.GetName() == std::string("m_Pivot"))
        {
            pivotSeen = true;
            EXPECT_EQ(child.GetNode().m_MetaFlag & 0x200000u, 0x200000u);
        }
    EXPECT_TRUE(pivotSeen);
}

TEST_F(ParticleSystemRendererTest, ConsistencyClampsSizesAndTheNormalBlend)
{
    struct Case
    {
        float minSize, maxSize, normal;
        float expectedMin, expectedMax, expectedNormal;
    };
    // A maximum below the minimum is raised to it, so 0.2 and 0.1 give 0.2 and 0.2. The sizes have
    // no upper limit tested here, while the blend is held between 0 and 1. NaN sizes end at 0 and
    // a NaN blend at 1.
    const Case cases[] = {
        {-1.0f, -2.0f, 3.0f, 0.0f, 0.0f, 1.0f},
        {kRendererNaN, kRendererNaN, kRendererNaN, 0.0f, 0.0f, 1.0f},
        {0.2f, 0.1f, -0.5f, 0.2f, 0.2f, 0.0f},
        {0.1f, 0.4f, 0.25f, 0.1f, 0.4f, 0.25f},
    };
    for (const Case& c : cases)
    {
        ParticleSystemRenderer* renderer = NewLooseRenderer();
        // A reference into the renderer, so the checks below see what CheckConsistency changed.
        ParticleRendererSettings& s = renderer->GetSettings();
        s.minParticleSize = c.minSize;
        s.maxParticleSize = c.maxSize;
        s.normalDirection = c.normal;
        renderer->CheckConsistency();
        EXPECT_EQ(s.minParticleSize, c.expectedMin) << c.minSize;
        EXPECT_EQ(s.maxParticleSize, c.expectedMax) << c.maxSize;
        EXPECT_EQ(s.normalDirection, c.expectedNormal) << c.normal;
    }
}

TEST_F(ParticleSystemRendererTest, StoredModesPastTheirTablesDrawAsTheFirst)
{
    ParticleRendererSettings s;
    // The fields hold raw stored numbers; the accessors turn a number without an entry into the
    // first mode.
    s.renderMode = 5;
    s.sortMode = 4;
    s.renderAlignment = 3;
    EXPECT_EQ(s.RenderMode(), kParticleRenderBillboard);
    EXPECT_EQ(s.SortMode(), kParticleSortNone);
    EXPECT_EQ(s.RenderAlignment(), kParticleAlignView);
    // A negative number has to be caught as well as one that is too high.
    s.renderAlignment = -1;
    EXPECT_EQ(s.RenderAlignment(), kParticleAlignView);
    // 4 is the last valid render mode, so the limit must lie just behind it.
    s.renderMode = 4;
    EXPECT_EQ(s.RenderMode(), kParticleRenderMesh);
}

TEST_F(ParticleSystemRendererTest, MeshCacheKeepsUsableMeshesPackedInSlotOrder)
{
    ParticleSystemRenderer* renderer = NewLooseRenderer();
    Mesh* twoParts = NewMesh(2, kPrimitiveTriangles, {0, 1, 2});
    Mesh* strip = NewMesh(1, kPrimitiveTriangleStrip, {0, 1, 3, 2});
    Mesh* big = NewTriangleMesh(3.0f);
    // Slot 0 stays empty and slot 2 gets a mesh with two sub-meshes, which the cache doesn't
    // accept. The strip from slot 1 and the big mesh from slot 3 therefore move up to cache places
    // 0 and 1.
    renderer->SetMesh(1, PPtr<Mesh>(strip));
    renderer->SetMesh(2, PPtr<Mesh>(twoParts));
    renderer->SetMesh(3, PPtr<Mesh>(big));
    renderer->UpdateCachedMeshes();
    EXPECT_EQ(renderer->GetCachedMesh(0), strip);
    EXPECT_EQ(renderer->GetCachedMesh(1), big);
    EXPECT_EQ(renderer->GetCachedMesh(2), nullptr);
    EXPECT_EQ(renderer->GetCachedMesh(3), nullptr);
    // The strip 0 1 3 2 is the triangles 0 1 3 and 3 1 2 (the second turned to keep its winding).
    const dynamic_array<uint16_t>& list = renderer->GetCachedIndices(0);
    // Four strip indices make two triangles, hence six. The test stops here on failure because the
    // next line reads three elements.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(std::vector<uint16_t>(list.begin(), list.begin() + 3), (std::vector<uint16_t>{0, 1, 3}));
    EXPECT_EQ(renderer->GetCachedIndices(1).size(), 6u);
    // The big mesh's corner at (3, 3, 0) is the farthest: 9 + 9 = 18 under the root, about 4.24,
    // against about 1.41 for the strip.
    EXPECT_NEAR(renderer->GetSettings().largestMeshRadius, std::sqrt(18.0f), 1e-5f);
}

TEST_F(ParticleSystemRendererTest, DeletingAMeshClearsEverySlotThatHeldIt)
{
    ParticleSystemRenderer* renderer = NewLooseRenderer();
    Mesh* shared = NewTriangleMesh();
    Mesh* other = NewTriangleMesh();
    renderer->SetMesh(0, PPtr<Mesh>(shared));
    renderer->SetMesh(1, PPtr<Mesh>(other));
    renderer->SetMesh(2, PPtr<Mesh>(shared));
    renderer->UpdateCachedMeshes();
    // Proves that the place was filled, so that a null after the destruction means it was cleared.
    ASSERT_EQ(renderer->GetCachedMesh(2), shared);
    // No UpdateCachedMeshes follows, so the clearing has to come from the destruction. The other
    // mesh stays at place 1, as the places aren't packed again at this point.
    DestroyObjectImmediate(shared, false);
    EXPECT_EQ(renderer->GetCachedMesh(0), nullptr);
    EXPECT_EQ(renderer->GetCachedMesh(1), other);
    EXPECT_EQ(renderer->GetCachedMesh(2), nullptr);
    EXPECT_TRUE(renderer->GetCachedIndices(0).empty());
}

TEST_F(ParticleSystemRendererTest, OnlyARendererBesideAParticleSystemJoinsTheScene)
{
    GameObject* lone = CreateGameObjectWithTransform("Lone");
    m_GameObjects.push_back(lone);
    std::string error;
    auto* loneRenderer =
        static_cast<ParticleSystemRenderer*>(AddComponent(*lone, ParticleSystemRenderer::kClassID, &error));
    ASSERT_NE(loneRenderer, nullptr) << error;
    loneRenderer->UpdateSceneRegistration();
    // Pending updates are run so that a join that was merely put off would show up in the check.
    Renderer::ProcessPendingSceneUpdates(true);
    EXPECT_FALSE(loneRenderer->IsInScene());

    ParticleSystem* system = NewSystem();
    ParticleSystemRenderer* renderer = system->GetRenderer();
    ASSERT_NE(renderer, nullptr);
    renderer->UpdateSceneRegistration();
    EXPECT_TRUE(renderer->IsInScene());
}

TEST_F(ParticleSystemRendererTest, TheRendererShapesTheSystemsBounds)
{
    ParticleFrameClock clock;
    ParticleSystem* system = NewSystem();
    ParticleSystemRenderer* renderer = system->GetRenderer();
    ASSERT_NE(renderer, nullptr);
    system->GetInitialModule().startSize.SetConstant(1.0f);
    // Measured bounds: the analytic form is off.
    system->GetRuntimeState().proceduralCapable = false;
    renderer->GetSettings().pivot = Vector3f(0.0f, -3.0f, 1.0f);
    system->UpdateBounds(system->GetParticles());
    // 0.71 is about half the diagonal of a particle of size 1. The pivot adds its largest
    // component by magnitude, the 3 from y, and this widens the x side too.
    EXPECT_NEAR(system->GetRuntimeState().boundsMax.x, 0.71f + 3.0f, 1e-5f);

    // A stretched particle reaches back along its velocity; stretched systems never go procedural.
    renderer->GetSettings().pivot = Vector3f(0.0f, 0.0f, 0.0f);
    renderer->GetSettings().renderMode = kParticleRenderStretched;
    renderer->GetSettings().velocityScale = 0.5f;
    renderer->GetSettings().lengthScale = 2.0f;
    // Switched back on so that the false below comes from the stretched mode and not from this
    // flag.
    system->GetRuntimeState().proceduralCapable = true;
    EXPECT_FALSE(system->IsProcedural());
    ParticleSystemParticles& particles = system->GetParticles();
    particles.Resize(1);
    particles.position[0] = Vector3f(0.0f, 0.0f, 0.0f);
    particles.velocity[0] = Vector3f(0.0f, 0.0f, 4.0f);
    // Zero here keeps the particle's total speed at exactly 4, the number the tail length is
    // worked out from.
    particles.animatedVelocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
    particles.startSize[0] = 1.0f;
    system->UpdateBounds(particles);
    // Tail at -(4 x (0.5 + 2 x 1 / 4)) = -4 along z.
    EXPECT_NEAR(system->GetRuntimeState().boundsMin.z, -4.0f - 0.71f, 1e-5f);
    // The renderer's bounds are read after FinishUpdate, and their lower z must match the measured
    // -4 - 0.71 = -4.71.
    system->FinishUpdate();
    EXPECT_NEAR(renderer->GetParticleBounds().GetMin().z, -4.71f, 1e-5f);
}
