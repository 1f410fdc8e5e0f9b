/*
 * One template carries a procedural material's stored fields through every transfer kind, then
 * adjusts run-time state to suit the direction. After a read it settles the loading behaviour and
 * rebuilds the flags; after a write it drops the changed-since-cache bit. Streams carry the fields
 * by position, so the order of the calls is the stored layout.
 */
#include "Runtime/TexturesImages/Procedural/ProceduralMaterial.h"

#include <limits>
#include <type_traits>

#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/TexturesImages/Procedural/ProceduralTexture.h"

namespace
{
// Marks a field a checked read of older data did not find.
constexpr int32_t kLoadingBehaviorNotStored = std::numeric_limits<int32_t>::min();
constexpr uint32_t kFlagsClearedOnRead = kProceduralLegacyBehaviourBit | kProceduralChangedSinceCache | kProceduralAllOutputsDirty;
}  // namespace

template <class TransferFunction>
void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    constexpr bool kChecked = std::is_same_v<TransferFunction, CheckedReadTransfer>;
    if (kChecked && transfer.IsVersionSmallerOrEqual(2))
    {
        // Older data holds one size for both sides: a stored 512 gives width 512 and height 512.
        // If the field is absent, both sides take the current width.
        int32_t maximumSize = m_Width;
        transfer.Transfer(maximumSize, "m_MaximumSize");
        m_Width = m_Height = maximumSize;
    }
    else
    {
        transfer.Transfer(m_Width, "m_Width");
        transfer.Transfer(m_Height, "m_Height");
    }
    if constexpr (kChecked)
        m_GenerateMipmaps = true;  // what data without the field means
    transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps", kMetaFlagAlignBytes);
    transfer.Transfer(m_Textures, "m_Textures");
    transfer.Transfer(m_Data.m_Flags, "m_Flags");
    uint32_t storedFlags = m_Data.m_Flags;
    // The marker goes in just before the transfer, so it survives only when the field was absent.
    if constexpr (kChecked)
        m_Data.m_LoadingBehavior = kLoadingBehaviorNotStored;
    transfer.Transfer(m_Data.m_LoadingBehavior, "m_LoadingBehavior");
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_Data.m_Inputs, "m_Inputs");
    transfer.Transfer(m_Data.m_PrototypeName, "m_PrototypeName");
    // This follows the transfer, so writing an empty name stores it empty and fills the member
    // afterwards.
    if (m_Data.m_PrototypeName.empty())
        m_Data.m_PrototypeName = GetName();
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
    transfer.Transfer(m_Data.m_Hash, "m_Hash");

    if constexpr (TransferFunction::IsReading())
    {
        // Older data kept this choice as a flag bit, so the fallback takes it from the flags as
        // read.
        if (m_Data.m_LoadingBehavior == kLoadingBehaviorNotStored)
            m_Data.m_LoadingBehavior = int32_t(storedFlags & kProceduralLegacyBehaviourBit);
        // The dirty bit is masked out and set again, so every read leaves all outputs marked for
        // generation.
        m_Data.m_Flags = (storedFlags & ~kFlagsClearedOnRead) | kProceduralAllOutputsDirty;
    }
    // Cleared only after m_Flags went out, so the stored flags can still carry the bit; reading
    // masks it off.
    if constexpr (TransferFunction::IsWriting())
        m_Data.ClearFlag(kProceduralChangedSinceCache);
}

ORVEX_IMPLEMENT_OBJECT_TRANSFERS(ProceduralMaterial)
