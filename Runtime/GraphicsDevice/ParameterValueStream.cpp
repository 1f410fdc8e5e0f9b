/*
 * Turns the parameters of a GPU program into a flat byte stream and reads the texture part of such
 * a stream back. WriteParameterValues resolves each parameter against the sheet, the fallback
 * sheet, the built-in values and the defaults, appends the result and can note patches for values
 * a later draw may have to refresh. WriteSheetValues uses the same layout but leaves out what its
 * one sheet does not hold. Readers depend on the section order: value groups, textures, then the
 * closing list. The installed default texture query is the state shared between calls.
 */
#include "Runtime/GraphicsDevice/ParameterValueStream.h"

#include <atomic>
#include <cstring>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/GpuProgramParameterSet.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ShaderProperties/TexturePropertyValues.h"

namespace
{
// Atomic so that installing and reading can happen on different threads. Users load it once into a
// local, so the null test and the call see the same pointer.
std::atomic<DefaultTextureQuery> gDefaultTextureQuery{nullptr};

// Where a value came from.
enum ValueSource : int
{
    kFromSheet = 0,
    kFromFallback = 1,
    kFromBuiltin = 2,
    // Kept apart from kNotFound because WriteValueGroup writes no patch for it, while a name that
    // was not found gets one with offset -1.
    kUninitializedName = 3,
    kNotFound = 4,
};

enum ValueShape
{
    kShapeFloat,   // one column: a float and 12 zero bytes
    kShapeVector,
    kShapeMatrix,  // matrices and arrays: 64 bytes
};

// The array test comes before the column count, so a one-column parameter with arraySize 4 is
// kShapeMatrix and takes 64 bytes, not 16.
ValueShape ShapeOf(const GpuValueBinding& param)
{
    if (param.isMatrix || param.arraySize > 1)
        return kShapeMatrix;
    return param.columns == 1 ? kShapeFloat : kShapeVector;
}

// Chooses which table of a sheet is searched, so an array of floats or vectors is looked up among
// the matrices.
ShaderPropertyKind KindOf(ValueShape shape)
{
    return shape == kShapeFloat ? kShaderPropFloat : shape == kShapeMatrix ? kShaderPropMatrix : kShaderPropVector;
}

size_t BytesOf(ValueShape shape) { return shape == kShapeMatrix ? 64 : 16; }

// Copies bytes with no padding. A 4-byte index followed by 16 value bytes puts the next entry 20
// bytes on, so values are not aligned to 16 and readers should copy them out.
void Append(dynamic_array<uint8_t>& stream, const void* bytes, size_t size)
{
    const uint8_t* begin = static_cast<const uint8_t*>(bytes);
    stream.append(begin, begin + size);
}

void AppendInt(dynamic_array<uint8_t>& stream, int32_t value) { Append(stream, &value, sizeof(value)); }

// Callers treat a negative result as absent; offset 0 is a valid hit.
int FindInSheet(const ShaderPropertySheet& sheet, ShaderPropertyKind kind, FastPropertyName name)
{
    switch (kind)
    {
    case kShaderPropFloat: return sheet.FindFloat(name);
    case kShaderPropVector: return sheet.FindVector(name);
    case kShaderPropMatrix: return sheet.FindMatrix(name);
    default: return sheet.FindTexture(name);
    }
}

// The value at `offset` of the sheet, in the shape a parameter reads.
void CopySheetValue(const ShaderPropertySheet& sheet, ValueShape shape, int offset, uint8_t* bytes)
{
    if (shape == kShapeFloat)
    {
        const float x = sheet.GetFloatAt(offset);
        memcpy(bytes, &x, sizeof(x));
    }
    else if (shape == kShapeVector)
    {
        const Vector4f v = sheet.GetVectorAt(offset);
        memcpy(bytes, &v, sizeof(v));
    }
    else
    {
        // Copies one matrix, whatever the parameter's arraySize is.
        memcpy(bytes, sheet.GetMatrixAt(offset).GetPtr(), 64);
    }
}

// The bytes start as zero, which supplies the 12 bytes after a float and the value of a float or
// vector that is found nowhere.
struct ResolvedValue
{
    ValueSource source = kNotFound;
    int32_t offset = -1;  // value offset in the sheet it came from, or the built-in row
    uint8_t bytes[64] = {};
};

// The value bytes of one parameter: 16 for floats and vectors, 64 for matrices.
ResolvedValue ResolveValue(FastPropertyName name, ValueShape shape, const ShaderPropertySheet* sheet,
                           const ShaderPropertySheet* fallback, const BuiltinShaderParamValues& builtins)
{
    // The kind of name decides where to look: an invalid name has no source, a built-in name is
    // looked up in the built-in values and not in the sheets, and other names try the two sheets.
    ResolvedValue value;
    const ShaderPropertyKind kind = KindOf(shape);
    if (!name.IsValid())
        value.source = kUninitializedName;
    else if (name.IsBuiltin())
    {
        if (shape == kShapeMatrix)
        {
            if (const Matrix4x4f* matrix = builtins.FindMatrix(name))
            {
                memcpy(value.bytes, matrix->GetPtr(), 64);
                value.source = kFromBuiltin;
            }
        }
        else if (const Vector4f* vector = builtins.FindVector(name))
        {
            // A float reads the first component of the built-in vector; copying 4 bytes leaves the
            // other 12 zero.
            memcpy(value.bytes, vector, shape == kShapeFloat ? sizeof(float) : sizeof(Vector4f));
            value.source = kFromBuiltin;
        }
        // A built-in has no sheet offset, so its row is stored for the patch instead.
        if (value.source == kFromBuiltin)
            value.offset = name.BuiltinIndex();
    }
    else
    {
        const ShaderPropertySheet* sheets[2] = {sheet, fallback};
        // The first hit changes the source and ends the loop, so the sheet wins over the fallback.
        for (int s = 0; s < 2 && value.source == kNotFound; ++s)
        {
            if (sheets[s] == nullptr)
                continue;
            const int offset = FindInSheet(*sheets[s], kind, name);
            if (offset < 0)
                continue;
            CopySheetValue(*sheets[s], shape, offset, value.bytes);
            value.source = s == 0 ? kFromSheet : kFromFallback;
            value.offset = offset;
        }
    }
    // A matrix without a source gets a default-constructed Matrix4x4f in place of zeros. This
    // includes a built-in matrix name that the built-in values do not hold.
    if ((value.source == kNotFound || value.source == kUninitializedName) && shape == kShapeMatrix)
    {
        const Matrix4x4f identity;
        memcpy(value.bytes, identity.GetPtr(), 64);
    }
    return value;
}

// ID 0 means nothing is assigned. A texture of another dimension is refused unless the parameter
// accepts kTexDimAny, so a cube texture does not satisfy a 2D parameter.
bool TextureCounts(int32_t textureID, int32_t dimension, int32_t wanted)
{
    return textureID != 0 && (wanted == kTexDimAny || dimension == wanted);
}

struct ResolvedTexture
{
    ValueSource source = kNotFound;
    int32_t offset = -1;
    int32_t propertyID = -1;
    int32_t textureID = 0;
};

// Leaves the result untouched on failure, so the caller can go on to its next source. On success
// the property ID becomes that of the built-in name, which differs from the parameter's own when
// the name came from a sheet entry's declared default.
bool ResolveBuiltinTexture(FastPropertyName name, int32_t dimension, const BuiltinShaderParamValues& builtins,
                           ResolvedTexture& result)
{
    const BuiltinTexEnv* texEnv = builtins.FindTexEnv(name);
    if (texEnv == nullptr || !TextureCounts(texEnv->textureID, texEnv->dimension, dimension))
        return false;
    result = {kFromBuiltin, name.BuiltinIndex(), name.index, texEnv->textureID};
    return true;
}

// Tries sources in order and stops at the first texture that fits. For each sheet that is the
// assigned texture and then the entry's declared built-in default, so a declared default in the
// sheet wins over a texture assigned in the fallback.
ResolvedTexture ResolveTexture(const GpuTextureBinding& param, const ShaderPropertySheet* sheet,
                               const ShaderPropertySheet* fallback, const BuiltinShaderParamValues& builtins)
{
    ResolvedTexture result;
    result.propertyID = param.propertyID;
    FastPropertyName name;
    name.index = param.propertyID;
    if (name.IsBuiltin())
    {
        ResolveBuiltinTexture(name, param.dimension, builtins, result);
    }
    else if (name.IsValid())
    {
        const ShaderPropertySheet* sheets[2] = {sheet, fallback};
        for (int s = 0; s < 2; ++s)
        {
            if (sheets[s] == nullptr)
                continue;
            const int offset = sheets[s]->FindTexture(name);
            if (offset < 0)
                continue;
            const ShaderTextureProperty entry = sheets[s]->GetTextureAt(offset);
            if (TextureCounts(entry.textureID, entry.boundDimension, param.dimension))
            {
                result = {s == 0 ? kFromSheet : kFromFallback, offset, param.propertyID, entry.textureID};
                break;
            }
            // An unassigned entry whose declared default is a built-in texture binds that one.
            FastPropertyName declared;
            declared.index = entry.defaultTextureName;
            if (declared.IsBuiltin() && ResolveBuiltinTexture(declared, param.dimension, builtins, result))
                break;
        }
    }
    // The source stays kNotFound although an ID is filled in, which is how WriteParameterValues
    // notices that a default was used.
    if (result.source == kNotFound)
    {
        DefaultTextureQuery query = gDefaultTextureQuery.load();
        result.textureID = query != nullptr ? query(param.dimension) : 0;
    }
    return result;
}

// Values and buffers leave unit and sampler at 0; textures pass both, since their patch must
// identify the binding.
void AddPatch(dynamic_array<ParameterPatch>& list, int32_t offset, int32_t propertyID, int64_t position,
              int32_t unit = 0, int32_t sampler = 0)
{
    list.push_back({offset, propertyID, position, unit, sampler});
}

// Writes one entry per parameter, found or not, and then the end mark. The leading integer is the
// parameter's index in this group, so it starts again at 0 in each constant block.
void WriteValueGroup(const dynamic_array<GpuValueBinding>& params, const ShaderPropertySheet* sheet,
                     const ShaderPropertySheet* fallback, const BuiltinShaderParamValues& builtins,
                     dynamic_array<uint8_t>& stream, int64_t basePosition, ParameterPatchLists* patches)
{
    for (size_t i = 0; i < params.size(); ++i)
    {
        const ValueShape shape = ShapeOf(params[i]);
        FastPropertyName name;
        name.index = params[i].propertyID;
        const ResolvedValue value = ResolveValue(name, shape, sheet, fallback, builtins);
        AppendInt(stream, static_cast<int32_t>(i));
        // Taken after the index is written, so the patch points at the value bytes. With
        // basePosition 100 and an empty stream, the first index is at 100 and its value at 104; if
        // that is a vector, the next index is at 120.
        const int64_t position = basePosition + static_cast<int64_t>(stream.size());
        Append(stream, value.bytes, BytesOf(shape));
        // A value from the sheet itself is final for the recorded draw, and an uninitialized name
        // has nothing to refresh from.
        if (patches == nullptr || value.source == kFromSheet || value.source == kUninitializedName)
            continue;
        dynamic_array<ParameterPatch>& list =
            shape == kShapeFloat ? patches->floats : shape == kShapeMatrix ? patches->matrices : patches->vectors;
        AddPatch(list, value.source == kNotFound ? -1 : value.offset, params[i].propertyID, position);
    }
    // Written for an empty group too, because a reader counts groups by their end marks.
    AppendInt(stream, -1);
}

// Skips parameters the sheet does not hold. The written index is still the position in the full
// list, so a group with only parameters 0 and 3 set reads 0, value, 3, value, -1.
void WriteSheetGroup(const dynamic_array<GpuValueBinding>& params, const ShaderPropertySheet& sheet,
                     const BuiltinShaderParamValues& noBuiltins, dynamic_array<uint8_t>& stream)
{
    for (size_t i = 0; i < params.size(); ++i)
    {
        const ValueShape shape = ShapeOf(params[i]);
        FastPropertyName name;
        name.index = params[i].propertyID;
        const int offset = name.IsValid() ? FindInSheet(sheet, KindOf(shape), name) : -1;
        if (offset < 0)
            continue;
        // A per-draw sheet may carry values of built-in names (per-object constants that change
        // between draws of one applied pass); what the sheet holds wins for this draw.
        ResolvedValue value;
        // ResolveValue looks for built-in names in the built-in values alone and would miss what
        // this sheet holds, so names that are not plain are copied straight from the offset found
        // above.
        if (name.IsPlain())
            value = ResolveValue(name, shape, &sheet, nullptr, noBuiltins);
        else
            CopySheetValue(sheet, shape, offset, value.bytes);
        AppendInt(stream, static_cast<int32_t>(i));
        Append(stream, value.bytes, BytesOf(shape));
    }
    AppendInt(stream, -1);
}

// Takes a byte offset and not a pointer, because appends made since the placeholder was written
// may have moved the stream's storage.
void WriteCountAt(dynamic_array<uint8_t>& stream, size_t position, int32_t count)
{
    memcpy(stream.data() + position, &count, sizeof(count));
}
}

// Replaces the earlier query; passing null brings back texture 0 as the default.
void SetDefaultTextureQuery(DefaultTextureQuery query) { gDefaultTextureQuery.store(query); }

int32_t DefaultTextureIDForDimension(int32_t dimension)
{
    DefaultTextureQuery query = gDefaultTextureQuery.load();
    return query != nullptr ? query(dimension) : 0;
}

void WriteParameterValues(GpuProgramParameterSet& set, const ShaderPropertySheet* sheet,
                          const ShaderPropertySheet* fallback, const BuiltinShaderParamValues& builtins,
                          dynamic_array<uint8_t>& stream, int64_t basePosition, ParameterPatchLists* patches,
                          bool* missing)
{
    // Comes before the parameter lists and their property IDs are read.
    set.EnsurePropertyIndex();
    WriteValueGroup(set.GetValueParams(), sheet, fallback, builtins, stream, basePosition, patches);
    for (const GpuConstantBlock& block : set.GetConstantBlocks())
        WriteValueGroup(block.members, sheet, fallback, builtins, stream, basePosition, patches);

    // Set only when patch lists are given, as the loop skips the source checks without them.
    // `missing` is then false even if defaults were bound.
    bool anyMissing = false;
    // The count precedes the entries, so a zero is reserved here and overwritten once the loop is
    // done.
    const size_t countPosition = stream.size();
    AppendInt(stream, 0);
    int32_t count = 0;
    for (const GpuTextureBinding& param : set.GetTextureParams())
    {
        const ResolvedTexture texture = ResolveTexture(param, sheet, fallback, builtins);
        // Marks the start of the entry, unlike value patches: the unit is at this position, the
        // sampler 4 bytes on and the texture ID 8 bytes on.
        const int64_t position = basePosition + static_cast<int64_t>(stream.size());
        AppendInt(stream, param.unit);
        AppendInt(stream, param.sampler);
        AppendInt(stream, texture.textureID);
        ++count;
        if (patches == nullptr)
            continue;
        // Textures taken from the sheet need no patch. A texture parameter with an invalid name
        // ends as kNotFound and counts as missing.
        if (texture.source == kFromFallback || texture.source == kFromBuiltin)
            AddPatch(patches->textures, texture.offset, texture.propertyID, position, param.unit, param.sampler);
        else if (texture.source == kNotFound)
            anyMissing = true;
    }
    if (count != 0)
        WriteCountAt(stream, countPosition, count);
    if (missing != nullptr)
        *missing = anyMissing;

    // Sheets hold no buffers: every buffer binds its default, the null handle.
    const dynamic_array<GpuBufferBinding>& buffers = set.GetBufferParams();
    for (size_t i = 0; i < buffers.size(); ++i)
    {
        AppendInt(stream, static_cast<int32_t>(i));
        // Points at the handle, past the buffer index. Its patch carries source offset -1, as no
        // sheet can supply the buffer.
        const int64_t position = basePosition + static_cast<int64_t>(stream.size());
        AppendInt(stream, 0);
        if (patches != nullptr && buffers[i].propertyID != FastPropertyName::kUninitialized)
            AddPatch(patches->buffers, -1, buffers[i].propertyID, position);
    }
    AppendInt(stream, -1);
}

void WriteSheetValues(GpuProgramParameterSet& set, const ShaderPropertySheet& sheet, dynamic_array<uint8_t>& stream)
{
    set.EnsurePropertyIndex();
    // An empty table shared by all calls, so that resolving a plain name here can find nothing
    // outside the sheet.
    static const BuiltinShaderParamValues kNoBuiltins;
    WriteSheetGroup(set.GetValueParams(), sheet, kNoBuiltins, stream);
    for (const GpuConstantBlock& block : set.GetConstantBlocks())
        WriteSheetGroup(block.members, sheet, kNoBuiltins, stream);

    const size_t countPosition = stream.size();
    AppendInt(stream, 0);
    int32_t count = 0;
    for (const GpuTextureBinding& param : set.GetTextureParams())
    {
        FastPropertyName name;
        name.index = param.propertyID;
        const int offset = name.IsValid() ? sheet.FindTexture(name) : -1;
        if (offset < 0)
            continue;
        const ShaderTextureProperty entry = sheet.GetTextureAt(offset);
        // A texture that is unassigned or of the wrong dimension is left out entirely; no default
        // is written in its place and the count does not include it.
        if (!TextureCounts(entry.textureID, entry.boundDimension, param.dimension))
            continue;
        AppendInt(stream, param.unit);
        AppendInt(stream, param.sampler);
        AppendInt(stream, entry.textureID);
        ++count;
    }
    if (count != 0)
        WriteCountAt(stream, countPosition, count);
    AppendInt(stream, -1);
}

// The returned position lies past the count and its entries, so the caller can go on reading
// there. A count of 0 moves it by 4 bytes and makes no device call.
const uint8_t* ApplyStreamTextures(const uint8_t* position, GfxDevice& device, int32_t programType)
{
    int32_t count = 0;
    std::memcpy(&count, position, sizeof(count));
    position += sizeof(count);
    if (count <= 0)
        return position;
    // Copied out of the byte stream so the device gets properly aligned records.
    constexpr int32_t kOnStack = 32;
    GfxTextureBinding onStack[kOnStack];
    GfxTextureBinding* bindings = onStack;
    // The stream holds unit, sampler and texture ID as three 32-bit words per texture, so
    // GfxTextureBinding must keep that order and size for the block copy to work.
    const size_t bytes = static_cast<size_t>(count) * sizeof(GfxTextureBinding);
    // Up to 32 textures use the stack array; from 33 on a temporary block is taken and released
    // below.
    if (count > kOnStack)
        bindings = static_cast<GfxTextureBinding*>(ORVEX_MALLOC(kMemTempAlloc, bytes));
    // If the allocation yields null no texture is set, but the returned position still skips the
    // whole section and later reads stay in step.
    if (bindings != nullptr)
    {
        std::memcpy(bindings, position, bytes);
        device.SetTextures(programType, count, bindings);
    }
    if (bindings != onStack)
        ORVEX_FREE(kMemTempAlloc, bindings);
    return position + bytes;
}
