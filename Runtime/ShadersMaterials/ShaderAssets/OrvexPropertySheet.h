#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Utilities/SortedVectorMap.h"

class ShaderPropertySheet;
struct TexturePropertyValues;

// One saved texture entry of a material.
struct OrvexTexEnv
{
    Vector2f m_Scale{1.0f, 1.0f};
    Vector2f m_Offset{0.0f, 0.0f};
    int32_t m_Texture = 0;  // instance ID, 0 for none
};

// The property values a material was given, kept apart from its shader (in sRGB like the
// user gave them), keyed by property name ID; at most one entry per name and kind.
class OrvexPropertySheet
{
public:
    struct TexEnvRecord
    {
        int32_t name;
        float scaleX, scaleY, offsetX, offsetY;
        int32_t texture;
    };
    struct FloatRecord
    {
        int32_t name;
        float value;
    };
    struct ColorRecord
    {
        int32_t name;
        float r, g, b, a;
    };
    // The drawing values of a saved texture reference, or null when it resolves to nothing;
    // the texture layer installs it.
    using TextureResolver = const TexturePropertyValues* (*)(int32_t instanceID);
    static void SetTextureResolver(TextureResolver resolver);

    static const char* GetTypeString() { return "OrvexPropertySheet"; }
    // The stored form: three maps keyed by name text (instantiated for the six visitors).
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    // Null without a resolver or when the ID is no texture.
    static const TexturePropertyValues* ResolveTexture(int32_t instanceID);

    // Writes the saved values into the properties the sheet already has with the same kind;
    // the rest stay saved.
    void ApplyToSheet(ShaderPropertySheet& sheet) const;
    // Saves the sheet's floats, colours and textures this sheet lacks; true when any was added.
    bool CollectFromSheet(const ShaderPropertySheet& sheet);
    void AddMissingFrom(const OrvexPropertySheet& other);

    // The entries as records sorted by the byte order of their names' texts.
    void SortedTexEnvs(std::vector<TexEnvRecord>& records) const;
    void SortedFloats(std::vector<FloatRecord>& records) const;
    void SortedColors(std::vector<ColorRecord>& records) const;

    SortedVectorMap<int32_t, OrvexTexEnv> m_TexEnvs;
    SortedVectorMap<int32_t, float> m_Floats;
    SortedVectorMap<int32_t, ColorRGBA> m_Colors;
};
