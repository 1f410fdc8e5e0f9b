#pragma once

#include <cstdint>

#include "Platform/Substance/SubstanceTypes.h"

class Image;

// The pixels of one image input, handed to the kit as its 32-byte descriptor. The owned image
// and pixel buffer are null until the input is filled; both are freed under "Substance".
struct SubstanceInputImage
{
    int32_t textureInstanceID = 0;
    SubstanceTextureInput descriptor;
    Image* image = nullptr;
    uint8_t* pixels = nullptr;

    SubstanceInputImage() = default;
    SubstanceInputImage(const SubstanceInputImage& other);
    SubstanceInputImage& operator=(const SubstanceInputImage& other);
    ~SubstanceInputImage();

    void FreeImage();
    void FreePixels();
};
