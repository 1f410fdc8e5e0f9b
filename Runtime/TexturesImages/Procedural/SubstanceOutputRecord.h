#pragma once

#include <cstdint>

class ProceduralTexture;

// What a procedural material knows of one output texture, copied between the material, its
// requests and the texture. The empty record is all zeros but AlphaSourceIsGrayscale.
struct SubstanceOutputRecord
{
    int32_t outputKey = 0;  // the output texture's instance ID
    int32_t Type = 0;
    uint32_t flags = 0;
    int32_t AlphaSource = 0;  // 0 none, else the Type of the output whose channel feeds alpha
    uint32_t linkedOutputIdentifier = 0;
    int32_t outputTextureFormat = 0;
    int32_t Format = 0;
    bool AlphaSourceIsGrayscale = true;
    bool m_AlphaSourceIsInverted = false;
    int32_t m_Mipmaps = 0;
    uint64_t m_SubstanceTextureUID = 0;  // low half the linked UID, high half the package UID
    uint64_t m_AlphaSourceUID = 0;
    int32_t uploadState = 0;  // 0 none, 1 placeholder, 3 baked data, 4 generated output
    bool hasUploadedSize = false;
    int32_t previousUsageMode = 0;

    // The texture's record, with has-uploaded-size and the usage mode as the texture has them
    // now; the empty record for null.
    static SubstanceOutputRecord FromTexture(const ProceduralTexture* texture);

    static uint32_t LinkedHalf(uint64_t uid) { return static_cast<uint32_t>(uid); }
    static uint32_t PackageHalf(uint64_t uid) { return static_cast<uint32_t>(uid >> 32); }
    static uint64_t WithLinkedHalf(uint64_t uid, uint32_t linked) { return (uid & 0xFFFFFFFF00000000ull) | linked; }
    static uint64_t WithPackageHalf(uint64_t uid, uint32_t package) { return (uint64_t(package) << 32) | LinkedHalf(uid); }
};

// The texture format generated pixels are uploaded in, from a record's output texture format.
int32_t ProceduralOutputTextureFormat(int32_t outputFormat);
