/*
 * Checks how much vertex and index space the particle geometry jobs ask for and which ranges are
 * then drawn, using a device that records calls instead of drawing. Each test fills particle
 * storage by hand, prepares the renderers for a view, which requests and fills a chunk, and
 * compares the recorded calls and data. Drawing comes after preparation because it uses the ranges
 * laid out there. The recording device is the current one for as long as the fixture lives.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Rendering/ParticleBillboards.h"
#include "Runtime/ParticleSystems/Rendering/ParticleGeometryJobs.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/RendererScene/Tests/CullingWorkers.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"

namespace
{
// A camera at (0, 0, -distance) looking along +z.
ParticleViewForGeometry ViewFromBehind(float distance)
{
    ParticleViewForGeometry view;
    view.view.worldToCamera.SetIdentity();
    // Camera space looks down -z, so z is flipped as well as moved: with a distance of 10 the
    // world origin gets z = -10 and the camera's own place gets 0.
    view.view.worldToCamera.Get(2, 2) = -1.0f;
    view.view.worldToCamera.Get(2, 3) = -distance;
    view.view.farClip = 100.0f;
    view.view.viewportWidth = 20.0f;
    view.worldToClip = view.view.worldToCamera;
    view.cullingMask = 0xFFFFFFFFu;
    return view;
}

class ParticleGeometryJobsTest : public ParticleSystemTest
{
protected:
    // The current device is a plain pointer to this member. The destructor's body clears it while
    // m_Device still exists, so it never points to a dead object.
    ParticleGeometryJobsTest() { SetGfxDevice(&m_Device); }
    ~ParticleGeometryJobsTest() override { SetGfxDevice(nullptr); }

    ParticleSystemRenderer* NewSystemWithParticles(size_t count)
    {
        ParticleSystem* system = NewSystem();
        // Stopped and emptied, the system holds just the particles written below.
        system->Stop();
        system->Clear(false, false);
        ParticleSystemParticles& particles = system->GetParticles();
        particles.Resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            // x runs from 0 to 0.99 and starts over after 100 particles, so particle 19999 sits at
            // 0.99.
            particles.position[i] = Vector3f(float(i % 100) * 0.01f, 0.0f, 0.0f);
            particles.velocity[i] = particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.rotation[i] = 0.0f;
            particles.startSize[i] = 0.1f;
            particles.color[i] = 0xFFFFFFFFu;
            particles.agePercent[i] = 10.0f;
            particles.invStartLifetime[i] = 1.0f;
        }
        return system->GetRenderer();
    }
    // Picks the chunk requests out of the recorded calls. rfind with position 0 can match only at
    // the start, which makes it a prefix test.
    std::vector<std::string> ChunkCalls() const
    {
        std::vector<std::string> chunks;
        for (const std::string& call : m_Device.Calls())
            if (call.rfind("GetChunk", 0) == 0)
                chunks.push_back(call);
        return chunks;
    }

    RecordingGfxDevice m_Device;
};
}  // namespace

TEST_F(ParticleGeometryJobsTest, TwentyThousandBillboardsFillOneChunkAndDrawInTwoPieces)
{
    ScopedCullingWorkers workers(3);
    BaseRenderer* renderer = NewSystemWithParticles(20000);
    PrepareParticleRenderersForView(&renderer, 1, ViewFromBehind(10.0f));
    // 20000 quads need 80000 vertices of 52 bytes. The index list covers one piece only: 16-bit
    // indices reach 65536 vertices, which is 16384 quads or 98304 indices.
    EXPECT_EQ(ChunkCalls(), (std::vector<std::string>{"GetChunk(52,80000,98304,0)"}));
    const std::vector<uint16_t>& indices = m_Device.GetRecordingVBO()->indices;
    ASSERT_EQ(indices.size(), 98304u);
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.begin() + 12),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // 4 * 16383 + 3 is 65535, the highest value 16 bits can hold.
    EXPECT_EQ(indices.back(), uint16_t(4 * 16383 + 3));

    // The last particle's quad sits at its own place in the chunk.
    const auto* vertices = reinterpret_cast<const ParticleBillboardVertex*>(m_Device.GetRecordingVBO()->vertices.data());
    // The quad's first corner lies half the size of 0.1 to the left of the particle at 0.99.
    EXPECT_NEAR(vertices[4 * 19999].position.x, 0.99f - 0.05f, 1e-5f);
    EXPECT_EQ(vertices[4 * 19999 + 3].color, 0xFFFFFFFFu);

    VertexInputBindings bindings{};
    DrawParticleRenderers(&renderer, 1, bindings);
    const std::vector<DynamicVBODrawRange>& ranges = m_Device.GetRecordingVBO()->drawnRanges;
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].vertexCount, 4u * 16384u);
    EXPECT_EQ(ranges[0].indexCount, 6u * 16384u);
    // What is left after the first full piece: 20000 - 16384 = 3616 quads.
    EXPECT_EQ(ranges[1].vertexCount, 4u * 3616u);
    EXPECT_EQ(ranges[1].indexCount, 6u * 3616u);
    EXPECT_EQ(ranges[0].indexOffset, 0u);
    // Both pieces start at index 0 and share one list; the second moves its vertices instead, by
    // 16384 quads of 4 * 52 = 208 bytes.
    EXPECT_EQ(ranges[1].indexOffset, 0u);
    EXPECT_EQ(ranges[1].vertexOffset, 208u * 16384u);
}

TEST_F(ParticleGeometryJobsTest, ASecondCameraWithTheSameViewReusesTheGeometry)
{
    BaseRenderer* renderers[] = {NewSystemWithParticles(10), NewSystemWithParticles(30)};
    PrepareParticleRenderersForView(renderers, 2, ViewFromBehind(10.0f));
    // The vertices add up, 4 * (10 + 30) = 160, but the shared index list only needs to fit the
    // larger renderer, 6 * 30 = 180.
    ASSERT_EQ(ChunkCalls(), (std::vector<std::string>{"GetChunk(52,160,180,0)"}));
    PrepareParticleRenderersForView(renderers, 2, ViewFromBehind(10.0f));
    EXPECT_EQ(ChunkCalls().size(), 1u);
    // Another view makes them again; the second renderer starts after the first's 10 quads.
    PrepareParticleRenderersForView(renderers, 2, ViewFromBehind(12.0f));
    EXPECT_EQ(ChunkCalls().size(), 2u);
    // 10 quads of 208 bytes come first.
    EXPECT_EQ(static_cast<ParticleSystemRenderer*>(renderers[1])->GetGeometry().vertexByteOffset, 2080u);
}

TEST_F(ParticleGeometryJobsTest, NativeQuadsNeedNoIndexJobAndAMeshRendererWithoutMeshesDrawsNothing)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // The capabilities are shared by the whole process, so the old value is put back as soon as
    // preparation is done.
    const bool saved = caps.hasNativeQuads;
    caps.hasNativeQuads = true;
    ParticleSystemRenderer* mesh = NewSystemWithParticles(5);
    mesh->GetSettings().renderMode = kParticleRenderMesh;
    BaseRenderer* renderers[] = {NewSystemWithParticles(10), mesh};
    PrepareParticleRenderersForView(renderers, 2, ViewFromBehind(10.0f));
    caps.hasNativeQuads = saved;
    // 40 vertices are the billboard renderer's 10 quads alone, without indices. The mesh
    // renderer's five particles add nothing.
    EXPECT_EQ(ChunkCalls(), (std::vector<std::string>{"GetChunk(52,40,0,2)"}));
    EXPECT_EQ(mesh->GetGeometry().planMeshCount, 0);
}

TEST_F(ParticleGeometryJobsTest, AJobsReferenceOutlivesItsDestroyedSystem)
{
    ParticleSystem* system = NewSystem();
    ParticleSystemSharedState held = system->AcquireSharedState();
    GameObject* gameObject = system->GetGameObject();
    // Taken off the fixture's list first, so that the list does not keep a pointer to the
    // destroyed object.
    m_GameObjects.erase(std::find(m_GameObjects.begin(), m_GameObjects.end(), gameObject));
    DestroyObjectImmediate(gameObject, true);
    // The storage is still there for the job to read; its release frees it (AddressSanitizer
    // reports a leak or a double free otherwise).
    held.particles->Resize(3);
    EXPECT_EQ(held.particles->Count(), 3u);
    held.Release();
}
