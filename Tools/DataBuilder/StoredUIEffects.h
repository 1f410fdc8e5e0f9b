#pragma once

// The stored forms of the UI's raw image and mesh effects ("OrvexEngine.UI.dll", namespace
// "OrvexEngine.UI"): a raw image after the graphic fields, a shadow (an outline stores the same
// fields) and the field-less position-as-UV1, field for field as the script serializer reads
// them, and the fuzz seeds made of them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Tools/DataBuilder/StoredUIGraphics.h"

class Object;

struct StoredUIRawImage
{
    StoredUIGraphicFields graphic;
    PPtr<Object> texture;
    Rectf uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        graphic.Transfer(transfer);
        transfer.Transfer(texture, graphic.formerNames ? "m_Tex" : "m_Texture");
        transfer.Transfer(uvRect, "m_UVRect");
    }
};

struct StoredUIShadow
{
    ColorRGBA effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2f effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(effectColor, "m_EffectColor");
        transfer.Transfer(effectDistance, "m_EffectDistance");
        transfer.Transfer(useGraphicAlpha, "m_UseGraphicAlpha");
        transfer.Align();
    }
};

struct StoredUIPositionAsUV1
{
    template <class TransferFunction>
    void Transfer(TransferFunction&)
    {
    }
};

// The seeds by corpus file name: the class byte (the fuzz target's numbering: 0x60 raw image,
// 0x61 shadow, 0x62 outline, 0x63 position as UV1), the value's type tree in the newest file
// encoding, then its bytes, little-endian.
std::vector<std::pair<std::string, std::vector<uint8_t>>> StoredUIEffectsSeeds();
