// The vertex helper's streams: quads and their triangles, the short vertex form's defaults and
// the pooled streams. The mesh and stream conversions run in the engine's bindings, which this
// test program does not load.

#include <string>

#include <gtest/gtest.h>

#include "Managed/UIBase/Tests/UITestWorld.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Xelcor/Allocation.h"

namespace
{
using OrvexEngine::Color32;
using OrvexEngine::UIVertex;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::Vector4;
using OrvexEngine::UI::VertexHelper;

class VertexHelperTest : public UIWorldTest
{
protected:
    static void SetUpTestSuite() { GraphicsLayoutFixtures::StartGraphicsLayoutWorld(); }

    static UIVertex Vertex(float x, float y)
    {
        UIVertex vertex{};
        vertex.position = Vector3{x, y, 0.0f};
        vertex.color = Color32{uint8_t(x), uint8_t(y), 7, 255};
        vertex.uv0 = Vector2{x / 10.0f, y / 10.0f};
        return vertex;
    }

    static System::SZArray<UIVertex>* Quad(float x)
    {
        auto* quad = System::SZArray<UIVertex>::New(4);
        quad->Set(0, Vertex(x, 0.0f));
        quad->Set(1, Vertex(x, 1.0f));
        quad->Set(2, Vertex(x + 1.0f, 1.0f));
        quad->Set(3, Vertex(x + 1.0f, 0.0f));
        return quad;
    }

    static std::vector<int32_t> IndicesOf(VertexHelper* helper)
    {
        std::vector<int32_t> indices;
        for (int32_t i = 0; i < helper->m_Indices->get_Count(); ++i)
            indices.push_back(helper->m_Indices->get_Item(i));
        return indices;
    }

};

TEST_F(VertexHelperTest, ASecondQuadIsIndexedFromTheVerticesAlreadyHeld)
{
    VertexHelper* helper = VertexHelper::New();
    helper->AddUIVertexQuad(Quad(0.0f));
    helper->AddUIVertexQuad(Quad(5.0f));
    EXPECT_EQ(helper->get_currentVertCount(), 8);
    EXPECT_EQ(IndicesOf(helper), (std::vector<int32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    UIVertex fifth{};
    helper->PopulateUIVertex(&fifth, 5);
    EXPECT_EQ(fifth.position.x, 5.0f);
    EXPECT_EQ(fifth.position.y, 1.0f);
}

TEST_F(VertexHelperTest, TheShortFormFillsTheDefaultNormalTangentAndSecondUV)
{
    VertexHelper* helper = VertexHelper::New();
    helper->AddVert(Vector3{1, 2, 3}, Color32{1, 2, 3, 4}, Vector2{0.5f, 0.25f});
    UIVertex vertex{};
    vertex.uv1 = Vector2{9, 9};
    helper->PopulateUIVertex(&vertex, 0);
    EXPECT_EQ(vertex.normal.z, -1.0f);
    EXPECT_EQ(vertex.normal.x, 0.0f);
    EXPECT_EQ(vertex.tangent.x, 1.0f);
    EXPECT_EQ(vertex.tangent.w, -1.0f);
    EXPECT_EQ(vertex.uv1.x, 0.0f);
    EXPECT_EQ(vertex.uv1.y, 0.0f);
    EXPECT_EQ(vertex.color.a, 4);
}

TEST_F(VertexHelperTest, DisposedStreamsGoBackToThePoolsEmpty)
{
    VertexHelper* helper = VertexHelper::New();
    helper->AddUIVertexQuad(Quad(0.0f));
    auto* positions = helper->m_Positions;
    auto* indices = helper->m_Indices;
    helper->Dispose();
    EXPECT_EQ(helper->m_Positions, nullptr);

    // Positions and normals share the pool of Vector3 lists, which hands out the last released first.
    VertexHelper* next = VertexHelper::New();
    EXPECT_EQ(next->m_Normals, positions);
    EXPECT_EQ(next->m_Indices, indices);
    EXPECT_EQ(next->get_currentVertCount(), 0);
    EXPECT_EQ(next->get_currentIndexCount(), 0);
}
}
