/*
 * Tests how GUI elements are hit and drawn through a GUILayer, and how GUI textures become
 * geometry and draw calls. Elements are known to the layer by instance ID only: Add stores one in
 * a static map and registers its ID, and the installed resolver turns the ID back into a pointer.
 * Hit tests and drawing then go through the camera's viewport and culling mask and the elements'
 * depths. The last two tests need no layer and check snapped edges, nine-slice borders and one
 * draw per material pass.
 */
#include <gtest/gtest.h>

#include <map>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraSeams.h"
#include "Runtime/CameraRendering/GUILayer.h"
#include "Runtime/CameraRendering/GUITextureDrawing.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A GUI element as a component of another subsystem would be: a screen rectangle in pixels, a
// layer and a depth; it counts its drawings.
struct TestElement : GUIElement
{
    Rectf rect;
    uint32_t layer = 0;
    float depth = 0.0f;
    int drawn = 0;
    // Several elements can share one list, which then holds their IDs in drawing order. Null
    // leaves only the counter.
    std::vector<int>* order = nullptr;
    int id = 0;

    uint32_t GetGUIElementLayer() const override { return layer; }
    float GetGUIElementDepth() const override { return depth; }
    void RenderGUIElement(const Rectf&) override
    {
        ++drawn;
        if (order != nullptr)
            order->push_back(id);
    }
    Rectf GetScreenRect(const Rectf&) const override { return rect; }
};

// A std::map keeps its nodes in place as it grows, so references from Add and pointers from the
// resolver stay valid while more elements are added.
std::map<int32_t, TestElement>& Elements()
{
    static std::map<int32_t, TestElement> elements;
    return elements;
}

// An unknown ID gives null instead of creating an entry, which operator[] would do.
GUIElement* ResolveTestElement(int32_t instanceID)
{
    auto found = Elements().find(instanceID);
    return found != Elements().end() ? &found->second : nullptr;
}

class GUILayerTest : public testing::Test
{
protected:
    GUILayerTest()
    {
        // The device that was current is remembered here and put back at the end of the
        // destructor.
        m_Previous = PeekGfxDevice();
        SetGfxDevice(&device);
        SetTestScreenSize(200, 100);
        GUILayer::SetGUIElementResolver(&ResolveTestElement);
        camera = NewCamera("GUI Camera");
        layer = static_cast<GUILayer*>(Object::Produce(GUILayer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        camera->GetGameObject()->AddComponentInternal(layer);
    }
    ~GUILayerTest() override
    {
        // Registration is static and not tied to one layer, so IDs left behind would reach the
        // next test. They are removed, and the layer is rendered once more, while the map and the
        // resolver still exist.
        for (auto& [id, element] : Elements())
            GUILayer::RemoveGUIElement(id);
        layer->RenderGUILayer();
        Elements().clear();
        GUILayer::SetGUIElementResolver(nullptr);
        DestroyTestObjects();
        SetGfxDevice(m_Previous);
    }
    TestElement& Add(int32_t id, Rectf rect, float depth, uint32_t layerIndex = 0)
    {
        TestElement& element = Elements()[id];
        element.rect = rect;
        element.depth = depth;
        element.layer = layerIndex;
        element.id = id;
        // The ID is registered last, when the element is in the map with its rectangle, depth and
        // layer filled in.
        GUILayer::AddGUIElement(id);
        return element;
    }

    RecordingGfxDevice device;
    Camera* camera = nullptr;
    GUILayer* layer = nullptr;

private:
    GfxDevice* m_Previous = nullptr;
};
}  // namespace

TEST_F(GUILayerTest, AHitOutsideTheViewportFindsNothing)
{
    Add(1, Rectf(0.0f, 0.0f, 200.0f, 100.0f), 0.0f);
    // The viewport is the left half of a 200 pixel wide screen, so x = 150 lies outside and x = 50
    // inside. The element covers the whole screen, so only the viewport decides.
    camera->SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(layer->HitTest(Vector2f(150.0f, 50.0f)), nullptr);
    EXPECT_EQ(layer->HitTest(Vector2f(50.0f, 50.0f)), ResolveTestElement(1));
}

TEST_F(GUILayerTest, TheDeepestHitWinsTheFirstOfEqualDepths)
{
    // At (10, 10) depths 1, 3 and 3 are hit. 7 and 9 tie and 7 was added first; 11 is deeper
    // still, but its rectangle starts at x = 150.
    Add(5, Rectf(0.0f, 0.0f, 100.0f, 100.0f), 1.0f);
    Add(7, Rectf(0.0f, 0.0f, 100.0f, 100.0f), 3.0f);
    Add(9, Rectf(0.0f, 0.0f, 100.0f, 100.0f), 3.0f);
    Add(11, Rectf(150.0f, 0.0f, 10.0f, 10.0f), 8.0f);  // elsewhere
    EXPECT_EQ(layer->HitTest(Vector2f(10.0f, 10.0f)), ResolveTestElement(7));
}

TEST_F(GUILayerTest, IgnoredLayersAreDrawnButNeverHit)
{
    TestElement& ignored = Add(3, Rectf(0.0f, 0.0f, 100.0f, 100.0f), 5.0f, 2);
    TestElement& culled = Add(4, Rectf(0.0f, 0.0f, 100.0f, 100.0f), 6.0f, 9);
    // The mask drops only bit 9. Layer 2 stays visible to the camera, so its element is drawn, and
    // the missing hit comes from layer 2 being ignored by hit tests.
    camera->SetCullingMask(~(1u << 9));
    EXPECT_EQ(layer->HitTest(Vector2f(10.0f, 10.0f)), nullptr);
    layer->RenderGUILayer();
    EXPECT_EQ(ignored.drawn, 1);
    EXPECT_EQ(culled.drawn, 0);
}

TEST_F(GUILayerTest, TheCameraDrawsItsEnabledLayerByDepth)
{
    std::vector<int> order;
    // Depths 4, -1 and 2 were added out of order. Drawing goes from the lowest up, which gives the
    // IDs 2, 3, 1.
    Add(1, Rectf(), 4.0f).order = &order;
    Add(2, Rectf(), -1.0f).order = &order;
    Add(3, Rectf(), 2.0f).order = &order;
    ASSERT_NE(GetCameraRenderingSeam().renderGUILayer, nullptr);
    PassGlobals globals;
    GetCameraRenderingSeam().renderGUILayer(*camera, globals);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
    layer->SetEnabled(false);
    GetCameraRenderingSeam().renderGUILayer(*camera, globals);
    // The list still holds the three entries of the first call: a disabled layer adds none.
    EXPECT_EQ(order.size(), 3u);
}

TEST(GUITextureGeometry, EdgesSnapAndBordersMakeNineSlices)
{
    // The edges are rounded, not the size: 10.4 becomes 10 and 10.4 + 100.2 = 110.6 becomes 111,
    // so the width is 101. Likewise 20.6 becomes 21 and 70.6 becomes 71. Vertex 0 lies on the
    // upper edge, where y is larger.
    GUITextureGeometry plain;
    BuildGUITextureGeometry(Rectf(10.4f, 20.6f, 100.2f, 50.0f), 16, 16, Rectf(0.0f, 0.0f, 1.0f, 1.0f), 0, 0, 0, 0,
                            ColorRGBA32(255, 255, 255, 255), plain);
    EXPECT_EQ(plain.vertexCount, 4);
    EXPECT_EQ(plain.indexCount, 6);
    EXPECT_FLOAT_EQ(plain.vertices[0].position.x, 10.0f);
    EXPECT_FLOAT_EQ(plain.vertices[1].position.x, 111.0f);
    EXPECT_FLOAT_EQ(plain.vertices[2].position.y, 21.0f);
    EXPECT_FLOAT_EQ(plain.vertices[0].position.y, 71.0f);

    // Borders cut each axis at four positions, which gives 4 x 4 = 16 vertices and 9 cells of 6
    // indices, 54 in all.
    GUITextureGeometry sliced;
    BuildGUITextureGeometry(Rectf(0.0f, 0.0f, 64.0f, 32.0f), 16, 16, Rectf(0.0f, 0.0f, 1.0f, 1.0f), 4, 4, 2, 2,
                            ColorRGBA32(255, 255, 255, 255), sliced);
    ASSERT_EQ(sliced.vertexCount, 16);
    ASSERT_EQ(sliced.indexCount, 54);
    for (int cell = 0; cell < 9; ++cell)
    {
        // The cell's first vertex in rows of four. Cell 4, the centre, starts at 4 * 1 + 1 = 5 and
        // has the triangles 5, 9, 6 and 6, 9, 10.
        const int v = 4 * (cell / 3) + cell % 3;
        const uint16_t expected[6] = {uint16_t(v), uint16_t(v + 4), uint16_t(v + 1), uint16_t(v + 1), uint16_t(v + 4),
                                      uint16_t(v + 5)};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(sliced.indices[6 * cell + k], expected[k]) << cell;
    }
    // Corners keep their texel size: 4 pixels wide is 4 / 16 of the texture.
    EXPECT_FLOAT_EQ(sliced.vertices[1].position.x, 4.0f);
    EXPECT_FLOAT_EQ(sliced.vertices[1].uv.x, 0.25f);
    // The right border starts 4 pixels before the edge at 64. Vertex 4 opens the second row, 2
    // pixels below the upper edge at 32, and its v is 2 of 16 texels.
    EXPECT_FLOAT_EQ(sliced.vertices[2].position.x, 60.0f);
    EXPECT_FLOAT_EQ(sliced.vertices[4].position.y, 30.0f);
    EXPECT_FLOAT_EQ(sliced.vertices[4].uv.y, 2.0f / 16.0f);
}

TEST(GUITextureDrawing, DrawsEveryPassOrReportsANullTexture)
{
    ImageEffectScope scope;
    Material* material = scope.NewMaterial(scope.NewShader("Test/GUITexture", 2));
    {
        LogCapture log;
        DrawGUITexture(Rectf(0.0f, 0.0f, 10.0f, 10.0f), nullptr, ColorRGBA32(255, 255, 255, 255), material);
        EXPECT_TRUE(log.Contains("DrawGUITexture: texture is null", kLogTypeError));
    }
    // The null texture was refused before anything reached the device.
    EXPECT_TRUE(scope.device.CallsStartingWith("DrawChunk").empty());
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_TRUE(texture->Initialize(16, 16, kTexFormatRGBA32, 0, 1, -1, 0));
    DrawGUITexture(Rectf(0.0f, 0.0f, 64.0f, 32.0f), texture, 4, 4, 4, 4, ColorRGBA32(255, 0, 0, 255), material);
    // The material has two passes, so there are two draws, yet the buffer reports the 16 vertices
    // and 54 indices of a single nine-slice grid.
    RecordingDynamicVBO* vbo = scope.device.GetRecordingVBO();
    ASSERT_NE(vbo, nullptr);
    EXPECT_EQ(vbo->releasedVertices, 16u);
    EXPECT_EQ(vbo->releasedIndices, 54u);
    EXPECT_EQ(scope.device.CallsStartingWith("DrawChunk").size(), 2u);
    DeleteObject(texture);
}
