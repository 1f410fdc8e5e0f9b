/*
 * Checks how a procedural texture takes in pixels, from a generated output or from stored baked
 * data, and how it gives them back. Most tests hand a descriptor straight to
 * UploadSubstanceOutput, or read a stored form and run the load steps, then look at the uploads
 * the recording device saw, the texture's state and the captured log. Readability and the name
 * used in warnings come from the owning material, so OwnedTexture builds the two together.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/Tests/ProceduralMaterialTestSupport.h"

namespace
{
// An output as the queue hands it over: pixels from the kit's allocator, freed by the test.
struct HandedOutput
{
    SubstanceTextureOutput output;
    // The byte count isn't derived from the size, format and level count, so the caller must pass
    // one that fits: 4x4 RGBA8 with one level is 64.
    HandedOutput(uint16_t width, uint16_t height, uint8_t pixelFormat, uint8_t mips, size_t bytes)
    {
        output.pixels = SubstanceSystem::OnMalloc(bytes, 16);
        // The pattern runs 1, 8, 15 and so on modulo 256. As 7 is odd, no value repeats within 256
        // bytes, so a shifted or swapped copy shows up in a comparison.
        for (size_t i = 0; i < bytes; ++i)
            static_cast<uint8_t*>(output.pixels)[i] = uint8_t(i * 7 + 1);
        output.width = width;
        output.height = height;
        output.pixelFormat = pixelFormat;
        output.mipmapCount = mips;
    }
    // Releases what OnMalloc handed out. The pixels live as long as this object, so expectations
    // can still read Bytes() after the upload.
    ~HandedOutput() { SubstanceSystem::FreeOutput(output); }
    const uint8_t* Bytes() const { return static_cast<const uint8_t*>(output.pixels); }
};

class ProceduralTextureTest : public ProceduralMaterialTest
{
protected:
    // These tests play the part of the queue themselves, so no substance system runs; only its
    // static OnMalloc and FreeOutput are used.
    ProceduralTextureTest() { DestroySubstanceSystem(); }

    // A texture owned by a material, readable or not.
    ProceduralTexture* OwnedTexture(bool readable, int32_t format = 1)
    {
        ProceduralTexture* texture = NewOutputTexture(201, 1, format);
        ProceduralMaterial* material = NewBlendMaterial(
            [readable](ProceduralMaterial& m) {
                if (readable)
                    m.GetData().SetFlag(kProceduralReadable);
            },
            {texture});
        // The refusal warnings quote this name, and ReadBackRefusalsSayWhy looks for it.
        material->SetName("Bricks");
        return texture;
    }
    size_t DeletesOf(const ProceduralTexture& texture) const
    {
        // The closing parenthesis is part of the prefix, so texture 1 doesn't also count the
        // deletes of texture 12.
        return device.CallsStartingWith("DeleteTexture(" + std::to_string(texture.GetTextureID()) + ")").size();
    }
};
}  // namespace

TEST_F(ProceduralTextureTest, ALoadedTextureWithoutBakedDataShowsTheBluePlaceholder)
{
    ProceduralTexture* texture = NewOutputTexture(201, 1);
    EXPECT_EQ(texture->GetUploadState(), ProceduralTexture::kUploadPlaceholder);
    EXPECT_EQ(texture->GetOutputRecord().outputKey, texture->GetInstanceID());
    const std::vector<TextureUploadRecord> uploads = UploadsOf(texture->GetTextureID());
    ASSERT_EQ(uploads.size(), 1u);
    // One ARGB32 pixel in byte order alpha, red, green, blue: opaque blue.
    EXPECT_EQ(uploads[0].bytes, (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(uploads[0].format, kTexFormatARGB32);
    EXPECT_EQ(uploads[0].uploadFlags, 1u);
    EXPECT_EQ(TextureIdMap::Find(texture->GetTextureID()), texture);
}

TEST_F(ProceduralTextureTest, AnOutputOfTheUploadedSizeReusesTheDeviceTexture)
{
    ProceduralTexture* texture = OwnedTexture(false);
    HandedOutput first(4, 4, kSubstancePixelRGBA8, 1, 64);
    texture->UploadSubstanceOutput(first.output);
    // Counted after the first output, because that one may replace the placeholder's device
    // texture. Only a delete caused by the second output would change the number.
    const size_t deletes = DeletesOf(*texture);
    HandedOutput second(4, 4, kSubstancePixelRGBA8, 1, 64);
    texture->UploadSubstanceOutput(second.output);
    const std::vector<TextureUploadRecord> uploads = UploadsOf(texture->GetTextureID());
    ASSERT_GE(uploads.size(), 2u);
    // The placeholder's upload may come earlier in the list, so the two outputs are found from the
    // end: the first is next to last, the second is last.
    EXPECT_EQ(uploads[uploads.size() - 2].uploadFlags, 2u) << "a new size makes a new texture";
    EXPECT_EQ(uploads.back().uploadFlags, 0u);
    EXPECT_EQ(DeletesOf(*texture), deletes) << "no release";
    EXPECT_EQ(uploads.back().bytes, std::vector<uint8_t>(second.Bytes(), second.Bytes() + 64));
    EXPECT_EQ(texture->GetUploadState(), ProceduralTexture::kUploadGenerated);
    EXPECT_FALSE(texture->HasMipMap());
}

TEST_F(ProceduralTextureTest, AFullChainRequestUploadsEveryLevelAndRecordsItsCount)
{
    ProceduralTexture* texture = OwnedTexture(false);
    size_t chain = 0;
    // Adds up the chain, halving each side and holding the height at 1 once it gets there: 256x64,
    // 128x32, down to 8x2, 4x1, 2x1, 1x1. That is nine levels and 21847 pixels, or 87388 bytes.
    for (int w = 256, h = 64; w >= 1; w /= 2, h = h > 1 ? h / 2 : 1)
        chain += size_t(w) * size_t(h) * 4;
    // A level count of 0 asks for the full chain, so the upload has to work out the 9 from the
    // size.
    HandedOutput output(256, 64, kSubstancePixelRGBA8, 0, chain);
    texture->UploadSubstanceOutput(output.output);
    EXPECT_EQ(output.output.mipmapCount, 9) << "written back into the descriptor";
    EXPECT_EQ(texture->GetMipCount(), 9);
    const TextureUploadRecord upload = UploadsOf(texture->GetTextureID()).back();
    EXPECT_EQ(upload.mipCount, 9);
    EXPECT_EQ(upload.bytes.size(), chain);
}

TEST_F(ProceduralTextureTest, KitFormatsMapToTextureFormatsAndUnknownCodesAreLogged)
{
    const struct
    {
        uint8_t code;
        int32_t format;
        size_t bytes;
        bool logged;
    } cases[] = {{kSubstancePixelRGBA8, kTexFormatRGBA32, 64, false}, {kSubstancePixelDXT1, 10, 8, false},
                 {kSubstancePixelDXT5, 12, 16, false}, {3, kTexFormatRGBA32, 64, true}};
    for (const auto& c : cases)
    {
        log.Clear();
        ProceduralTexture* texture = OwnedTexture(false);
        HandedOutput output(4, 4, c.code, 1, c.bytes);
        texture->UploadSubstanceOutput(output.output);
        EXPECT_EQ(texture->GetUploadedFormat(), c.format) << int(c.code);
        EXPECT_EQ(UploadsOf(texture->GetTextureID()).back().bytes.size(), c.bytes) << int(c.code);
        // Compared with the flag rather than just expected, so the known formats also prove that
        // they don't log the error.
        EXPECT_EQ(log.Contains("Substance output format 3 is not supposed to be generated by the Substance engine", kLogTypeError),
                  c.logged);
    }
}

TEST_F(ProceduralTextureTest, AReadableRawOutputKeepsItsPixelsForReadBack)
{
    ProceduralTexture* texture = OwnedTexture(true);
    HandedOutput output(4, 4, kSubstancePixelRGBA8, 1, 64);
    texture->UploadSubstanceOutput(output.output);
    // A readable material with a RAW output makes the texture keep a CPU copy, and CopyToImage
    // reads from that copy.
    ASSERT_EQ(texture->GetBakedData().size(), 64u);
    EXPECT_EQ(std::memcmp(texture->GetBakedData().data(), output.Bytes(), 64), 0);

    std::vector<uint8_t> pixels(64, 0);
    ImageReference rgba = MakeImageReference(4, 4, 16, kTexFormatRGBA32, pixels.data());
    ASSERT_TRUE(texture->CopyToImage(rgba, kBlitCopy));
    EXPECT_EQ(std::memcmp(pixels.data(), output.Bytes(), 64), 0);

    std::vector<uint8_t> rgb(48, 0);
    ImageReference rgb24 = MakeImageReference(4, 4, 12, kTexFormatRGB24, rgb.data());
    ASSERT_TRUE(texture->CopyToImage(rgb24, kBlitCopy)) << "through a temporary RGBA32 image";
    // The target has three bytes per pixel and the source four, so pixel 5 is compared at bytes 15
    // to 17 against 20 to 22. The alpha byte is dropped.
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(rgb[size_t(i * 3 + c)], output.Bytes()[i * 4 + c]) << i;

    HandedOutput compressed(4, 4, kSubstancePixelDXT1, 1, 8);
    texture->UploadSubstanceOutput(compressed.output);
    EXPECT_EQ(std::memcmp(texture->GetBakedData().data(), output.Bytes(), 64), 0) << "a DXT1 output leaves the copy alone";
    EXPECT_EQ(CountReports(), 0u);
}

TEST_F(ProceduralTextureTest, ReadBackRefusalsSayWhy)
{
    const struct
    {
        int32_t format;
        bool readable;
        const char* warning;
    } cases[] = {
        {0, true, "Substance Bricks should be set to RAW in order to use GetPixels32 on its texture outputs."},
        {1, false, "The isReadable property of Substance Bricks should be set to true in order to use GetPixels32 on its texture outputs."},
        {1, true, nullptr},  // readable RAW, but nothing generated yet
    };
    for (const auto& c : cases)
    {
        log.Clear();
        ProceduralTexture* texture = OwnedTexture(c.readable, c.format);
        // Describes a 4x4 image while the baked data itself stays empty. The last case, which
        // passes both the RAW and the readable test, is thus refused for want of pixels.
        texture->GetBakedParameters() = {4, 4, 1, kTexFormatRGBA32};
        std::vector<uint8_t> pixels(64, 0);
        ImageReference rgba = MakeImageReference(4, 4, 16, kTexFormatRGBA32, pixels.data());
        EXPECT_FALSE(texture->CopyToImage(rgba, kBlitCopy));
        // A null entry means only that no particular warning is looked for; the error below is
        // expected in every case.
        if (c.warning != nullptr)
            EXPECT_TRUE(log.Contains(c.warning, kLogTypeWarning)) << c.warning;
        EXPECT_TRUE(log.Contains("Texture data not accessible.", kLogTypeError));
    }
}

namespace
{
// A procedural texture's stored form from the layout table, after the texture's name.
struct StoredProceduralTexture
{
    std::string name = "Out";
    TransferTestReference material;
    // Both halves hold 201 (0xC9), so losing or swapping in zeros for either half of the 64-bit
    // value would show.
    uint64_t textureUID = 0x000000C9000000C9ull;
    int32_t type = 1;
    int32_t alphaSource = 0;
    uint64_t alphaSourceUID = 0;
    bool grayscale = true;
    bool inverted = false;
    int32_t mipmaps = 0;
    // Outside the accepted range on purpose: reading it has to give 0.
    int32_t format = 7;
    std::vector<uint8_t> bakedData;
    TextureParameters baked;
    int32_t lightmapFormat = 3;
    int32_t colorSpace = 1;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The order of these calls is the stored byte layout, and the names are matched against
        // the texture's own transfer, so a field can't be moved or renamed here alone.
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(material, "m_SubstanceMaterial");
        transfer.Transfer(textureUID, "m_SubstanceTextureUID");
        transfer.Transfer(type, "Type");
        transfer.Transfer(alphaSource, "AlphaSource");
        transfer.Transfer(alphaSourceUID, "m_AlphaSourceUID");
        transfer.Transfer(grayscale, "AlphaSourceIsGrayscale");
        // The two bools are packed next to each other, and the alignment after the second puts the
        // following integer back on its boundary.
        transfer.Transfer(inverted, "m_AlphaSourceIsInverted", kMetaFlagAlignBytes);
        transfer.Transfer(mipmaps, "m_Mipmaps");
        transfer.Transfer(format, "Format");
        transfer.Transfer(bakedData, "m_BakedData", kMetaFlagAlignBytes);
        transfer.Transfer(baked, "m_BakedParameters");
        transfer.Transfer(lightmapFormat, "m_LightmapFormat");
        transfer.Transfer(colorSpace, "m_ColorSpace");
    }
};

ProceduralTexture* ProduceTexture()
{
    // The texture gets an instance ID but isn't loaded or tracked: each caller adds the ID to the
    // fixture's objects and picks the load step it wants to test.
    auto* texture = static_cast<ProceduralTexture*>(ProceduralTexture::CreateInstance(kMemBaseObject, kCreateObjectDefault));
    Object::AssignNewInstanceID(texture);
    return texture;
}
}  // namespace

TEST_F(ProceduralTextureTest, AnOutOfRangeStoredFormatReadsAsZeroAndMapsToPVRTC)
{
    ProceduralTexture* texture = ProduceTexture();
    objects.push_back(texture->GetInstanceID());
    StoredProceduralTexture stored;
    CheckedReadTransferBytes(stored, *texture, 0, "ProceduralTexture");
    EXPECT_EQ(texture->GetOutputRecord().Format, 0);
    EXPECT_EQ(texture->GetOutputRecord().m_SubstanceTextureUID, stored.textureUID);
    // Reading only cleans up the stored values; this step derives the others from them. The stored
    // format 7 has already become 0, and 0 maps to output texture format 33.
    texture->AfterLoadPrepare();
    EXPECT_EQ(texture->GetOutputRecord().outputTextureFormat, 33);
    EXPECT_EQ(texture->GetLightmapFormat(), 4) << "usage mode 3 becomes 4";
    EXPECT_EQ(texture->GetOutputRecord().previousUsageMode, 4);
    EXPECT_EQ(texture->GetMipCount(), 0);
    EXPECT_TRUE(texture->HasMipMap()) << "a count of 0 is a full chain";

    const std::vector<uint8_t> written = WriteTransferBytes(*texture);
    ProceduralTexture* copy = ProduceTexture();
    objects.push_back(copy->GetInstanceID());
    // The copy is read back without a load step, so the checks below see just what was written.
    ReadTransferBytes<StreamReadTransfer>(*copy, written);
    EXPECT_EQ(copy->GetOutputRecord().m_SubstanceTextureUID, stored.textureUID);
    EXPECT_EQ(copy->GetStoredColorSpace(), 1);
}

TEST_F(ProceduralTextureTest, BakedDataIsUploadedOnlyWhenItHoldsWhatItsParametersDescribe)
{
    const struct
    {
        size_t bytes;
        int32_t mips;
        int32_t format;
        // For 4x4 RGBA32 one level takes 64 bytes and the full chain 64 + 16 + 4 = 84. So 63 bytes
        // is one short, 64 bytes with a count of 0 falls short of 84, and 9 levels is more than
        // the three a 4x4 image has. Format 10 needs one 8-byte block, and 999 is no texture
        // format.
        bool uploaded;
    } cases[] = {{64, 1, kTexFormatRGBA32, true}, {84, 0, kTexFormatRGBA32, true}, {63, 1, kTexFormatRGBA32, false},
                 {64, 0, kTexFormatRGBA32, false}, {8, 1, 10, true}, {64, 9, kTexFormatRGBA32, false}, {64, 1, 999, false}};
    for (const auto& c : cases)
    {
        log.Clear();
        ProceduralTexture* texture = ProduceTexture();
        objects.push_back(texture->GetInstanceID());
        StoredProceduralTexture stored;
        stored.bakedData.assign(c.bytes, 0x5A);
        stored.baked = {4, 4, c.mips, c.format};
        CheckedReadTransferBytes(stored, *texture, 0, "ProceduralTexture");
        texture->AfterLoad(0);
        EXPECT_EQ(texture->GetUploadState(), c.uploaded ? ProceduralTexture::kUploadBaked : ProceduralTexture::kUploadPlaceholder)
            << c.bytes << " bytes, " << c.mips << " mips, format " << c.format;
        // Each refusal is reported exactly once, and accepted data is silent.
        EXPECT_EQ(CountReports(), c.uploaded ? 0u : 1u);
        if (c.uploaded)
            EXPECT_EQ(UploadsOf(texture->GetTextureID()).back().bytes.size(), c.bytes);
    }
}

TEST_F(ProceduralTextureTest, AnOutputOutlivingItsMaterialNamesItselfInItsWarnings)
{
    // Format 0 isn't RAW, so the refusal has to be worded with a name.
    ProceduralTexture* texture = OwnedTexture(true, 0);
    texture->SetName("Orphan");
    ProceduralMaterial* material = texture->GetOwnerMaterial();
    ASSERT_NE(material, nullptr);
    // With the material gone the texture can no longer take the name "Bricks" from it; the lookup
    // must give null, and the warning falls back to the texture's own name.
    DeleteObject(material);
    EXPECT_EQ(texture->GetOwnerMaterial(), nullptr);
    texture->GetBakedParameters() = {4, 4, 1, kTexFormatRGBA32};
    std::vector<uint8_t> pixels(64, 0);
    ImageReference rgba = MakeImageReference(4, 4, 16, kTexFormatRGBA32, pixels.data());
    EXPECT_FALSE(texture->CopyToImage(rgba, kBlitCopy));
    EXPECT_TRUE(log.Contains("Substance Orphan should be set to RAW in order to use GetPixels32 on its texture outputs.", kLogTypeWarning));
}
