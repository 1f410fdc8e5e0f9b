#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/GLES/DeviceStencilStateGLES.h"

class ApiLayerGLES;

// Copies a texture into the bound framebuffer by drawing one screen-covering triangle with a
// tiny program: for copies a framebuffer blit cannot do (scaling a rectangle of a texture,
// presenting, converting linear colour to sRGB in the shader). Built at first use.
class TextureBlitterGLES
{
public:
    enum OutputMode : int32_t
    {
        kOutputOpaque = 0,
        kOutputKeepAlpha = 1,
    };

    TextureBlitterGLES() = default;
    TextureBlitterGLES(const TextureBlitterGLES&) = delete;
    TextureBlitterGLES& operator=(const TextureBlitterGLES&) = delete;

    // Builds the program and buffers on the first call only, so the first caller's mode and
    // sRGB choice stay. False when there is no program.
    bool Prepare(ApiLayerGLES& api, OutputMode mode, bool sRGBOutput);
    // Draws the texture of a texture ID; texCoord = uv * scale + offset, with
    // uvOffsetAndScale = (offset x, offset y, scale x, scale y). Leaves blending, depth,
    // stencil and culling off; a device re-applies its own state objects afterwards.
    void Blit(ApiLayerGLES& api, int32_t textureID, const float uvOffsetAndScale[4]);
    void BlitFull(ApiLayerGLES& api, int32_t textureID);
    // Draws a rectangle of the source texture into the destination rectangle (x, y, width,
    // height) of the bound framebuffer; viewport and scissor are restored afterwards.
    void BlitRect(ApiLayerGLES& api, int32_t sourceWidth, int32_t sourceHeight, int32_t textureID, int32_t x, int32_t y,
                  int32_t width, int32_t height, const int32_t destination[4]);
    // Deletes the program and buffers; the next Prepare builds them again.
    void Release(ApiLayerGLES& api);
    // Forgets them without GL calls, after the context that held them was lost.
    void Forget();

    uint32_t Program() const { return m_Program; }
    int32_t TextureLocation() const { return m_TextureLocation; }
    int32_t UVOffsetAndScaleLocation() const { return m_UVOffsetAndScaleLocation; }

private:
    void ApplyFixedState(ApiLayerGLES& api);

    uint32_t m_Program = 0;
    uint32_t m_VertexBuffer = 0;
    uint32_t m_IndexBuffer = 0;
    int32_t m_TextureLocation = 0;
    int32_t m_UVOffsetAndScaleLocation = 0;
    DeviceStencilStateGLES m_Stencil;
};
