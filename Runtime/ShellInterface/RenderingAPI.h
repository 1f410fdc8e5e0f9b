#pragma once

#include <cstdint>
#include <vector>

// The rendering interface the shell chose at launch.
enum RenderingAPI : int32_t
{
    kRenderingAPINone = 0,
    apiOpenGLES2 = 2,
    apiOpenGLES3 = 3,
    apiMetal = 4,
};

// The allowed APIs in the order of a stored renderer list: only its first maxCount entries
// are looked at, renderer 8 is OpenGL ES 2, 11 OpenGL ES 3, 16 Metal, any other value is
// dropped; a list that leaves nothing allows OpenGL ES 2 alone. Answers the count written.
int RenderingAPIsFromRendererList(const std::vector<int32_t>& renderers, int maxCount, RenderingAPI* apis);
