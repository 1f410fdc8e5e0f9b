#pragma once

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

// Mesa's GLES 3 on llvmpipe as the outside decoder of compressed blocks: the blocks are uploaded
// with glCompressedTexImage2D, every texel is fetched (texelFetch) into an RGBA8 framebuffer of
// the texture's size and read back, rows in the order of the data. Raw EGL and GL calls only: no
// project code stands between the test and the GL.
class MesaBlockDecoder
{
public:
    ~MesaBlockDecoder();
    // False with the reason when this machine has no such GL or it lacks a needed extension.
    bool Open(std::string& whyNot);
    // RGBA8 bytes of the width x height texture; empty when GL refused the upload.
    std::vector<uint8_t> Decode(GLenum glFormat, int32_t width, int32_t height, const std::vector<uint8_t>& blocks);

private:
    EGLDisplay m_Display = EGL_NO_DISPLAY;
    EGLContext m_Context = EGL_NO_CONTEXT;
    GLuint m_Program = 0;
};
