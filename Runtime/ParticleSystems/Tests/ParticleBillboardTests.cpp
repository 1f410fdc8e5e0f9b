/*
 * Checks the quads generated for billboard particles against positions, texture coordinates and
 * normals worked out by hand for simple cameras. The fixture appends particles straight into a
 * stopped system's arrays, then runs parameter preparation, frame preparation and vertex
 * generation in that order, since each step uses the results of the one before. Settings,
 * parameters and output live in the fixture and carry over between calls, so a test can change one
 * setting and generate again to see its effect. Corners 0 to 3 of a camera-facing quad run top
 * left, top right, bottom right, bottom left.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Rendering/ParticleBillboards.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// A camera at `position` looking along +z with y up; camera space looks down its own -z.
ParticleCameraView CameraLookingAlongZ(const Vector3f& position, bool orthographic = false)
{
    ParticleCameraView view;
    view.worldToCamera.SetIdentity();
    // The flipped z row turns "ahead" into negative camera z. With the camera at z = -10, the
    // world origin gets camera z = -10, ten units in front.
    view.worldToCamera.Get(2, 2) = -1.0f;
    view.worldToCamera.Get(0, 3) = -position.x;
    view.worldToCamera.Get(1, 3) = -position.y;
    // Positive, unlike x and y, because the z row is already negated: -(z - position.z) = -z +
    // position.z.
    view.worldToCamera.Get(2, 3) = position.z;
    view.orthographic = orthographic;
    view.farClip = 100.0f;
    view.viewportWidth = 20.0f;
    return view;
}

// A camera at `position` looking straight down -y, its up along +z.
ParticleCameraView CameraLookingDown(const Vector3f& position)
{
    ParticleCameraView view;
    // Starts from zero because the axes are exchanged; an identity would leave ones on the
    // diagonal at (1, 1) and (2, 2). That is also why (3, 3) has to be set by hand.
    view.worldToCamera.SetZero();
    // camera x = world x, camera y = world z, camera z = world y (looking down means -y ahead).
    view.worldToCamera.Get(0, 0) = 1.0f;
    view.worldToCamera.Get(1, 2) = 1.0f;
    view.worldToCamera.Get(2, 1) = 1.0f;
    view.worldToCamera.Get(3, 3) = 1.0f;
    view.worldToCamera.Get(0, 3) = -position.x;
    view.worldToCamera.Get(1, 3) = -position.z;
    // From a height of 10 the world origin gets camera z = -10, again ten units ahead.
    view.worldToCamera.Get(2, 3) = -position.y;
    view.farClip = 100.0f;
    view.viewportWidth = 20.0f;
    return view;
}

class ParticleBillboardTest : public ParticleSystemTest
{
protected:
    ParticleBillboardTest()
    {
        m_System = NewSystem();
        m_System->Stop();
        m_System->Clear(false, false);
        // Keeps the upper size limit out of the way: ten units ahead it comes to 100 x 20 / 100 x
        // 10 = 200 units. Tests about the limits set their own.
        m_Settings.maxParticleSize = 100.0f;
    }
    // Appends one particle at rest and leaves the earlier ones alone. Rotation is written as
    // given, so it does not follow the start rotation set in the initial module.
    void AddParticle(const Vector3f& position, float size, uint32_t color = 0xFF336699u, float rotation = 0.0f)
    {
        ParticleSystemParticles& particles = m_System->GetParticles();
        const size_t i = particles.Count();
        particles.Resize(i + 1);
        particles.position[i] = position;
        particles.velocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        particles.rotation[i] = rotation;
        particles.startSize[i] = size;
        particles.color[i] = color;
        particles.agePercent[i] = 50.0f;
        particles.invStartLifetime[i] = 1.0f;
        particles.randomSeed[i] = uint32_t(i + 1);
    }
    // Runs the whole path from particles to vertices for the current settings. The result refers
    // to m_Vertices, so the next call overwrites what an earlier caller still holds.
    const std::vector<ParticleBillboardVertex>& Generate(const ParticleCameraView& view)
    {
        const size_t count = m_System->GetParticleCount();
        m_Colors.assign(count, 0);
        m_Sizes.assign(count, 0.0f);
        m_Sheet.assign(count, 0.0f);
        // Sheet positions are handed over only while the sheet module is on; a null pointer stands
        // for no sheet.
        ParticleRenderScratch scratch{m_Colors.data(), m_Sizes.data(),
                                      m_System->GetUVModule().enabled ? m_Sheet.data() : nullptr};
        PrepareParticleRenderParams(m_Settings, *m_System, view, m_Params);
        // Fills the scratch colours and sizes that the generator reads, so it must come between
        // the parameters and the vertices.
        PrepareParticleGeometryFrame(m_System->PeekSharedState(), scratch, m_System->GetParticles(), m_Params, m_Settings);
        m_Vertices.assign(4 * count, ParticleBillboardVertex{});
        GenerateParticleBillboards(m_Params, m_Settings, m_System->GetParticles(), scratch, m_Vertices.data());
        return m_Vertices;
    }
    // Used for quads collapsed to a point. With no vertices it checks nothing, so Generate has to
    // run first with a particle present.
    void ExpectAllAt(const Vector3f& point)
    {
        for (const ParticleBillboardVertex& vertex : m_Vertices)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(vertex.position[k], point[k], 1e-6f);
    }

    ParticleSystem* m_System = nullptr;
    ParticleRendererSettings m_Settings;
    ParticleRenderParams m_Params;
    std::vector<uint32_t> m_Colors;
    std::vector<float> m_Sizes;
    std::vector<float> m_Sheet;
    std::vector<ParticleBillboardVertex> m_Vertices;
};
}  // namespace

TEST_F(ParticleBillboardTest, OneParticleFacesTheCameraWithItsCornersUVsColourAndNormals)
{
    AddParticle(Vector3f(0.0f, 0.0f, 0.0f), 1.0f, 0x80402010u);
    const std::vector<ParticleBillboardVertex>& v = Generate(CameraLookingAlongZ(Vector3f(0.0f, 0.0f, -10.0f)));
    ASSERT_EQ(v.size(), 4u);
    const float corners[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    const float uvs[4][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(v[k].position.x, corners[k][0], 1e-6f) << k;
        EXPECT_NEAR(v[k].position.y, corners[k][1], 1e-6f) << k;
        EXPECT_NEAR(v[k].position.z, 0.0f, 1e-6f) << k;
        EXPECT_EQ(v[k].u, uvs[k][0]);
        EXPECT_EQ(v[k].v, uvs[k][1]);
        // Without a sheet the next frame repeats the current one and the blend is 0.
        EXPECT_EQ(v[k].nextU, uvs[k][0]);
        EXPECT_EQ(v[k].nextV, uvs[k][1]);
        EXPECT_EQ(v[k].blend, 0.0f);
        EXPECT_EQ(v[k].color, 0x80402010u);
        EXPECT_NEAR(v[k].normal.x, 0.0f, 1e-6f);
        EXPECT_NEAR(v[k].normal.y, 0.0f, 1e-6f);
        // The camera looks along +z, so a normal facing it points to -z.
        EXPECT_NEAR(v[k].normal.z, -1.0f, 1e-6f);
    }
    EXPECT_FALSE(m_Params.HasSheet());
    EXPECT_EQ(m_Params.frameCount, 1.0f);

    // Normals that follow the corners alone: blend 0.70710677 towards each corner's direction.
    m_Settings.normalDirection = 0.0f;
    Generate(CameraLookingAlongZ(Vector3f(0.0f, 0.0f, -10.0f)));
    EXPECT_NEAR(m_Params.normalBlend, 0.70710677f, 1e-7f);
    // The top left corner's direction is (-0.7071, 0.7071); scaled by the blend of 0.7071 it gives
    // (-0.5, 0.5).
    EXPECT_NEAR(m_Vertices[0].normal.x, -0.5f, 1e-6f);
    EXPECT_NEAR(m_Vertices[0].normal.y, 0.5f, 1e-6f);
}

TEST_F(ParticleBillboardTest, SizeLimitsAreFractionsOfTheViewportWidth)
{
    m_Settings.minParticleSize = 0.1f;
    m_Settings.maxParticleSize = 0.5f;
    AddParticle(Vector3f(0.0f, 0.0f, 0.0f), 1.0f);
    ParticleRenderParams params;
    // In an orthographic view the limits do not depend on depth: 0.1 x 20 = 2 and 0.5 x 20 = 10
    // units, with both slopes zero.
    PrepareParticleRenderParams(m_Settings, *m_System, CameraLookingAlongZ(Vector3f(0, 0, -10), true), params);
    EXPECT_FLOAT_EQ(params.minSizeConstant, 2.0f);
    EXPECT_FLOAT_EQ(params.maxSizeConstant, 10.0f);
    EXPECT_EQ(params.minSizeSlope, 0.0f);
    EXPECT_EQ(params.maxSizeSlope, 0.0f);
    // In perspective the limits grow with distance, so the constants are zero and the slopes are
    // fraction x width / far clip: 0.1 x 20 / 100 = 0.02. They are negative because camera z is
    // negative ahead, which makes the product positive: -0.02 x -10 = 0.2.
    PrepareParticleRenderParams(m_Settings, *m_System, CameraLookingAlongZ(Vector3f(0, 0, -10), false), params);
    EXPECT_EQ(params.minSizeConstant, 0.0f);
    EXPECT_EQ(params.maxSizeConstant, 0.0f);
    EXPECT_FLOAT_EQ(params.minSizeSlope, -0.02f);
    EXPECT_FLOAT_EQ(params.maxSizeSlope, -0.1f);

    // Ten units ahead the minimum is 0.2 units: a particle of 0.05 is drawn that large.
    m_System->GetParticles().startSize[0] = 0.05f;
    Generate(CameraLookingAlongZ(Vector3f(0.0f, 0.0f, -10.0f)));
    EXPECT_NEAR(m_Vertices[1].position.x - m_Vertices[0].position.x, 0.2f, 1e-6f);
    // Behind the camera the minimum is negative and the quad collapses to its centre.
    Generate(CameraLookingAlongZ(Vector3f(0.0f, 0.0f, 10.0f)));
    // Here camera z is +10, so both limits turn negative, -0.2 and -1, and no positive size is
    // left.
    ExpectAllAt(Vector3f(0.0f, 0.0f, 0.0f));
}

TEST_F(ParticleBillboardTest, SheetFramesAndTheBlendTowardsTheNext)
{
    UVModule& uv = m_System->GetUVModule();
    uv.enabled = true;
    uv.tilesX = 4;
    uv.tilesY = 4;
    AddParticle(Vector3f(0.0f, 0.0f, 0.0f), 1.0f);
    // The sheet position the module gives is replaced below by the test's own value.
    const size_t count = 1;
    m_Colors.assign(count, 0);
    m_Sizes.assign(count, 0.0f);
    m_Sheet.assign(count, 0.0f);
    // Repeats the steps of Generate by hand, because the sheet position has to be replaced after
    // the frame is prepared and before the vertices are written.
    ParticleRenderScratch scratch{m_Colors.data(), m_Sizes.data(), m_Sheet.data()};
    PrepareParticleRenderParams(m_Settings, *m_System, CameraLookingAlongZ(Vector3f(0, 0, -10)), m_Params);
    PrepareParticleGeometryFrame(m_System->PeekSharedState(), scratch, m_System->GetParticles(), m_Params, m_Settings);
    // 0.999 x 16 = 15.984, so the current frame is 15 and the blend towards the next is 0.984.
    m_Sheet[0] = 0.999f;
    m_Vertices.assign(4, ParticleBillboardVertex{});
    GenerateParticleBillboards(m_Params, m_Settings, m_System->GetParticles(), scratch, m_Vertices.data());
    EXPECT_TRUE(m_Params.HasSheet());
    EXPECT_EQ(m_Params.frameCount, 16.0f);
    // Frame 15: the last column of the bottom row.
    EXPECT_FLOAT_EQ(m_Vertices[0].u, 0.75f);
    // Frame 15 is column 3 of row 3: u runs from 0.75 to 1 and v from 0 to 0.25.
    EXPECT_FLOAT_EQ(m_Vertices[1].u, 1.0f);
    EXPECT_FLOAT_EQ(m_Vertices[2].v, 0.0f);
    EXPECT_FLOAT_EQ(m_Vertices[0].v, 0.25f);
    // Frame 16 lies below the sheet.
    EXPECT_FLOAT_EQ(m_Vertices[2].nextV, -0.25f);
    // Frame 16 is column 0 of a fifth row, whose lower edge is 1 - 5 x 0.25 = -0.25. The next
    // frame is not wrapped back to frame 0 here.
    EXPECT_FLOAT_EQ(m_Vertices[0].nextU, 0.0f);
    EXPECT_NEAR(m_Vertices[0].blend, 0.984f, 1e-4f);
}

TEST_F(ParticleBillboardTest, StretchedParticleAtRestWithoutVelocityScaleIsAPoint)
{
    m_Settings.renderMode = kParticleRenderStretched;
    AddParticle(Vector3f(1.0f, 2.0f, 3.0f), 1.0f);
    Generate(CameraLookingAlongZ(Vector3f(0.0f, 0.0f, -10.0f)));
    // With no velocity there is no direction to stretch in, so head and tail meet at the
    // particle's position.
    ExpectAllAt(Vector3f(1.0f, 2.0f, 3.0f));

    // Moving along x at 4 units per second, the tail trails by length scale x size = 2 units.
    m_System->GetParticles().velocity[0] = Vector3f(4.0f, 0.0f, 0.0f);
    Generate(CameraLookingAlongZ(Vector3f(0.0f, 0.0f, -10.0f)));
    // Vertex 1 lies at the tail and vertex 0 at the head. The speed of 4 does not enter the length
    // of 2, since no velocity scale is set.
    EXPECT_NEAR(m_Vertices[1].position.x, 1.0f - 2.0f, 1e-4f);
    EXPECT_NEAR(m_Vertices[0].position.x, 1.0f, 1e-4f);
    // Across the direction of travel the quad keeps the particle's size of 1.
    EXPECT_NEAR(std::fabs(m_Vertices[0].position.y - m_Vertices[3].position.y), 1.0f, 1e-4f);
}

TEST_F(ParticleBillboardTest, VerticalBillboardSeenFromAboveDegeneratesToALine)
{
    m_Settings.renderMode = kParticleRenderVertical;
    AddParticle(Vector3f(0.0f, 0.0f, 0.0f), 1.0f);
    Generate(CameraLookingDown(Vector3f(0.0f, 10.0f, 0.0f)));
    // The quad's upright axis is parallel to the view direction, so no sideways direction can be
    // derived and the right axis is zero.
    EXPECT_EQ(m_Params.rightAxis, Vector3f(0.0f, 0.0f, 0.0f));
    // All four corners on one line through the centre.
    const Vector3f a = m_Vertices[0].position;
    // The particle sits at the origin, so a zero cross product with corner 0 means that the corner
    // lies on the same line through the centre.
    for (const ParticleBillboardVertex& vertex : m_Vertices)
        EXPECT_NEAR(SqrMagnitude(Cross(vertex.position, a)), 0.0f, 1e-10f);

    // Horizontal quads seen from above keep their full square.
    m_Settings.renderMode = kParticleRenderHorizontal;
    Generate(CameraLookingDown(Vector3f(0.0f, 10.0f, 0.0f)));
    // Corners 0 and 2 are opposite, so this fixes the diagonal at 1 for a particle of size 1. A
    // camera-facing quad of that size has a diagonal of about 1.414.
    EXPECT_NEAR(Magnitude(m_Vertices[0].position - m_Vertices[2].position), 2.0f * 0.5f, 1e-5f);
    for (const ParticleBillboardVertex& vertex : m_Vertices)
        EXPECT_NEAR(vertex.position.y, 0.0f, 1e-6f);
}

TEST_F(ParticleBillboardTest, ParticleScaleStretchesCornersWithYAndZExchanged)
{
    GetTransformOf(*m_System->GetGameObject())->SetLocalScale(Vector3f(1.0f, 2.0f, 3.0f));
    m_System->GetMainState().scalingMode = kParticleScalingLocal;
    m_System->GetMainState().moveWithTransform = false;
    m_Settings.renderAlignment = kParticleAlignWorld;
    AddParticle(Vector3f(0.0f, 0.0f, 0.0f), 1.0f);
    Generate(CameraLookingAlongZ(Vector3f(0.0f, 0.0f, -10.0f)));
    EXPECT_NEAR(m_Vertices[0].position.x, -0.5f, 1e-6f);
    // The corner's height takes the z scale: 0.5 x 3 = 1.5. Using the y scale of 2 would give 1.0.
    EXPECT_NEAR(m_Vertices[0].position.y, 1.5f, 1e-6f);
}

TEST_F(ParticleBillboardTest, AVeryShortPivotCountsAsNone)
{
    AddParticle(Vector3f(0.0f, 0.0f, 0.0f), 1.0f);
    // Its squared length is just under 1e-5. If applied, it would move the corner by about 0.003,
    // far more than the tolerance of 1e-7 below.
    m_Settings.pivot = Vector3f(std::sqrt(1e-5f) * 0.999f, 0.0f, 0.0f);
    Generate(CameraLookingAlongZ(Vector3f(0.0f, 0.0f, -10.0f)));
    EXPECT_NEAR(m_Vertices[0].position.x, -0.5f, 1e-7f);
    m_Settings.pivot = Vector3f(1.0f, 0.0f, 0.0f);
    Generate(CameraLookingAlongZ(Vector3f(0.0f, 0.0f, -10.0f)));
    // A pivot of 1 moves the quad by one particle size to the right: -0.5 + 1 = 0.5.
    EXPECT_NEAR(m_Vertices[0].position.x, 0.5f, 1e-6f);
}

TEST_F(ParticleBillboardTest, AConstantStartRotationWithoutRotationModulesSharesOneRotation)
{
    // Sharing is decided from the module's constant, so the particles added below are given the
    // same 0.5 by hand to agree with it.
    m_System->GetInitialModule().startRotation.SetConstant(0.5f);
    AddParticle(Vector3f(0.0f, 0.0f, 0.0f), 1.0f, 0xFFFFFFFFu, 0.5f);
    AddParticle(Vector3f(1.0f, 0.0f, 0.0f), 1.0f, 0xFFFFFFFFu, 0.5f);
    Generate(CameraLookingAlongZ(Vector3f(0.0f, 0.0f, -10.0f)));
    EXPECT_TRUE(m_Params.sameRotation);
    // Both quads turned alike.
    EXPECT_NEAR(m_Vertices[4].position.x - 1.0f, m_Vertices[0].position.x, 1e-6f);
    EXPECT_NEAR(m_Vertices[4].position.y, m_Vertices[0].position.y, 1e-6f);

    // Enabling the module is enough to end the sharing, although both particles still hold the
    // same rotation.
    m_System->GetRotationModule().enabled = true;
    Generate(CameraLookingAlongZ(Vector3f(0.0f, 0.0f, -10.0f)));
    EXPECT_FALSE(m_Params.sameRotation);
}
