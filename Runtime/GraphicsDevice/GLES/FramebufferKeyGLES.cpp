/*
 * Searches and orders framebuffer keys so that they can serve as keys of a sorted map. Both
 * searches and the ordering look only at the colour slots in use, and at the depth fields only
 * when hasDepth is set.
 */
#include "Runtime/GraphicsDevice/GLES/FramebufferKeyGLES.h"

#include <tuple>

// An ID of 0 also matches a used slot that has no texture, so callers must rule out 0 first.
bool FramebufferKeyGLES::UsesTexture(int32_t textureID) const
{
    for (uint32_t i = 0; i < colorCount && i < kMaxColors; ++i)
        if (colorTextures[i] == textureID)
            return true;
    return hasDepth && depthTexture == textureID;
}

bool FramebufferKeyGLES::UsesRenderbuffer(uint32_t renderbuffer) const
{
    for (uint32_t i = 0; i < colorCount && i < kMaxColors; ++i)
        if (colorRenderbuffers[i] == renderbuffer)
            return true;
    return hasDepth && (depthRenderbuffer == renderbuffer || stencilRenderbuffer == renderbuffer);
}

bool operator<(const FramebufferKeyGLES& a, const FramebufferKeyGLES& b)
{
    if (a.colorCount != b.colorCount)
        return a.colorCount < b.colorCount;
    for (uint32_t i = 0; i < a.colorCount && i < FramebufferKeyGLES::kMaxColors; ++i)
    {
        if (a.colorTextures[i] != b.colorTextures[i])
            return uint32_t(a.colorTextures[i]) < uint32_t(b.colorTextures[i]);
        if (a.colorRenderbuffers[i] != b.colorRenderbuffers[i])
            return a.colorRenderbuffers[i] < b.colorRenderbuffers[i];
    }
    if (a.hasDepth != b.hasDepth)
        return a.hasDepth < b.hasDepth;
    // Leftover depth values in keys without depth must not make them differ, so they are skipped.
    if (a.hasDepth)
    {
        const auto depthA = std::make_tuple(a.depthRenderbuffer, uint32_t(a.depthTexture), a.stencilRenderbuffer);
        const auto depthB = std::make_tuple(b.depthRenderbuffer, uint32_t(b.depthTexture), b.stencilRenderbuffer);
        if (depthA != depthB)
            return depthA < depthB;
    }
    // As unsigned, a cube face of -1 becomes 0xFFFFFFFF and sorts after faces 0 to 5.
    return std::make_tuple(uint32_t(a.mipLevel), uint32_t(a.cubeFace)) <
           std::make_tuple(uint32_t(b.mipLevel), uint32_t(b.cubeFace));
}
