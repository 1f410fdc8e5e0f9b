#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"

class ShaderPropertySheet;
struct VertexInputBindings;

// Clearing the active render target: with the device's clear when that covers the viewport,
// else by drawing a full-viewport quad with the clear shader, whose eight passes are the clear
// flags 0-7 (bit 0 colour, bit 1 depth, bit 2 stencil).

// The clear shader as the drawing clear sees it. By default the built-in "Internal-Clear.shader",
// loaded on first use; nothing is drawn while it is missing.
class ClearShaderSource
{
public:
    virtual ~ClearShaderSource() = default;
    // Passes of the shader's active sub-shader; 0 without shader or sub-shader.
    virtual int32_t GetPassCount() = 0;
    // Applies the pass on the current device and gives the vertex inputs it uses; false when
    // it could not be applied, and nothing is drawn.
    virtual bool ApplyPass(int32_t pass, const ShaderPropertySheet* properties, const VertexInputBindings*& channels) = 0;
};
// Null restores the built-in shader.
void SetClearShaderSource(ClearShaderSource* source);

void ClearCurrentTarget(uint32_t flags, const ColorRGBAf& color, float depth, int32_t stencil,
                        const ShaderPropertySheet* properties);
// Colour, depth (to the far plane) and stencil as the shader's pass for the flags writes them;
// the depth and stencil values of a clear cannot reach it.
void ClearWithShader(uint32_t flags, const ColorRGBAf& color, const ShaderPropertySheet* properties);
