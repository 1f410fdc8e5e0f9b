/*
 * Stores a set of named shader values as parallel arrays of names, byte offsets and flags, grouped
 * into one index range per kind, with the values themselves in one byte buffer. Setters find or
 * insert a property, then write its block by offset; insertion shifts indices but leaves existing
 * offsets valid. A texture's block also holds the offsets of vector properties named after it,
 * which carry its scale and offset, texel size and HDR decode values. The setters leave the hash
 * alone, so UpdateHash has to run after edits and before WriteFlat.
 */
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/CoreServices/Utilities/MurmurHash.h"
#include "Runtime/ShaderProperties/ColorSpaceConversion.h"
#include "Runtime/ShaderProperties/TextureHDRDecode.h"
#include "Runtime/ShaderProperties/TexturePropertyValues.h"

namespace
{
// Bytes per value block, indexed by kind. The literal 16, 64 and 28 passed to InsertProperty have
// to agree with this table, and 28 with sizeof(ShaderTextureProperty), the size at which entries
// are copied.
constexpr size_t kBlockSizes[kShaderPropKindCount] = {4, 16, 64, 28, 0};
// One bound more than there are kinds: kind k owns the indices from m_Bounds[k] up to, but not
// including, m_Bounds[k + 1], and the last bound is the property count.
constexpr size_t kFlatBoundsSize = sizeof(int32_t) * (kShaderPropKindCount + 1);
constexpr uint32_t kHashSeed = 0x9747b28cu;
constexpr float kScaleOffsetSnap = 1e-6f;

const Vector4f kDefaultScaleOffset(1.0f, 1.0f, 0.0f, 0.0f);
const Vector4f kDefaultTexelSize(1.0f, 1.0f, 1.0f, 1.0f);

size_t Align4(size_t value) { return (value + 3) & ~size_t(3); }

bool IsLinear() { return GetEffectiveColorSpace() == 1; }

Vector4f DefaultHDRDecode() { return GetTextureHDRDecodeValues(0, 0); }

// A borrowed block is forgotten, never kept: the sheet must not write into it after a clear.
template <typename T>
void EmptyArray(dynamic_array<T>& array, bool keepMemory)
{
    if (keepMemory && !array.owns_external())
        array.resize(0);
    else
        array = dynamic_array<T>(array.label());
}
}

ShaderPropertySheet::ShaderPropertySheet(MemoryLabel label)
    : m_Names(label), m_Offsets(label), m_Flags(label), m_Values(label)
{
}

ShaderPropertySheet::ShaderPropertySheet(MemoryLabel label, const ShaderPropertySheet& source)
    : m_Names(label), m_Offsets(label), m_Flags(label), m_Values(label)
{
    Assign(source);
}

void ShaderPropertySheet::Assign(const ShaderPropertySheet& source)
{
    if (this == &source)
        return;
    memcpy(m_Bounds, source.m_Bounds, sizeof(m_Bounds));
    m_Names = source.m_Names;
    m_Offsets = source.m_Offsets;
    m_Flags = source.m_Flags;
    m_Values = source.m_Values;
    m_Hash = source.m_Hash;
}

void ShaderPropertySheet::Clear(bool keepMemory)
{
    memset(m_Bounds, 0, sizeof(m_Bounds));
    m_Hash = 0;
    EmptyArray(m_Names, keepMemory);
    EmptyArray(m_Offsets, keepMemory);
    EmptyArray(m_Flags, keepMemory);
    EmptyArray(m_Values, keepMemory);
}

void ShaderPropertySheet::Reserve(size_t count)
{
    m_Names.reserve(count);
    m_Offsets.reserve(count);
    m_Flags.reserve(count);
}

// Scans the kind's own range alone, so one name can exist as a float and as a vector at once. The
// index returned goes stale when a property of an earlier kind is inserted.
int ShaderPropertySheet::FindIndex(ShaderPropertyKind kind, FastPropertyName name) const
{
    const int32_t* names = m_Names.data();
    for (int i = m_Bounds[kind], end = m_Bounds[kind + 1]; i < end; ++i)
    {
        if (names[i] == name.index)
            return i;
    }
    return -1;
}

int ShaderPropertySheet::Find(ShaderPropertyKind kind, FastPropertyName name) const
{
    const int index = FindIndex(kind, name);
    return index < 0 ? -1 : m_Offsets[static_cast<size_t>(index)];
}

bool ShaderPropertySheet::HasProperty(FastPropertyName name) const
{
    for (int32_t id : m_Names)
    {
        if (id == name.index)
            return true;
    }
    return false;
}

FastPropertyName ShaderPropertySheet::GetPropertyName(int index) const
{
    FastPropertyName name;
    name.index = m_Names[static_cast<size_t>(index)];
    return name;
}

int ShaderPropertySheet::InsertProperty(FastPropertyName name, ShaderPropertyKind kind, size_t blockSize,
                                        uint8_t flags)
{
    // The new entry goes to the end of its kind's range and the later ranges move up by one. With
    // bounds starting 0, 1, 3 (one float, two vectors), a new float gets index 1 and the bounds
    // become 0, 2, 4, so the vectors move from indices 1 and 2 to 2 and 3.
    const int index = m_Bounds[kind + 1];
    for (int k = kind + 1; k <= kShaderPropKindCount; ++k)
        ++m_Bounds[k];
    // The block itself is appended, whatever its kind, so no existing offset changes. The three
    // inserts below must use the same index, or names, offsets and flags fall out of step.
    const int32_t offset = static_cast<int32_t>(m_Values.size());
    m_Names.insert(m_Names.begin() + index, &name.index, &name.index + 1);
    m_Offsets.insert(m_Offsets.begin() + index, &offset, &offset + 1);
    m_Flags.insert(m_Flags.begin() + index, &flags, &flags + 1);
    // The value buffer grows to exactly what it needs: sheets are filled once and then kept.
    m_Values.reserve(m_Values.size() + blockSize);
    m_Values.resize(m_Values.size() + blockSize);
    return index;
}

int ShaderPropertySheet::FindOrInsertColorValue(ShaderPropertyKind kind, FastPropertyName name, bool gamma,
                                                bool* inserted)
{
    int index = FindIndex(kind, name);
    *inserted = index < 0;
    if (index < 0)
        return InsertProperty(name, kind, kBlockSizes[kind], gamma ? kShaderPropGammaColor : 0);
    // The gamma flag is added here but not taken away: once a property was set with gamma, a later
    // call without it still converts.
    if (gamma)
        m_Flags[static_cast<size_t>(index)] |= kShaderPropGammaColor;
    return index;
}

bool ShaderPropertySheet::ShouldConvert(int index) const
{
    return (m_Flags[static_cast<size_t>(index)] & kShaderPropGammaColor) != 0 && IsLinear();
}

// A sheet read from a flat block may hold blocks that overlap, so a companion write can change
// a texture entry's offsets: every access is checked against the value bytes.
bool ShaderPropertySheet::IsValueRange(int offset, size_t size) const
{
    // Comparing the size with what remains after the offset avoids a sum that could wrap. With 48
    // value bytes, offset 32 leaves 16 and a vector fits; offset 36 leaves 12 and it does not.
    return offset >= 0 && static_cast<size_t>(offset) <= m_Values.size() &&
           size <= m_Values.size() - static_cast<size_t>(offset);
}

void ShaderPropertySheet::WriteBytes(int offset, const void* bytes, size_t size)
{
    if (IsValueRange(offset, size))
        memcpy(m_Values.data() + offset, bytes, size);
}

void ShaderPropertySheet::ReadBytes(int offset, void* bytes, size_t size) const
{
    if (IsValueRange(offset, size))
        memcpy(bytes, m_Values.data() + offset, size);
    else
        memset(bytes, 0, size);
}

void ShaderPropertySheet::SetFloat(FastPropertyName name, float value, bool gamma)
{
    bool inserted = false;
    const int index = FindOrInsertColorValue(kShaderPropFloat, name, gamma, &inserted);
    if (ShouldConvert(index))
        value = SRGBToLinearValue(value);
    WriteBytes(m_Offsets[static_cast<size_t>(index)], &value, sizeof(value));
}

void ShaderPropertySheet::SetVector(FastPropertyName name, const Vector4f& value, bool gamma)
{
    bool inserted = false;
    const int index = FindOrInsertColorValue(kShaderPropVector, name, gamma, &inserted);
    Vector4f stored = value;
    // Only x, y and z take part in the conversion; w is stored as given.
    if (ShouldConvert(index))
    {
        stored.x = SRGBToLinearValue(value.x);
        stored.y = SRGBToLinearValue(value.y);
        stored.z = SRGBToLinearValue(value.z);
    }
    WriteBytes(m_Offsets[static_cast<size_t>(index)], &stored, sizeof(stored));
}

void ShaderPropertySheet::SetVectorElement(FastPropertyName name, int element, const Vector4f& defaultValue,
                                           bool gamma, float value)
{
    if (element < 0 || element > 3)
        return;
    bool inserted = false;
    const int index = FindOrInsertColorValue(kShaderPropVector, name, gamma, &inserted);
    const int offset = m_Offsets[static_cast<size_t>(index)];
    // A new vector starts from the default, so the elements not being set hold defined values. The
    // default is converted under the condition ShouldConvert would apply, since the new entry's
    // flag is gamma.
    if (inserted)
    {
        Vector4f initial = defaultValue;
        if (gamma && IsLinear())
        {
            initial.x = SRGBToLinearValue(defaultValue.x);
            initial.y = SRGBToLinearValue(defaultValue.y);
            initial.z = SRGBToLinearValue(defaultValue.z);
        }
        WriteBytes(offset, &initial, sizeof(initial));
    }
    if (ShouldConvert(index))
        value = SRGBToLinearValue(value);
    WriteBytes(offset + element * static_cast<int>(sizeof(float)), &value, sizeof(value));
}

void ShaderPropertySheet::SetMatrix(FastPropertyName name, const Matrix4x4f& value)
{
    int offset = Find(kShaderPropMatrix, name);
    if (offset < 0)
        offset = m_Offsets[static_cast<size_t>(InsertProperty(name, kShaderPropMatrix, 64, 0))];
    WriteBytes(offset, value.GetPtr(), 64);
}

// Takes an index, because the flag that decides the conversion is found by index; GetFloatAt takes
// an offset and returns the stored value unconverted.
float ShaderPropertySheet::ReadFloat(int index) const
{
    const float value = GetFloatAt(m_Offsets[static_cast<size_t>(index)]);
    return ShouldConvert(index) ? LinearToSRGBValue(value) : value;
}

Vector4f ShaderPropertySheet::ReadVector(int index) const
{
    Vector4f value = GetVectorAt(m_Offsets[static_cast<size_t>(index)]);
    if (ShouldConvert(index))
    {
        value.x = LinearToSRGBValue(value.x);
        value.y = LinearToSRGBValue(value.y);
        value.z = LinearToSRGBValue(value.z);
    }
    return value;
}

float ShaderPropertySheet::GetFloatAt(int offset) const
{
    float value = 0.0f;
    ReadBytes(offset, &value, sizeof(value));
    return value;
}

Vector4f ShaderPropertySheet::GetVectorAt(int offset) const
{
    Vector4f value;
    ReadBytes(offset, &value, sizeof(value));
    return value;
}

Matrix4x4f ShaderPropertySheet::GetMatrixAt(int offset) const
{
    Matrix4x4f value;
    ReadBytes(offset, value.GetPtr(), 64);
    return value;
}

ShaderTextureProperty ShaderPropertySheet::GetTextureAt(int offset) const
{
    ShaderTextureProperty value;
    ReadBytes(offset, &value, sizeof(value));
    return value;
}

// The companion's name is the texture's name plus the suffix, as in "_MainTex" + "_ST". A vector
// already set under that name is taken over and flagged, so both routes share one block.
int ShaderPropertySheet::FindOrAddCompanion(FastPropertyName textureName, const char* suffix)
{
    std::string text = textureName.GetName();
    text += suffix;
    const FastPropertyName companion(text.c_str());
    const int index = FindIndex(kShaderPropVector, companion);
    if (index >= 0)
    {
        m_Flags[static_cast<size_t>(index)] |= kShaderPropCompanion;
        return m_Offsets[static_cast<size_t>(index)];
    }
    return m_Offsets[static_cast<size_t>(InsertProperty(companion, kShaderPropVector, 16, kShaderPropCompanion))];
}

// The companions go in first, so that the entry can record their offsets. On an empty sheet they
// take offsets 0, 16 and 32, the entry follows at 48 and the values end at 76. A vector reused as
// a companion gets the default written over its value.
int ShaderPropertySheet::AddTextureProperty(FastPropertyName name, int32_t propertyDimension,
                                            int32_t defaultTextureName)
{
    ShaderTextureProperty entry;
    entry.propertyDimension = propertyDimension;
    entry.defaultTextureName = defaultTextureName;
    entry.scaleOffsetValue = FindOrAddCompanion(name, "_ST");
    WriteBytes(entry.scaleOffsetValue, &kDefaultScaleOffset, sizeof(Vector4f));
    entry.texelSizeValue = FindOrAddCompanion(name, "_TexelSize");
    WriteBytes(entry.texelSizeValue, &kDefaultTexelSize, sizeof(Vector4f));
    entry.hdrValue = FindOrAddCompanion(name, "_HDR");
    const Vector4f hdr = DefaultHDRDecode();
    WriteBytes(entry.hdrValue, &hdr, sizeof(hdr));
    const int offset = m_Offsets[static_cast<size_t>(InsertProperty(name, kShaderPropTexture, 28, 0))];
    WriteBytes(offset, &entry, sizeof(entry));
    return offset;
}

int ShaderPropertySheet::FindOrAddTextureEntry(FastPropertyName name)
{
    const int offset = FindTexture(name);
    return offset >= 0 ? offset : AddTextureProperty(name);
}

// Companions may be added on the way, which moves the value buffer: entries are handled by
// offset and read again after every insertion.
void ShaderPropertySheet::WriteCompanion(int entryOffset, int32_t ShaderTextureProperty::*field,
                                         FastPropertyName name, const char* suffix, const Vector4f& value)
{
    ShaderTextureProperty entry = GetTextureAt(entryOffset);
    // -1 marks an entry without this companion. The new offset is stored in the entry, so the next
    // write finds it directly.
    if (entry.*field == -1)
    {
        const int companion = FindOrAddCompanion(name, suffix);
        entry = GetTextureAt(entryOffset);
        entry.*field = companion;
        WriteBytes(entryOffset, &entry, sizeof(entry));
    }
    WriteBytes(entry.*field, &value, sizeof(value));
}

void ShaderPropertySheet::FillTextureEntry(int entryOffset, FastPropertyName name, const TexturePropertyValues* texture,
                                           bool imageMode)
{
    ShaderTextureProperty entry = GetTextureAt(entryOffset);
    Vector4f texelSize = kDefaultTexelSize;
    Vector4f hdr = DefaultHDRDecode();
    if (texture == nullptr)
    {
        entry.SetTexture(0, kTexDimNone, name);
    }
    else
    {
        entry.SetTexture(imageMode ? texture->drawTextureID : texture->textureID, texture->dimension, name);
        const int32_t width = imageMode ? texture->imageWidth : texture->gpuWidth;
        const int32_t height = imageMode ? texture->imageHeight : texture->gpuHeight;
        texelSize = Vector4f(texture->texelSizeX, texture->texelSizeY, static_cast<float>(width),
                             static_cast<float>(height));
        hdr = GetTextureHDRDecodeValues(texture->lightmapFormat, IsLinear() ? texture->colorSpace : 0);
    }
    // Written before the companions: WriteCompanion reads the entry back from the values and may
    // add an offset to it, which a later write of this local copy would undo.
    WriteBytes(entryOffset, &entry, sizeof(entry));
    WriteCompanion(entryOffset, &ShaderTextureProperty::texelSizeValue, name, "_TexelSize", texelSize);
    WriteCompanion(entryOffset, &ShaderTextureProperty::hdrValue, name, "_HDR", hdr);
}

void ShaderPropertySheet::WriteScaleOffset(int entryOffset, FastPropertyName name, const Vector2f& scale,
                                           const Vector2f& offset)
{
    // x and y hold the scale, z and w the offset. The exact zero below also turns -0 into +0,
    // whose bytes differ and would change the hash.
    Vector4f value(scale.x, scale.y, offset.x, offset.y);
    // Values within rounding of the identity are written exactly, pair by pair, so sheets that
    // mean the same hash alike.
    if (fabsf(offset.x) <= kScaleOffsetSnap && fabsf(offset.y) <= kScaleOffsetSnap)
        value.z = value.w = 0.0f;
    // Both parts must be close for the pair to be rounded: (1.0000005, 1) becomes (1, 1), while
    // (1.0000005, 2) is kept as given.
    if (fabsf(scale.x - 1.0f) <= kScaleOffsetSnap && fabsf(scale.y - 1.0f) <= kScaleOffsetSnap)
        value.x = value.y = 1.0f;
    WriteCompanion(entryOffset, &ShaderTextureProperty::scaleOffsetValue, name, "_ST", value);
}

void ShaderPropertySheet::SetTexture(FastPropertyName name, const TexturePropertyValues* texture)
{
    FillTextureEntry(FindOrAddTextureEntry(name), name, texture, false);
}

void ShaderPropertySheet::SetTextureAndScaleOffset(FastPropertyName name, const TexturePropertyValues* texture,
                                                   const Vector2f& scale, const Vector2f& offset)
{
    // This offset serves both calls, although the first may insert companions, because insertion
    // never moves a block within the values.
    const int entry = FindOrAddTextureEntry(name);
    FillTextureEntry(entry, name, texture, false);
    WriteScaleOffset(entry, name, scale, offset);
}

void ShaderPropertySheet::SetTextureImageAndScaleOffset(FastPropertyName name, const TexturePropertyValues* texture,
                                                        const Vector2f& scale, const Vector2f& offset)
{
    const int entry = FindOrAddTextureEntry(name);
    FillTextureEntry(entry, name, texture, true);
    WriteScaleOffset(entry, name, scale, offset);
}

void ShaderPropertySheet::SetScaleOffset(FastPropertyName name, const Vector2f& scale, const Vector2f& offset)
{
    WriteScaleOffset(FindOrAddTextureEntry(name), name, scale, offset);
}

void ShaderPropertySheet::SetTextureIDAndSize(FastPropertyName name, int32_t textureID, int32_t width,
                                              int32_t height, float texelWidth, float texelHeight)
{
    const int entryOffset = FindOrAddTextureEntry(name);
    ShaderTextureProperty entry = GetTextureAt(entryOffset);
    Vector4f texelSize = kDefaultTexelSize;
    if (textureID != 0)
    {
        entry.SetTexture(textureID, kTexDim2D, name);
        texelSize = Vector4f(texelWidth, texelHeight, static_cast<float>(width), static_cast<float>(height));
    }
    else
    {
        entry.SetTexture(0, kTexDimNone, name);
    }
    WriteBytes(entryOffset, &entry, sizeof(entry));
    WriteCompanion(entryOffset, &ShaderTextureProperty::texelSizeValue, name, "_TexelSize", texelSize);
    WriteCompanion(entryOffset, &ShaderTextureProperty::hdrValue, name, "_HDR", DefaultHDRDecode());
}

// Touches the entry alone: a new one is added without companions, and an existing one's texel size
// and HDR values stay as they were.
void ShaderPropertySheet::SetTextureID(FastPropertyName name, int32_t textureID, int32_t dimension)
{
    int offset = FindTexture(name);
    if (offset < 0)
    {
        offset = m_Offsets[static_cast<size_t>(InsertProperty(name, kShaderPropTexture, 28, 0))];
        const ShaderTextureProperty bare;
        WriteBytes(offset, &bare, sizeof(bare));
    }
    ShaderTextureProperty entry = GetTextureAt(offset);
    entry.SetTexture(textureID, dimension, name);
    WriteBytes(offset, &entry, sizeof(entry));
}

// The whole entry is replaced, companion offsets included. Those are positions in this sheet's
// values, so the entry has to be one read from this sheet since it was last cleared or assigned.
void ShaderPropertySheet::RestoreTextureEntry(FastPropertyName name, const ShaderTextureProperty& entry)
{
    WriteBytes(FindOrAddTextureEntry(name), &entry, sizeof(entry));
}

void ShaderPropertySheet::UpdateHash()
{
    const size_t count = m_Names.size();
    if (count == 0)
    {
        m_Hash = 0;
        return;
    }
    // Each array's hash seeds the next, so one result covers all four. The offsets take part, so
    // two sheets with the same values inserted in another order can hash differently.
    uint32_t hash = MurmurHash2A(m_Names.data(), count * sizeof(int32_t), kHashSeed);
    hash = MurmurHash2A(m_Offsets.data(), count * sizeof(int32_t), hash);
    hash = MurmurHash2A(m_Flags.data(), count, hash);
    m_Hash = MurmurHash2A(m_Values.data(), m_Values.size(), hash);
}

// Bounds, 4 bytes each for name and offset, the flags padded to 4, the values, then the hash. One
// texture with its three companions adds 32 + 4 + 76 + 4 = 116 bytes to the bounds.
size_t ShaderPropertySheet::FlatSize() const
{
    const size_t count = m_Names.size();
    return kFlatBoundsSize + 8 * count + Align4(count) + m_Values.size() + sizeof(uint32_t);
}

// The buffer must hold FlatSize() bytes. Neither the property count nor the value size is stored
// by itself: ReadFlat takes the count from the last bound and the value size from what is left of
// the block, so it has to be given exactly this size.
void ShaderPropertySheet::WriteFlat(void* buffer) const
{
    const size_t count = m_Names.size();
    uint8_t* out = static_cast<uint8_t*>(buffer);
    memcpy(out, m_Bounds, kFlatBoundsSize);
    out += kFlatBoundsSize;
    memcpy(out, m_Names.data(), count * sizeof(int32_t));
    out += count * sizeof(int32_t);
    memcpy(out, m_Offsets.data(), count * sizeof(int32_t));
    out += count * sizeof(int32_t);
    memcpy(out, m_Flags.data(), count);
    memset(out + count, 0, Align4(count) - count);  // padding: zero, so equal sheets flatten alike
    out += Align4(count);
    memcpy(out, m_Values.data(), m_Values.size());
    out += m_Values.size();
    memcpy(out, &m_Hash, sizeof(m_Hash));
}

bool ShaderPropertySheet::RefuseFlat(const char* reason)
{
    Clear(false);
    ErrorString(std::string("Shader property sheet data is corrupt: ") + reason);
    return false;
}

// Reads in place: after success the arrays point into the buffer, and value writes go there too.
// The buffer must therefore stay alive and writable for as long as the sheet uses it.
bool ShaderPropertySheet::ReadFlat(void* buffer, size_t size)
{
    Clear(false);
    if (buffer == nullptr || size < kFlatBoundsSize + sizeof(uint32_t))
        return RefuseFlat("the block is shorter than its bounds and hash");
    if (reinterpret_cast<uintptr_t>(buffer) % alignof(int32_t) != 0)
        return RefuseFlat("the block is not aligned to 4 bytes");
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    int32_t bounds[kShaderPropKindCount + 1];
    memcpy(bounds, bytes, sizeof(bounds));
    if (bounds[0] != 0)
        return RefuseFlat("the first range does not start at 0");
    for (int k = 0; k < kShaderPropKindCount; ++k)
    {
        // Starting at 0 and never falling, the bounds cannot be negative, so the cast of the count
        // to size_t below is exact.
        if (bounds[k + 1] < bounds[k])
            return RefuseFlat("the ranges are out of order");
    }
    if (bounds[kShaderPropReserved] != bounds[kShaderPropKindCount])
        return RefuseFlat("the reserved range is not empty");

    const size_t count = static_cast<size_t>(bounds[kShaderPropKindCount]);
    const size_t available = size - kFlatBoundsSize - sizeof(uint32_t);
    // A property takes at least 4 + 4 + 1 = 9 bytes. Dividing here keeps 8 * count below from
    // overflowing, however large the count.
    if (count > available / 9)
        return RefuseFlat("the property count exceeds the block");
    const size_t headerSize = kFlatBoundsSize + 8 * count + Align4(count);
    // The first test ignores the flags' padding: 45 available bytes let 5 properties through, but
    // they need 40 + 8 = 48. Without this one, the subtraction below would wrap.
    if (headerSize + sizeof(uint32_t) > size)
        return RefuseFlat("the property count exceeds the block");
    const size_t valueSize = size - headerSize - sizeof(uint32_t);

    int32_t* names = reinterpret_cast<int32_t*>(bytes + kFlatBoundsSize);
    int32_t* offsets = names + count;
    uint8_t* flags = reinterpret_cast<uint8_t*>(offsets + count);
    uint8_t* values = bytes + headerSize;
    // Every later write goes to these offsets: each block, and each texture's companion
    // offsets, must lie inside the values.
    for (int k = 0; k < kShaderPropKindCount; ++k)
    {
        for (int32_t i = bounds[k]; i < bounds[k + 1]; ++i)
        {
            int32_t offset = 0;
            memcpy(&offset, &offsets[i], sizeof(offset));
            if (offset < 0 || offset % 4 != 0 || static_cast<size_t>(offset) + kBlockSizes[k] > valueSize)
                return RefuseFlat("a value offset lies outside the values");
            if (k != kShaderPropTexture)
                continue;
            ShaderTextureProperty entry;
            memcpy(&entry, values + offset, sizeof(entry));
            for (int32_t companion : {entry.scaleOffsetValue, entry.texelSizeValue, entry.hdrValue})
            {
                // -1 means no companion. Otherwise a whole vector must fit: with 76 value bytes,
                // 60 is the last offset allowed, since 60 + 16 = 76.
                if (companion != -1 &&
                    (companion < 0 || companion % 4 != 0 || static_cast<size_t>(companion) + 16 > valueSize))
                    return RefuseFlat("a texture's companion offset lies outside the values");
            }
        }
    }

    // The members are filled only after the checks have passed, so a refused block leaves the
    // sheet empty.
    memcpy(m_Bounds, bounds, sizeof(m_Bounds));
    m_Names.assign_external(names, count);
    m_Offsets.assign_external(offsets, count);
    m_Flags.assign_external(flags, count);
    m_Values.assign_external(values, valueSize);
    // Copied bytewise, because the value size need not be a multiple of 4 and the hash may then
    // lie unaligned.
    memcpy(&m_Hash, bytes + size - sizeof(uint32_t), sizeof(m_Hash));
    return true;
}
