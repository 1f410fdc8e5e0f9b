/*
 * Takes a snapshot of a texture's output record and maps output formats to texture formats.
 */
#include "Runtime/TexturesImages/Procedural/SubstanceOutputRecord.h"

#include "Runtime/TexturesImages/Procedural/ProceduralTexture.h"

SubstanceOutputRecord SubstanceOutputRecord::FromTexture(const ProceduralTexture* texture)
{
    if (texture == nullptr)
        return SubstanceOutputRecord();
    // This is a copy, so the two fields set below do not alter the texture's own record.
    SubstanceOutputRecord record = texture->GetOutputRecord();
    record.hasUploadedSize = texture->GetSourceWidth() != 0;
    record.previousUsageMode = texture->GetLightmapFormat();
    return record;
}

int32_t ProceduralOutputTextureFormat(int32_t outputFormat)
{
    // Formats 1 and 3 share the default with unknown values and give 4.
    switch (outputFormat)
    {
    case 0: return 33;
    case 2: return 32;
    default: return 4;
    }
}
