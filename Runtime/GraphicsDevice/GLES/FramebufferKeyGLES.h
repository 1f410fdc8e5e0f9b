#pragma once

#include <cstdint>

// The identity of a framebuffer object: what is attached where. Two render-target setups with
// the same key share one framebuffer.
struct FramebufferKeyGLES
{
    static constexpr int kMaxColors = 8;

    uint32_t colorCount = 0;
    int32_t colorTextures[kMaxColors] = {};
    uint32_t colorRenderbuffers[kMaxColors] = {};
    int32_t depthTexture = 0;
    uint32_t depthRenderbuffer = 0;
    uint32_t stencilRenderbuffer = 0;
    int32_t mipLevel = 0;
    int32_t cubeFace = 0;
    bool hasDepth = false;

    bool UsesTexture(int32_t textureID) const;
    bool UsesRenderbuffer(uint32_t renderbuffer) const;
};

// Colour count, then each colour's texture and renderbuffer, then depth presence and the
// depth attachments, then mip level and cube face; all compared as unsigned.
bool operator<(const FramebufferKeyGLES& a, const FramebufferKeyGLES& b);
