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
using GraphicsLayoutFixtures::IndicesOf;
using GraphicsLayoutFixtures::TestQuad;
using GraphicsLayoutFixtures::TestVertex;

class VertexHelperTest : public UIWorldTest
{
protected:
    static void SetUpTestSuite() { GraphicsLayoutFixtures::StartGraphicsLayoutWorld(); }

};

TEST_F(VertexHelperTest, ASecondQuadIsIndexedFromTheVerticesAlreadyHeld)
{
    VertexHelper* helper = VertexHelper::New();
    helper->AddUIVertexQuad(TestQuad(0.0f));
    helper->AddUIVertexQuad(TestQuad(5.0f));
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
    helper->AddUIVertexQuad(TestQuad(0.0f));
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
