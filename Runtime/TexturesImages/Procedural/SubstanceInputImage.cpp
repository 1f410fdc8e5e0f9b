#include "Runtime/TexturesImages/Procedural/SubstanceInputImage.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/TexturesImages/Image.h"

// Copies take the texture and leave the pixels to be filled again: an owned buffer belongs to
// one block only.
SubstanceInputImage::SubstanceInputImage(const SubstanceInputImage& other) : textureInstanceID(other.textureInstanceID)
{
}

SubstanceInputImage& SubstanceInputImage::operator=(const SubstanceInputImage& other)
{
    if (this != &other)
    {
        FreeImage();
        FreePixels();
        textureInstanceID = other.textureInstanceID;
        descriptor = SubstanceTextureInput();
    }
    return *this;
}

SubstanceInputImage::~SubstanceInputImage()
{
    FreeImage();
    FreePixels();
}

void SubstanceInputImage::FreeImage()
{
    if (image != nullptr)
        DeleteLabeled(image, kMemSubstance);
    image = nullptr;
}

void SubstanceInputImage::FreePixels()
{
    if (pixels != nullptr)
        FreeLabeled(pixels, kMemSubstance);
    pixels = nullptr;
    descriptor = SubstanceTextureInput();
}
