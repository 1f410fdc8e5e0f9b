/*
 * Sizes a tightly packed pixel buffer and can drop its fourth channel in place.
 */
#include "Runtime/SceneGraph/Screen/ScreenshotImage.h"

bool ScreenshotImage::Allocate(int32_t inWidth, int32_t inHeight, int32_t inChannels)
{
    if (inWidth <= 0 || inHeight <= 0 || (inChannels != 3 && inChannels != 4))
        return false;
    const size_t size = size_t(inWidth) * size_t(inHeight) * size_t(inChannels);
    pixels.resize(size);
    // The dimensions change only once the buffer has its full size.
    if (pixels.size() != size)
        return false;
    width = inWidth;
    height = inHeight;
    channels = inChannels;
    return true;
}

void ScreenshotImage::ConvertToRGB()
{
    if (channels != 4)
        return;
    const size_t count = size_t(width) * size_t(height);
    uint8_t* data = pixels.data();
    // Must run upwards: pixel 2 reads bytes 8 to 10 and writes 6 to 8, so no byte is overwritten
    // before it is read.
    for (size_t i = 0; i < count; ++i)
    {
        data[i * 3 + 0] = data[i * 4 + 0];
        data[i * 3 + 1] = data[i * 4 + 1];
        data[i * 3 + 2] = data[i * 4 + 2];
    }
    pixels.resize(count * 3);
    channels = 3;
}
