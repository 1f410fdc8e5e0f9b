#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What the drawing tests on llvmpipe share: a GLSL ES 3 program that draws each vertex's colour,
// and the read-back pixel at (x, y) of RGBA rows as 0xRRGGBBAA.
inline constexpr char kVertexColorProgram[] =
    "#version 300 es\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec4 in_COLOR0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "out lowp vec4 vertexColor;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; vertexColor = in_COLOR0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "in lowp vec4 vertexColor;\n"
    "out lowp vec4 fragColor;\n"
    "void main() { fragColor = vertexColor; }\n"
    "#endif\n";

inline uint32_t PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y)
{
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
