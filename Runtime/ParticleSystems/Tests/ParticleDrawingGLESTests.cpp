// Particles drawn on llvmpipe through the GLES device: the geometry jobs' chunk, the shared quad
// index list and the draw, read back pixel by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/Tests/VertexColorGLESFixture.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Rendering/ParticleGeometryJobs.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// Pixels are compared as 0xRRGGBBAA words, so this is opaque black, the same colour that Draw
// clears to.
constexpr uint32_t kClearBlack = 0x000000FFu;

// Builds burst systems, draws them into one frame and hands the pixels back. The fixture keeps
// each game object and the cube it makes, because the tests only hold references into them.
class ParticleDrawingGLES : public VertexColorGLESTest
{
protected:
    // The objects go before the base class's teardown, while what the base set up still exists.
    void TearDown() override
    {
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectImmediate(gameObject, true);
        if (m_Cube != nullptr)
            DestroyObjectImmediate(m_Cube, false);
        VertexColorGLESTest::TearDown();
    }
    // A system that bursts `count` still particles of the colour at its place in its first step.
    ParticleSystem& BurstOne(const Vector3f& place, ColorRGBA32 color, int count = 1)
    {
        GameObject* gameObject = CreateGameObjectWithTransform("Burst");
        m_GameObjects.push_back(gameObject);
        static_cast<Transform*>(gameObject->GetTransform())->SetPosition(place);
        std::string error;
        auto* system = static_cast<ParticleSystem*>(AddComponent(*gameObject, ParticleSystem::kClassID, &error));
        // Stopping and emptying first means that the settings below are in place before the first
        // particle is born.
        system->Stop();
        system->Clear(false, false);
        system->GetMainState().startDelay.SetConstant(0.0f);
        InitialModule& initial = system->GetInitialModule();
        initial.startSpeed.SetConstant(0.0f);
        initial.startSize.SetConstant(0.2f);
        initial.startRotation.SetConstant(0.0f);
        initial.startLifetime.SetConstant(10.0f);
        initial.startColor.maxColor = color;
        EmissionModule& emission = system->GetEmissionModule();
        // With a rate of zero the burst is the only source, so the particle count is exactly the
        // burst's.
        emission.rate.SetConstant(0.0f);
        emission.m_BurstCount = 1;
        emission.burstTime[0] = 0.0f;
        // The lower and upper count are equal, which leaves no room for a random choice between
        // them. The count must fit 16 bits.
        emission.burstCount[0] = emission.burstCountMax[0] = uint16_t(count);
        // Without a shape the particles start at the system's own place, which the tests need to
        // know where to look for them.
        system->GetShapeModule().enabled = false;
        system->Play(false);
        // One step by hand, in the order prepare, update, finish. It starts at time 0, where the
        // burst sits, and the lifetime of 10 s keeps the particles alive long after it.
        system->PrepareForUpdate(0.02f, false);
        system->Update(system->GetParticles(), false, false, 0, 0.02f);
        system->FinishUpdate();
        return *system;
    }
    // Draws the renderers seen from (0, 0, 1.5) looking down -z; clip space is world space but
    // for depth, which is squeezed so that depths down to -10 stay inside the clip volume.
    std::vector<uint8_t> Draw(std::vector<BaseRenderer*> renderers, const char* png)
    {
        const int width = GLESDeviceTestShell::Width();
        const int height = GLESDeviceTestShell::Height();
        GfxDevice& device = Device();
        DynamicVBO::BeginMainThreadFrame();
        device.BeginFrame();
        device.SetViewport({0, 0, width, height});
        device.SetViewMatrix(Matrix4x4f());
        Matrix4x4f squeeze;
        squeeze.SetIdentity();
        // A depth of -10 becomes -0.5, well inside the range of -1 to 1. x and y are left alone,
        // so a test can use world positions as clip positions.
        squeeze.Get(2, 2) = 0.05f;
        device.SetProjectionMatrix(squeeze);
        device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
        // Without depth writes, whatever is drawn later covers what was drawn earlier. The sorting
        // test depends on this: the colour on top then tells the drawing order.
        DepthStateDescription noDepth;
        noDepth.write = 0;
        noDepth.compareFunction = 0;
        device.SetDepthState(device.CreateDepthState(noDepth));
        ParticleViewForGeometry view;
        // Moving the world by -1.5 puts the eye at z = 1.5, so a particle at world z = -8.5 has
        // depth -10.
        view.view.worldToCamera.SetTranslate(Vector3f(0.0f, 0.0f, -1.5f));
        view.view.farClip = 100.0f;
        view.view.viewportWidth = 100.0f;
        view.worldToClip = view.view.worldToCamera;
        view.cullingMask = 0xFFFFFFFFu;
        // Preparation must come before the draw, which uses the geometry made here for this view.
        PrepareParticleRenderersForView(renderers.data(), renderers.size(), view);
        BindTestProgram(Device(), m_Program, m_Outputs, m_Stream);
        DrawParticleRenderers(renderers.data(), renderers.size(), *m_Outputs.inputBindings);
        // Four bytes per pixel. The width is widened to size_t first so that the product is not
        // computed in int.
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        // The pixels are read before EndFrame, while the frame is still open. The PNG is only for
        // looking at; the tests check the returned bytes.
        EXPECT_TRUE(device.CaptureScreenshot(0, 0, width, height, pixels.data()));
        WritePNG(png, pixels, width, height);
        device.EndFrame();
        return pixels;
    }
    // The pixel a clip-space x, y lands on.
    static uint32_t PixelOf(const std::vector<uint8_t>& pixels, float x, float y)
    {
        const int width = GLESDeviceTestShell::Width();
        const int height = GLESDeviceTestShell::Height();
        // Maps -1..1 to 0..size: with a width of 100, x = -0.5 gives column 25. A coordinate of
        // exactly 1 would give the column or row past the last, so callers stay below 1.
        return PixelAt(pixels, width, int((x + 1.0f) * 0.5f * float(width)), int((y + 1.0f) * 0.5f * float(height)));
    }

    // A white cube of edge 1 around the origin: eight corners, two triangles per face.
    Mesh* NewWhiteCube()
    {
        // TearDown destroys only the mesh m_Cube points to, so a test may call this once.
        m_Cube = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Each bit of the corner number picks the sign on one axis: corner 5 has bits 0 and 2 set
        // and lies at (0.5, -0.5, 0.5). The index list below relies on this numbering.
        Vector3f corners[8];
        for (int c = 0; c < 8; ++c)
            corners[c] = Vector3f((c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f, (c & 4) ? 0.5f : -0.5f);
        m_Cube->SetVertices(corners, 8);
        // White vertex colours leave the particle's own colour unchanged when the two are
        // multiplied, so the test can expect exact colours.
        const std::vector<ColorRGBA32> white(8, ColorRGBA32(255, 255, 255, 255));
        m_Cube->SetColors32(white.data(), 8);
        const uint16_t indices[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                      2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
        m_Cube->SetSubMeshCount(1, false);
        m_Cube->SetIndices(indices, 36, 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
        m_Cube->RecalculateBounds();
        return m_Cube;
    }

    std::vector<GameObject*> m_GameObjects;
    Mesh* m_Cube = nullptr;
};

// Where the test's view puts a world point: the same identity view and depth squeeze as the
// device is given, applied by glm.
glm::vec2 ProjectWithGlm(const Vector3f& world, const Matrix4x4f& model)
{
    // make_mat4 reads 16 floats column by column, so GetPtr() has to deliver them in that order.
    const glm::mat4 modelMatrix = glm::make_mat4(model.GetPtr());
    glm::mat4 squeeze(1.0f);
    squeeze[2][2] = 0.05f;
    const glm::vec4 clip = squeeze * glm::mat4(1.0f) * modelMatrix * glm::vec4(world.x, world.y, world.z, 1.0f);
    // The matrices used here are affine and w stays 1; the division keeps the result right for a
    // projective one too.
    return glm::vec2(clip.x / clip.w, clip.y / clip.w);
}
}  // namespace

TEST_F(ParticleDrawingGLES, ThreeBurstsShowTheirColoursWhereTheirCentresProject)
{
    ParticleSystem& red = BurstOne(Vector3f(-0.5f, 0.25f, 0.0f), ColorRGBA32(255, 0, 0, 255));
    ParticleSystem& green = BurstOne(Vector3f(0.0f, -0.25f, 0.0f), ColorRGBA32(0, 255, 0, 255));
    ParticleSystem& blue = BurstOne(Vector3f(0.5f, 0.5f, 0.0f), ColorRGBA32(0, 0, 255, 255));
    for (ParticleSystem* system : {&red, &green, &blue})
        ASSERT_EQ(system->GetParticleCount(), 1u);
    const std::vector<uint8_t> pixels =
        Draw({red.GetRenderer(), green.GetRenderer(), blue.GetRenderer()}, "ParticleBurstsGLES.png");
    EXPECT_EQ(PixelOf(pixels, -0.5f, 0.25f), 0xFF0000FFu);
    EXPECT_EQ(PixelOf(pixels, 0.0f, -0.25f), 0x00FF00FFu);
    EXPECT_EQ(PixelOf(pixels, 0.5f, 0.5f), 0x0000FFFFu);
    // The quads reach 0.1 to each side of their centres, so the row at y = -0.8 lies below the
    // lowest of them, which ends at -0.35.
    for (const float x : {-0.9f, -0.2f, 0.25f, 0.9f})
        EXPECT_EQ(PixelOf(pixels, x, -0.8f), kClearBlack) << x;
    // This is the red burst's place mirrored in y: an image read back upside down would show red
    // here.
    EXPECT_EQ(PixelOf(pixels, -0.5f, -0.25f), kClearBlack);
}

TEST_F(ParticleDrawingGLES, SortingByDistancePutsTheNearerParticleOnTop)
{
    // Storage order red (depth -5) then green (depth -10), both over the middle of the view.
    ParticleSystem& system = BurstOne(Vector3f(0.0f, 0.0f, -3.5f), ColorRGBA32(255, 0, 0, 255));
    ParticleSystemParticles& particles = system.GetParticles();
    // Nothing emits the second particle, so each of its fields that matters to the drawing is
    // filled in by hand below.
    particles.Resize(2);
    particles.position[1] = Vector3f(0.0f, 0.0f, -8.5f);
    particles.velocity[1] = particles.animatedVelocity[1] = Vector3f(0.0f, 0.0f, 0.0f);
    particles.startSize[1] = particles.startSize[0];
    particles.rotation[1] = 0.0f;
    // The packed word has red in its low byte: 0xFF0000FF ^ 0x0000FFFF gives 0xFF00FF00.
    particles.color[1] = particles.color[0] ^ 0x0000FFFFu;  // red to green, alpha kept
    particles.agePercent[1] = particles.agePercent[0];
    particles.invStartLifetime[1] = particles.invStartLifetime[0];
    // Stored positions now count as world positions, so the -8.5 above is not shifted again by the
    // system's own place.
    system.GetMainState().moveWithTransform = false;
    ParticleSystemRenderer* renderer = system.GetRenderer();

    renderer->GetSettings().sortMode = kParticleSortByDistance;
    // Far to near, green is drawn first and red covers it.
    EXPECT_EQ(PixelOf(Draw({renderer}, "ParticleSortedGLES.png"), 0.0f, 0.0f), 0xFF0000FFu);
    renderer->GetSettings().sortMode = kParticleSortNone;
    // The sort left green (the farther) first in the storage; put red first again.
    const uint32_t greenPacked = 0xFF00FF00u;
    // Makes sure that the sort did reorder the storage. Had it not, the swap below would put green
    // first and the last check would test the wrong order.
    ASSERT_EQ(particles.color[0], greenPacked);
    // In storage order green now comes last and covers red although it is farther away.
    particles.Swap(0, 1);
    EXPECT_EQ(PixelOf(Draw({renderer}, "ParticleUnsortedGLES.png"), 0.0f, 0.0f), 0x00FF00FFu);
}

TEST_F(ParticleDrawingGLES, FourMeshParticleCubesShowTheirColoursWhereGlmProjectsTheirCentres)
{
    ParticleSystem& system = BurstOne(Vector3f(0.1f, -0.1f, 0.0f), ColorRGBA32(255, 255, 255, 255), 4);
    ParticleSystemParticles& particles = system.GetParticles();
    ASSERT_EQ(particles.Count(), 4u);
    const Vector3f places[4] = {Vector3f(-0.6f, -0.5f, 0.0f), Vector3f(0.5f, -0.4f, -1.0f), Vector3f(-0.3f, 0.5f, 0.5f),
                                Vector3f(0.4f, 0.45f, -2.0f)};
    // Packed with red in the low byte: the last word, 0xFF00FFFF, has red and green set and is
    // yellow, which reads back as 0xFFFF00FF.
    const uint32_t colors[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFF00FFFFu};
    for (size_t i = 0; i < 4; ++i)
    {
        particles.position[i] = places[i];
        particles.color[i] = colors[i];
    }
    ParticleSystemRenderer* renderer = system.GetRenderer();
    renderer->GetSettings().renderMode = kParticleRenderMesh;
    // The cube's edge of 1 is scaled by the start size of 0.2. Each cube has a single colour, so
    // it does not matter which of its faces is drawn last without a depth test.
    renderer->SetMesh(0, PPtr<Mesh>(NewWhiteCube()));
    renderer->UpdateCachedMeshes();

    const std::vector<uint8_t> pixels = Draw({renderer}, "ParticleMeshCubesGLES.png");
    ASSERT_EQ(renderer->GetGeometry().planMeshCount, 1);
    // Taken after Draw, so it is the matrix of the geometry that was just drawn.
    const Matrix4x4f& simulationToWorld = renderer->GetGeometry().simulationToWorld;
    // Packed red-low words as the pixels' 0xRRGGBBAA.
    const uint32_t expected[4] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFF00FFu};
    for (size_t i = 0; i < 4; ++i)
    {
        // The places are local to the system, which sits at (0.1, -0.1, 0): the first, (-0.6,
        // -0.5), lands at (-0.5, -0.6).
        const glm::vec2 centre = ProjectWithGlm(places[i], simulationToWorld);
        EXPECT_EQ(PixelOf(pixels, centre.x, centre.y), expected[i]) << i;
    }
    EXPECT_EQ(PixelOf(pixels, 0.9f, -0.9f), kClearBlack);
}
