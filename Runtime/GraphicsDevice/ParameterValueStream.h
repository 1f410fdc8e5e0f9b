#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class BuiltinShaderParamValues;
class GfxDevice;
class GpuProgramParameterSet;
class ShaderPropertySheet;

// One value that came from the global sheet, the device's built-in values or a default, so a
// recorded draw can refresh it: for values and buffers {source offset (-1 when not found),
// property ID, stream position}; for textures {source offset or built-in row, property ID,
// stream position, unit, sampler}.
struct ParameterPatch
{
    int32_t sourceOffset;
    int32_t propertyID;
    int64_t streamPosition;
    int32_t unit;
    int32_t sampler;
};
static_assert(sizeof(ParameterPatch) == 24, "a patch record is 24 bytes");

struct ParameterPatchLists
{
    dynamic_array<ParameterPatch> floats{kMemDynamicArray};
    dynamic_array<ParameterPatch> vectors{kMemDynamicArray};
    dynamic_array<ParameterPatch> matrices{kMemDynamicArray};
    dynamic_array<ParameterPatch> textures{kMemDynamicArray};
    dynamic_array<ParameterPatch> buffers{kMemDynamicArray};
};

// The texture ID of the engine's default texture of a dimension. The texture classes live
// above this library and install the query; without it the default is texture 0.
using DefaultTextureQuery = int32_t (*)(int32_t dimension);
void SetDefaultTextureQuery(DefaultTextureQuery query);
int32_t DefaultTextureIDForDimension(int32_t dimension);

// Appends the values of every parameter of the set, gathered from the sheet, the fallback
// (global) sheet, the device's built-in values and defaults, as little-endian 32-bit words:
//   per value group (globals, then each constant block): {position, 16 or 64 value bytes}... -1
//   texture count, then {unit, sampler, texture ID} per texture parameter
//   {buffer position, handle}... -1
// With patch lists, values not taken from `sheet` get a patch; `missing` tells whether a
// texture fell back to its default.
void WriteParameterValues(GpuProgramParameterSet& set, const ShaderPropertySheet* sheet,
                          const ShaderPropertySheet* fallback, const BuiltinShaderParamValues& builtins,
                          dynamic_array<uint8_t>& stream, int64_t basePosition, ParameterPatchLists* patches,
                          bool* missing);

// The same layout holding only what `sheet` itself defines, built-in names included (a per-draw
// value overrides the built-in one for that draw); no buffer entries follow the textures, only
// the closing -1.
void WriteSheetValues(GpuProgramParameterSet& set, const ShaderPropertySheet& sheet, dynamic_array<uint8_t>& stream);

// Reads the texture section at `position` (count, then {unit, sampler, texture ID} entries) and
// hands the textures to the device for the program stage. Returns the position after it.
const uint8_t* ApplyStreamTextures(const uint8_t* position, GfxDevice& device, int32_t programType);
