#pragma once

#include <cstdint>

// What a screenshot needs of the graphics device and the render manager; the graphics layer
// fills it. Read-backs are four 8-bit channels, rows from the bottom of the screen up.
class ScreenshotGraphicsDevice
{
public:
    virtual ~ScreenshotGraphicsDevice() = default;
    virtual bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) = 0;
    // Super-size: remember the cameras, textures' mip-map bias and anisotropic limits and set
    // them up for a factor-times larger image; render one tile with the cameras' projections
    // shifted by ComputeSuperSizeJitter; restore everything afterwards.
    virtual void BeginSuperSize(int32_t factor) = 0;
    virtual void RenderSuperSizeTile(int32_t row, int32_t column, int32_t factor) = 0;
    virtual void EndSuperSize() = 0;
};
void SetScreenshotGraphicsDevice(ScreenshotGraphicsDevice* device);

// The sub-pixel shift of tile (row, column) of a factor-times image for a camera whose pixel
// viewport is width x height, in clip-space units.
void ComputeSuperSizeJitter(int32_t row, int32_t column, int32_t factor, float width, float height, float& dx,
                            float& dy);

// Asks for a screenshot at the next frame presentation; a factor of 2 or more renders the
// frame that many times larger. A newer request replaces a pending one.
void RequestScreenshot(const char* path, int32_t superSize);
bool IsScreenshotPending();
// Reads the frame back (tile by tile when super-sized) and hands it to the save thread, which
// writes the PNG; the request is gone afterwards whatever happened.
void CaptureScreenshotIfPending();
// Joins the save thread (asking it to quit first when it runs).
void WaitForScreenshotSaving();
