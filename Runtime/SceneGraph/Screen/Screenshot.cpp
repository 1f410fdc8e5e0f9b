/*
 * Captures the screen and saves it as a PNG. A request stores a path and a factor; the capture
 * step reads the pixels through the registered device, in one read or as interleaved tiles, and
 * moves them into a heap job. A save thread converts, writes and deletes that job. There is a
 * single request slot and a single save thread, so a new save waits for the previous one.
 */
#include "Runtime/SceneGraph/Screen/Screenshot.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Threads/Thread.h"
#include "Runtime/SceneGraph/Screen/PNGFileWriter.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/SceneGraph/Screen/ScreenshotImage.h"

namespace
{
struct ScreenshotRequest
{
    char* path = nullptr;  // C allocator: released with free after the capture
    int32_t superSize = 0;
};

// Belongs to the save thread once that runs. It has its own path string because the request's path
// is freed right after the hand-over.
struct ScreenshotSaveJob
{
    std::string path;
    ScreenshotImage image;
};

ScreenshotRequest gRequest;
ScreenshotGraphicsDevice* gDevice = nullptr;
Thread gSaveThread;

void* SaveScreenshot(void* userData)
{
    ScreenshotSaveJob* job = static_cast<ScreenshotSaveJob*>(userData);
    // Drops the alpha channel, so the file holds RGB.
    job->image.ConvertToRGB();
    if (!WritePNGFile(job->image, job->path.c_str()))
        PostLogEntry("Failed to store screen shot", 0, "", __LINE__, kLogModeError);
    DeleteLabeled(job, kMemTexture);
    return nullptr;
}

bool ReadBack(int32_t width, int32_t height, ScreenshotImage& image)
{
    // The order matters: the buffer must have its size before the device writes into it.
    return gDevice != nullptr && image.Allocate(width, height, 4) &&
           gDevice->CaptureScreenshot(0, 0, width, height, image.pixels.data());
}

// Tile pixel (x, y) goes to (x * n + column, y * n + row): the tiles interleave.
void InterleaveTile(ScreenshotImage& tile, int32_t row, int32_t column, int32_t n, ScreenshotImage& result)
{
    // With n = 2, pixel (3, 5) of the tile at row 1, column 0 lands at (6, 11).
    for (int32_t y = 0; y < tile.height; ++y)
        for (int32_t x = 0; x < tile.width; ++x)
            std::memcpy(result.Pixel(x * n + column, y * n + row), tile.Pixel(x, y), 4);
}

bool CaptureSuperSized(int32_t width, int32_t height, int32_t n, ScreenshotImage& result)
{
    ScreenshotImage tile;
    // Both buffers are allocated before BeginSuperSize, so this early return cannot leave the
    // device set up for super-size.
    if (gDevice == nullptr || !result.Allocate(width * n, height * n, 4) || !tile.Allocate(width, height, 4))
        return false;
    bool captured = true;
    gDevice->BeginSuperSize(n);
    // A failed read ends both loops but still reaches EndSuperSize, which restores the device. A
    // factor of 3 takes 9 tiles.
    for (int32_t row = 0; row < n && captured; ++row)
    {
        for (int32_t column = 0; column < n && captured; ++column)
        {
            gDevice->RenderSuperSizeTile(row, column, n);
            captured = gDevice->CaptureScreenshot(0, 0, width, height, tile.pixels.data());
            if (captured)
                InterleaveTile(tile, row, column, n, result);
        }
    }
    gDevice->EndSuperSize();
    return captured;
}

bool Capture(int32_t superSize, ScreenshotImage& image)
{
    ScreenManager* screen = GetScreenManager();
    if (screen == nullptr)
        return false;
    const int32_t width = int32_t(std::lround(float(screen->GetWidth())));
    const int32_t height = int32_t(std::lround(float(screen->GetHeight())));
    // Factors of 1, 0 or below give a plain capture.
    if (superSize < 2)
        return ReadBack(width, height, image);
    // A factor whose image size does not fit the image's dimensions cannot be captured.
    if (int64_t(width) * superSize > INT32_MAX || int64_t(height) * superSize > INT32_MAX)
        return false;
    return CaptureSuperSized(width, height, superSize, image);
}

void StartSaving(const char* path, ScreenshotImage& image)
{
    ScreenshotSaveJob* job = NewLabeled<ScreenshotSaveJob>(kMemTexture);
    if (job == nullptr)
        return;
    job->path = path;
    std::swap(job->image.pixels, image.pixels);
    job->image.width = image.width;
    job->image.height = image.height;
    job->image.channels = image.channels;
    // The thread object is reused, so the previous save must have ended. SaveScreenshot does not
    // look at the quit request, so its file is still written, and the caller waits for that.
    WaitForScreenshotSaving();
    gSaveThread.Run(&SaveScreenshot, job);
}
}  // namespace

void SetScreenshotGraphicsDevice(ScreenshotGraphicsDevice* device)
{
    gDevice = device;
}

void ComputeSuperSizeJitter(int32_t row, int32_t column, int32_t factor, float width, float height, float& dx,
                            float& dy)
{
    // Clip space is 2 units wide, so a pixel is 2 / width. With factor 2 and width 100, column 0
    // shifts by -0.01, half a pixel, and column 1 by 0.
    dx = (float(column) / float(factor) - 0.5f) / (width * 0.5f);
    dy = (float(row) / float(factor) - 0.5f) / (height * 0.5f);
}

void RequestScreenshot(const char* path, int32_t superSize)
{
    // Freeing null is harmless. The path is copied, so the caller may release its own; a null path
    // cancels a pending request.
    std::free(gRequest.path);
    gRequest.path = path != nullptr ? strdup(path) : nullptr;
    gRequest.superSize = superSize;
}

bool IsScreenshotPending()
{
    return gRequest.path != nullptr;
}

void CaptureScreenshotIfPending()
{
    if (gRequest.path == nullptr)
        return;
    ScreenshotImage image;
    if (Capture(gRequest.superSize, image))
        StartSaving(gRequest.path, image);
    else
        PostLogEntry("Failed to capture screen shot", 0, "", __LINE__, kLogModeError);
    // Done after a failure too, so a capture that failed is not repeated on the next frame.
    std::free(gRequest.path);
    gRequest.path = nullptr;
    gRequest.superSize = 0;
}

void WaitForScreenshotSaving()
{
    gSaveThread.Join(Thread::kJoinRequestQuit);
}
