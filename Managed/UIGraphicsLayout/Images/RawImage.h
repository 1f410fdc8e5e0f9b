#pragma once

// Draws one whole texture (any texture, not a sprite) stretched over its rect transform, showing
// the part of it that a normalised UV rectangle selects. Under a pixel-perfect canvas its quad
// is snapped to the pixel grid.

#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/UIGraphicsLayout/Masking/MaskableGraphic.h"

namespace OrvexEngine::UI
{
struct RawImage : MaskableGraphic
{
    Texture* m_Texture;
    Rect m_UVRect;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    Texture* get_mainTexture();
    Texture* get_texture() { return m_Texture; }
    void set_texture(Texture* value);
    Rect get_uvRect() { return m_UVRect; }
    void set_uvRect(Rect value);

    void SetNativeSize();
    void OnPopulateMesh(VertexHelper* vh);
};
}
