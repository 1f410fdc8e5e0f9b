// Mesh shape emission: the area-weighted triangle table, the vertex, edge and triangle samplers,
// the colours of materials and vertices, and the mesh's lifetime around updates.
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gsl/gsl_cdf.h>
#include <gtest/gtest.h>

#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/CoreServices/Math/BoneInfluence.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/MeshesRenderers/Tests/SkinningTestSupport.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ShapeMeshEmission.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/RendererScene/Tests/MaterialTestScope.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"

namespace
{
// One sub-mesh as NewMesh takes it. The topology decides how the indices are read: as separate
// triples by default, or as a strip in which each index after the second adds a triangle.
struct SubMeshSpec
{
    std::vector<uint16_t> indices;
    int32_t topology = kPrimitiveTriangles;
};

// Builds meshes, renderers and systems for the tests and removes the meshes afterwards.
// MeshShapeSystem acquires the mesh data by hand and Place runs the shape on pending particles, so
// most tests sample a mesh without playing the system.
class ShapeMeshEmissionTest : public ParticleSystemTest
{
protected:
    ~ShapeMeshEmissionTest() override
    {
        // A test may already have destroyed its mesh. Looking each one up by ID skips those, where
        // a kept pointer would be dangling.
        for (int32_t id : m_MeshIDs)
            if (Object* mesh = Object::IDToPointer(id))
                DestroyObjectImmediate(mesh, false);
    }

    // Builds a mesh from positions, optional vertex colours (one per position) and one spec per
    // sub-mesh. The fixture destroys the mesh, so callers must not rely on it after the test.
    Mesh* NewMesh(const std::vector<Vector3f>& positions, const std::vector<SubMeshSpec>& subMeshes,
                  const std::vector<ColorRGBA32>& colors = {})
    {
        auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_MeshIDs.push_back(mesh->GetInstanceID());
        mesh->SetVertices(positions.data(), uint32_t(positions.size()));
        if (!colors.empty())
            mesh->SetColors32(colors.data(), uint32_t(colors.size()));
        // The sub-mesh count has to be set before the loop fills each sub-mesh by its index.
        mesh->SetSubMeshCount(uint32_t(subMeshes.size()), false);
        for (size_t s = 0; s < subMeshes.size(); ++s)
            mesh->SetIndices(subMeshes[s].indices.data(), uint32_t(subMeshes[s].indices.size()), uint32_t(s),
                             subMeshes[s].topology, Mesh::kIndices16Bit);
        // The bounds are taken from the positions set above. The test of procedural bounds depends
        // on them.
        mesh->RecalculateBounds();
        return mesh;
    }
    // Triangles of areas 3 (at x 0 to 3) and 1 (at x 10 to 11).
    Mesh* NewThreeToOneMesh(const std::vector<ColorRGBA32>& colors = {})
    {
        // The areas are 3 * 2 / 2 = 3 and 1 * 2 / 2 = 1. The gap between x 3 and x 10 lets a test
        // tell from x alone which triangle a sample fell on.
        return NewMesh({Vector3f(0.0f, 0.0f, 0.0f), Vector3f(3.0f, 0.0f, 0.0f), Vector3f(0.0f, 2.0f, 0.0f),
                        Vector3f(10.0f, 0.0f, 0.0f), Vector3f(11.0f, 0.0f, 0.0f), Vector3f(10.0f, 2.0f, 0.0f)},
                       {SubMeshSpec{{0, 1, 2, 3, 4, 5}}}, colors);
    }

    // A system whose shape is the mesh, its mesh data held as for an update.
    ParticleSystem* MeshShapeSystem(Mesh* mesh, int32_t placement)
    {
        ParticleSystem* system = NewSystem();
        ShapeModule& shape = system->GetShapeModule();
        shape.type = kShapeMesh;
        shape.placementMode = placement;
        // A null mesh is stored as ID 0, which resolves to no mesh. This is how a test asks for a
        // shape without one.
        shape.m_Mesh.instanceID = mesh != nullptr ? mesh->GetInstanceID() : 0;
        // A fixed seed makes the samples the same on every run, so the statistical checks cannot
        // fail by chance now and then.
        shape.ResetSeed(77);
        // The data stays held when this returns. A test that changes or deletes the mesh calls
        // Release first.
        system->GetShapeMeshEmission().Acquire(shape, ParticleSystemRuntimeState::IdentityMatrix());
        return system;
    }
    // n particles at the origin, white, moving along +Z, placed by the system's shape.
    static ParticleSystemParticles& Place(ParticleSystem& system, size_t n)
    {
        // The particles live in the system's own pending storage, so a second call on the same
        // system overwrites what an earlier returned reference shows. Check the first result
        // before placing again.
        ParticleSystemParticles& particles = system.GetPendingParticles();
        particles.Resize(n);
        for (size_t i = 0; i < n; ++i)
        {
            // All values are reset on each call. A particle the shape leaves alone therefore reads
            // as origin and white, which is what the tests without a mesh or without mesh colours
            // look for.
            particles.position[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.velocity[i] = Vector3f(0.0f, 0.0f, 1.0f);
            particles.color[i] = 0xFFFFFFFFu;
        }
        system.GetShapeModule().Start(system.GetRuntimeState(), particles,
                                      ParticleSystemRuntimeState::IdentityMatrix(), 0, &system.GetShapeMeshEmission());
        return particles;
    }

    // A one-triangle mesh bound to one bone at the origin turned a quarter about Z, on a renderer
    // of its own game object.
    struct SkinnedTriangle
    {
        SkinnedMeshRenderer* renderer = nullptr;
        // Worked out with glm rather than the engine's own maths, so a mistake in the engine's
        // skinning cannot hide in the expected values. They are fixed at creation and would be
        // wrong if the bone moved later.
        std::vector<glm::vec3> corners;  // in the world, as glm turns them

        // Compares each axis within 1e-4. On a miss it reports the point itself, since the
        // caller's EXPECT_TRUE would only say that the result was false.
        bool IsCorner(const Vector3f& p) const
        {
            for (const glm::vec3& c : corners)
                if (std::fabs(p.x - c.x) < 1e-4f && std::fabs(p.y - c.y) < 1e-4f && std::fabs(p.z - c.z) < 1e-4f)
                    return true;
            ADD_FAILURE() << p.x << ", " << p.y << ", " << p.z;
            return false;
        }
    };
    SkinnedTriangle NewSkinnedTriangle()
    {
        // The quarter turn takes (1, 0, 0) to (0, 1, 0), (2, 0, 0) to (0, 2, 0) and (1, 0.5, 0) to
        // (-0.5, 1, 0). No turned corner coincides with an unturned one, so samples taken from the
        // unskinned mesh would be noticed.
        const std::vector<Vector3f> corners = {Vector3f(1.0f, 0.0f, 0.0f), Vector3f(2.0f, 0.0f, 0.0f),
                                               Vector3f(1.0f, 0.5f, 0.0f)};
        Mesh* mesh = NewMesh(corners, {SubMeshSpec{{0, 1, 2}}});
        Matrix4x4f bindPose;
        // With an identity bind pose the bone's transform alone decides where the vertices go.
        bindPose.SetIdentity();
        mesh->SetBindPoses(&bindPose, 1);
        std::vector<BoneInfluence> weights(3);
        // Each vertex gives its full weight to a single bone, so the skinned position is a plain
        // rotation with no blending.
        for (BoneInfluence& w : weights)
            w.weight[0] = 1.0f;
        mesh->SetSkinWeights(weights.data(), 3);

        GameObject* body = CreateGameObjectWithTransform("Body");
        // The bone is not made a child of the body. Moving the body later leaves the skinned
        // corners where they are in the world, which the frame-by-frame test relies on.
        GameObject* bone = CreateGameObjectWithTransform("Bone");
        m_GameObjects.push_back(body);
        m_GameObjects.push_back(bone);
        static_cast<Transform*>(bone->GetTransform())
            ->SetPositionAndRotation(Vector3f(0.0f, 0.0f, 0.0f),
                                     AxisAngleDegreesToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), 90.0f));
        SkinnedTriangle skinned;
        skinned.renderer =
            static_cast<SkinnedMeshRenderer*>(AddComponent(*body, SkinnedRendererStandIn::kClassID, nullptr));
        EXPECT_NE(skinned.renderer, nullptr);
        skinned.renderer->SetMesh(mesh);
        skinned.renderer->SetBones({static_cast<Transform*>(bone->GetTransform())});
        const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        for (const Vector3f& c : corners)
            skinned.corners.push_back(glm::vec3(turn * glm::vec4(c.x, c.y, c.z, 1.0f)));
        return skinned;
    }

    // Instance IDs of all meshes made by NewMesh, including those a test has destroyed itself.
    std::vector<int32_t> m_MeshIDs;
};
}  // namespace

TEST_F(ShapeMeshEmissionTest, TriangleSamplesFallByAreaAndPassAChiSquareTest)
{
    ParticleSystem* system = MeshShapeSystem(NewThreeToOneMesh(), kMeshPlacementTriangle);
    const ShapeMeshEmission& emission = system->GetShapeMeshEmission();
    // This has to stop the test on failure, because the next checks index into the table.
    ASSERT_EQ(emission.GetTriangles().size(), 2u);
    EXPECT_FLOAT_EQ(emission.GetTotalArea(), 4.0f);
    EXPECT_FLOAT_EQ(emission.GetTriangles()[0].area, 3.0f);
    const ParticleSystemParticles& particles = Place(*system, 10000);
    double large = 0.0;
    for (size_t i = 0; i < particles.Count(); ++i)
        large += particles.position[i].x < 5.0f ? 1.0 : 0.0;
    const double small = 10000.0 - large;
    // Areas of 3 and 1 predict 7500 and 2500 of the 10000 samples. A count of 7550 on the larger
    // triangle would give 2500 / 7500 + 2500 / 2500, about 1.33.
    const double chiSquare = (large - 7500.0) * (large - 7500.0) / 7500.0 + (small - 2500.0) * (small - 2500.0) / 2500.0;
    // Two classes leave one degree of freedom. A tail probability above 0.001 means a chi-square
    // below about 10.83, so the larger triangle may miss 7500 by at most 142 samples.
    EXPECT_GT(gsl_cdf_chisq_Q(chiSquare, 1.0), 0.001) << large << " on the larger triangle";
}

TEST_F(ShapeMeshEmissionTest, EdgeSamplesNeverLieOnTheEdgeFromCornerZeroToCornerOne)
{
    // Corners 0 and 1 lie on y 0: a point of that edge would have y 0.
    Mesh* mesh = NewMesh({Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f)},
                         {SubMeshSpec{{0, 1, 2}}});
    ParticleSystem* system = MeshShapeSystem(mesh, kMeshPlacementEdge);
    const ParticleSystemParticles& particles = Place(*system, 2000);
    int onEdgeZeroTwo = 0;
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        const Vector3f p = particles.position[i];
        // The comparison is strict, so corners 0 and 1 themselves are ruled out as well as the
        // edge between them.
        ASSERT_GT(p.y, 0.0f) << i;
        // Every point lies on edge 0-2 (x 0) or edge 1-2 (x + y 1).
        const bool onZeroTwo = std::fabs(p.x) < 1e-6f;
        EXPECT_TRUE(onZeroTwo || std::fabs(p.x + p.y - 1.0f) < 1e-5f) << p.x << ", " << p.y;
        // Corner 2 belongs to both edges, and a sample there counts for edge 0-2.
        onEdgeZeroTwo += onZeroTwo ? 1 : 0;
    }
    // An even choice between the two edges would put about 1000 of the 2000 samples on each. The
    // band allows 200 either way.
    EXPECT_GT(onEdgeZeroTwo, 800);
    EXPECT_LT(onEdgeZeroTwo, 1200);
}

TEST_F(ShapeMeshEmissionTest, TheTableTakesTheChosenSubMeshAndLeavesOutDegenerateStripTriangles)
{
    const std::vector<Vector3f> square = {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f),
                                          Vector3f(1.0f, 1.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f)};
    Mesh* twoParts = NewMesh(square, {SubMeshSpec{{0, 1, 2}}, SubMeshSpec{{0, 2, 3}}});
    ParticleSystem* system = MeshShapeSystem(twoParts, kMeshPlacementTriangle);
    ShapeModule& shape = system->GetShapeModule();
    ShapeMeshEmission& emission = system->GetShapeMeshEmission();
    // While the material index is switched off, the triangles of both sub-meshes are in the table.
    EXPECT_EQ(emission.GetTriangles().size(), 2u);
    shape.m_UseMeshMaterialIndex = true;
    shape.m_MeshMaterialIndex = 1;
    // The mesh is already held, so the table is rebuilt directly. The rebuild must replace the old
    // entries, or the count below would be more than 1.
    emission.BuildTriangleTable(shape);
    ASSERT_EQ(emission.GetTriangles().size(), 1u);
    // Only the second sub-mesh (0, 2, 3) ends in vertex 3, so this tells which of the two was
    // kept.
    EXPECT_EQ(emission.GetTriangles()[0].corners[2], 3);

    // A strip 0 1 1 2 3: the triangles (0 1 1) and (1 1 2) are degenerate, (1 2 3) is not.
    Mesh* strip = NewMesh(square, {SubMeshSpec{{0, 1, 1, 2, 3}, kPrimitiveTriangleStrip}});
    ParticleSystem* stripSystem = MeshShapeSystem(strip, kMeshPlacementTriangle);
    ASSERT_EQ(stripSystem->GetShapeMeshEmission().GetTriangles().size(), 1u);
    // Triangle (1 2 3) is half of the unit square. The two degenerate ones must add neither an
    // entry nor any area.
    EXPECT_FLOAT_EQ(stripSystem->GetShapeMeshEmission().GetTotalArea(), 0.5f);
}

TEST_F(ShapeMeshEmissionTest, VertexPlacementTakesVertexColoursAndTheSwitchKeepsTheStartColour)
{
    const ColorRGBA32 red(255, 0, 0, 255);
    // All six vertices have the same colour, so the result does not depend on which vertices are
    // drawn.
    Mesh* mesh = NewThreeToOneMesh(std::vector<ColorRGBA32>(6, red));
    ParticleSystem* system = MeshShapeSystem(mesh, kMeshPlacementVertex);
    const ParticleSystemParticles& colored = Place(*system, 30);
    // Packed colours hold red in the lowest byte and alpha in the highest, so opaque red reads
    // 0xFF0000FF.
    for (size_t i = 0; i < colored.Count(); ++i)
        EXPECT_EQ(colored.color[i], 0xFF0000FFu) << i;

    // The switch takes effect at the next placement, without acquiring the mesh again.
    system->GetShapeModule().m_UseMeshColors = false;
    const ParticleSystemParticles& kept = Place(*system, 30);
    for (size_t i = 0; i < kept.Count(); ++i)
        EXPECT_EQ(kept.color[i], 0xFFFFFFFFu) << i;
}

TEST_F(ShapeMeshEmissionTest, AMeshRendererSourceTintsWithItsMaterialsColour)
{
    MaterialTestScope materials;
    // Makes a shader with the given properties and the smallest body this test needs: one pass
    // with a vertex and a fragment program. The name is used for both the shader object and its
    // script.
    auto shaderWith = [&](const std::string& name, const std::string& properties) {
        Shader* shader = materials.NewShader(name, "");
        shader->SetScript("Shader \"" + name + "\" {\n Properties { " + properties +
                          " }\n SubShader {\n  Pass { Name \"P\"\n   Program \"vp\" { SubProgram { \"ok\" } }\n"
                          "   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n }\n}\n");
        return shader;
    };
    Material* tinted = materials.NewMaterial(shaderWith("Test/Tint", "_TintColor (\"Tint\", Color) = (0, 0, 1, 1)"));
    // This shader declares both colours with different values, so the result shows which one wins:
    // green from "_Color", not red from the tint.
    Material* colored = materials.NewMaterial(
        shaderWith("Test/Both", "_Color (\"Main\", Color) = (0, 1, 0, 1) _TintColor (\"Tint\", Color) = (1, 0, 0, 1)"));

    struct Case
    {
        Material* material;
        uint32_t expected;
    };
    // Blue from the tint alone, green from "_Color" over the tint, white past the materials.
    for (const Case& c : {Case{tinted, 0xFFFF0000u}, Case{colored, 0xFF00FF00u}, Case{nullptr, 0xFFFFFFFFu}})
    {
        GameObject* holder = CreateGameObjectWithTransform("Renderer");
        m_GameObjects.push_back(holder);
        std::string error;
        auto* renderer = static_cast<MeshRenderer*>(AddComponent(*holder, MeshRenderer::kClassID, &error));
        ASSERT_NE(renderer, nullptr) << error;
        renderer->SetSharedMesh(NewThreeToOneMesh()->GetInstanceID());
        // In the null case no material is set on the renderer at all, and the particles must keep
        // their white start colour.
        if (c.material != nullptr)
        {
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(c.material->GetInstanceID(), 0);
        }
        ParticleSystem* system = NewSystem();
        ShapeModule& shape = system->GetShapeModule();
        shape.type = kShapeMeshRenderer;
        shape.placementMode = kMeshPlacementTriangle;
        // The shape refers to the renderer, and the mesh is reached through it. MeshShapeSystem is
        // not used here because it sets up a shape that names its mesh directly.
        shape.m_MeshRenderer.instanceID = renderer->GetInstanceID();
        system->GetShapeMeshEmission().Acquire(shape, ParticleSystemRuntimeState::IdentityMatrix());
        const ParticleSystemParticles& particles = Place(*system, 5);
        ASSERT_EQ(particles.Count(), 5u);
        for (size_t i = 0; i < particles.Count(); ++i)
            EXPECT_EQ(particles.color[i], c.expected) << std::hex << c.expected;
        // Each case gives up its mesh data before the next one builds a new renderer and system.
        system->GetShapeMeshEmission().Release();
    }
}

TEST_F(ShapeMeshEmissionTest, WithoutAMeshNothingIsPlacedAndADeletedMeshIsResolvedAgain)
{
    ParticleSystem* none = MeshShapeSystem(nullptr, kMeshPlacementTriangle);
    EXPECT_FALSE(none->GetShapeMeshEmission().CanSample());
    const ParticleSystemParticles& unplaced = Place(*none, 3);
    // Place put the particles at the origin, and with nothing to sample the shape must leave them
    // there.
    EXPECT_EQ(unplaced.position[0], Vector3f(0.0f, 0.0f, 0.0f));

    Mesh* mesh = NewThreeToOneMesh();
    ParticleSystem* system = MeshShapeSystem(mesh, kMeshPlacementTriangle);
    ShapeMeshEmission& emission = system->GetShapeMeshEmission();
    // The hold is given up before the deletion is announced, as happens between two updates.
    emission.Release();
    // Deleted between updates: the mesh is forgotten, and the next update finds "m_Mesh" again.
    system->OnShapeMeshDeleted();
    EXPECT_EQ(emission.GetMesh(), nullptr);
    // Only the emission's own reference was dropped. The mesh object still exists under the ID
    // stored in the shape, so acquiring again finds the same object.
    emission.Acquire(system->GetShapeModule(), ParticleSystemRuntimeState::IdentityMatrix());
    EXPECT_EQ(emission.GetMesh(), mesh);
    EXPECT_TRUE(emission.CanSample());
    emission.Release();
    // Destroyed for good: nothing resolves and nothing is placed.
    DestroyObjectImmediate(mesh, false);
    // From here on "mesh" points to a destroyed object, so the remaining checks compare with null
    // and never use it.
    EXPECT_EQ(emission.GetMesh(), nullptr);
    emission.Acquire(system->GetShapeModule(), ParticleSystemRuntimeState::IdentityMatrix());
    EXPECT_FALSE(emission.CanSample());
    EXPECT_EQ(Place(*system, 2).position[1], Vector3f(0.0f, 0.0f, 0.0f));
}

TEST_F(ShapeMeshEmissionTest, AnUpdateHoldsTheMeshAndEmitsOnIt)
{
    ParticleFrameClock clock;
    ParticleSystem* system = NewSystem();
    ShapeModule& shape = system->GetShapeModule();
    shape.type = kShapeMesh;
    shape.placementMode = kMeshPlacementTriangle;
    shape.m_Mesh.instanceID = NewThreeToOneMesh()->GetInstanceID();
    system->GetMainState().moveWithTransform = false;
    EmissionModule& emission = system->GetEmissionModule();
    // With a rate of 0 only the burst at time 0 emits. The first step passes that time, so exactly
    // 50 particles are expected.
    emission.rate.SetConstant(0.0f);
    emission.m_BurstCount = 1;
    emission.burstTime[0] = 0.0f;
    emission.burstCount[0] = emission.burstCountMax[0] = 50;
    // Without a start speed the particles remain where the shape placed them, and their positions
    // can be checked after the step.
    system->GetInitialModule().startSpeed.SetConstant(0.0f);
    system->Play(false);
    // The test never calls Acquire itself, so the step has to take hold of the mesh on its own.
    Step(*system, 0.02f);
    const ParticleSystemParticles& particles = system->GetParticles();
    ASSERT_EQ(particles.Count(), 50u);
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        const Vector3f p = particles.position[i];
        // The two x ranges are those of the two triangles. A point in the gap from 3 to 10 would
        // lie on neither.
        EXPECT_TRUE((p.x >= 0.0f && p.x <= 3.0f) || (p.x >= 10.0f && p.x <= 11.0f)) << p.x;
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 2.0f);
    }
}

TEST_F(ShapeMeshEmissionTest, ASkinnedRendererSourcePlacesItsSamplesOnTheSkinnedVertices)
{
    SkinnedTriangle skinned = NewSkinnedTriangle();
    ParticleSystem* system = NewSystem();
    ShapeModule& shape = system->GetShapeModule();
    shape.type = kShapeSkinnedMeshRenderer;
    shape.placementMode = kMeshPlacementVertex;
    shape.m_SkinnedMeshRenderer.instanceID = skinned.renderer->GetInstanceID();
    ShapeMeshEmission& emission = system->GetShapeMeshEmission();
    // The identity matrix keeps the skinned vertices in world space, where the expected corners
    // were worked out.
    emission.Acquire(shape, ParticleSystemRuntimeState::IdentityMatrix());
    ASSERT_TRUE(emission.HoldsSkinning());
    const ParticleSystemParticles& particles = Place(*system, 30);
    // The sampled positions are stored in the particles, so they can still be read after the
    // skinning data is given up.
    emission.Release();
    for (size_t i = 0; i < particles.Count(); ++i)
        EXPECT_TRUE(skinned.IsCorner(particles.position[i]));
}

// Through the frame: the system emits from the renderer's root (here the body, off the origin),
// its skinning matrices taken into that frame, so world-space particles are born on the skinned
// corners in the world.
TEST_F(ShapeMeshEmissionTest, ASkinnedRendererShapeEmitsOnTheSkinnedVerticesFrameByFrame)
{
    SkinnedTriangle skinned = NewSkinnedTriangle();
    // The body and the system stand at different places away from the origin, while the corners
    // stay near it. If either offset were left in the result, the particles would miss the
    // corners.
    static_cast<Transform*>(skinned.renderer->GetGameObject()->GetTransform())->SetPosition(Vector3f(5.0f, -2.0f, 1.0f));
    ParticleFrameClock clock;
    ParticleSystem* system = NewSystem();
    static_cast<Transform*>(system->GetGameObject()->GetTransform())->SetPosition(Vector3f(0.0f, 3.0f, 0.0f));
    system->GetMainState().moveWithTransform = false;
    // With neither start speed nor gravity, particles from all three frames still lie where they
    // were born when they are checked.
    system->GetInitialModule().startSpeed.SetConstant(0.0f);
    system->GetInitialModule().gravityModifier = 0.0f;
    system->GetEmissionModule().rate.SetConstant(200.0f);
    ShapeModule& shape = system->GetShapeModule();
    shape.type = kShapeSkinnedMeshRenderer;
    shape.placementMode = kMeshPlacementVertex;
    shape.m_SkinnedMeshRenderer.instanceID = skinned.renderer->GetInstanceID();
    system->Play(false);
    // Three steps of 0.05 s at a rate of 200 emit about 30 particles, comfortably more than the 10
    // asked for below. Repeating the step also covers taking and giving up the skinning in
    // successive frames.
    for (int frame = 0; frame < 3; ++frame)
        Step(*system, 0.05f);
    const ParticleSystemParticles& particles = system->GetParticles();
    ASSERT_GT(particles.Count(), 10u);
    for (size_t i = 0; i < particles.Count(); ++i)
        EXPECT_TRUE(skinned.IsCorner(particles.position[i]));
}

TEST_F(ShapeMeshEmissionTest, AMeshShapeWidensProceduralBoundsByItsMeshsBox)
{
    // The mesh spans x 0 to 11, y 0 to 2 and lies flat; particles at rest do not travel.
    ParticleSystem* system = MeshShapeSystem(NewThreeToOneMesh(), kMeshPlacementTriangle);
    const ShapeModule& shape = system->GetShapeModule();
    Vector3f low(0.0f, 0.0f, 0.0f);
    Vector3f high(0.0f, 0.0f, 0.0f);
    float travelMin = 0.0f;
    float travelMax = 0.0f;
    // The scale of 2 applies to X only: the mesh's 11 becomes 22, while Y keeps its 2. With a
    // travel of 0 nothing is added, so the flat mesh stays flat in Z.
    shape.ExpandBounds(low, high, Vector3f(2.0f, 1.0f, 1.0f), travelMin, travelMax, &system->GetShapeMeshEmission());
    EXPECT_EQ(low.x, 0.0f);
    EXPECT_EQ(high.x, 22.0f);
    EXPECT_EQ(low.y, 0.0f);
    EXPECT_EQ(high.y, 2.0f);
    EXPECT_EQ(low.z, 0.0f);
    EXPECT_EQ(high.z, 0.0f);
    // A travel of 1 in any direction widens the mesh's box by 1 on every side.
    travelMin = travelMax = 1.0f;
    // The bounds still hold the first call's result, with high.x at 22. Getting 11 + 1 = 12 shows
    // that the call replaces them rather than growing them.
    shape.ExpandBounds(low, high, Vector3f(1.0f, 1.0f, 1.0f), travelMin, travelMax, &system->GetShapeMeshEmission());
    EXPECT_EQ(low.x, -1.0f);
    EXPECT_EQ(high.x, 12.0f);
    EXPECT_EQ(high.z, 1.0f);
}
