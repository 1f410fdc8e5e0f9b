#pragma once

// OrvexEngine.Texture, Texture2D and RenderTexture. `width` and `height` are virtual: a render
// texture answers its own size through a Texture reference too (call them through
// WidthOf/HeightOf, which dispatch through the method table).

#include <cstdint>

#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine
{
enum class TextureFormat : int32_t
{
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::TextureFormat);

namespace OrvexEngine
{
struct Texture : Object
{
    XELCOR_MANAGED_CLASS();

    // The base forms: the size of the texture's data.
    int32_t get_width();
    int32_t get_height();

    static int32_t WidthOf(Texture* texture);
    static int32_t HeightOf(Texture* texture);
};

struct Texture2D : Texture
{
    XELCOR_MANAGED_CLASS();

    // Format ARGB32 with mipmaps, stored as sRGB. Sizes the engine refuses raise OrvexException
    // and leave this wrapper unbound.
    void _ctor(int32_t width, int32_t height);
    static Texture2D* get_whiteTexture();
    Color GetPixelBilinear(float u, float v);
};

struct RenderTexture : Texture
{
    XELCOR_MANAGED_CLASS();

    int32_t get_width();
    int32_t get_height();
};
}
