#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The built-in shaders' texts and programs: one shader text and one GLSL ES 3.00 program
// holding both stages (each stage between "#ifdef VERTEX" or "#ifdef FRAGMENT" and "#endif").
struct BuiltinShaderSource
{
    const char* resourceName;
    int64_t localFileID;
    const char* text;
    const char* program;
};

const std::vector<BuiltinShaderSource>& GetBuiltinShaderSources();

// A compiled sub-program blob of one OpenGL ES 3 entry holding `program`: the entry count, an
// {offset, length} per entry, then the entries at 4-byte boundaries.
std::vector<uint8_t> MakeGLES3SubProgramBlob(const std::string& program);
// The same with one entry per program, entry i holding programs[i].
std::vector<uint8_t> MakeGLES3SubProgramBlob(const std::vector<std::string>& programs);
// One compiled variant: its program and the keywords it is chosen by.
struct GLES3ProgramVariant
{
    std::string text;
    std::vector<std::string> keywords;
};
std::vector<uint8_t> MakeGLES3SubProgramBlob(const std::vector<GLES3ProgramVariant>& programs);
// The blob as shader assets store it, LZ4-compressed; false when compression fails.
bool CompressSubProgramBlob(const std::vector<uint8_t>& blob, std::vector<uint8_t>& compressed);
