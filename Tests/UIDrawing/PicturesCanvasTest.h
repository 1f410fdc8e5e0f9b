#pragma once

// A picture test's world on llvmpipe: the shared GLES device, the built-in resources with
// "UI/Default", an overlay canvas of 320 x 240 over a known clear colour, and real touches
// through the engine's touch table. Each drawn frame is read back and written as a PNG.

#include <cstdint>
#include <vector>

#include "Platform/Host/Touch.h"
#include "Platform/Host/View.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

class GfxDeviceGLES;

namespace OrvexEngine
{
struct Material;
}

class PicturesCanvasTest : public UIDrawingTest
{
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override;
    void TearDown() override;

    // Places the object at the given rectangle of its parent (lower-left origin, in pixels).
    static void PlaceAt(GameObject& object, float x, float y, float width, float height);

    // One frame drawn: the UI rebuild and batch, then the overlay canvases over the clear colour.
    std::vector<uint8_t> DrawFrame(const char* pngName);
    static const uint8_t* PixelAt(const std::vector<uint8_t>& pixels, int x, int y);
    static bool Near(const uint8_t* pixel, int r, int g, int b, int tolerance = 1);

    // An event system with the standalone module reading the touch table, and a raycaster on the canvas.
    void AddEventSystem();
    // Touches in screen pixels from the bottom left; each runs a frame.
    HostTouchRef TouchDown(float x, float y);
    void TouchUp(const HostTouchRef& touch);
    void Frame(double seconds = 0.1);

    OrvexEngine::Material* UIMaterial() { return m_Material; }

    GameObject* m_CanvasObject = nullptr;
    GfxDeviceGLES* m_Device = nullptr;

private:
    static void Place(const HostTouchRef& touch, int phase, float x, float y);

    TemporaryFolder m_Folder;
    int32_t m_MaterialID = 0;
    OrvexEngine::Material* m_Material = nullptr;
    HostView m_View{0, 0, double(kWidth), double(kHeight)};
};
