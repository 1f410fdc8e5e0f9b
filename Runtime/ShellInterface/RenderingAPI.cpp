/*
 * Translates a stored list of renderer numbers into the rendering APIs the shell may choose from,
 * keeping the list's order and writing into the caller's array, which must have room for maxCount
 * entries.
 */
#include "Runtime/ShellInterface/RenderingAPI.h"

#include <cstddef>

namespace
{
RenderingAPI RenderingAPIFromRenderer(int32_t renderer)
{
    switch (renderer)
    {
    case 8:
        return apiOpenGLES2;
    case 11:
        return apiOpenGLES3;
    case 16:
        return apiMetal;
    default:
        return kRenderingAPINone;
    }
}
}  // namespace

int RenderingAPIsFromRendererList(const std::vector<int32_t>& renderers, int maxCount, RenderingAPI* apis)
{
    if (maxCount <= 0 || apis == nullptr)
        return 0;
    int count = 0;
    // The list is cut to the maximum before unknown values are dropped.
    for (size_t i = 0; i < renderers.size() && i < size_t(maxCount); ++i)
    {
        RenderingAPI api = RenderingAPIFromRenderer(renderers[i]);
        if (api != kRenderingAPINone)
            apis[count++] = api;
    }
    // The check at the top guarantees room for this one entry. With {5, 16} and a maximum of 1,
    // only 5 is examined and dropped, so the answer is OpenGL ES 2 although Metal was listed.
    if (count == 0)
        apis[count++] = apiOpenGLES2;
    return count;
}
