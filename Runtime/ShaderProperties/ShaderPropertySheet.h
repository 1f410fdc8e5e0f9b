#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/ShaderTextureProperty.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"

struct Matrix4x4f;
struct Vector2f;
struct Vector4f;
struct TexturePropertyValues;

// Kinds in the order of their ranges in a sheet.
enum ShaderPropertyKind : int
{
    kShaderPropFloat = 0,      // 4 bytes
    kShaderPropVector = 1,     // 16 bytes
    kShaderPropMatrix = 2,     // 64 bytes
    kShaderPropTexture = 3,    // 28 bytes, a ShaderTextureProperty
    kShaderPropReserved = 4,   // kept in the bounds and the flat form; always empty
    kShaderPropKindCount = 5,
};

enum ShaderPropertyFlags : uint8_t
{
    kShaderPropGammaColor = 1,  // given and read in sRGB, stored linear while rendering is linear
    kShaderPropCompanion = 2,   // a "_ST", "_TexelSize" or "_HDR" vector made for a texture
};

// Named float, vector, matrix and texture values that feed shader passes. Properties of one
// kind stand together (bounds b0..b5), in the order they were added; their value blocks are
// appended to one byte buffer whatever their kind, so copying, hashing and flattening are a
// few block copies. Lookups return value offsets, -1 when absent. Each texture owns three
// companion vectors: "<name>_ST" (scale, offset), "<name>_TexelSize" and "<name>_HDR".
//
// Colours: a float or vector flagged as a gamma colour is stored linear while the effective
// colour space is linear (1), so pass application reads every value as the GPU consumes it.
//
// Flat form (how a sheet crosses to the render thread), N properties and V value bytes:
// bounds (6 int32) | names (N int32) | offsets (N int32) | flags (N bytes, padded to 4) |
// values (V bytes) | hash (uint32). A sheet that reads a flat block borrows its memory.
class ShaderPropertySheet : public ThreadSharedObject
{
public:
    explicit ShaderPropertySheet(MemoryLabel label);
    ShaderPropertySheet(MemoryLabel label, const ShaderPropertySheet& source);
    ~ShaderPropertySheet() override = default;

    // Copies the contents and the hash; the reference count and the labels stay.
    void Assign(const ShaderPropertySheet& source);
    // Empties the sheet; with keepMemory the capacities stay, else owned memory is freed.
    void Clear(bool keepMemory);
    // Room for `count` properties in the per-property arrays (not in the values).
    void Reserve(size_t count);

    int FindFloat(FastPropertyName name) const { return Find(kShaderPropFloat, name); }
    int FindVector(FastPropertyName name) const { return Find(kShaderPropVector, name); }
    int FindMatrix(FastPropertyName name) const { return Find(kShaderPropMatrix, name); }
    int FindTexture(FastPropertyName name) const { return Find(kShaderPropTexture, name); }
    bool HasProperty(FastPropertyName name) const;

    void SetFloat(FastPropertyName name, float value, bool gamma);
    // x, y and z are converted as colour components, w never.
    void SetVector(FastPropertyName name, const Vector4f& value, bool gamma);
    // One element; a missing vector starts as `defaultValue`. The element is converted
    // whatever its index (w included).
    void SetVectorElement(FastPropertyName name, int element, const Vector4f& defaultValue, bool gamma, float value);
    void SetMatrix(FastPropertyName name, const Matrix4x4f& value);
    // `texture` null clears the binding.
    void SetTexture(FastPropertyName name, const TexturePropertyValues* texture);
    void SetTextureAndScaleOffset(FastPropertyName name, const TexturePropertyValues* texture, const Vector2f& scale,
                                  const Vector2f& offset);
    // As above, but with the texture's drawing ID and the size of its image data.
    void SetTextureImageAndScaleOffset(FastPropertyName name, const TexturePropertyValues* texture,
                                       const Vector2f& scale, const Vector2f& offset);
    void SetScaleOffset(FastPropertyName name, const Vector2f& scale, const Vector2f& offset);
    void SetTextureIDAndSize(FastPropertyName name, int32_t textureID, int32_t width, int32_t height,
                             float texelWidth, float texelHeight);
    // A bare entry without companions when the name is new.
    void SetTextureID(FastPropertyName name, int32_t textureID, int32_t dimension);
    // Puts back an entry saved from this sheet, companion offsets included.
    void RestoreTextureEntry(FastPropertyName name, const ShaderTextureProperty& entry);

    // Value offset of the texture entry, added with its companions when missing.
    int FindOrAddTextureEntry(FastPropertyName name);
    // Adds companions and then the texture; returns the texture's value offset.
    int AddTextureProperty(FastPropertyName name, int32_t propertyDimension = kTexDimAny,
                           int32_t defaultTextureName = FastPropertyName::kUninitialized);
    int FindOrAddCompanion(FastPropertyName textureName, const char* suffix);

    // Values by property index, converted back to sRGB for flagged colours while linear.
    float ReadFloat(int index) const;
    Vector4f ReadVector(int index) const;

    // Values as stored, by value offset.
    float GetFloatAt(int offset) const;
    Vector4f GetVectorAt(int offset) const;
    Matrix4x4f GetMatrixAt(int offset) const;
    ShaderTextureProperty GetTextureAt(int offset) const;

    int GetPropertyCount() const { return m_Bounds[kShaderPropKindCount]; }
    int GetKindBegin(ShaderPropertyKind kind) const { return m_Bounds[kind]; }
    int GetKindEnd(ShaderPropertyKind kind) const { return m_Bounds[kind + 1]; }
    FastPropertyName GetPropertyName(int index) const;
    int GetValueOffset(int index) const { return m_Offsets[static_cast<size_t>(index)]; }
    uint8_t GetFlags(int index) const { return m_Flags[static_cast<size_t>(index)]; }
    const uint8_t* GetValueData() const { return m_Values.data(); }
    size_t GetValueSize() const { return m_Values.size(); }
    size_t GetPropertyCapacity() const { return m_Names.capacity(); }
    size_t GetValueCapacity() const { return m_Values.capacity(); }
    bool IsBorrowingMemory() const { return m_Values.owns_external(); }
    MemoryLabel GetMemoryLabel() const { return m_Values.label(); }

    void UpdateHash();
    uint32_t GetHash() const { return m_Hash; }

    size_t FlatSize() const;
    void WriteFlat(void* buffer) const;
    // Refers to the block without copying; the block must outlive the sheet's use of it.
    // A block whose sizes disagree with its bytes is refused (error logged, sheet emptied).
    bool ReadFlat(void* buffer, size_t size);

private:
    int Find(ShaderPropertyKind kind, FastPropertyName name) const;
    int FindIndex(ShaderPropertyKind kind, FastPropertyName name) const;
    // Returns the new property's index; indices of later kinds move up by one.
    int InsertProperty(FastPropertyName name, ShaderPropertyKind kind, size_t blockSize, uint8_t flags);
    // Index of the float or vector: added with the gamma flag when missing, else the gamma
    // flag is or-ed in.
    int FindOrInsertColorValue(ShaderPropertyKind kind, FastPropertyName name, bool gamma, bool* inserted);
    bool ShouldConvert(int index) const;
    void FillTextureEntry(int entryOffset, FastPropertyName name, const TexturePropertyValues* texture, bool imageMode);
    void WriteScaleOffset(int entryOffset, FastPropertyName name, const Vector2f& scale, const Vector2f& offset);
    void WriteCompanion(int entryOffset, int32_t ShaderTextureProperty::*field, FastPropertyName name,
                        const char* suffix, const Vector4f& value);
    bool IsValueRange(int offset, size_t size) const;
    void WriteBytes(int offset, const void* bytes, size_t size);
    void ReadBytes(int offset, void* bytes, size_t size) const;
    bool RefuseFlat(const char* reason);

    int32_t m_Bounds[kShaderPropKindCount + 1] = {};
    dynamic_array<int32_t> m_Names;
    dynamic_array<int32_t> m_Offsets;
    dynamic_array<uint8_t> m_Flags;
    dynamic_array<uint8_t> m_Values;
    uint32_t m_Hash = 0;
};
