#pragma once

#include <string>

#include "Runtime/ShaderProperties/GLESCaps.h"

class ApiLayerGLES;
struct GraphicsCaps;

// Fills the general capability fields and the GLES block from the current context; a desktop
// level above what the context supports is lowered, and the level in force written back.
void InitGLESCaps(ApiLayerGLES& api, GraphicsCaps& caps, GLESLevel& level);

// The parts of a GL version text: "OpenGL ES <major...> <driver description...>".
struct GLVersionTextParts
{
    int versionStringMajor = 0;
    std::string driverVersionString = "n/a";
    std::string fullVersionString;
};
GLVersionTextParts ParseGLVersionText(const char* versionText);

// The level a desktop request ends at on a context of the given version.
GLESLevel ClampDesktopLevel(GLESLevel requested, int major, int minor);

// Whether a 16 x 16 texture of the render-texture format `code` makes a complete framebuffer;
// the texture and framebuffer are deleted again.
bool ProbeRenderTextureFormat(ApiLayerGLES& api, int32_t code);
// Fills supportsRenderTextureFormat, probing what the context may render to; needs the
// texture-format table.
void InitRenderTextureFormatSupport(ApiLayerGLES& api, GraphicsCaps& caps);

bool HasTextureRG(const ApiLayerGLES& api, GLESLevel level, bool forceClamped);
bool HasMultisampledRenderToTexture(const ApiLayerGLES& api, bool forceClamped);
bool HasS3TC(const ApiLayerGLES& api, bool forceClamped);
bool HasTextureStorage(const ApiLayerGLES& api, const GraphicsCaps& caps, GLESLevel level, bool forceClamped);
bool HasDrawBuffers(const ApiLayerGLES& api, GLESLevel level);
