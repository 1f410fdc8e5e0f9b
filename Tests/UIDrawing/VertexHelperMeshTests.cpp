// The vertex helper through the engine: the expanded triangle stream and its split back, the
// round trip through a mesh, and the mesh's vertex limit.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/UIBase/Tests/UITestWorld.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace
{
using OrvexEngine::Color32;
using OrvexEngine::Mesh;
using OrvexEngine::UIVertex;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::UI::VertexHelper;
using GraphicsLayoutFixtures::IndicesOf;
using GraphicsLayoutFixtures::TestQuad;
using GraphicsLayoutFixtures::TestVertex;
using VertexList = System::Collections::Generic::List<UIVertex>;

// Adds meshes to the drawing world. No game object owns them, so the fixture records each one and
// destroys it itself.
class VertexHelperMeshTest : public UIDrawingTest
{
protected:

    void TearDown() override
    {
        // Runs before the base teardown, while the world that the meshes were made in is still up.
        for (Mesh* mesh : m_Meshes)
            OrvexEngine::Object::DestroyImmediate(mesh);
        m_Meshes.clear();
        UIDrawingTest::TearDown();
    }

    Mesh* MakeMesh()
    {
        m_Meshes.push_back(xelcor::New<Mesh>());
        return m_Meshes.back();
    }

    std::vector<Mesh*> m_Meshes;


    // Runs the call and returns the class name of the managed exception it raised, or an empty
    // string if it raised none. C++ exceptions of other types pass through and fail the test.
    static std::string ClassOfRaised(const std::function<void()>& call)
    {
        try
        {
            call();
        }
        catch (const xelcor::ManagedException& raised)
        {
            return raised.Exception()->klass->name;
        }
        return "";
    }
};

TEST_F(VertexHelperMeshTest, TheTriangleStreamOfAQuadHasSixVerticesWithTheSharedCornerTwice)
{
    VertexHelper* helper = VertexHelper::New();
    helper->AddUIVertexQuad(TestQuad(0.0f));
    VertexList* stream = xelcor::New<VertexList>();
    stream->Add(TestVertex(99.0f, 99.0f));  // replaced, not appended to
    helper->GetUIVertexStream(stream);
    ASSERT_EQ(stream->get_Count(), 6);
    // The quad's corners are (0,0), (0,1), (1,1) and (1,0). The stream spells out the triangles
    // (0,0) (0,1) (1,1) and (1,1) (1,0) (0,0), so both ends of the diagonal occur twice.
    const float expectedX[] = {0, 0, 1, 1, 1, 0};
    const float expectedY[] = {0, 1, 1, 1, 0, 0};
    for (int32_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(stream->get_Item(i).position.x, expectedX[i]) << i;
        EXPECT_EQ(stream->get_Item(i).position.y, expectedY[i]) << i;
    }

    // Split back, every three vertices form one triangle, replacing what the helper held.
    helper->AddUIVertexTriangleStream(stream);
    // Six and not ten: the four vertices held before are gone. Equal corners are not merged again,
    // so the indices simply count up.
    EXPECT_EQ(helper->get_currentVertCount(), 6);
    EXPECT_EQ(IndicesOf(helper), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    // A null list is accepted in both directions and leaves the helper as it was, still with six
    // vertices.
    helper->GetUIVertexStream(nullptr);
    helper->AddUIVertexTriangleStream(nullptr);
    EXPECT_EQ(helper->get_currentVertCount(), 6);
}

TEST_F(VertexHelperMeshTest, AMeshFilledFromTheHelperGivesTheSameStreamsBack)
{
    VertexHelper* helper = VertexHelper::New();
    helper->AddUIVertexQuad(TestQuad(2.0f));
    // Moves one corner away from the regular quad, so the comparison also covers a vertex edited
    // after it was added.
    helper->SetUIVertex(TestVertex(4.0f, 4.0f), 1);
    Mesh* mesh = MakeMesh();
    helper->FillMesh(mesh);

    VertexHelper* copy = xelcor::New<VertexHelper>(mesh);
    // Four and not six, because the mesh keeps the shared corners and the triangles refer to them
    // by index.
    EXPECT_EQ(copy->get_currentVertCount(), 4);
    EXPECT_EQ(IndicesOf(copy), IndicesOf(helper));
    for (int32_t i = 0; i < 4; ++i)
    {
        UIVertex original{};
        UIVertex back{};
        helper->PopulateUIVertex(&original, i);
        copy->PopulateUIVertex(&back, i);
        EXPECT_EQ(back.position.x, original.position.x) << i;
        EXPECT_EQ(back.position.y, original.position.y) << i;
        EXPECT_EQ(back.color.r, original.color.r) << i;
        EXPECT_EQ(back.uv0.x, original.uv0.x) << i;
        EXPECT_EQ(back.normal.z, original.normal.z) << i;
    }
}

TEST_F(VertexHelperMeshTest, FillMeshAcceptsUpTo64999VerticesAndRaisesAnArgumentErrorFrom65000)
{
    struct Case
    {
        int32_t vertices;
        // An empty name means that no exception is expected; its first character is then zero,
        // which the length check below uses as its condition.
        const char* raised;
    };
    for (const Case& c : {Case{64999, ""}, Case{65000, "ArgumentException"}})
    {
        VertexHelper* helper = VertexHelper::New();
        // Adds vertices without any triangles, so the vertex count alone decides the outcome.
        for (int32_t i = 0; i < c.vertices; ++i)
            helper->AddVert(Vector3{float(i), 0, 0}, Color32{}, Vector2{});
        Mesh* mesh = MakeMesh();
        EXPECT_EQ(ClassOfRaised([&] { helper->FillMesh(mesh); }), c.raised) << c.vertices;
        auto* vertices = mesh->get_vertices();
        // A rejected fill must leave the mesh without vertices, and both a null array and an empty
        // one count as 0.
        const int32_t meshVertices = vertices == nullptr ? 0 : vertices->get_Length();
        EXPECT_EQ(meshVertices, *c.raised ? 0 : c.vertices) << c.vertices;
        helper->Dispose();
    }
}
}
