#pragma once

#include "Runtime/GraphicsDevice/ImageReference.h"

// Blit mode 3: high-quality resampling of source into destination through stb_image_resize,
// with conversion through a working format both sides can reach. Both views hold data.
void ResampleImage(ImageReference& destination, const ImageReference& source);
