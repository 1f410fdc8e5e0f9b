#pragma once

// The world of the pictures driven by real touches: an overlay canvas of 320 x 240 drawn on
// llvmpipe through the GLES device with the built-in "UI/Default", and fingers placed in the
// engine's touch table, which the standalone input module of an event system reads once a frame.
// Frames are read back and written as PNGs.

#include <cstdint>
#include <vector>

#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Host/Touch.h"
#include "Platform/Host/View.h"
#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

class GfxDeviceGLES;

namespace OrvexEngine
{
struct Material;
}

class TouchPicturesTest : public UIDrawingTest
{
protected:
    static constexpr int kScreenWidth = 320;
    static constexpr int kScreenHeight = 240;

    // Skips the test when no OpenGL ES is reachable.
    void SetUp() override;
    void TearDown() override;

    // A root overlay canvas with a canvas scaler and a graphic raycaster.
    GameObject& MakeTouchCanvas();
    // An event system with the standalone input module.
    void MakeEventSystem();
    // An image of one colour drawn with "UI/Default" at the rectangle of its parent.
    GameObject& MakeImage(const char* name, GameObject& parent, float x, float y, float width, float height,
                          OrvexEngine::Color color = OrvexEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});

    // One frame: the UI rebuild and the batch, then the overlay drawn over the background.
    std::vector<uint8_t> DrawFrame(const char* pngName);
    // Red, green and blue at the screen pixel (bottom-left origin).
    static const uint8_t* PixelAt(const std::vector<uint8_t>& pixels, int x, int y);

    // Touches in screen pixels from the bottom left; each runs one frame (a release's may be
    // shortened, so that a fade it starts takes a short first step).
    HostTouchRef TouchDown(float x, float y);
    void TouchMove(const HostTouchRef& touch, float x, float y);
    void TouchUp(const HostTouchRef& touch, double frameSeconds = 0.1);
    void Frame(double seconds = 0.1);

    TemporaryFolder m_Folder;
    GfxDeviceGLES* m_Device = nullptr;
    int32_t m_MaterialID = 0;
    OrvexEngine::Material* m_Material = nullptr;
    HostView m_View{0, 0, double(kScreenWidth), double(kScreenHeight)};

private:
    void StartDevice();
    static void Place(const HostTouchRef& touch, int phase, float x, float y);
};
