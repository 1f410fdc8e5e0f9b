/*
 * Looks up one shader property by name in up to two sheets and in the current device's built-in
 * values, and can report where the value came from as a packed code. Floats, vectors and matrices
 * share ResolveSheetValue and differ in the small find and read functions they pass to it.
 * Textures have their own paths, because an entry can exist without a texture or have the wrong
 * dimension. The sheets are only read, and the current device is fetched again for each built-in
 * lookup.
 */
#include "Runtime/GraphicsDevice/PropertyValueResolution.h"

#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
// Stands in the code where there is no sheet offset or built-in row to report.
constexpr uint32_t kNoPosition = 0xFFFFFFFFu;

// Null without a current device; callers then treat a built-in name as having no value.
const BuiltinShaderParamValues* CurrentBuiltins()
{
    GfxDevice* device = PeekGfxDevice();
    return device != nullptr ? &device->GetBuiltinParamValues() : nullptr;
}

// The code is optional, so callers that want just the value pass null.
void SetCode(uint64_t* code, PropertyValueSource source, uint32_t position)
{
    if (code != nullptr)
        *code = MakeValueSourceCode(source, position);
}

// The first sheet holding the name with a value of the kind `find` looks for; -1 when none.
template <typename FindFunction>
int FindInSheets(const ShaderPropertySheet* first, const ShaderPropertySheet* second, FindFunction find,
                 const ShaderPropertySheet*& found, PropertyValueSource& source)
{
    // The order sets the priority, and either sheet may be null. On a miss, `found` and `source`
    // keep what the caller put in them, so the returned offset must be checked first.
    const ShaderPropertySheet* sheets[2] = {first, second};
    for (int s = 0; s < 2; ++s)
    {
        if (sheets[s] == nullptr)
            continue;
        const int offset = find(*sheets[s]);
        if (offset >= 0)
        {
            found = sheets[s];
            source = s == 0 ? kValueFromFirstSheet : kValueFromSecondSheet;
            return offset;
        }
    }
    return -1;
}

// ID 0 is an unassigned texture and never fits, not even when kTexDimAny accepts every dimension.
bool TextureFits(int32_t textureID, int32_t dimension, int32_t wanted)
{
    return textureID != 0 && (wanted == kTexDimAny || dimension == wanted);
}

// On failure neither the result nor the code is written, so the caller can try its next source
// with both unchanged.
bool ResolveBuiltinTexture(FastPropertyName name, int32_t wanted, ShaderTextureProperty& result, uint64_t* code)
{
    const BuiltinShaderParamValues* builtins = CurrentBuiltins();
    const BuiltinTexEnv* texEnv = builtins != nullptr ? builtins->FindTexEnv(name) : nullptr;
    if (texEnv == nullptr || !TextureFits(texEnv->textureID, texEnv->dimension, wanted))
        return false;
    // Starts from a fresh entry so that the fields not set below hold their defaults.
    result = ShaderTextureProperty();
    result.textureID = texEnv->textureID;
    result.boundDimension = texEnv->dimension;
    SetCode(code, kValueFromBuiltin, static_cast<uint32_t>(name.BuiltinIndex()));
    return true;
}
// One value of a plain kind: none for an invalid name, the device's built-in value for a
// built-in name, else the first sheet holding it.
template <typename Value, typename FindBuiltin, typename FindInSheet, typename ReadAt>
Value ResolveSheetValue(const ShaderPropertySheet* first, const ShaderPropertySheet* second, FastPropertyName name,
                        uint64_t* code, FindBuiltin findBuiltin, FindInSheet findInSheet, ReadAt readAt)
{
    if (!name.IsValid())
    {
        SetCode(code, kValueUninitialized, kNoPosition);
        return Value();
    }
    // A built-in name ends here either way. If the device lacks the value, the sheets are not
    // searched, even when one of them holds that name.
    if (name.IsBuiltin())
    {
        const BuiltinShaderParamValues* builtins = CurrentBuiltins();
        if (builtins != nullptr)
        {
            if (const auto* value = findBuiltin(*builtins))
            {
                SetCode(code, kValueFromBuiltin, static_cast<uint32_t>(name.BuiltinIndex()));
                return *value;
            }
        }
        SetCode(code, kValueNotFound, kNoPosition);
        return Value();
    }
    // Both are filled in by FindInSheets on a hit and stay unused on a miss.
    const ShaderPropertySheet* sheet = nullptr;
    PropertyValueSource source = kValueNotFound;
    const int offset = FindInSheets(first, second, findInSheet, sheet, source);
    if (offset < 0)
    {
        SetCode(code, kValueNotFound, kNoPosition);
        return Value();
    }
    SetCode(code, source, static_cast<uint32_t>(offset));
    return readAt(*sheet, offset);
}
}  // namespace

float ResolveFloatProperty(const ShaderPropertySheet* first, const ShaderPropertySheet* second, FastPropertyName name,
                           uint64_t* code)
{
    // A built-in float is the first component of the built-in vector of that name.
    return ResolveSheetValue<float>(
        first, second, name, code,
        [name](const BuiltinShaderParamValues& b) -> const float* {
            // Returning the address of x lets null mean that there is no such vector, which a
            // plain float could not express.
            const Vector4f* vector = b.FindVector(name);
            return vector != nullptr ? &vector->x : nullptr;
        },
        [name](const ShaderPropertySheet& s) { return s.FindFloat(name); },
        [](const ShaderPropertySheet& s, int offset) { return s.GetFloatAt(offset); });
}

Vector4f ResolveVectorProperty(const ShaderPropertySheet* first, const ShaderPropertySheet* second,
                               FastPropertyName name, uint64_t* code)
{
    return ResolveSheetValue<Vector4f>(
        first, second, name, code, [name](const BuiltinShaderParamValues& b) { return b.FindVector(name); },
        [name](const ShaderPropertySheet& s) { return s.FindVector(name); },
        [](const ShaderPropertySheet& s, int offset) { return s.GetVectorAt(offset); });
}

// When nothing is found the result is a default-constructed Matrix4x4f, and the code is what tells
// this apart from a stored value.
Matrix4x4f ResolveMatrixProperty(const ShaderPropertySheet* first, const ShaderPropertySheet* second,
                                 FastPropertyName name, uint64_t* code)
{
    return ResolveSheetValue<Matrix4x4f>(
        first, second, name, code, [name](const BuiltinShaderParamValues& b) { return b.FindMatrix(name); },
        [name](const ShaderPropertySheet& s) { return s.FindMatrix(name); },
        [](const ShaderPropertySheet& s, int offset) { return s.GetMatrixAt(offset); });
}

// Searches the sheets alone, for built-in names too, and takes a texture of any dimension. It
// substitutes no default: if nothing is assigned, the caller gets an empty entry.
ShaderTextureProperty ResolveTextureProperty(const ShaderPropertySheet* first, const ShaderPropertySheet* second,
                                             FastPropertyName name, uint64_t* code)
{
    if (!name.IsValid())
    {
        SetCode(code, kValueUninitialized, kNoPosition);
        return ShaderTextureProperty();
    }
    const ShaderPropertySheet* sheets[2] = {first, second};
    for (int s = 0; s < 2; ++s)
    {
        if (sheets[s] == nullptr)
            continue;
        const int offset = sheets[s]->FindTexture(name);
        if (offset < 0)
            continue;
        const ShaderTextureProperty entry = sheets[s]->GetTextureAt(offset);
        // An entry without a texture does not hide the second sheet: if the first holds the name
        // with ID 0 and the second with ID 7, the second entry is returned.
        if (entry.textureID == 0)
            continue;
        SetCode(code, s == 0 ? kValueFromFirstSheet : kValueFromSecondSheet, static_cast<uint32_t>(offset));
        return entry;
    }
    SetCode(code, kValueNotFound, kNoPosition);
    return ShaderTextureProperty();
}

// Unlike the plain kinds, a built-in name with no fitting built-in texture goes on to the sheets.
// The result is the first texture that fits the dimension, or else the default texture for it.
ShaderTextureProperty ResolveTextureForDimension(const ShaderPropertySheet* first, const ShaderPropertySheet* second,
                                                 FastPropertyName name, int32_t dimension, uint64_t* code)
{
    ShaderTextureProperty result;
    if (name.IsBuiltin() && ResolveBuiltinTexture(name, dimension, result, code))
        return result;
    if (name.IsValid())
    {
        const ShaderPropertySheet* sheets[2] = {first, second};
        for (int s = 0; s < 2; ++s)
        {
            if (sheets[s] == nullptr)
                continue;
            const int offset = sheets[s]->FindTexture(name);
            if (offset < 0)
                continue;
            const ShaderTextureProperty entry = sheets[s]->GetTextureAt(offset);
            if (TextureFits(entry.textureID, entry.boundDimension, dimension))
            {
                SetCode(code, s == 0 ? kValueFromFirstSheet : kValueFromSecondSheet, static_cast<uint32_t>(offset));
                return entry;
            }
            // Reached when the entry is empty or of the wrong dimension. Its declared built-in
            // default is tried before the second sheet, so it wins over a texture assigned there.
            FastPropertyName declaredDefault;
            declaredDefault.index = entry.defaultTextureName;
            if (declaredDefault.IsBuiltin() && ResolveBuiltinTexture(declaredDefault, dimension, result, code))
                return result;
        }
    }
    // The code still says not found although a default entry is returned, so callers can tell a
    // default from a real assignment.
    SetCode(code, kValueNotFound, kNoPosition);
    return GetDefaultTextureEntry(dimension);
}

// An entry without a texture takes the default for its own boundDimension, so that field must be
// set even when the ID is 0.
GfxTextureBinding ResolveTextureBinding(const ShaderTextureProperty& entry, int32_t unit, int32_t sampler)
{
    const int32_t textureID =
        entry.textureID != 0 ? entry.textureID : DefaultTextureIDForDimension(entry.boundDimension);
    return GfxTextureBinding{unit, sampler, textureID};
}

// The ID can still be 0, when no default texture query is installed.
ShaderTextureProperty GetDefaultTextureEntry(int32_t dimension)
{
    ShaderTextureProperty entry;
    entry.textureID = DefaultTextureIDForDimension(dimension);
    entry.boundDimension = dimension;
    return entry;
}
