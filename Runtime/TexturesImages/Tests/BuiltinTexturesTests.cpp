/*
 * Checks the built-in textures against a recording test device: their properties, their texel
 * bytes, the shader property names and default slots that point at them, and how they behave on
 * repeated or deviceless initialization. Tests usually set the device capabilities first,
 * initialize, find a texture by name and compare its bytes with a value or formula written out
 * here in double precision. The built-in textures and the random generator behind one of them are
 * process-wide state, so the fixture forgets the textures after each test, and the generator is
 * checked in a child process.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Cubemap.h"
#include "Runtime/TexturesImages/Tests/Texture2DTestSupport.h"
#include "Runtime/TexturesImages/Texture3D.h"

namespace
{
// The textures outlive a single test object, and initialization does nothing when they already
// exist. Without the reset in the destructor, a later test would see textures made under the
// previous test's capabilities.
class BuiltinTexturesTest : public Texture2DTest
{
protected:
    ~BuiltinTexturesTest() override { ForgetBuiltinTexturesForTests(); }

    // The capabilities must be set before the call: initialization reads them to choose between
    // 16-bit and 8-bit lookup texels and to decide whether the two volume textures are made.
    // Changing them afterwards has no effect until the textures are forgotten.
    void Initialize(bool sixteenBitTexels, bool volumeTextures)
    {
        caps.supportsTextureFormat[kTexFormatAlpha16] = sixteenBitTexels;
        caps.has3DTextures = volumeTextures;
        InitializeBuiltinTextures();
    }

    // The search by the base class ID also finds the derived kinds, so 2D, cube and volume
    // textures come back in one list and its size counts every live texture, not just the built-in
    // ones.
    static std::vector<Texture*> AllTextures()
    {
        std::vector<Object*> objects;
        Object::FindObjectsOfType(Texture::kClassID, objects, false);
        std::vector<Texture*> result;
        for (Object* object : objects)
            result.push_back(static_cast<Texture*>(object));
        return result;
    }

    // Returns null when no texture has the name, which the test without volume textures relies on.
    // Callers that use the result directly need a name known to exist.
    static Texture* Named(const char* name)
    {
        for (Texture* texture : AllTextures())
            if (std::strcmp(texture->GetName(), name) == 0)
                return texture;
        return nullptr;
    }

    // Level 0 bytes of one image of a 2D texture or cube face, rows packed.
    static std::vector<uint8_t> TopLevel(Texture* texture, int32_t image = 0)
    {
        // Cube maps are read through the Texture2D interface too, with the face number as the
        // image. Volume textures must not be passed in; the tests read those through GetData. An
        // image that cannot be referenced gives an empty vector, so callers check the size or
        // emptiness before indexing.
        ImageReference reference;
        auto* texture2D = static_cast<Texture2D*>(texture);
        if (!texture2D->GetImageReference(image, 0, reference))
            return {};
        const int32_t rowBytes = reference.width * GetBytesPerPixel(reference.format);
        std::vector<uint8_t> bytes;
        for (int32_t y = 0; y < reference.height; ++y)
        {
            // The step between rows is the image's own stride, while only the visible bytes are
            // copied, so any padding is dropped. A 4 by 4 texture with 4 bytes per texel gives 4
            // rows of 16 bytes, 64 in all.
            const uint8_t* row = reference.data + size_t(y) * size_t(reference.rowBytes);
            bytes.insert(bytes.end(), row, row + rowBytes);
        }
        return bytes;
    }

    bool Uploaded3D(const Texture* texture) const
    {
        // The whole recorded call is compared, closing bracket included, so ID 1 does not match an
        // upload of ID 12.
        const std::string call = "UploadTexture3D(" + std::to_string(texture->GetTextureID()) + ")";
        for (const std::string& made : device.Calls())
            if (made == call)
                return true;
        return false;
    }

    // Goes through the same name lookup as the built-in parameters: the name yields a row, and the
    // row selects the value the device holds. The property must therefore be a built-in texture
    // parameter.
    BuiltinTexEnv TexEnv(const char* property) const
    {
        int row = -1;
        EXPECT_TRUE(IsBuiltinTexParam(property, &row)) << property;
        return device.GetBuiltinParamValues().GetTexEnv(row);
    }
};

// The index counts texels, not bytes, and the low byte comes first: bytes 0x34, 0x12 read as
// 0x1234.
uint16_t Texel16(const std::vector<uint8_t>& bytes, size_t index)
{
    return uint16_t(bytes[2 * index] | bytes[2 * index + 1] << 8);
}

// The stored value of a unit value in the 16-bit or the 8-bit format.
double Quantize(double value, bool sixteenBit)
{
    // Adding a half before the floor rounds to the nearest step: 0.5 becomes 128 in 8 bits and
    // 32768 in 16 bits.
    return std::floor(value * (sixteenBit ? 65535.0 : 255.0) + 0.5);
}

TEST_F(BuiltinTexturesTest, MakesEachTextureWithItsKindSizeFormatAndColourSpace)
{
    Initialize(true, true);
    struct Case
    {
        const char* name;
        // Class 28 is a 2D texture, 89 a cube map and 117 a volume. Format 4 takes four bytes per
        // texel, 1 is the 8-bit and 9 the 16-bit alpha format; 9 is expected here because the test
        // initializes with 16-bit support.
        int32_t classID, width, height, format, colorSpace, mipCount, wrapMode, filterMode;
    };
    constexpr int32_t kRepeat = GLTextureSettings::kWrapRepeat, kClamp = GLTextureSettings::kWrapClamp;
    constexpr int32_t kBilinear = GLTextureSettings::kFilterBilinear, kPoint = GLTextureSettings::kFilterPoint;
    const Case kCases[] = {
        {"OrvexNormalMap", 28, 4, 4, 4, 0, 1, kRepeat, kBilinear},
        {"OrvexWhite", 28, 4, 4, 4, 1, 1, kRepeat, kBilinear},
        {"OrvexBlack", 28, 4, 4, 4, 1, 1, kRepeat, kBilinear},
        {"OrvexRandomRotation", 28, 16, 16, 4, 0, 1, kRepeat, kBilinear},
        {"OrvexRed", 28, 4, 4, 4, 1, 3, kRepeat, kBilinear},
        {"OrvexGrey", 28, 4, 4, 4, 1, 1, kRepeat, kBilinear},
        {"OrvexGrayscaleRamp", 28, 256, 2, 4, 0, 1, kClamp, kBilinear},
        {"OrvexHalo", 28, 64, 64, 1, 0, 1, kClamp, kBilinear},
        {"OrvexAttenuation", 28, 1024, 1, 9, 0, 1, kClamp, kBilinear},
        {"OrvexBlackCube", 89, 1, 1, 4, 1, 1, kClamp, kBilinear},
        {"OrvexDefault2D", 28, 16, 16, 4, 1, 1, kRepeat, kBilinear},
        {"OrvexDefault3D", 117, 1, 1, 4, 1, 1, kRepeat, kBilinear},
        {"OrvexDefaultCube", 89, 1, 1, 4, 1, 1, kClamp, kBilinear},
        {"OrvexDitherMask2D", 28, 4, 64, 1, 0, 1, kRepeat, kPoint},
        {"OrvexDitherMask3D", 117, 4, 4, 1, 0, 1, kRepeat, kPoint},
        {"OrvexNHxRoughness", 28, 256, 64, 9, 0, 1, kClamp, kBilinear},
    };
    // Together with the lookup of each distinct name below, the equal count proves that there is
    // no texture beyond the sixteen listed.
    EXPECT_EQ(AllTextures().size(), std::size(kCases));
    for (const Case& c : kCases)
    {
        Texture* texture = Named(c.name);
        ASSERT_NE(texture, nullptr) << c.name;
        EXPECT_EQ(texture->GetClassID(), c.classID) << c.name;
        EXPECT_EQ(texture->GetHideFlags(), 61u) << c.name;
        EXPECT_EQ(texture->GetSourceWidth(), c.width) << c.name;
        EXPECT_EQ(texture->GetSourceHeight(), c.height) << c.name;
        EXPECT_EQ(texture->GetStoredColorSpace(), c.colorSpace) << c.name;
        EXPECT_EQ(texture->GetMipCount(), c.mipCount) << c.name;
        EXPECT_EQ(texture->GetSettings().m_WrapMode, c.wrapMode) << c.name;
        EXPECT_EQ(texture->GetSettings().m_FilterMode, c.filterMode) << c.name;
        EXPECT_NE(texture->GetTextureID(), 0) << c.name;
        // Volumes branch off before the cast to Texture2D below. Their upload is looked up in the
        // call log rather than in the list of 2D and cube uploads.
        if (c.classID == Texture3D::kClassID)
        {
            auto* volume = static_cast<Texture3D*>(texture);
            EXPECT_EQ(volume->GetFormat(), c.format) << c.name;
            EXPECT_TRUE(Uploaded3D(texture)) << c.name;
            continue;
        }
        auto* texture2D = static_cast<Texture2D*>(texture);
        EXPECT_EQ(texture2D->GetTextureFormat(), c.format) << c.name;
        EXPECT_FALSE(UploadsOf(texture->GetTextureID()).empty()) << c.name;
        if (c.classID == Texture2D::kClassID)
        {
            EXPECT_EQ(texture->GetSettings().m_Aniso, 0) << c.name;
        }
    }
    // Depth has no column in the table. The mask needs 16 layers, one for each dither block.
    EXPECT_EQ(static_cast<Texture3D*>(Named("OrvexDitherMask3D"))->GetDepth(), 16);
}

TEST_F(BuiltinTexturesTest, PlainTexturesHoldTheirColourInEveryTexel)
{
    Initialize(true, true);
    struct Case
    {
        const char* name;
        uint8_t rgba[4];
    };
    const Case kCases[] = {
        {"OrvexNormalMap", {127, 127, 255, 127}}, {"OrvexWhite", {255, 255, 255, 255}},
        {"OrvexBlack", {0, 0, 0, 0}},             {"OrvexRed", {255, 0, 0, 0}},
        {"OrvexGrey", {127, 127, 127, 127}},      {"OrvexDefault2D", {128, 128, 128, 128}},
    };
    for (const Case& c : kCases)
    {
        const std::vector<uint8_t> bytes = TopLevel(Named(c.name));
        ASSERT_FALSE(bytes.empty()) << c.name;
        // Byte i belongs to channel i % 4, which holds because each texture in this table has four
        // bytes per texel and TopLevel removes row padding.
        for (size_t i = 0; i < bytes.size(); ++i)
            ASSERT_EQ(bytes[i], c.rgba[i % 4]) << c.name << " byte " << i;
    }
    // The red texture's smaller levels are built from the top one, so they are red as well.
    auto* red = static_cast<Texture2D*>(Named("OrvexRed"));
    for (int32_t mip = 1; mip < 3; ++mip)
    {
        ImageReference level;
        ASSERT_TRUE(red->GetImageReference(0, mip, level));
        // Level 1 is 2 texels wide and level 2 is 1, the last of the three levels. Only the first
        // texel of each is compared.
        EXPECT_EQ(level.width, 4 >> mip);
        EXPECT_EQ(std::vector<uint8_t>(level.data, level.data + 4), (std::vector<uint8_t>{255, 0, 0, 0}));
    }
    for (const char* name : {"OrvexBlackCube", "OrvexDefaultCube"})
    {
        // The character after the five-letter prefix tells the names apart: 'B' for the black
        // cube, 'D' for the default one. Each face is a single texel, hence four bytes.
        const uint8_t value = name[5] == 'B' ? 0 : 128;
        for (int32_t face = 0; face < 6; ++face)
            EXPECT_EQ(TopLevel(Named(name), face), std::vector<uint8_t>(4, value)) << name << " face " << face;
    }
    auto* volume = static_cast<Texture3D*>(Named("OrvexDefault3D"));
    EXPECT_EQ(std::vector<uint8_t>(volume->GetData(), volume->GetData() + 4), std::vector<uint8_t>(4, 128));
    const std::vector<uint8_t> ramp = TopLevel(Named("OrvexGrayscaleRamp"));
    ASSERT_EQ(ramp.size(), 256u * 2 * 4);
    // Every channel holds the column number, in both rows. Byte 1028 is texel 257, which is column
    // 1 of the second row, so its value is 1.
    for (size_t i = 0; i < ramp.size(); ++i)
        ASSERT_EQ(ramp[i], (i / 4) % 256) << i;
}

// Recomputes both lookup textures texel by texel, once for each storage format, so the 8-bit
// fallback must follow the same curves as the 16-bit form.
TEST_F(BuiltinTexturesTest, LightingLookupsFollowTheirFormulasWithAndWithoutSixteenBitTexels)
{
    for (bool sixteenBit : {true, false})
    {
        SCOPED_TRACE(sixteenBit ? "format 9" : "format 1");
        Initialize(sixteenBit, true);
        const int32_t format = sixteenBit ? kTexFormatAlpha16 : kTexFormatAlpha8;
        auto* attenuation = static_cast<Texture2D*>(Named("OrvexAttenuation"));
        auto* nhx = static_cast<Texture2D*>(Named("OrvexNHxRoughness"));
        ASSERT_NE(attenuation, nullptr);
        ASSERT_NE(nhx, nullptr);
        EXPECT_EQ(attenuation->GetTextureFormat(), format);
        EXPECT_EQ(nhx->GetTextureFormat(), format);
        EXPECT_EQ(GetBuiltinAttenuationTexture(), attenuation);
        // The device gets the texels in the chosen format.
        ASSERT_FALSE(UploadsOf(attenuation->GetTextureID()).empty());
        EXPECT_EQ(UploadsOf(attenuation->GetTextureID()).back().format, format);

        const std::vector<uint8_t> falloff = TopLevel(attenuation);
        ASSERT_EQ(falloff.size(), size_t(1024) * (sixteenBit ? 2 : 1));
        for (int32_t x = 0; x < 1024; ++x)
        {
            const double t = x / 1024.0;
            // The falloff is 1 / (1 + 25t), and from t = 0.64 a linear fade brings it towards zero
            // at t = 1. For x = 832, t is 0.8125: 0.0469 before the fade, 0.0244 after it, stored
            // as 6 in 8 bits. The last texel, x = 1023, stops just short of t = 1 and still holds
            // about 7 in 16 bits.
            double a = 1.0 / (1.0 + 25.0 * t);
            if (t >= 0.64)
                a *= 1.0 - (t - 0.64) / 0.36;
            const double stored = sixteenBit ? Texel16(falloff, size_t(x)) : falloff[size_t(x)];
            ASSERT_NEAR(stored, Quantize(a, sixteenBit), 1.0) << "x " << x;
        }
        // The loop allows one step of error, but the first texel must be exactly full.
        EXPECT_EQ(sixteenBit ? Texel16(falloff, 0) : falloff[0], sixteenBit ? 65535 : 255);

        const std::vector<uint8_t> specular = TopLevel(nhx);
        ASSERT_EQ(specular.size(), size_t(256 * 64) * (sixteenBit ? 2 : 1));
        for (int32_t y = 0; y < 64; ++y)
        {
            for (int32_t x = 0; x < 256; ++x)
            {
                // Columns are spaced by the fourth power of b, which gives more of them to values
                // of b near 1, where the highlight changes fastest.
                const double b = std::pow(x / 255.0, 0.25);
                const double r = y / 63.5;
                // Dividing by 63.5 keeps r below 1: row 63 gives 0.992. The logarithm's argument
                // lies between 0.03 and 0.998, so l is negative and never zero, and the division
                // below is always defined. Squaring removes the sign. The exponent n runs from
                // about three million in row 0 down to about 1.1 in row 63.
                const double l = std::log2((1.0 - r) * 0.968 + 0.03);
                const double n = (10.0 / l) * (10.0 / l) * 0.25;
                // The scaled lobe is clamped to 0..1 and then put through the sRGB encoding curve,
                // linear up to 0.0031308 and a power above it. Exactly 0 and exactly 1 pass
                // through both branches unchanged.
                double v = std::min(std::max((n + 2.0) / (2.0 * M_PI) * std::pow(b, n) / 445.72195, 0.0), 1.0);
                if (v > 0.0 && v <= 0.0031308)
                    v *= 12.92;
                else if (v > 0.0031308 && v < 1.0)
                    v = 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
                // The last column is faded out for the smoothest rows, after clamping and
                // encoding. It applies to rows 0 to 3: row 0 is scaled to zero, row 1 by about
                // 0.31, and row 4, with r = 0.063, is left alone.
                if (x == 255 && r <= 0.05)
                    v *= r / 0.05;
                const size_t index = size_t(y) * 256 + size_t(x);
                const double stored = sixteenBit ? Texel16(specular, index) : specular[index];
                // One step for single- against double-precision rounding.
                ASSERT_NEAR(stored, Quantize(v, sixteenBit), 1.0) << "x " << x << " y " << y;
            }
        }
        // Needed inside the loop: otherwise the second pass would find the 16-bit textures still
        // there, create nothing, and fail on the format.
        ForgetBuiltinTexturesForTests();
    }
}

TEST_F(BuiltinTexturesTest, HaloIsADiscFadingWithTheSquaredDistance)
{
    Initialize(true, false);
    Texture2D* halo = GetBuiltinHaloTexture();
    ASSERT_EQ(halo, Named("OrvexHalo"));
    const std::vector<uint8_t> bytes = TopLevel(halo);
    ASSERT_EQ(bytes.size(), 64u * 64u);
    for (int32_t y = 0; y < 64; ++y)
    {
        for (int32_t x = 0; x < 64; ++x)
        {
            // The centre lies between texels 31 and 32, so the disc is symmetric. At texel (0, 32)
            // d is about 0.969, which gives 8; at corner (0, 0) d is about 1.94, outside the disc,
            // which gives 0.
            const double u = (x - 31.5) / 32.0, v = (y - 31.5) / 32.0;
            const double d = u * u + v * v;
            const double expected = d <= 1.0 ? std::floor((1.0 - d) * 255.0 + 0.5) : 0.0;
            ASSERT_NEAR(bytes[size_t(y) * 64 + size_t(x)], expected, 1.0) << x << "," << y;
        }
    }
    // Full at the centre, nothing in the corners outside the disc.
    EXPECT_EQ(bytes[32 * 64 + 32], 255);
    EXPECT_EQ(bytes[31 * 64 + 31], 255);
    EXPECT_EQ(bytes[0], 0);
}

TEST_F(BuiltinTexturesTest, DitherBlocksGrowAndPairUpAsComplements)
{
    Initialize(true, true);
    const std::vector<uint8_t> mask = TopLevel(Named("OrvexDitherMask2D"));
    ASSERT_EQ(mask.size(), 256u);
    // The mask is 4 texels wide and 64 high, so 16 blocks of 4 by 4 lie one below another and each
    // is 16 consecutive bytes. Block 3, texel 5 is byte 53: column 1 of row 13.
    const auto set = [&mask](int32_t block, int32_t texel) { return mask[size_t(16 * block + texel)] == 255; };
    // Block b covers b texels for b < 8 and b + 1 from 8 on: no block covers exactly half.
    for (int32_t block = 0; block < 16; ++block)
    {
        int32_t count = 0;
        for (int32_t j = 0; j < 16; ++j)
        {
            const uint8_t value = mask[size_t(16 * block + j)];
            EXPECT_TRUE(value == 0 || value == 255);
            count += set(block, j) ? 1 : 0;
            // Within each half every step keeps the texels of the one before, so a fade
            // never flickers.
            if (block != 0 && block != 8 && set(block - 1, j))
            {
                // Block 8 is exempt because it is the complement of block 7 and shares no texel
                // with it, so the growing order starts afresh there. Block 0 has no predecessor.
                EXPECT_TRUE(set(block, j)) << "block " << block << " texel " << j;
            }
            // A fading-out and a fading-in object draw complementary blocks: each texel once.
            EXPECT_NE(set(block, j), set(15 - block, j)) << "block " << block << " texel " << j;
        }
        // The counts fit the complement rule, since a pair must add up to 16: block 7 has 7 and
        // block 8 has 9; block 0 is empty and block 15 is full.
        EXPECT_EQ(count, block < 8 ? block : block + 1) << "block " << block;
    }
    // Block 7 sets the texels whose threshold is below 7.
    const std::vector<uint8_t> block7(mask.begin() + 112, mask.begin() + 128);
    const std::vector<uint8_t> expected7 = {255, 0, 255, 0, 0, 255, 0, 0, 255, 0, 255, 0, 0, 255, 0, 255};
    EXPECT_EQ(block7, expected7);

    auto* volume = static_cast<Texture3D*>(Named("OrvexDitherMask3D"));
    ASSERT_NE(volume, nullptr);
    ASSERT_EQ(volume->GetDataSize(), 256u);
    // The volume holds the same bytes in the same order, so each 4 by 4 block of the 2D mask
    // becomes one depth layer.
    EXPECT_EQ(std::vector<uint8_t>(volume->GetData(), volume->GetData() + 256), mask);
}

TEST_F(BuiltinTexturesTest, DeviceNamesAccessorsAndDefaultTexturesPointAtTheTextures)
{
    Initialize(true, true);
    struct Binding
    {
        const char* property;
        const char* texture;
        int32_t dimension;
    };
    // Several names may share one texture: both spellings of grey, and the lightmap names, which
    // start out black. The dimension must match the kind of texture: 2 for 2D, 3 for volume, 4 for
    // cube.
    const Binding kBindings[] = {
        {"white", "OrvexWhite", 2},
        {"black", "OrvexBlack", 2},
        {"red", "OrvexRed", 2},
        {"gray", "OrvexGrey", 2},
        {"grey", "OrvexGrey", 2},
        {"grayscaleRamp", "OrvexGrayscaleRamp", 2},
        {"greyscaleRamp", "OrvexGrayscaleRamp", 2},
        {"bump", "OrvexNormalMap", 2},
        {"blackCube", "OrvexBlackCube", 4},
        {"lightmap", "OrvexBlack", 2},
        {"orvex_Lightmap", "OrvexBlack", 2},
        {"orvex_LightmapInd", "OrvexBlack", 2},
        {"orvex_DynamicLightmap", "OrvexBlack", 2},
        {"orvex_DynamicDirectionality", "OrvexBlack", 2},
        {"orvex_DynamicNormal", "OrvexBlack", 2},
        {"_DitherMaskLOD", "OrvexDitherMask3D", 3},
        {"_DitherMaskLOD2D", "OrvexDitherMask2D", 2},
        {"orvex_RandomRotation16", "OrvexRandomRotation", 2},
        {"orvex_NHxRoughness", "OrvexNHxRoughness", 2},
        {"orvex_SpecCube0", "OrvexBlackCube", 4},
    };
    for (const Binding& b : kBindings)
    {
        const BuiltinTexEnv value = TexEnv(b.property);
        EXPECT_EQ(value.textureID, Named(b.texture)->GetTextureID()) << b.property;
        EXPECT_EQ(value.dimension, b.dimension) << b.property;
    }
    // Unlike the first cube slot, the second starts with no texture.
    EXPECT_EQ(TexEnv("orvex_SpecCube1").textureID, 0);

    EXPECT_EQ(GetBuiltinWhiteTexture(), Named("OrvexWhite"));
    EXPECT_EQ(GetBuiltinBlackTexture(), Named("OrvexBlack"));
    EXPECT_EQ(GetBuiltinBlackCube(), Named("OrvexBlackCube"));
    EXPECT_EQ(GetBuiltinBlackTextureID(), Named("OrvexBlack")->GetTextureID());
    EXPECT_EQ(GetBuiltinBlackCubeTextureID(), Named("OrvexBlackCube")->GetTextureID());

    const int32_t default2D = Named("OrvexDefault2D")->GetTextureID();
    // Indexed by dimension: 0 and 1 have no default, 2 to 4 have the texture of their kind, and 5
    // shares the 2D default with 2.
    const int32_t expected[6] = {0, 0, default2D, Named("OrvexDefault3D")->GetTextureID(),
                                 Named("OrvexDefaultCube")->GetTextureID(), default2D};
    for (int32_t dimension = 0; dimension < 6; ++dimension)
    {
        EXPECT_EQ(GetDefaultTextureID(dimension), expected[dimension]) << dimension;
        EXPECT_EQ(DefaultTextureIDForDimension(dimension), expected[dimension]) << dimension;
        // The property entry agrees with the table for every dimension, "any" included.
        EXPECT_EQ(GetDefaultTextureProperty(dimension).textureID, expected[dimension]) << dimension;
        EXPECT_EQ(GetDefaultTextureProperty(dimension).boundDimension, dimension) << dimension;
    }
    // Dimensions just outside the table, on either side, give 0 instead of reading beyond it.
    EXPECT_EQ(GetDefaultTextureID(6), 0);
    EXPECT_EQ(GetDefaultTextureID(-1), 0);
}

TEST_F(BuiltinTexturesTest, WithoutVolumeTexturesThereIsNoVolumeDefaultOrMask)
{
    Initialize(true, false);
    EXPECT_EQ(Named("OrvexDefault3D"), nullptr);
    EXPECT_EQ(Named("OrvexDitherMask3D"), nullptr);
    EXPECT_NE(Named("OrvexDitherMask2D"), nullptr);
    // The sixteen textures less the default volume and the volume dither mask. The 2D mask stays
    // available.
    EXPECT_EQ(AllTextures().size(), 14u);
    EXPECT_EQ(GetDefaultTextureID(3), 0);
    EXPECT_EQ(device.CallsStartingWith("UploadTexture3D").size(), 0u);
    const BuiltinTexEnv lod = TexEnv("_DitherMaskLOD");
    EXPECT_EQ(lod.textureID, 0);
    EXPECT_EQ(lod.dimension, 0);  // bound to nothing, not left at "any"
}

TEST_F(BuiltinTexturesTest, ASecondInitializationCreatesNothing)
{
    Initialize(true, true);
    const std::vector<Texture*> first = AllTextures();
    const TextureID white = GetBuiltinWhiteTexture()->GetTextureID();
    // The logs are emptied after the first initialization, so whatever they hold at the end can
    // only come from the second one.
    device.ClearCalls();
    device.uploads.clear();
    InitializeBuiltinTextures();
    EXPECT_EQ(AllTextures(), first);
    EXPECT_EQ(GetBuiltinWhiteTexture()->GetTextureID(), white);
    EXPECT_TRUE(device.uploads.empty());
    EXPECT_TRUE(device.Calls().empty());
}

TEST_F(BuiltinTexturesTest, WithoutADeviceNothingIsMadeUntilOneExists)
{
    // With no device, initialization must return without marking itself as done, and the getters
    // must answer null or 0. If the early call counted, the one after the device is restored would
    // create nothing.
    SetGfxDevice(nullptr);
    InitializeBuiltinTextures();
    EXPECT_TRUE(AllTextures().empty());
    EXPECT_EQ(GetBuiltinWhiteTexture(), nullptr);
    EXPECT_EQ(GetBuiltinBlackTextureID(), 0);
    EXPECT_EQ(GetDefaultTextureID(2), 0);
    SetGfxDevice(&device);
    Initialize(true, true);
    EXPECT_NE(GetBuiltinWhiteTexture(), nullptr);
    EXPECT_NE(GetBuiltinWhiteTexture()->GetTextureID(), 0);
}

// The reference generator, written out from its definition: four words starting at
// (0, 1, 0x6C078966, 0x714ACB3F).
struct ReferenceXorshift
{
    uint32_t x = 0, y = 1, z = 0x6C078966u, w = 0x714ACB3Fu;
    uint32_t Next()
    {
        // The order matters: t needs the old x before the words move down, and z must take the old
        // w before w is replaced. At the first step x is 0, so t is 0 and the result is just w ^
        // (w >> 19), or 0x714AC516.
        const uint32_t t = x ^ (x << 11);
        x = y, y = z, z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

int RotationByte(double value)
{
    return value <= 0.0 ? 0 : value > 1.0 ? 255 : int(std::floor(value * 255.0 + 0.5));
}

// Compares the 256 texels with the next 256 reference steps; prints the first mismatch.
bool RotationsFollow(const std::vector<uint8_t>& bytes, ReferenceXorshift& reference)
{
    if (bytes.size() != 256 * 4)
    {
        // Mismatches go to stderr and the return value rather than through test assertions,
        // because this runs in a child process whose result reaches the parent as an exit code.
        std::fprintf(stderr, "random rotation has %zu bytes\n", bytes.size());
        return false;
    }
    for (size_t texel = 0; texel < 256; ++texel)
    {
        // One step per texel: its low 23 bits are scaled to 0..1 and then to a full turn. The four
        // channels are cos, -sin, sin and cos, moved from -1..1 to 0..1. The first step gives an
        // angle of about 3.67 and the bytes 17, 192, 63, 17.
        const double angle = double(reference.Next() & 0x7FFFFFu) * 1.1920930e-7 * 6.2831855;
        const int c = RotationByte(0.5 + 0.5 * std::cos(angle));
        const int expected[4] = {c, RotationByte(0.5 - 0.5 * std::sin(angle)), RotationByte(0.5 + 0.5 * std::sin(angle)), c};
        for (size_t channel = 0; channel < 4; ++channel)
        {
            if (std::abs(int(bytes[texel * 4 + channel]) - expected[channel]) > 1)
            {
                std::fprintf(stderr, "texel %zu channel %zu: %d, expected %d\n", texel, channel,
                             int(bytes[texel * 4 + channel]), expected[channel]);
                return false;
            }
        }
    }
    return true;
}

TEST_F(BuiltinTexturesTest, RandomRotationsStartAtTheFirstStepAndAreNeverReseeded)
{
    ReferenceXorshift check;
    // Checks the reference itself against a known first output before it is used to judge the
    // texture.
    EXPECT_EQ(check.Next(), 0x714AC516u);
    // The generator is process state that earlier tests may have advanced: check it in a fresh
    // process of this binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // One reference runs through both checks, so the texture made after the reset must continue
    // with steps 257 to 512; a reseeded generator would repeat steps 1 to 256 and fail. Forgetting
    // the textures in between forces the second creation. The explicit flush comes first because
    // _exit does not flush stdio buffers.
    EXPECT_EXIT(
        {
            ReferenceXorshift reference;
            Initialize(true, true);
            bool ok = RotationsFollow(TopLevel(Named("OrvexRandomRotation")), reference);
            ForgetBuiltinTexturesForTests();
            Initialize(true, true);
            ok = ok && RotationsFollow(TopLevel(Named("OrvexRandomRotation")), reference);
            ForgetBuiltinTexturesForTests();
            std::fflush(stderr);
            _exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
}  // namespace
