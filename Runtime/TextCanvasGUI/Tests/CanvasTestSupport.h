#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/GraphicsDevice/Tests/GeometryRecordingDevice.h"
#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasGroup.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"
#include "Runtime/TextCanvasGUI/Text/UIVertex.h"

class Camera;
class GameObject;
class Material;
class Mesh;
class Shader;
class Transform;
class RectTransform;

// The recording device with mappable buffers whose shader programs always compile.
class CanvasRecordingDevice : public GeometryRecordingDevice
{
public:
    GpuProgram* CreateGpuProgram(int32_t, const uint8_t*, size_t, GpuProgramOutputs&) override
    {
        return new TessarineTestGpuProgram(true);
    }
    void DestroyGpuProgram(GpuProgram* program) override { delete program; }
};

// A recording device with mappable buffers, a screen of a chosen size and the objects a test
// makes, destroyed at its end. Canvases are updated and drawn through the canvas manager as the
// player loop does.
class CanvasTest : public testing::Test
{
protected:
    CanvasTest();
    ~CanvasTest() override;

    static void SetScreenSize(int32_t width, int32_t height);

    GameObject* NewUIObject(const char* name, GameObject* parent = nullptr);
    UI::Canvas* NewCanvas(const char* name, int32_t renderMode, GameObject* parent = nullptr);
    UI::CanvasRenderer* AddRenderer(GameObject& gameObject);
    UI::CanvasGroup* AddGroup(GameObject& gameObject, float alpha);
    // A quad of 4 vertices and 6 indices over the rectangle at depth z, one sub-mesh; an optional
    // vertex colour.
    Mesh* NewQuadMesh(const Rectf& rect, float z = 0.0f, const ColorRGBA32* color = nullptr);
    // A grid of quads with `quads` x 4 vertices in one sub-mesh.
    Mesh* NewQuadStripMesh(int32_t quads);
    Shader* NewShader(const std::string& name);
    Material* NewMaterial();
    // A UI object under `parent` whose renderer holds a quad over the rectangle (canvas units
    // when the parent is an unscaled canvas at the origin), with one material.
    UI::CanvasRenderer* NewImage(const char* name, GameObject& parent, const Rectf& rect, Material* material,
                                 float z = 0.0f);
    Camera* NewCamera(const char* name);

    // The will-render step: batch updates of every listed canvas, then waiting for their geometry.
    void UpdateCanvases();
    static void WaitForAllCanvases();
    // The vertices and indices the last geometry job of the canvas wrote.
    std::vector<UIVertex> WrittenVertices(UI::Canvas& canvas);
    std::vector<uint16_t> WrittenIndices(UI::Canvas& canvas);

    GameObject& GameObjectOf(Component& component);
    Transform& TransformOf(Component& component);
    RectTransform& RectTransformOf(Component& component);

    CanvasRecordingDevice device;
    std::vector<int32_t> objects;  // instance IDs, destroyed last first

private:
    GfxDevice* m_Previous = nullptr;
    Material* m_SharedMaterial = nullptr;
};
