#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/GpuProgram.h"
#include "Runtime/GraphicsDevice/GpuProgramParameterSet.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/ShaderProperties/TexturePropertyValues.h"
#include "Tests/Support/LogCapture.h"

namespace
{
int32_t gRenderer = kGfxRendererOpenGLES3x;

// A device of the given renderer and GLES level is current for the test's duration.
class ScopedRenderer
{
public:
    ScopedRenderer(int32_t renderer, GLESLevel level)
        : m_SavedLevel(GetGraphicsCaps().gles.level)
    {
        gRenderer = renderer;
        SetCurrentRendererQuery([] { return gRenderer; });
        GetGraphicsCaps().gles.level = level;
    }
    ~ScopedRenderer()
    {
        SetCurrentRendererQuery(nullptr);
        GetGraphicsCaps().gles.level = m_SavedLevel;
    }

private:
    GLESLevel m_SavedLevel;
};

std::vector<int32_t> Words(const dynamic_array<uint8_t>& stream)
{
    std::vector<int32_t> words(stream.size() / 4);
    memcpy(words.data(), stream.data(), words.size() * 4);
    return words;
}

float FloatAt(const std::vector<int32_t>& words, size_t index)
{
    float value = 0;
    memcpy(&value, &words[index], sizeof(value));
    return value;
}

TEST(GpuProgramParameterSet, AnEmptySetWritesMinusOneZeroMinusOne)
{
    GpuProgramParameterSet set;
    const BuiltinShaderParamValues builtins;
    dynamic_array<uint8_t> stream;
    bool missing = true;
    WriteParameterValues(set, nullptr, nullptr, builtins, stream, 0, nullptr, &missing);
    EXPECT_EQ(Words(stream), (std::vector<int32_t>{-1, 0, -1}));
    EXPECT_FALSE(missing);
    EXPECT_EQ(set.GetState(), GpuProgramParameterSet::kStateNew);
}

TEST(GpuProgramParameterSet, UsedPropertiesGetPlainIdsAndMinusOneButNoBuiltins)
{
    ScopedRenderer gl(kGfxRendererOpenGLES3x, kGLESLevelES3);
    GpuProgramParameterSet set;
    UsedPropertyList used;
    set.AddVectorParam(0, kGpuValueFloat, 4, "_UsedColor", -1, &used);
    set.AddVectorParam(1, kGpuValueFloat, 4, "_Time", -1, &used);                   // tagged 0x40000000
    set.AddMatrixParam(2, kGpuValueFloat, "orvex_MatrixV", 4, 4, -1, &used);        // tagged 0x80000000
    set.AddTextureParam(0, -1, "white", kTexDim2D, &used);                          // tagged 0xC0000000
    set.AddTextureParam(1, -1, "_UsedTex", kTexDim2D, &used);
    set.AddVectorParam(3, kGpuValueFloat, 4, nullptr, -1, &used);                   // -1
    set.AddVectorParam(4, kGpuValueFloat, 4, "_UsedColor", -1, &used);              // already listed
    EXPECT_EQ(used, (std::vector<int32_t>{-1, FastPropertyName("_UsedColor").index,
                                          FastPropertyName("_UsedTex").index}));
}

TEST(GpuProgramParameterSet, PerObjectMatricesTakeTheirSlotNotAValueParameter)
{
    GpuProgramParameterSet set;
    UsedPropertyList used;
    const int32_t block = set.AddConstantBlock("_PerDraw", 256, 1);
    set.AddMatrixParam(64, kGpuValueFloat, "_Object2World", 4, 4, block, &used);
    set.AddMatrixParam(3, kGpuValueFloat, "glstate_matrix_mvp", 4, 4, -1, &used);
    EXPECT_EQ(set.GetValueParams().size(), 0u);
    EXPECT_EQ(set.GetConstantBlocks()[0].members.size(), 0u);
    EXPECT_TRUE(used.empty());
    const BuiltinMatrixBinding* slots = set.GetBuiltinMatrixBindings();
    EXPECT_EQ(slots[0].offset, 3);
    EXPECT_EQ(slots[0].constantBufferKey, 0);
    EXPECT_EQ(slots[2].offset, 64);
    EXPECT_EQ(slots[2].constantBufferKey, FastPropertyName("_PerDraw").index | (256 << 16));
    EXPECT_EQ(slots[1].offset, -1);
}

TEST(GpuProgramParameterSet, AddingAfterTheIndexWasBuiltRebuildsItOnTheNextWrite)
{
    GpuProgramParameterSet set;
    set.AddVectorParam(0, kGpuValueFloat, 4, "_IndexZ", -1, nullptr);
    set.AddVectorParam(1, kGpuValueFloat, 4, "_IndexA", -1, nullptr);
    EXPECT_EQ(set.GetState(), GpuProgramParameterSet::kStateChanged);
    set.EnsurePropertyIndex();
    EXPECT_EQ(set.GetState(), GpuProgramParameterSet::kStateIndexed);
    ASSERT_EQ(set.GetPropertyIndex().size(), 2u);
    // Sorted by property ID, positions in the sorted parameter list, the global block 0xFFFF.
    for (size_t i = 0; i < 2; ++i)
    {
        const uint64_t entry = set.GetPropertyIndex()[i];
        const size_t position = static_cast<size_t>(entry >> 48);
        EXPECT_EQ((entry >> 32) & 0xFFFF, 0xFFFFu);
        EXPECT_EQ(static_cast<int32_t>(static_cast<uint32_t>(entry)), set.GetValueParams()[position].propertyID);
    }
    EXPECT_LT(set.GetValueParams()[0].propertyID, set.GetValueParams()[1].propertyID);

    set.AddVectorParam(2, kGpuValueFloat, 1, "_IndexM", -1, nullptr);
    EXPECT_EQ(set.GetState(), GpuProgramParameterSet::kStateChanged);
    const BuiltinShaderParamValues builtins;
    dynamic_array<uint8_t> stream;
    WriteParameterValues(set, nullptr, nullptr, builtins, stream, 0, nullptr, nullptr);
    EXPECT_EQ(set.GetState(), GpuProgramParameterSet::kStateIndexed);
    EXPECT_EQ(set.GetPropertyIndex().size(), 3u);
}

TEST(GpuProgramParameterSet, AFullSetWritesEverySourceAndPatchesWhatTheSheetDidNotGive)
{
    ScopedRenderer gl(kGfxRendererOpenGLES3x, kGLESLevelES3);
    SetDefaultTextureQuery([](int32_t dimension) { return 900 + dimension; });

    GpuProgramParameterSet set;
    set.AddVectorParam(0, kGpuValueFloat, 1, "_FullCutoff", -1, nullptr);   // material sheet
    set.AddVectorParam(1, kGpuValueFloat, 4, "_FullFog", -1, nullptr);      // global sheet
    set.AddVectorParam(2, kGpuValueFloat, 4, "_Time", -1, nullptr);         // built-in
    set.AddMatrixParam(3, kGpuValueFloat, "_FullMatrix", 4, 4, -1, nullptr); // nowhere: identity
    set.AddTextureParam(0, 5, "_FullTex", kTexDim2D, nullptr);              // material sheet
    set.AddTextureParam(1, -1, "_FullMissing", kTexDimCUBE, nullptr);        // default cube
    set.AddBufferParam(2, "_FullBuffer", nullptr, -1, -1);
    set.EnsurePropertyIndex();

    ShaderPropertySheet material(kMemTempAlloc), global(kMemTempAlloc);
    material.SetFloat(FastPropertyName("_FullCutoff"), 0.5f, false);
    material.SetTextureID(FastPropertyName("_FullTex"), 77, kTexDim2D);
    global.SetVector(FastPropertyName("_FullFog"), Vector4f(1, 2, 3, 4), false);
    BuiltinShaderParamValues builtins;
    builtins.SetVector(70, Vector4f(5, 6, 7, 8));

    dynamic_array<uint8_t> stream;
    ParameterPatchLists patches;
    bool missing = false;
    WriteParameterValues(set, &material, &global, builtins, stream, 1000, &patches, &missing);
    const std::vector<int32_t> words = Words(stream);

    // Walk the global group in sorted order: {position, 16 or 64 bytes}... -1.
    size_t w = 0;
    for (size_t position = 0; position < set.GetValueParams().size(); ++position)
    {
        const GpuValueBinding& param = set.GetValueParams()[position];
        ASSERT_EQ(words[w], static_cast<int32_t>(position));
        const size_t value = w + 1;
        if (param.propertyID == FastPropertyName("_FullCutoff").index)
        {
            EXPECT_EQ(FloatAt(words, value), 0.5f);
            EXPECT_EQ(words[value + 1], 0);  // a float fills 16 bytes, the rest zero
            EXPECT_EQ(words[value + 3], 0);
        }
        else if (param.propertyID == FastPropertyName("_FullFog").index)
            EXPECT_EQ(FloatAt(words, value + 3), 4.0f);
        else if (param.propertyID == FastPropertyName("_Time").index)
            EXPECT_EQ(FloatAt(words, value), 5.0f);
        else
        {
            EXPECT_EQ(FloatAt(words, value), 1.0f);   // identity
            EXPECT_EQ(FloatAt(words, value + 1), 0.0f);
            EXPECT_EQ(FloatAt(words, value + 5), 1.0f);
        }
        w = value + (param.isMatrix ? 16 : 4);
    }
    EXPECT_EQ(words[w++], -1);
    ASSERT_EQ(words[w++], 2);  // texture count
    EXPECT_EQ((std::vector<int32_t>(words.begin() + w, words.begin() + w + 6)),
              (std::vector<int32_t>{0, 5, 77, 1, -1, 900 + kTexDimCUBE}));
    w += 6;
    // Buffers: the GL list is indexed by binding, so slots 0 and 1 are placeholders.
    EXPECT_EQ((std::vector<int32_t>(words.begin() + w, words.end())), (std::vector<int32_t>{0, 0, 1, 0, 2, 0, -1}));

    EXPECT_TRUE(missing);
    EXPECT_EQ(patches.floats.size(), 0u);
    ASSERT_EQ(patches.vectors.size(), 2u);  // the global fog and the built-in time
    ASSERT_EQ(patches.matrices.size(), 1u);
    EXPECT_EQ(patches.matrices[0].sourceOffset, -1);
    EXPECT_EQ(patches.matrices[0].propertyID, FastPropertyName("_FullMatrix").index);
    EXPECT_GE(patches.matrices[0].streamPosition, 1000);
    EXPECT_EQ(patches.textures.size(), 0u);
    EXPECT_EQ(patches.buffers.size(), 1u);
    for (const ParameterPatch& patch : patches.vectors)
    {
        float first = 0;
        memcpy(&first, stream.data() + (patch.streamPosition - 1000), sizeof(first));
        EXPECT_EQ(first, patch.propertyID == FastPropertyName("_Time").index ? 5.0f : 1.0f);
    }
    SetDefaultTextureQuery(nullptr);
}

TEST(GpuProgramParameterSet, TexturesResolveThroughFallbackAndBuiltinDefaults)
{
    GpuProgramParameterSet set;
    set.AddTextureParam(0, -1, "_ResolveGlobal", kTexDim2D, nullptr);
    set.AddTextureParam(1, -1, "_ResolveDeclared", kTexDim2D, nullptr);
    set.AddTextureParam(2, -1, "_ResolveWrongDimension", kTexDim3D, nullptr);
    ShaderPropertySheet material(kMemTempAlloc), global(kMemTempAlloc);
    global.SetTextureID(FastPropertyName("_ResolveGlobal"), 12, kTexDim2D);
    material.AddTextureProperty(FastPropertyName("_ResolveDeclared"), kTexDim2D, FastPropertyName("bump").index);
    material.SetTextureID(FastPropertyName("_ResolveWrongDimension"), 13, kTexDim2D);
    BuiltinShaderParamValues builtins;
    builtins.SetTexEnv(7, {44, 0, kTexDim2D, -1});

    dynamic_array<uint8_t> stream;
    ParameterPatchLists patches;
    bool missing = false;
    WriteParameterValues(set, &material, &global, builtins, stream, 0, &patches, &missing);
    const std::vector<int32_t> words = Words(stream);
    EXPECT_EQ(words, (std::vector<int32_t>{-1, 3, 0, -1, 12, 1, -1, 44, 2, -1, 0, -1}));
    EXPECT_TRUE(missing);  // the 3D texture found nothing of its dimension
    ASSERT_EQ(patches.textures.size(), 2u);
    EXPECT_EQ(patches.textures[1].propertyID, static_cast<int32_t>(0xC0000007u));
    EXPECT_EQ(patches.textures[1].sourceOffset, 7);
    EXPECT_EQ(patches.textures[1].unit, 1);
}

TEST(GpuProgramParameterSet, SheetValuesHoldOnlyWhatTheSheetDefines)
{
    GpuProgramParameterSet set;
    set.AddVectorParam(0, kGpuValueFloat, 4, "_OnlyColor", -1, nullptr);
    set.AddVectorParam(1, kGpuValueFloat, 1, "_OnlyAbsent", -1, nullptr);
    set.AddTextureParam(3, 2, "_OnlyTex", kTexDimAny, nullptr);
    set.AddTextureParam(4, 2, "_OnlyUnset", kTexDimAny, nullptr);
    set.AddBufferParam(0, "_OnlyBuffer", nullptr, -1, -1);
    ShaderPropertySheet sheet(kMemTempAlloc);
    sheet.SetVector(FastPropertyName("_OnlyColor"), Vector4f(1, 1, 1, 1), false);
    sheet.SetFloat(FastPropertyName("_OnlyColor"), 9.0f, false);  // a float does not feed a vector
    sheet.SetTextureID(FastPropertyName("_OnlyTex"), 31, kTexDimCUBE);
    sheet.SetTextureID(FastPropertyName("_OnlyUnset"), 0, kTexDimNone);
    dynamic_array<uint8_t> stream;
    WriteSheetValues(set, sheet, stream);
    std::vector<int32_t> words = Words(stream);
    ASSERT_EQ(words.size(), 1u + 4 + 1 + 1 + 3 + 1);
    const size_t colorPosition =
        set.GetValueParams()[0].propertyID == FastPropertyName("_OnlyColor").index ? 0 : 1;
    EXPECT_EQ(words[0], static_cast<int32_t>(colorPosition));
    EXPECT_EQ(FloatAt(words, 1), 1.0f);
    EXPECT_EQ((std::vector<int32_t>(words.begin() + 5, words.end())), (std::vector<int32_t>{-1, 1, 3, 2, 31, -1}));
}

TEST(GpuProgramParameterSet, SheetValuesOfBuiltinNamesComeFromTheSheet)
{
    // Per-object constants (spherical harmonics, lightmap textures) change between draws of one
    // applied pass and reach the program only through the per-draw sheet.
    GpuProgramParameterSet set;
    set.AddVectorParam(0, kGpuValueFloat, 4, "orvex_SHAr", -1, nullptr);
    set.AddVectorParam(1, kGpuValueFloat, 4, "orvex_SHAg", -1, nullptr);
    set.AddTextureParam(2, 2, "orvex_Lightmap", kTexDimAny, nullptr);
    ShaderPropertySheet sheet(kMemTempAlloc);
    sheet.SetVector(FastPropertyName("orvex_SHAr"), Vector4f(0.25f, 0, 0, 0), false);
    sheet.SetTextureID(FastPropertyName("orvex_Lightmap"), 17, kTexDim2D);
    dynamic_array<uint8_t> stream;
    WriteSheetValues(set, sheet, stream);
    const std::vector<int32_t> words = Words(stream);
    // The one vector the sheet defines, then the texture; "orvex_SHAg" is not written.
    ASSERT_EQ(words.size(), 1u + 4 + 1 + 1 + 3 + 1);
    const size_t shPosition = set.GetValueParams()[0].propertyID == FastPropertyName("orvex_SHAr").index ? 0 : 1;
    EXPECT_EQ(words[0], static_cast<int32_t>(shPosition));
    EXPECT_EQ(FloatAt(words, 1), 0.25f);
    EXPECT_EQ((std::vector<int32_t>(words.begin() + 5, words.end())), (std::vector<int32_t>{-1, 1, 2, 2, 17, -1}));
}

TEST(GpuProgramParameterSet, BufferBindingsByRenderer)
{
    {
        ScopedRenderer metal(kGfxRendererMetal, kGLESLevelNone);
        GpuProgramParameterSet set;
        set.AddBufferParam(5, "_MetalBuffer", nullptr, -1, -1);
        set.AddBufferParam(-1, "_MetalCounter", nullptr, 3, 0);
        ASSERT_EQ(set.GetBufferParams().size(), 2u);  // appended whatever the binding
        EXPECT_EQ(set.GetBufferParams()[1].binding, -1);
    }
    ScopedRenderer gl(kGfxRendererOpenGLCore, kGLESLevelGL43);
    LogCapture log;
    GpuProgramParameterSet set;
    UsedPropertyList used;
    set.AddBufferParam(2, "_GLBuffer", &used, 1, 4);
    set.AddBufferParam(-1, "_GLCounter", &used, 0, 0);
    ASSERT_EQ(set.GetBufferParams().size(), 3u);
    EXPECT_EQ(set.GetBufferParams()[0].propertyID, -1);
    EXPECT_EQ(set.GetBufferParams()[0].counterOffset, -1);
    EXPECT_EQ(set.GetBufferParams()[2].propertyID, FastPropertyName("_GLBuffer").index);
    EXPECT_EQ(set.GetBufferParams()[2].counterOffset, 4);
    EXPECT_TRUE(log.Contains("Shader buffer parameter '_GLCounter' has no binding point (-1) and is ignored",
                             kLogTypeError));
}

// A program object that records how it was made.
struct RecordedProgram : GpuProgram
{
    void ApplyGpuProgram(const GpuProgramParameterSet&, const uint8_t*) override {}
    int32_t made = 0;
};
GpuProgram* MakeGLSL(int32_t dialect, const uint8_t*, size_t, GpuProgramOutputs& outputs)
{
    outputs.CreateParameterSet();
    auto* program = new RecordedProgram();
    program->made = dialect;
    return program;
}
GpuProgram* MakeMetal(int32_t type, const uint8_t*, size_t, GpuProgramOutputs&)
{
    auto* program = new RecordedProgram();
    program->made = 100 + type;
    return program;
}

TEST(GpuProgramFactory, MakesProgramsOnlyWhereTheDeviceRunsThem)
{
    SetGLSLProgramConstructor(MakeGLSL);
    SetMetalProgramConstructor(MakeMetal);
    struct Case
    {
        int32_t renderer;
        GLESLevel level;
        int32_t type;
        int32_t made;  // 0: none
    };
    const Case kCases[] = {
        {kGfxRendererOpenGLCore, kGLESLevelUnused, 6, 0},
        {kGfxRendererOpenGLCore, kGLESLevelGL32, 6, 6},
        {kGfxRendererOpenGLCore, kGLESLevelGL40, 7, 0},
        {kGfxRendererOpenGLCore, kGLESLevelGL41, 7, 7},
        {kGfxRendererOpenGLCore, kGLESLevelGL43, 8, 8},
        {kGfxRendererOpenGLES20, kGLESLevelES2, 5, 5},
        {kGfxRendererOpenGLES20, kGLESLevelES2, 4, 0},
        {kGfxRendererOpenGLES3x, kGLESLevelES3, 4, 4},
        {kGfxRendererOpenGLES3x, kGLESLevelES3, 3, 0},
        {kGfxRendererOpenGLES3x, kGLESLevelES31, 3, 3},
        {kGfxRendererOpenGLES3x, kGLESLevelES31AEP, 2, 2},
        {kGfxRendererOpenGLES3x, kGLESLevelES3, 23, 0},
        {kGfxRendererMetal, kGLESLevelNone, 23, 123},
        {kGfxRendererMetal, kGLESLevelNone, 24, 124},
        {kGfxRendererMetal, kGLESLevelNone, 5, 0},
        {kGfxRendererOpenGLES3x, kGLESLevelES3, 1, 0},
        {kGfxRendererOpenGLES3x, kGLESLevelES3, 15, 0},
    };
    for (const Case& c : kCases)
    {
        ScopedRenderer renderer(c.renderer, c.level);
        LogCapture log;
        GpuProgramOutputs outputs;
        GpuProgram* program = CreateGpuProgramForType(c.type, nullptr, 0, outputs);
        EXPECT_EQ(program != nullptr ? static_cast<RecordedProgram*>(program)->made : 0, c.made)
            << c.renderer << " level " << c.level << " type " << c.type;
        EXPECT_EQ(IsGpuProgramTypeUnsupported(c.type), c.made == 0) << c.type;
        EXPECT_EQ(log.Count(), 0u);
        delete program;
    }
    SetGLSLProgramConstructor(nullptr);
    SetMetalProgramConstructor(nullptr);
}

TEST(GpuProgramFactory, UnknownTypesWarnAndTheNullRendererSkipsNothing)
{
    ScopedRenderer gl(kGfxRendererOpenGLES3x, kGLESLevelES3);
    for (int32_t type : {0, 25, 1000, -3})
    {
        LogCapture log;
        GpuProgramOutputs outputs;
        EXPECT_EQ(CreateGpuProgramForType(type, nullptr, 0, outputs), nullptr);
        EXPECT_TRUE(log.Contains("GpuProgram creation error: shader program type is unrecognised. You might have a "
                                 "precompiled shader asset from an old Orvex version.",
                                 kLogTypeWarning))
            << type;
        EXPECT_FALSE(IsGpuProgramTypeUnsupported(type));
    }
    ScopedRenderer null(kGfxRendererNull, kGLESLevelNone);
    for (int32_t type = 0; type < 30; ++type)
        EXPECT_FALSE(IsGpuProgramTypeUnsupported(type)) << type;
}
}

namespace
{
TEST(GpuProgramParameterSet, AConstantBlockIndexFromDataIsCheckedBeforeUse)
{
    LogCapture log;
    GpuProgramParameterSet set;
    set.AddConstantBlock("_OnlyBlock", 64, 0);
    set.AddVectorParam(0, kGpuValueFloat, 4, "_InBlock", 0, nullptr);
    set.AddVectorParam(16, kGpuValueFloat, 4, "_PastBlocks", 1, nullptr);
    set.AddMatrixParam(32, kGpuValueFloat, "_PastBlocksMatrix", 4, 4, 7, nullptr);
    EXPECT_EQ(set.GetConstantBlocks()[0].members.size(), 1u);
    EXPECT_EQ(set.GetValueParams().size(), 0u);
    EXPECT_TRUE(log.Contains("Shader parameter '_PastBlocks' names constant block 1, which does not exist",
                             kLogTypeError));
    EXPECT_TRUE(log.Contains("Shader parameter '_PastBlocksMatrix' names constant block 7, which does not exist",
                             kLogTypeError));

    // A block member is written in the block's own group, after the (empty) global group.
    const BuiltinShaderParamValues builtins;
    dynamic_array<uint8_t> stream;
    WriteParameterValues(set, nullptr, nullptr, builtins, stream, 0, nullptr, nullptr);
    EXPECT_EQ(Words(stream), (std::vector<int32_t>{-1, 0, 0, 0, 0, 0, -1, 0, -1}));
}
}
