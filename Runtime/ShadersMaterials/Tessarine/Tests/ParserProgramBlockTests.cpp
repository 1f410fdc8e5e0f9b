/*
 * Parses short shader texts and checks what Program blocks leave on the pass: one program per
 * type, holding a list of sub-program records. Most tests wrap their text with ShaderWithPass,
 * parse it through ShaderTextParse, then read the records with Record and the messages with Has
 * and LineOf. "vp" blocks land in slot 1 of the pass and "fp" blocks in slot 2, which is why those
 * numbers recur below. The platform filter is tested both through parsing and by calling it
 * directly. One test changes the global graphics caps and has to restore them itself.
 */
#include <string>

#include <gtest/gtest.h>

#include "Runtime/GraphicsDevice/SubProgramRecord.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/ShadersMaterials/Tessarine/SubProgramPlatform.h"
#include "Runtime/ShadersMaterials/Tessarine/Tests/ShaderTextParsing.h"

namespace
{
// The slot's program is dereferenced without a null check, so callers pick a slot that their text
// fills. The reference points into the parse, which must outlive it.
const SubProgramRecord& Record(const ShaderTextParse& parse, int slot, size_t index)
{
    return *parse.Pass().programs[slot]->subPrograms.at(index);
}

TEST(ParserProgramBlocks, DeclarationsFillTheRecord)
{
    ShaderTextParse parse(ShaderWithPass(
        "Program \"vp\" { SubProgram \"gles \" {\n"
        " Keywords { \"DIRECTIONAL\" \"SHADOWS_OFF\" }\n"
        " \"#version 100\n void main() {}\"\n"
        " GpuProgramIndex 3.7\n"
        " Bind \"vertex\" Vertex Bind \"normal\" Normal Bind \"texcoord1\" TexCoord1\n"
        " Vector 4 [_Color] Vector 5 [_Dir] 3 Float 6 [_Cutoff] VectorInt 7 [_Counts] 2 ScalarBool 8 [_On]\n"
        " Matrix 0 [_Global] ConstBuffer \"PerDraw\" 128 Matrix 0 [_Object2World] MatrixHalf 64 [_Half] 3\n"
        " BindCB \"PerDraw\" 1 SetBuffer 2 [_Buffer]\n"
        " SetTexture 0 [_MainTex] 2D 1 SetTexture 5 [_Cube] CUBE SetTexture [_Third] 3D\n"
        "} }"));
    ASSERT_NE(parse.shader, nullptr);
    EXPECT_EQ(parse.errors.Count(), 0u);
    ASSERT_NE(parse.Pass().programs[1], nullptr);
    const SubProgramRecord& record = Record(parse, 1, 0);
    EXPECT_EQ(std::string(record.source.begin(), record.source.end()), "#version 100\n void main() {}");
    // The number is read as a float and cut, not rounded: 3.7 gives 3.
    EXPECT_EQ(record.dataIndex, 3);
    EXPECT_TRUE(record.keywords.IsEnabled(LookupOrAddShaderKeyword("DIRECTIONAL")));
    EXPECT_TRUE(record.keywords.IsEnabled(LookupOrAddShaderKeyword("SHADOWS_OFF")));
    // The array is indexed by the slot on the right of a Bind and holds the channel on the left.
    // TexCoord1 is slot 5 and "texcoord1" is channel 4.
    EXPECT_EQ(record.channelBindings.channelOfSlot[0], 0);
    EXPECT_EQ(record.channelBindings.channelOfSlot[2], 1);  // "normal" is channel 1, slot 2
    EXPECT_EQ(record.channelBindings.channelOfSlot[5], 4);

    // Values keep the order of the text, whatever their kind. Type 1 comes from VectorInt and type
    // 2 from ScalarBool.
    ASSERT_EQ(record.values.size(), 5u);
    EXPECT_EQ(record.values[0].count, 4);  // no count: four components
    EXPECT_EQ(record.values[1].count, 3);
    EXPECT_EQ(record.values[2].count, 1);
    EXPECT_EQ(record.values[3].type, 1);
    EXPECT_EQ(record.values[3].count, 2);
    EXPECT_EQ(record.values[4].type, 2);
    ASSERT_EQ(record.matrices.size(), 1u);  // the first matrix is global, the rest in the buffer
    ASSERT_EQ(record.constantBuffers.size(), 1u);
    EXPECT_EQ(record.constantBuffers[0].size, 128);
    ASSERT_EQ(record.constantBuffers[0].matrices.size(), 2u);
    EXPECT_EQ(record.constantBuffers[0].matrices[0].name, "_Object2World");
    // The two 3s come from different places: the type from the word MatrixHalf, the row count from
    // the number after the name.
    EXPECT_EQ(record.constantBuffers[0].matrices[1].type, 3);
    EXPECT_EQ(record.constantBuffers[0].matrices[1].rows, 3);
    ASSERT_EQ(record.constantBufferBindings.size(), 1u);
    EXPECT_EQ(record.constantBufferBindings[0].bindIndex, 1);
    ASSERT_EQ(record.buffers.size(), 1u);
    EXPECT_EQ(record.buffers[0].index, 2);

    // The sampler is the number after the dimension, so _MainTex has index 0 and sampler 1. CUBE
    // is stored as dimension 4 and 3D as 3.
    ASSERT_EQ(record.textures.size(), 3u);
    EXPECT_EQ(record.textures[0].samplerIndex, 1);
    EXPECT_EQ(record.textures[1].index, 5);
    EXPECT_EQ(record.textures[1].samplerIndex, 5);  // no sampler: the index
    EXPECT_EQ(record.textures[1].dimension, 4);
    EXPECT_EQ(record.textures[2].index, 2);  // no numbers: the count before it
    EXPECT_EQ(record.textures[2].samplerIndex, 2);
    EXPECT_EQ(record.textures[2].dimension, 3);
}

TEST(ParserProgramBlocks, ProgramTypeErrors)
{
    // A repeated type is reported, yet the later block replaces the earlier one: slot 1 ends with
    // the two sub-programs of the second block and "first" is gone.
    ShaderTextParse twice(ShaderWithPass("Program \"vp\" { SubProgram { \"first\" } }\n"
                                         "Program \"vp\" { SubProgram { \"second\" } SubProgram { } }"));
    ASSERT_NE(twice.shader, nullptr);
    EXPECT_TRUE(twice.Has("Shader program of type 'vp' already exists", false));
    EXPECT_EQ(twice.LineOf("Shader program of type 'vp' already exists"), 5);
    ASSERT_EQ(twice.Pass().programs[1]->subPrograms.size(), 2u);
    const SubProgramRecord& kept = Record(twice, 1, 0);
    EXPECT_EQ(std::string(kept.source.begin(), kept.source.end()), "second");

    // Type names are case sensitive. "VP" matches no type, so the block is reported and dropped
    // while the shader itself survives with no program in any slot.
    ShaderTextParse capitals(ShaderWithPass("Program \"VP\" { SubProgram { } }"));
    ASSERT_NE(capitals.shader, nullptr);
    EXPECT_TRUE(capitals.Has("Shader program had errors", false));
    for (const auto& program : capitals.Pass().programs)
        EXPECT_EQ(program, nullptr);
}

TEST(ParserProgramBlocks, SubProgramsForOtherPlatformsLeaveNoTrace)
{
    GLESCaps& gles = GetGraphicsCaps().gles;
    const GLESCaps saved = gles;
    // With this single tag, renderer 11 accepts "gles3 " and skips "gles ". The trailing space is
    // part of the tag.
    gles.shaderPlatformTags[0] = "gles3 ";
    gles.shaderPlatformTagCount = 1;
    const std::string text = ShaderWithPass(
        "Program \"fp\" { SubProgram \"gles3 \" { \"es3\" } SubProgram \"gles \" { \"es2\" Vector -1 [_Bad] }"
        " SubProgram { \"any\" } }");
    ShaderTextParse es3(text, 11);
    ShaderTextParse metal(text, 16);
    // Restored before the first assertion, because a failing ASSERT returns from the test at once
    // and would leave the changed caps to later tests.
    gles = saved;

    ASSERT_NE(es3.shader, nullptr);
    EXPECT_EQ(es3.errors.Count(), 0u);  // the skipped sub-program's bad index is not even checked
    // The "gles3 " sub-program and the one without a platform text remain; the latter is accepted
    // by both renderers here.
    ASSERT_EQ(es3.Pass().programs[2]->subPrograms.size(), 2u);
    const SubProgramRecord& first = Record(es3, 2, 0);
    EXPECT_EQ(std::string(first.source.begin(), first.source.end()), "es3");
    ASSERT_NE(metal.shader, nullptr);
    // Renderer 16 filters nothing, so it keeps all three, and the refused index costs the "gles "
    // record a declaration but not its place.
    EXPECT_EQ(metal.Pass().programs[2]->subPrograms.size(), 3u);
}

TEST(ParserProgramBlocks, PlatformTextsByRenderer)
{
    struct Case
    {
        int32_t renderer;
        const char* text;
        bool skipped;
    };
    // Texts are compared exactly, including case: renderer 14 takes "xboxone" but skips "XBOXONE".
    // Renderer 16 takes any text here, and also none at all.
    const Case kCases[] = {
        {0, "opengl", false}, {0, "gles", true},      {2, "d3d11_9x", false}, {14, "xboxone", false},
        {14, "XBOXONE", true}, {16, "anything", false}, {4, "d3d9", false},     {16, nullptr, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(IsSubProgramForOtherPlatform(c.renderer, c.text), c.skipped)
            << c.renderer << " " << (c.text ? c.text : "(none)");
}

TEST(ParserProgramBlocks, OutOfRangeNumbersAreRefusedOrSaturate)
{
    // A bad declaration is reported and left out while the parse goes on. GpuProgramIndex follows
    // another rule: a negative value becomes 0 and a huge one stops at the largest int, with the
    // record kept.
    ShaderTextParse parse(ShaderWithPass(
        "Program \"vp\" { SubProgram { GpuProgramIndex -5 Vector -1 [_Negative] Vector 0 [_Wide] 9 "
        "Matrix 99999999999 [_Far] ConstBuffer \"cb\" -16 SetTexture 0 [_T] 2D -1 } }\n"
        "Program \"fp\" { SubProgram { GpuProgramIndex 99999999999 } }"));
    ASSERT_NE(parse.shader, nullptr);
    const SubProgramRecord& record = Record(parse, 1, 0);
    EXPECT_EQ(record.dataIndex, 0);
    EXPECT_TRUE(record.values.empty());
    EXPECT_TRUE(record.matrices.empty());
    EXPECT_TRUE(record.constantBuffers.empty());
    EXPECT_TRUE(record.textures.empty());
    EXPECT_TRUE(parse.Has("Invalid index -1 for '_Negative' in a sub-program declaration", false));
    EXPECT_TRUE(parse.Has("Invalid count 9 for '_Wide' in a sub-program declaration", false));
    // The number saturates before the range check, so the message shows 2147483647 instead of the
    // 99999999999 in the text.
    EXPECT_TRUE(parse.Has("Invalid index 2147483647 for '_Far' in a sub-program declaration", false));
    EXPECT_TRUE(parse.Has("Invalid size -16 for 'cb' in a sub-program declaration", false));
    EXPECT_TRUE(parse.Has("Invalid sampler index -1 for '_T' in a sub-program declaration", false));
    EXPECT_EQ(Record(parse, 2, 0).dataIndex, 2147483647);
}

TEST(ParserProgramBlocks, AProgramOfTwentyThousandSubProgramsParses)
{
    std::string body;
    // Each record gets its own number, so reading 19999 from the last one shows that neither the
    // count nor the order suffers in a long list.
    for (int i = 0; i < 20000; ++i)
        body += "SubProgram \"gles \" { GpuProgramIndex " + std::to_string(i) + " }\n";
    ShaderTextParse parse(ShaderWithPass("Program \"vp\" {\n" + body + "}"));
    ASSERT_NE(parse.shader, nullptr);
    ASSERT_EQ(parse.Pass().programs[1]->subPrograms.size(), 20000u);
    EXPECT_EQ(Record(parse, 1, 19999).dataIndex, 19999);
}

TEST(ParserProgramBlocks, ASourceLargerThanTheTemporaryBlockIsKeptWhole)
{
    // Token texts go through a 32 KB temporary block; a larger one takes the overflow path.
    const std::string source(200000, 'x');
    ShaderTextParse parse(ShaderWithPass("Program \"fp\" { SubProgram { \"" + source + "\" } }"));
    ASSERT_NE(parse.shader, nullptr);
    const SubProgramRecord& record = Record(parse, 2, 0);
    EXPECT_EQ(std::string(record.source.begin(), record.source.end()), source);
}

TEST(ParserProgramBlocks, AnAbortedParseFreesItsPendingRecords)
{
    // Leak checking of the sanitizer build is what watches this: programs, records and states
    // built before the error must all be freed.
    ShaderTextParse parse(ShaderWithPass("Program \"vp\" { SubProgram { Vector 0 [_A] } }\n"
                                         "Program \"fp\" { SubProgram { Keywords { \"A\" } Vector [_Broken] } }"));
    // Unlike a number out of range, a syntax error leaves no shader at all.
    EXPECT_EQ(parse.shader, nullptr);
    EXPECT_TRUE(parse.Has("Parse error: syntax error", false));
}
}  // namespace
