/*
 * Checks how a shader property's value is chosen: the first sheet is asked, then the second, then
 * the device's built-in values, and last a fallback. Most calls also hand back a 64-bit code whose
 * source part says where the value came from and whose low 32 bits hold an index. The fixture
 * makes a recording device current and installs a default-texture query, so built-in values and
 * fallback textures are known numbers. Both hooks are global, so each test depends on SetUp and
 * TearDown running around it.
 */
#include <gtest/gtest.h>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/GraphicsDevice/PropertyValueResolution.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
// The current device supplies the built-in values; default textures are 1000 + dimension.
class PropertyValueResolutionTest : public testing::Test
{
protected:
    // Both hooks have to be in place before a test resolves anything, because built-in values are
    // read from the current device and fallback IDs from the query.
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        SetDefaultTextureQuery([](int32_t dimension) { return 1000 + dimension; });
    }
    // Runs before the fixture's members are destroyed, so the global device pointer is dropped
    // while m_Device still exists.
    void TearDown() override
    {
        SetDefaultTextureQuery(nullptr);
        SetGfxDevice(nullptr);
    }
    // A failed ASSERT_TRUE returns from this helper alone: a name that is not built-in never
    // reaches SetTexEnv with row -1, but the calling test carries on.
    void SetBuiltinTexture(const char* name, int32_t textureID, int32_t dimension)
    {
        int row = -1;
        ASSERT_TRUE(IsBuiltinTexParam(name, &row));
        m_Device.GetBuiltinParamValues().SetTexEnv(row, BuiltinTexEnv{textureID, 0, dimension, 0});
    }

    RecordingGfxDevice m_Device;
    ShaderPropertySheet m_First{kMemShader};
    ShaderPropertySheet m_Second{kMemShader};
};

PropertyValueSource SourceOf(uint64_t code) { return ValueSourceOf(code); }
}  // namespace

TEST_F(PropertyValueResolutionTest, FloatsComeFromTheFirstSheetThenTheSecondThenTheDevice)
{
    const FastPropertyName name("_ResolveFloat");
    uint64_t code = 0;
    EXPECT_EQ(ResolveFloatProperty(&m_First, &m_Second, name, &code), 0.0f);
    EXPECT_EQ(code, MakeValueSourceCode(kValueNotFound, 0xFFFFFFFFu));
    // With the value in the second sheet alone, the search has to pass the first sheet; the low
    // half of the code is then the index FindFloat gives in that second sheet.
    m_Second.SetFloat(name, 2.0f, false);
    EXPECT_EQ(ResolveFloatProperty(&m_First, &m_Second, name, &code), 2.0f);
    EXPECT_EQ(SourceOf(code), kValueFromSecondSheet);
    EXPECT_EQ(static_cast<uint32_t>(code), static_cast<uint32_t>(m_Second.FindFloat(name)));
    // Both sheets now hold the name, and 3 from the first hides 2 from the second.
    m_First.SetFloat(name, 3.0f, false);
    EXPECT_EQ(ResolveFloatProperty(&m_First, &m_Second, name, &code), 3.0f);
    EXPECT_EQ(SourceOf(code), kValueFromFirstSheet);

    // A default-constructed name is reported as uninitialized, which is a different source from a
    // valid name that no sheet holds.
    EXPECT_EQ(ResolveFloatProperty(&m_First, &m_Second, FastPropertyName(), &code), 0.0f);
    EXPECT_EQ(code, MakeValueSourceCode(kValueUninitialized, 0xFFFFFFFFu));

    const FastPropertyName time("_Time");
    ASSERT_TRUE(time.IsBuiltin());
    // Four different components show which one is read: the float lookup gives x, 0.5, and the
    // vector lookup keeps w, 3.
    m_Device.GetBuiltinParamValues().SetVector(time.BuiltinIndex(), Vector4f(0.5f, 1.0f, 2.0f, 3.0f));
    EXPECT_EQ(ResolveFloatProperty(nullptr, nullptr, time, &code), 0.5f);
    EXPECT_EQ(code, MakeValueSourceCode(kValueFromBuiltin, static_cast<uint32_t>(time.BuiltinIndex())));
    EXPECT_EQ(ResolveVectorProperty(nullptr, nullptr, time).w, 3.0f);
}

TEST_F(PropertyValueResolutionTest, MissingMatricesAreTheIdentityAndMissingVectorsZero)
{
    uint64_t code = 0;
    const Matrix4x4f missing = ResolveMatrixProperty(&m_First, &m_Second, FastPropertyName("_ResolveMatrix"), &code);
    EXPECT_EQ(SourceOf(code), kValueNotFound);
    // Ones on the diagonal and a zero beside it tell the identity from a matrix of zeros.
    EXPECT_EQ(missing.Get(0, 0), 1.0f);
    EXPECT_EQ(missing.Get(3, 3), 1.0f);
    EXPECT_EQ(missing.Get(0, 1), 0.0f);
    const Vector4f vector = ResolveVectorProperty(&m_First, &m_Second, FastPropertyName("_ResolveVector"), &code);
    EXPECT_EQ(vector.x, 0.0f);
    EXPECT_EQ(vector.w, 0.0f);
    EXPECT_EQ(ResolveMatrixProperty(&m_First, &m_Second, FastPropertyName(), &code).Get(2, 2), 1.0f);
    EXPECT_EQ(SourceOf(code), kValueUninitialized);
}

TEST_F(PropertyValueResolutionTest, TexturesCountOnlyWithATexture)
{
    const FastPropertyName name("_ResolveTex");
    // Declares the property without giving it a texture, so the first sheet has an entry that must
    // be passed over in favour of texture 42.
    m_First.AddTextureProperty(name, kTexDim2D);
    m_Second.SetTextureID(name, 42, kTexDim2D);
    uint64_t code = 0;
    EXPECT_EQ(ResolveTextureProperty(&m_First, &m_Second, name, &code).textureID, 42);
    EXPECT_EQ(SourceOf(code), kValueFromSecondSheet);
    EXPECT_EQ(ResolveTextureProperty(&m_First, nullptr, name, &code).textureID, 0);
    EXPECT_EQ(SourceOf(code), kValueNotFound);

    // Bound without a texture: the default of the entry's dimension.
    ShaderTextureProperty empty;
    empty.boundDimension = kTexDimCUBE;
    const GfxTextureBinding binding = ResolveTextureBinding(empty, 3, 7);
    EXPECT_EQ(binding.unit, 3);
    EXPECT_EQ(binding.sampler, 7);
    EXPECT_EQ(binding.textureID, 1000 + kTexDimCUBE);
}

TEST_F(PropertyValueResolutionTest, TexturesForADimension)
{
    const FastPropertyName name("_ResolveDimTex");
    // The only texture under this name is a 3D one, so a request for 2D below cannot use it.
    m_First.SetTextureID(name, 55, kTexDim3D);
    uint64_t code = 0;
    // Any dimension is accepted when any is wanted.
    EXPECT_EQ(ResolveTextureForDimension(&m_First, nullptr, name, kTexDimAny, &code).textureID, 55);
    EXPECT_EQ(SourceOf(code), kValueFromFirstSheet);

    // The wrong dimension with no usable default: the default texture of the wanted dimension.
    const ShaderTextureProperty fallback = ResolveTextureForDimension(&m_First, nullptr, name, kTexDim2D, &code);
    EXPECT_EQ(SourceOf(code), kValueNotFound);
    EXPECT_EQ(fallback.textureID, 1000 + kTexDim2D);

    // A declared "white" default binds the device's white texture when that fits.
    const FastPropertyName declared("_ResolveDeclaredTex");
    ShaderPropertySheet shader(kMemShader);
    shader.AddTextureProperty(declared, kTexDim2D, FastPropertyName("white").index);
    // The cube texture does not fit the 2D request, which leaves the declared default: the
    // device's "white" row, set to texture 9 with dimension 2D on the next line.
    shader.SetTextureID(declared, 77, kTexDimCUBE);
    SetBuiltinTexture("white", 9, kTexDim2D);
    EXPECT_EQ(ResolveTextureForDimension(&shader, nullptr, declared, kTexDim2D, &code).textureID, 9);
    EXPECT_EQ(SourceOf(code), kValueFromBuiltin);

    // A tagged name is tried against the device's table first.
    EXPECT_EQ(ResolveTextureForDimension(nullptr, nullptr, FastPropertyName("white"), kTexDimAny, &code).textureID, 9);
}
