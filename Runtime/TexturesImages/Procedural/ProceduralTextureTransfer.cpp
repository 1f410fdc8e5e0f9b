/*
 * Carries a procedural texture's stored state through every transfer kind: its material reference,
 * the persistent part of its output record, its settings and its baked pixels. Upload state,
 * uploaded sizes and the owner pointer are not transferred, so a read alone leaves them as they
 * were. The call order fixes the stream layout.
 */
#include "Runtime/TexturesImages/Procedural/ProceduralTexture.h"

#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterial.h"

template <class TransferFunction>
void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SubstanceMaterial, "m_SubstanceMaterial");
    transfer.Transfer(m_Record.m_SubstanceTextureUID, "m_SubstanceTextureUID");
    transfer.Transfer(m_Record.Type, "Type");
    transfer.Transfer(m_Record.AlphaSource, "AlphaSource");
    transfer.Transfer(m_Record.m_AlphaSourceUID, "m_AlphaSourceUID");
    transfer.Transfer(m_Record.AlphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
    transfer.Transfer(m_Record.m_AlphaSourceIsInverted, "m_AlphaSourceIsInverted", kMetaFlagAlignBytes);
    transfer.Transfer(m_Record.m_Mipmaps, "m_Mipmaps");
    transfer.Transfer(m_Record.Format, "Format");
    // The unsigned cast catches negative values too: -1 becomes 4294967295 and is reset to 0,
    // while 3 is kept. Writing leaves the value as it is.
    if (transfer.IsReading() || transfer.IsRemapPPtrTransfer())
        if (uint32_t(m_Record.Format) > 3)
            m_Record.Format = 0;
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    // The byte array can have any length, so padding follows it before the integers of the
    // parameters.
    transfer.Transfer(m_BakedData, "m_BakedData", kMetaFlagAlignBytes);
    transfer.Transfer(m_BakedParameters, "m_BakedParameters");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
}

ORVEX_IMPLEMENT_OBJECT_TRANSFERS(ProceduralTexture)
