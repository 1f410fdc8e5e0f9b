#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/ShaderTextureProperty.h"

class ShaderPropertySheet;

// Where a resolved value came from. The 64-bit source code holds the source in its high word
// and, in its low word, the value's offset in that sheet or the built-in row (all ones when
// there is neither).
enum PropertyValueSource : uint32_t
{
    kValueFromFirstSheet = 0,
    kValueFromSecondSheet = 1,
    kValueFromBuiltin = 2,
    kValueUninitialized = 3,
    kValueNotFound = 4,
};
constexpr uint64_t MakeValueSourceCode(PropertyValueSource source, uint32_t position)
{
    return (uint64_t(source) << 32) | position;
}
constexpr PropertyValueSource ValueSourceOf(uint64_t code) { return PropertyValueSource(code >> 32); }

// Render state and program parameters share one lookup order: the material's sheet (first),
// then the global sheet (second); IDs tagged as built-ins read the current device's built-in
// values instead. Either sheet may be null. `code` (may be null) receives the source code.
float ResolveFloatProperty(const ShaderPropertySheet* first, const ShaderPropertySheet* second,
                           FastPropertyName name, uint64_t* code = nullptr);
Vector4f ResolveVectorProperty(const ShaderPropertySheet* first, const ShaderPropertySheet* second,
                               FastPropertyName name, uint64_t* code = nullptr);
// -1 and names found nowhere give the identity.
Matrix4x4f ResolveMatrixProperty(const ShaderPropertySheet* first, const ShaderPropertySheet* second,
                                 FastPropertyName name, uint64_t* code = nullptr);
// An entry counts only when it holds a texture; tagged IDs are looked up like plain ones.
ShaderTextureProperty ResolveTextureProperty(const ShaderPropertySheet* first, const ShaderPropertySheet* second,
                                             FastPropertyName name, uint64_t* code = nullptr);
// The texture to bind for a parameter that wants `dimension` (kTexDimAny accepts every one):
// the built-in texture of a tagged ID, else the sheets' entries, where an entry of the wrong
// dimension whose declared default is a built-in texture tries that one. Nothing fitting
// gives the engine's default texture of the wanted dimension.
ShaderTextureProperty ResolveTextureForDimension(const ShaderPropertySheet* first, const ShaderPropertySheet* second,
                                                 FastPropertyName name, int32_t dimension, uint64_t* code = nullptr);
// The binding of an entry on a unit and sampler; an entry without a texture binds the default
// texture of its dimension.
GfxTextureBinding ResolveTextureBinding(const ShaderTextureProperty& entry, int32_t unit, int32_t sampler);
// The engine's default texture of a dimension as a texture entry.
ShaderTextureProperty GetDefaultTextureEntry(int32_t dimension);
