/*
 * Tests the sheet that holds float, vector, matrix and texture properties, together with the
 * texture entry type it stores. Setters add or overwrite a property, the Find methods return its
 * offset into the value bytes or -1, and the At getters read the stored value at that offset.
 * ReadFloat and ReadVector take a property index instead and undo the gamma conversion. Setting a
 * texture also maintains companion vectors whose names end in _ST, _TexelSize and _HDR. Tests
 * whose results depend on the colour space hold a ScopedColorSpace, and the hash has to be
 * refreshed with UpdateHash after a change.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ShaderProperties/TexturePropertyValues.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Lives at namespace scope because the query lambda captures nothing and so can read only a
// variable with static storage.
int gColorSpace = 0;

// Sets the effective colour space for the test's duration; no player settings afterwards.
class ScopedColorSpace
{
public:
    explicit ScopedColorSpace(int colorSpace)
    {
        gColorSpace = colorSpace;
        SetActiveColorSpaceQuery([](int& space) {
            space = gColorSpace;
            return true;
        });
    }
    // Removes the query and does not restore an earlier one, so scopes must not be nested: the end
    // of the inner one would leave the outer one without its colour space.
    ~ScopedColorSpace() { SetActiveColorSpaceQuery(nullptr); }
};

// Tolerates four units in the last place per component, which absorbs rounding. Tests that need
// the exact bits of a result compare the components with EXPECT_EQ instead.
void ExpectVector(const Vector4f& actual, float x, float y, float z, float w)
{
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.z, z);
    EXPECT_FLOAT_EQ(actual.w, w);
}

// A flipped 2D texture whose GPU texture is larger than its image data.
TexturePropertyValues MakeTexture()
{
    TexturePropertyValues texture;
    texture.textureID = 41;
    // Differs from textureID so that a test can tell which of the two IDs a setter stored.
    texture.drawTextureID = 42;
    texture.dimension = kTexDim2D;
    texture.texelSizeX = 1.0f / 256.0f;
    // The texel sizes are reciprocals of the GPU size, 256 by 128, with the sign of y carrying the
    // flip. The image size of 200 by 100 differs on purpose, so z and w of the texel size vector
    // reveal which size was used.
    texture.texelSizeY = -1.0f / 128.0f;
    texture.gpuWidth = 256;
    texture.gpuHeight = 128;
    texture.imageWidth = 200;
    texture.imageHeight = 100;
    texture.lightmapFormat = 2;
    texture.colorSpace = 1;
    return texture;
}

std::vector<uint32_t> Flatten(const ShaderPropertySheet& sheet)
{
    // Rounds the byte size up to whole words: 28 bytes become (28 + 3) / 4 = 7. Word storage also
    // aligns the block to 4 bytes, which matters because ReadFlat refuses a block that starts one
    // byte off.
    std::vector<uint32_t> words((sheet.FlatSize() + 3) / 4);
    sheet.WriteFlat(words.data());
    return words;
}

// GoogleTest constructs a new fixture for each test, so every test here begins with an empty
// sheet.
class ShaderPropertySheetTest : public testing::Test
{
protected:
    ShaderPropertySheet sheet{kMemShader};
};

TEST_F(ShaderPropertySheetTest, AFloatNamedLikeAVectorIsASecondProperty)
{
    const FastPropertyName name("_Twice");
    sheet.SetVector(name, Vector4f(1, 2, 3, 4), false);
    sheet.SetFloat(name, 5.0f, false);
    EXPECT_EQ(sheet.GetPropertyCount(), 2);
    // The Find results are offsets and 0 is a valid one, so presence is tested as at least 0 and
    // not as non-zero.
    ASSERT_GE(sheet.FindVector(name), 0);
    ASSERT_GE(sheet.FindFloat(name), 0);
    EXPECT_NE(sheet.FindVector(name), sheet.FindFloat(name));
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(name)), 1, 2, 3, 4);
    EXPECT_TRUE(sheet.HasProperty(name));
    EXPECT_FALSE(sheet.HasProperty(FastPropertyName("_NotInSheet")));
    EXPECT_EQ(sheet.FindMatrix(name), -1);
    // Kinds stand in range order whatever the order of insertion.
    EXPECT_EQ(sheet.GetPropertyName(sheet.GetKindBegin(kShaderPropFloat)), name);
    // The vector was added first, yet the float is placed in front of it and moves it from index 0
    // to 1. A property index kept across an insertion can therefore refer to another property.
    EXPECT_EQ(sheet.GetKindBegin(kShaderPropVector), 1);
}

TEST_F(ShaderPropertySheetTest, SetTextureOnANewNameAddsThreeCompanionsThenTheTexture)
{
    ScopedColorSpace linear(1);
    sheet.SetFloat(FastPropertyName("_Cutoff"), 0.5f, false);
    sheet.SetVector(FastPropertyName("_Color"), Vector4f(1, 1, 1, 1), false);
    const FastPropertyName name("_MainTex");
    const TexturePropertyValues texture = MakeTexture();
    sheet.SetTexture(name, &texture);

    ASSERT_EQ(sheet.GetPropertyCount(), 6);
    const char* const kCompanions[] = {"_MainTex_ST", "_MainTex_TexelSize", "_MainTex_HDR"};
    for (int i = 0; i < 3; ++i)
    {
        // _Cutoff is property 0 and _Color is property 1, where the vector range begins. The
        // companions follow at 2, 3 and 4, so the range ends at 5 and the texture becomes property
        // 5.
        const int index = sheet.GetKindBegin(kShaderPropVector) + 1 + i;
        EXPECT_STREQ(sheet.GetPropertyName(index).GetName(), kCompanions[i]);
        EXPECT_EQ(sheet.GetFlags(index), kShaderPropCompanion);
    }
    EXPECT_EQ(sheet.GetKindEnd(kShaderPropVector), 5);
    EXPECT_EQ(sheet.GetPropertyName(sheet.GetKindEnd(kShaderPropTexture) - 1), name);

    ExpectVector(sheet.GetVectorAt(sheet.FindVector(FastPropertyName("_MainTex_ST"))), 1, 1, 0, 0);
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(FastPropertyName("_MainTex_TexelSize"))), 1.0f / 256.0f,
                 -1.0f / 128.0f, 256, 128);
    // Lightmap format 2 in linear space, read with the texture's own colour space.
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(FastPropertyName("_MainTex_HDR"))), 34.493244f, 2.2f, 0, 0);

    const ShaderTextureProperty entry = sheet.GetTextureAt(sheet.FindTexture(name));
    EXPECT_EQ(entry.textureID, 41);
    EXPECT_EQ(entry.boundDimension, kTexDim2D);
    // The name was never declared with AddTextureProperty, so the entry accepts any dimension and
    // has no default texture name.
    EXPECT_EQ(entry.propertyDimension, kTexDimAny);
    EXPECT_EQ(entry.defaultTextureName, -1);
    // The entry keeps the value offsets of its companions. They have to equal what a lookup by
    // name finds, or a write through the entry would land in other bytes.
    EXPECT_EQ(entry.scaleOffsetValue, sheet.FindVector(FastPropertyName("_MainTex_ST")));
    EXPECT_EQ(entry.texelSizeValue, sheet.FindVector(FastPropertyName("_MainTex_TexelSize")));
    EXPECT_EQ(entry.hdrValue, sheet.FindVector(FastPropertyName("_MainTex_HDR")));
}

TEST_F(ShaderPropertySheetTest, ImageModeUsesTheDrawingIdAndTheImageSize)
{
    ScopedColorSpace gamma(0);
    const FastPropertyName name("_ImageTex");
    const TexturePropertyValues texture = MakeTexture();
    sheet.SetTextureImageAndScaleOffset(name, &texture, Vector2f(2, 3), Vector2f(0.25f, 0.5f));
    EXPECT_EQ(sheet.GetTextureAt(sheet.FindTexture(name)).textureID, 42);
    // The texel size in x and y still comes from the GPU texture, 1/256 and -1/128; only z and w
    // switch to the image size of 200 by 100.
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(FastPropertyName("_ImageTex_TexelSize"))), 1.0f / 256.0f,
                 -1.0f / 128.0f, 200, 100);
    // In gamma space the HDR decode ignores the texture's colour space.
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(FastPropertyName("_ImageTex_HDR"))), 5, 1, 0, 0);
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(FastPropertyName("_ImageTex_ST"))), 2, 3, 0.25f, 0.5f);

    // A null texture keeps the property but resets its ID and dimension. The companions get
    // neutral values: four ones for the texel size, and the decode values of a format without
    // special handling for HDR.
    sheet.SetTexture(name, nullptr);
    const ShaderTextureProperty cleared = sheet.GetTextureAt(sheet.FindTexture(name));
    EXPECT_EQ(cleared.textureID, 0);
    EXPECT_EQ(cleared.boundDimension, kTexDimNone);
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(FastPropertyName("_ImageTex_TexelSize"))), 1, 1, 1, 1);
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(FastPropertyName("_ImageTex_HDR"))), 1, 0.01f, 0, 0);
}

TEST_F(ShaderPropertySheetTest, ABareTextureEntryGainsCompanionsOnlyAsTheyAreWritten)
{
    const FastPropertyName name("_BareTex");
    // Stores nothing but the entry itself, so the property count is 1 and the companion offset
    // stays at -1.
    sheet.SetTextureID(name, 7, kTexDim2D);
    EXPECT_EQ(sheet.GetPropertyCount(), 1);
    const ShaderTextureProperty bare = sheet.GetTextureAt(sheet.FindTexture(name));
    EXPECT_EQ(bare.textureID, 7);
    EXPECT_EQ(bare.propertyDimension, kTexDimAny);
    EXPECT_EQ(bare.scaleOffsetValue, -1);

    const TexturePropertyValues texture = MakeTexture();
    sheet.SetTexture(name, &texture);
    EXPECT_GE(sheet.FindVector(FastPropertyName("_BareTex_TexelSize")), 0);
    EXPECT_GE(sheet.FindVector(FastPropertyName("_BareTex_HDR")), 0);
    // On an existing entry SetTexture creates only the companions it has values for, texel size
    // and HDR. It has no scale or offset to write, so _ST stays absent, whereas a new name gets
    // all three at once.
    EXPECT_EQ(sheet.FindVector(FastPropertyName("_BareTex_ST")), -1);

    sheet.SetScaleOffset(name, Vector2f(4, 4), Vector2f(0, 0));
    const int scaleOffset = sheet.FindVector(FastPropertyName("_BareTex_ST"));
    ASSERT_GE(scaleOffset, 0);
    // Creating the vector late must also link it to the entry, whose offset was -1 until now.
    EXPECT_EQ(sheet.GetTextureAt(sheet.FindTexture(name)).scaleOffsetValue, scaleOffset);
    ExpectVector(sheet.GetVectorAt(scaleOffset), 4, 4, 0, 0);
}

TEST_F(ShaderPropertySheetTest, SetTextureIDAndSizeWritesTexelSizeAndPlainHDR)
{
    const FastPropertyName name("_SizedTex");
    sheet.SetTextureIDAndSize(name, 9, 64, 32, 1.0f / 64, 1.0f / 32);
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(FastPropertyName("_SizedTex_TexelSize"))), 1.0f / 64, 1.0f / 32,
                 64, 32);
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(FastPropertyName("_SizedTex_HDR"))), 1, 0.01f, 0, 0);
    // ID 0 means no texture, so the 64 by 32 passed along is disregarded and the texel size falls
    // back to four ones.
    sheet.SetTextureIDAndSize(name, 0, 64, 32, 1.0f / 64, 1.0f / 32);
    EXPECT_EQ(sheet.GetTextureAt(sheet.FindTexture(name)).boundDimension, kTexDimNone);
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(FastPropertyName("_SizedTex_TexelSize"))), 1, 1, 1, 1);
}

TEST_F(ShaderPropertySheetTest, ATextureOfTheWrongDimensionIsReportedAndStored)
{
    LogCapture log;
    const FastPropertyName name("_FlatOnly");
    // Declares the property as 2D, which makes the cubemap below a mismatch. An undeclared name
    // would accept it silently, since its dimension is kTexDimAny.
    sheet.AddTextureProperty(name, kTexDim2D, FastPropertyName("white").index);
    sheet.SetTextureID(name, 5, kTexDimCUBE);
    EXPECT_TRUE(log.Contains("Error assigning cubemap texture to 2D texture property '_FlatOnly': Dimensions must match",
                             kLogTypeError));
    const ShaderTextureProperty entry = sheet.GetTextureAt(sheet.FindTexture(name));
    EXPECT_EQ(entry.textureID, 5);
    EXPECT_EQ(entry.boundDimension, kTexDimCUBE);
    // The cast is needed because the stored field is signed: 0xC0000000 becomes -1073741824. A
    // negative number is thus a usable default name here, and only -1 stands for none.
    EXPECT_EQ(entry.defaultTextureName, static_cast<int32_t>(0xC0000000u));

    log.Clear();
    sheet.SetTextureID(name, 0, kTexDimNone);  // clearing is never a mismatch
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(ShaderPropertySheetTest, GammaColoursAreStoredLinearWhileRenderingIsLinear)
{
    ScopedColorSpace linear(1);
    struct Case
    {
        const char* name;
        float given;
        float stored;
    };
    // The rows cover each branch of the conversion. 0.5 lies on the power curve and becomes about
    // 0.214, 0.04 lies on the straight part near zero and becomes about 0.0031, and 2 lies above
    // 1, where a plain power of 2.2 gives about 4.59. The ends 0 and 1 stay as they are.
    const Case kCases[] = {
        {"_GammaHalf", 0.5f, powf((0.5f + 0.055f) / 1.055f, 2.4f)},
        {"_GammaZero", 0.0f, 0.0f},
        {"_GammaOne", 1.0f, 1.0f},
        {"_GammaTwo", 2.0f, powf(2.0f, 2.2f)},
        {"_GammaDark", 0.04f, 0.04f / 12.92f},
    };
    for (const Case& c : kCases)
    {
        const FastPropertyName name(c.name);
        sheet.SetFloat(name, c.given, true);
        EXPECT_EQ(sheet.GetFloatAt(sheet.FindFloat(name)), c.stored) << c.name;
        // A new float goes to the end of its kind's range, so GetKindEnd - 1 is the property just
        // set. ReadFloat converts the stored value back, and the tolerance covers the rounding of
        // that round trip.
        EXPECT_NEAR(sheet.ReadFloat(sheet.GetKindEnd(kShaderPropFloat) - 1), c.given, 1e-5f) << c.name;
    }

    // The flag stays: a later plain set still converts.
    const FastPropertyName half("_GammaHalf");
    sheet.SetFloat(half, 0.5f, false);
    EXPECT_EQ(sheet.GetFloatAt(sheet.FindFloat(half)), powf((0.5f + 0.055f) / 1.055f, 2.4f));
}

TEST_F(ShaderPropertySheetTest, GammaColoursAreStoredAsGivenInGammaSpace)
{
    ScopedColorSpace gamma(0);
    const FastPropertyName name("_GammaSpaceValue");
    sheet.SetFloat(name, 0.5f, true);
    EXPECT_EQ(sheet.GetFloatAt(sheet.FindFloat(name)), 0.5f);
    // Neither storing nor reading converts in gamma space, so exact equality holds both ways.
    EXPECT_EQ(sheet.ReadFloat(0), 0.5f);
}

TEST_F(ShaderPropertySheetTest, VectorAlphaIsConvertedOnlyThroughSetVectorElement)
{
    ScopedColorSpace linear(1);
    const FastPropertyName name("_TintColor");
    const float half = powf((0.5f + 0.055f) / 1.055f, 2.4f);
    sheet.SetVector(name, Vector4f(0.5f, 0.5f, 0.5f, 0.5f), true);
    // Only x, y and z go through the conversion, 0.5 to about 0.214; w is stored as given.
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(name)), half, half, half, 0.5f);
    // Element 3 is converted although the call passes false, because the earlier SetVector already
    // marked the property as a gamma colour.
    sheet.SetVectorElement(name, 3, Vector4f(), false, 0.5f);
    EXPECT_EQ(sheet.GetVectorAt(sheet.FindVector(name)).w, half);
    ExpectVector(sheet.ReadVector(0), 0.5f, 0.5f, 0.5f, half);  // w is read back unconverted

    // A missing vector starts from the default, its colour components converted.
    const FastPropertyName fresh("_FreshColor");
    sheet.SetVectorElement(fresh, 1, Vector4f(0.5f, 0.5f, 0.5f, 0.5f), true, 1.0f);
    // Element 1 was given as 1.0, which converts to itself. The 0.5 in w comes from the default
    // vector, whose alpha is left alone as in SetVector.
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(fresh)), half, 1.0f, half, 0.5f);
    // Out-of-range elements are ignored.
    sheet.SetVectorElement(fresh, 4, Vector4f(), true, 9.0f);
    ExpectVector(sheet.GetVectorAt(sheet.FindVector(fresh)), half, 1.0f, half, 0.5f);
}

TEST_F(ShaderPropertySheetTest, ScaleAndOffsetSnapToTheIdentityOnlyPairByPair)
{
    struct Case
    {
        Vector2f scale;
        Vector2f offset;
        Vector4f written;
    };
    // In the first row both pairs are within the tolerance and snap to 1, 1 and 0, 0. In the
    // second, 1.5 and 0.25 keep their pairs from snapping, so even the nearly exact partners stay
    // as given. In the third the offset snaps alone, which shows that the two pairs are judged
    // separately.
    const Case kCases[] = {
        {{1.0000005f, 1}, {0, 0.0000005f}, {1, 1, 0, 0}},
        {{1.0000005f, 1.5f}, {0.0000005f, 0.25f}, {1.0000005f, 1.5f, 0.0000005f, 0.25f}},
        {{0.5f, 0.5f}, {0.0000005f, -0.0000005f}, {0.5f, 0.5f, 0, 0}},
    };
    const FastPropertyName name("_SnapTex");
    for (const Case& c : kCases)
    {
        sheet.SetScaleOffset(name, c.scale, c.offset);
        const Vector4f stored = sheet.GetVectorAt(sheet.FindVector(FastPropertyName("_SnapTex_ST")));
        // Needs exact comparison: 1.0000005 is about four float steps above 1, so EXPECT_FLOAT_EQ
        // would accept it as 1 and hide whether the value snapped.
        EXPECT_EQ(stored.x, c.written.x);
        EXPECT_EQ(stored.y, c.written.y);
        EXPECT_EQ(stored.z, c.written.z);
        EXPECT_EQ(stored.w, c.written.w);
    }
}

TEST_F(ShaderPropertySheetTest, HashFollowsContentAndInsertionOrder)
{
    // A sheet without properties hashes to 0 even after an update, which is why the filled sheet
    // is checked to differ from 0 below.
    sheet.UpdateHash();
    EXPECT_EQ(sheet.GetHash(), 0u);

    const FastPropertyName a("_HashA"), b("_HashB");
    // One sheet repeats the insertion order of the fixture's sheet and the other swaps it, so that
    // equal content in another order can be told apart by its hash.
    ShaderPropertySheet same(kMemShader), reversed(kMemShader);
    for (ShaderPropertySheet* s : {&sheet, &same})
    {
        s->SetFloat(a, 1.0f, false);
        s->SetFloat(b, 2.0f, false);
        s->UpdateHash();
    }
    reversed.SetFloat(b, 2.0f, false);
    reversed.SetFloat(a, 1.0f, false);
    reversed.UpdateHash();
    EXPECT_NE(sheet.GetHash(), 0u);
    EXPECT_EQ(sheet.GetHash(), same.GetHash());
    EXPECT_NE(sheet.GetHash(), reversed.GetHash());

    same.SetFloat(b, 3.0f, false);
    EXPECT_EQ(sheet.GetHash(), same.GetHash());  // setters leave the hash to the owner
    same.UpdateHash();
    EXPECT_NE(sheet.GetHash(), same.GetHash());
}

TEST_F(ShaderPropertySheetTest, FlatFormHasItsSizesAndRoundTrips)
{
    // An empty sheet takes six words of bounds and a 4-byte hash. A property adds a 4-byte name, a
    // 4-byte offset, one flag byte and its value, with the flags padded to whole words, so one
    // float gives 28 + 8 + 4 + 4 = 44.
    EXPECT_EQ(sheet.FlatSize(), 28u);
    sheet.SetFloat(FastPropertyName("_FlatFloat"), 0.75f, false);
    EXPECT_EQ(sheet.FlatSize(), 28u + 8 + 4 + 4);

    Matrix4x4f matrix;
    for (int i = 0; i < 16; ++i)
        matrix[i] = static_cast<float>(i) * 0.5f;
    sheet.SetMatrix(FastPropertyName("_FlatMatrix"), matrix);
    const TexturePropertyValues texture = MakeTexture();
    sheet.SetTexture(FastPropertyName("_FlatTex"), &texture);
    sheet.SetVector(FastPropertyName("_FlatVector"), Vector4f(1, 2, 3, 4), false);
    sheet.UpdateHash();
    const size_t count = 7;  // float, matrix, texture with three companions, vector
    ASSERT_EQ(static_cast<size_t>(sheet.GetPropertyCount()), count);
    // The lone 8 is the space for flags: seven bytes padded to two words.
    EXPECT_EQ(sheet.FlatSize(), 28 + 8 * count + 8 + sheet.GetValueSize());

    std::vector<uint32_t> flat = Flatten(sheet);
    ShaderPropertySheet copy(kMemTempAlloc);
    // The copy uses the block in place, so flat must outlive it and must not be resized meanwhile.
    // It is declared first and is therefore destroyed last.
    ASSERT_TRUE(copy.ReadFlat(flat.data(), sheet.FlatSize()));
    EXPECT_TRUE(copy.IsBorrowingMemory());
    EXPECT_EQ(copy.GetHash(), sheet.GetHash());
    EXPECT_EQ(copy.GetPropertyCount(), sheet.GetPropertyCount());
    for (int k = 0; k < kShaderPropKindCount; ++k)
        EXPECT_EQ(copy.GetKindEnd(ShaderPropertyKind(k)), sheet.GetKindEnd(ShaderPropertyKind(k)));
    for (int i = 0; i < sheet.GetPropertyCount(); ++i)
    {
        EXPECT_EQ(copy.GetPropertyName(i), sheet.GetPropertyName(i));
        EXPECT_EQ(copy.GetValueOffset(i), sheet.GetValueOffset(i));
        EXPECT_EQ(copy.GetFlags(i), sheet.GetFlags(i));
    }
    // Stops the test on a difference, because the memcmp below reads that many bytes from both
    // sheets.
    ASSERT_EQ(copy.GetValueSize(), sheet.GetValueSize());
    EXPECT_EQ(memcmp(copy.GetValueData(), sheet.GetValueData(), sheet.GetValueSize()), 0);
    EXPECT_EQ(copy.GetFloatAt(copy.FindFloat(FastPropertyName("_FlatFloat"))), 0.75f);
    copy.UpdateHash();
    EXPECT_EQ(copy.GetHash(), sheet.GetHash());
    EXPECT_EQ(Flatten(copy), flat);

    // Writes to an existing value go into the block; growth first copies out of it.
    copy.SetFloat(FastPropertyName("_FlatFloat"), 0.25f, false);
    float inBlock = 0;
    // The values begin at byte 24 + 56 + 8 = 88, behind the bounds, the names with the offsets,
    // and the padded flags. The hash follows the values and so does not count here.
    memcpy(&inBlock, reinterpret_cast<const uint8_t*>(flat.data()) + 24 + 8 * count + 8 +
                         copy.FindFloat(FastPropertyName("_FlatFloat")),
           sizeof(inBlock));
    EXPECT_EQ(inBlock, 0.25f);
    // A new property does not fit into the borrowed block, so the sheet moves to memory of its own
    // and takes the 0.25 written before along.
    copy.SetFloat(FastPropertyName("_FlatAdded"), 1.0f, false);
    EXPECT_FALSE(copy.IsBorrowingMemory());
    EXPECT_EQ(copy.GetFloatAt(copy.FindFloat(FastPropertyName("_FlatFloat"))), 0.25f);
}

TEST_F(ShaderPropertySheetTest, FlatBlocksWhoseSizesDisagreeWithTheirBytesAreRefused)
{
    sheet.SetFloat(FastPropertyName("_BadFloat"), 1.0f, false);
    sheet.SetTexture(FastPropertyName("_BadTex"), nullptr);
    const std::vector<uint32_t> good = Flatten(sheet);
    const size_t size = sheet.FlatSize();
    const size_t count = static_cast<size_t>(sheet.GetPropertyCount());
    const size_t offsetsWord = 6 + count;  // the offsets follow the bounds and the names
    // With five properties, a float, three companions and the texture, the flags take (5 + 3) / 4
    // = 2 words and the values begin at word 6 + 10 + 2 = 18.
    const size_t valuesWord = 6 + 2 * count + (count + 3) / 4;
    const int textureIndex = sheet.GetKindBegin(kShaderPropTexture);
    // Value offsets count bytes, so the division by 4 turns this one into a word index.
    const size_t textureEntryWord = valuesWord + static_cast<size_t>(sheet.GetValueOffset(textureIndex)) / 4;

    struct Case
    {
        const char* what;
        size_t word;
        uint32_t value;
        size_t size;
    };
    const Case kCases[] = {
        {"first bound not 0", 0, 1, size},
        {"bounds out of order", 2, 0, size},
        {"count beyond the block", 5, 0x7FFFFFFF, size},
        {"reserved range not empty", 5, static_cast<uint32_t>(count + 1), size},
        {"negative value offset", offsetsWord, 0xFFFFFFFC, size},
        {"value offset past the values", offsetsWord, 0x1000, size},
        {"misaligned value offset", offsetsWord, 2, size},
        {"companion offset past the values", textureEntryWord + 5, 0x1000, size},
        {"negative companion offset", textureEntryWord + 4, 0xFFFFFFF0, size},
        {"truncated before the hash", 0, 0, 27},
        {"truncated values", 0, 0, size - 8},
    };
    for (const Case& c : kCases)
    {
        std::vector<uint32_t> bad = good;
        // The truncated rows leave the bytes intact, so that the shorter size alone has to cause
        // the refusal.
        if (c.size == size)
            bad[c.word] = c.value;
        LogCapture log;
        ShaderPropertySheet target(kMemTempAlloc);
        // Gives the target content beforehand, to show that a refused read leaves an empty sheet
        // and not the old property.
        target.SetFloat(FastPropertyName("_Existing"), 1.0f, false);
        EXPECT_FALSE(target.ReadFlat(bad.data(), c.size)) << c.what;
        EXPECT_EQ(target.GetPropertyCount(), 0) << c.what;
        EXPECT_TRUE(log.ContainsSubstring("Shader property sheet data is corrupt")) << c.what;
    }

    LogCapture log;
    ShaderPropertySheet target(kMemTempAlloc);
    EXPECT_FALSE(target.ReadFlat(nullptr, 64));
    // Points one byte into a temporary copy, which lives until the end of the full expression;
    // size - 1 keeps the range inside it.
    EXPECT_FALSE(target.ReadFlat(reinterpret_cast<uint8_t*>(std::vector<uint32_t>(good).data()) + 1, size - 1));
}

TEST_F(ShaderPropertySheetTest, ClearKeepingMemoryKeepsCapacityAndStartsValuesAtZero)
{
    for (int i = 0; i < 5; ++i)
        sheet.SetVector(FastPropertyName(("_ClearVector" + std::to_string(i)).c_str()), Vector4f(1, 1, 1, 1), false);
    sheet.UpdateHash();
    const size_t propertyCapacity = sheet.GetPropertyCapacity();
    const size_t valueCapacity = sheet.GetValueCapacity();
    sheet.Clear(true);
    EXPECT_EQ(sheet.GetPropertyCount(), 0);
    EXPECT_EQ(sheet.GetHash(), 0u);
    EXPECT_EQ(sheet.GetPropertyCapacity(), propertyCapacity);
    EXPECT_EQ(sheet.GetValueCapacity(), valueCapacity);
    sheet.SetFloat(FastPropertyName("_AfterClear"), 1.0f, false);
    // Offset 0 shows that the value area is filled from its start again and not behind the five
    // cleared vectors.
    EXPECT_EQ(sheet.FindFloat(FastPropertyName("_AfterClear")), 0);

    sheet.Clear(false);
    EXPECT_EQ(sheet.GetPropertyCapacity(), 0u);
    EXPECT_EQ(sheet.GetValueCapacity(), 0u);
}

TEST_F(ShaderPropertySheetTest, CopiesHaveTheirOwnReferenceCountAndLabel)
{
    sheet.SetFloat(FastPropertyName("_Copied"), 3.0f, false);
    sheet.UpdateHash();
    sheet.AddRef();
    ShaderPropertySheet copy(kMemMaterial, sheet);
    // The source holds two references at this point, but a copy starts with one of its own.
    EXPECT_EQ(copy.GetRefCount(), 1);
    EXPECT_EQ(copy.GetHash(), sheet.GetHash());
    EXPECT_EQ(copy.GetFloatAt(copy.FindFloat(FastPropertyName("_Copied"))), 3.0f);

    ShaderPropertySheet assigned(kMemTempAlloc);
    assigned.AddRef();
    assigned.Assign(sheet);
    // Assign replaces the content only: the target had two references before and still has two.
    EXPECT_EQ(assigned.GetRefCount(), 2);
    EXPECT_EQ(assigned.GetHash(), sheet.GetHash());
    // These releases balance the AddRef calls and bring both counts back to 1. They must not reach
    // 0, since neither sheet was allocated on the heap.
    assigned.Release(kMemTempAlloc);
    sheet.Release(kMemShader);

    // The last release destroys a heap sheet under the label it was made with.
    ShaderPropertySheet* shared = NewLabeled<ShaderPropertySheet>(kMemMaterial, kMemMaterial);
    // The count goes from 1 to 2 here, then to 1 and to 0, so the sheet must not be used after the
    // second release.
    shared->AddRef();
    shared->Release(kMemMaterial);
    EXPECT_EQ(shared->GetRefCount(), 1);
    shared->Release(kMemMaterial);
}
}

TEST(ShaderTextureProperty, StoresEveryTextureAndReportsOnlyDimensionMismatches)
{
    struct Case
    {
        int32_t declared;
        int32_t id;
        int32_t dimension;
        const char* error;  // null: silent
    };
    const Case kCases[] = {
        {kTexDim2D, 5, kTexDimCUBE,
         "Error assigning cubemap texture to 2D texture property '_Checked': Dimensions must match"},
        {kTexDimCUBE, 0, kTexDimNone, nullptr},  // clearing, whatever the declared dimension
        {kTexDimAny, 9, kTexDim3D, nullptr},
        {kTexDim2D, 4, kTexDim2D, nullptr},
        // Only the pair 0 / "NONE" clears; an ID 0 that claims a dimension is checked.
        {kTexDim3D, 0, kTexDim2D, "Error assigning 2D texture to 3D texture property '_Checked': Dimensions must match"},
    };
    for (const Case& c : kCases)
    {
        LogCapture log;
        ShaderTextureProperty entry;
        entry.propertyDimension = c.declared;
        // The ID and the dimension are stored even when an error is logged, and the declared
        // dimension is left untouched, so a later assignment is checked against the same
        // declaration.
        entry.SetTexture(c.id, c.dimension, FastPropertyName("_Checked"));
        EXPECT_EQ(entry.textureID, c.id);
        EXPECT_EQ(entry.boundDimension, c.dimension);
        EXPECT_EQ(entry.propertyDimension, c.declared);
        if (c.error != nullptr)
            EXPECT_TRUE(log.Contains(c.error, kLogTypeError)) << c.error;
        else
            EXPECT_EQ(log.Count(), 0u) << c.declared << " " << c.dimension;
    }
}
