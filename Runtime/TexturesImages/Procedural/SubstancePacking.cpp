/*
 * Prepares linked outputs for generation: works out which source channel feeds each channel of a
 * texture, declares that shuffle on the linker and stores the UID it answers. An output's UID has
 * two halves; the package half stays fixed and serves as the search key, while the linked half
 * follows the linker. Collisions must have reached the records before ShuffleOutputs runs, since
 * it reads the linked half.
 */
#include "Runtime/TexturesImages/Procedural/SubstancePacking.h"

#include "Platform/Substance/SubstanceLinker.h"

namespace
{
ProceduralMaterialData* gCurrentPackingBlock = nullptr;

constexpr int32_t kUsageInvertedGreen = 4;
constexpr int32_t kUsageGreyFromGreen = 3;
// This format keeps alpha in slot 0, ahead of red, green and blue.
constexpr int32_t kAlphaFirstTextureFormat = 5;

// Channel descriptors red, green, blue and alpha of a record, before they go to their slots.
SubstanceShuffleDesc ChannelsOfRecord(const SubstanceOutputRecord& record, uint32_t uid)
{
    SubstanceShuffleDesc shuffle;
    SubstanceChannelSource* c = shuffle.channels;
    // Both usage modes return early, so the record's alpha source and alpha inversion play no part
    // in them.
    if (record.previousUsageMode == kUsageInvertedGreen)
    {
        shuffle.levelsUsed = 1;
        c[0] = {uid, 0, 0.0f, 1.0f};
        // Levels running from 1 down to 0 invert the channel: 0.25 comes out as 0.75.
        c[1] = {uid, 1, 1.0f, 0.0f};
        c[2] = {uid, 2, 0.0f, 1.0f};
        c[3] = {uid, 3, 0.0f, 1.0f};
        return shuffle;
    }
    if (record.previousUsageMode == kUsageGreyFromGreen)
    {
        shuffle.levelsUsed = 1;
        c[0] = c[1] = c[2] = {uid, 1, 1.0f, 0.0f};
        c[3] = {uid, 0, 0.0f, 1.0f};
        return shuffle;
    }
    uint32_t alphaLinked = SubstanceOutputRecord::LinkedHalf(record.m_AlphaSourceUID);
    // The output's own UID stands in when no alpha source is set or the source's linked half is 0.
    uint32_t alphaSource = record.AlphaSource != 0 && alphaLinked != 0 ? alphaLinked : uid;
    c[0] = {uid, 0, 0.0f, 1.0f};
    c[1] = {uid, 1, 0.0f, 1.0f};
    c[2] = {uid, 2, 0.0f, 1.0f};
    c[3] = {alphaSource, record.AlphaSourceIsGrayscale ? 0u : 3u, 0.0f, 1.0f};
    if (record.m_AlphaSourceIsInverted)
    {
        shuffle.levelsUsed = 1;
        c[3].levelLow = 1.0f;
        c[3].levelHigh = 0.0f;
    }
    return shuffle;
}

SubstanceShuffleDesc InSlots(const SubstanceShuffleDesc& channels, int32_t textureFormat)
{
    if (textureFormat != kAlphaFirstTextureFormat)
        return channels;
    SubstanceShuffleDesc slots = channels;
    // Reads come from the untouched parameter, so the order of these writes does not matter: R, G,
    // B, A becomes A, R, G, B.
    slots.channels[1] = channels.channels[0];
    slots.channels[2] = channels.channels[1];
    slots.channels[3] = channels.channels[2];
    slots.channels[0] = channels.channels[3];
    return slots;
}

// An input that changes the alpha source also changes the output built from it. With output 3
// taking its alpha from 7, an input altering {7} ends up altering {3, 7}.
void AddAlteredOutput(SubstanceVector<SubstanceInput>& inputs, uint32_t alphaPackageUID, uint32_t outputPackageUID)
{
    for (SubstanceInput& input : inputs)
        if (input.alteredTexturesUID.count(alphaPackageUID) != 0)
            input.alteredTexturesUID.insert(outputPackageUID);
}
}  // namespace

uint32_t SubstancePixelFormatForTextureFormat(int32_t textureFormat)
{
    switch (textureFormat)
    {
    case 10: return kSubstancePixelDXT1;
    case 12: return kSubstancePixelDXT5;
    case 32: case 33: return kSubstancePixelPVRTC;
    case 34: return kSubstancePixelETC;
    // Format 5 ends here too; its channel order is settled by InSlots, not by the pixel format.
    default: return kSubstancePixelRGBA8;
    }
}

int32_t ShuffleOutputs(SubstanceLinkerHandle* linker, SubstanceVector<SubstanceOutputRecord>& records,
                       SubstanceVector<SubstanceInput>& inputs)
{
    for (SubstanceOutputRecord& record : records)
    {
        uint32_t uid = SubstanceOutputRecord::LinkedHalf(record.m_SubstanceTextureUID);
        // Keeps the UID from before the shuffle. With package half 7, linked half 100 and an
        // answer of 205, this field holds 100 and the record's UID holds 7 and 205.
        record.linkedOutputIdentifier = uid;
        SubstanceShuffleDesc shuffle = InSlots(ChannelsOfRecord(record, uid), record.outputTextureFormat);
        uint32_t newUID = 0;
        int32_t result = substanceLinkerHandleDeclareShuffledOutput(
            linker, &newUID, SubstancePixelFormatForTextureFormat(record.outputTextureFormat), record.m_Mipmaps, 2, shuffle);
        // Records declared before the failure keep their new UIDs; the list is not rolled back.
        if (result != 0)
            return result;
        record.m_SubstanceTextureUID = SubstanceOutputRecord::WithLinkedHalf(record.m_SubstanceTextureUID, newUID);
        if (record.AlphaSource != 0)
            AddAlteredOutput(inputs, SubstanceOutputRecord::PackageHalf(record.m_AlphaSourceUID),
                             SubstanceOutputRecord::PackageHalf(record.m_SubstanceTextureUID));
    }
    return 0;
}

void SetCurrentPackingBlock(ProceduralMaterialData* block)
{
    gCurrentPackingBlock = block;
}

void OnLinkerUIDCollision(SubstanceLinkerHandle*, uint32_t kind, uint32_t oldUID, uint32_t newUID)
{
    ProceduralMaterialData* block = gCurrentPackingBlock;
    if (block == nullptr)
        return;
    if (kind == kSubstanceCollisionOutput)
    {
        for (SubstanceOutputRecord& record : block->outputRecords)
        {
            // The package half still matches after the linked half has been rewritten. The loop
            // runs to the end because several records can share one alpha source.
            if (SubstanceOutputRecord::PackageHalf(record.m_SubstanceTextureUID) == oldUID)
                record.m_SubstanceTextureUID = SubstanceOutputRecord::WithLinkedHalf(record.m_SubstanceTextureUID, newUID);
            if (SubstanceOutputRecord::PackageHalf(record.m_AlphaSourceUID) == oldUID)
                record.m_AlphaSourceUID = SubstanceOutputRecord::WithLinkedHalf(record.m_AlphaSourceUID, newUID);
        }
    }
    else if (kind == kSubstanceCollisionInput)
    {
        for (SubstanceInput& input : block->m_Inputs)
            if (input.internalIdentifier == oldUID)
            {
                input.linkedIdentifier = newUID;
                break;
            }
    }
}
