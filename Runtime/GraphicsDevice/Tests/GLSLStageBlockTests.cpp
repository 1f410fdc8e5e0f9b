/*
 * Checks how a combined shader text is split into stages and how uniform names are recognised as
 * arrays. ExtractDefineBlocks returns the joined bodies of a stage's #ifdef blocks and puts the
 * text around them into the remainder, so both outputs are compared. The last test chains the
 * calls, feeding one stage's remainder to the next extraction, and hands each stage with the
 * shared text in front to an external GLSL validator.
 */
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/GraphicsDevice/GLSLStageBlocks.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
TEST(ExtractDefineBlocks, SeveralBlocksOfOneStageJoinAndTheRestRemains)
{
    const std::string source = "#ifdef VERTEX\nA\n#endif\nB\n#ifdef VERTEX\nC\n#endif\n";
    std::string remainder = "stale";
    // A body starts right after the stage name, so the newline ending the #ifdef line is kept,
    // while the newline after #endif goes with the closing line. That gives \nA\n plus \nC\n, and
    // only B\n remains; the old content of the remainder is replaced, not appended to.
    EXPECT_EQ(ExtractDefineBlocks("VERTEX", source, &remainder), "\nA\n\nC\n");
    EXPECT_EQ(remainder, "B\n");
}

TEST(ExtractDefineBlocks, WithoutABlockTheRemainderIsTheSource)
{
    const std::string source = "uniform vec4 x;\n#ifdef FRAGMENT\nF\n#endif\n";
    std::string remainder;
    EXPECT_EQ(ExtractDefineBlocks("VERTEX", source, &remainder), "");
    EXPECT_EQ(remainder, source);
    EXPECT_EQ(ExtractDefineBlocks("VERTEX", "", &remainder), "");
    EXPECT_EQ(remainder, "");
}

TEST(ExtractDefineBlocks, NestedConditionalsStayInsideTheBlock)
{
    const std::string source = "S\n#ifdef VERTEX\n#if defined(X)\nx\n#else\ny\n#endif\nz\n#endif\nT\n";
    std::string remainder;
    // The first #endif closes the inner #if, so nesting has to be counted: stopping there would
    // cut the stage off before z and leave a stray #endif in the remainder.
    EXPECT_EQ(ExtractDefineBlocks("VERTEX", source, &remainder), "\n#if defined(X)\nx\n#else\ny\n#endif\nz\n");
    EXPECT_EQ(remainder, "S\nT\n");
}

TEST(ExtractDefineBlocks, ALongerDefineNameIsNotTheStage)
{
    const std::string source = "#ifdef VERTEXLIT\nL\n#endif\n#ifdef VERTEX\tV\n#endif\n";
    std::string remainder;
    // The name has to end after VERTEX, which rules out VERTEXLIT; a tab ends it as well as a
    // newline does and stays in the body.
    EXPECT_EQ(ExtractDefineBlocks("VERTEX", source, &remainder), "\tV\n");
    EXPECT_EQ(remainder, "#ifdef VERTEXLIT\nL\n#endif\n");
    EXPECT_EQ(ExtractDefineBlocks("VERTEX", "#ifdef VERTEX", &remainder), "");
    EXPECT_EQ(remainder, "#ifdef VERTEX");
}

TEST(ExtractDefineBlocks, AnUnterminatedBlockIsNotTaken)
{
    std::string remainder;
    EXPECT_EQ(ExtractDefineBlocks("VERTEX", "#ifdef VERTEX\nA\n", &remainder), "");
    EXPECT_EQ(remainder, "#ifdef VERTEX\nA\n");

    const std::string source = "#ifdef VERTEX\nA\n#endif\nB\n#ifdef VERTEX\nC\n";
    // Only the closed first block is taken; the open second one stays in the remainder with its
    // #ifdef line.
    EXPECT_EQ(ExtractDefineBlocks("VERTEX", source, &remainder), "\nA\n");
    EXPECT_EQ(remainder, "B\n#ifdef VERTEX\nC\n");
}

TEST(ExtractDefineBlocks, AClosingLineAtTheVeryEndLeavesNothingAfterIt)
{
    std::string remainder;
    EXPECT_EQ(ExtractDefineBlocks("VERTEX", "P\n#ifdef VERTEX\nA\n#endif", &remainder), "\nA\n");
    EXPECT_EQ(remainder, "P\n");
    EXPECT_EQ(ExtractDefineBlocks("VERTEX", "#ifdef VERTEX\nA\n#endif", nullptr), "\nA\n");
}

TEST(IsArrayUniformName, SuffixAndSizeTests)
{
    struct Case
    {
        const char* name;
        int32_t arraySize;
        bool isArray;
        bool suffix;
    };
    const Case kCases[] = {
        {"[0]", 1, false, false},      // too short for the suffix test
        {"a[0]", 1, true, true},
        {"_Lights[0]", 1, true, true},
        {"_Lights", 4, true, false},
        {"_Lights", 1, false, false},
        {"_Lights[1]", 1, false, false},
    };
    for (const Case& c : kCases)
    {
        // Starts as the opposite of the expected value, so a case passes only if the function
        // writes the flag, also when the answer is false.
        bool suffix = !c.suffix;
        EXPECT_EQ(IsArrayUniformName(c.name, static_cast<int32_t>(strlen(c.name)), c.arraySize, &suffix), c.isArray)
            << c.name;
        EXPECT_EQ(suffix, c.suffix) << c.name;
    }
    EXPECT_FALSE(IsArrayUniformName("ab", 2, 1, nullptr));
}

// A combined program as the shader format stores it: shared text first, then the stages.
const char kCombinedProgram[] = R"(#version 300 es
precision highp float;
uniform vec4 _Color;
#ifdef VERTEX
in vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
#if defined(ORVEX_NO_TINT)
out vec4 tint;
#else
out vec4 tint;
#endif
void main()
{
    tint = _Color;
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef VERTEXLIT
this text is no stage of this program
#endif
#ifdef FRAGMENT
in vec4 tint;
out vec4 fragColor;
void main()
{
    fragColor = tint;
}
#endif
)";

bool ValidatesAsStage(const TemporaryFolder& folder, const std::string& file, const std::string& text)
{
    const std::string path = folder.Child(file);
    // The temporary stream is closed at the end of this statement, so the whole text is written
    // out before the validator opens the file.
    std::ofstream(path) << text;
    const std::string command = std::string(ORVEX_GLSLANG_VALIDATOR) + " \"" + path + "\" > \"" + path + ".log\" 2>&1";
    return std::system(command.c_str()) == 0;
}

TEST(ExtractDefineBlocks, ExtractedStagesCompileAsGLSLES)
{
    std::string afterVertex, shared;
    const std::string vertex = ExtractDefineBlocks("VERTEX", kCombinedProgram, &afterVertex);
    const std::string fragment = ExtractDefineBlocks("FRAGMENT", afterVertex, &shared);
    ASSERT_FALSE(vertex.empty());
    ASSERT_FALSE(fragment.empty());
    // The VERTEXLIT block was no stage; take it out of the shared text as another stage would.
    std::string common;
    ExtractDefineBlocks("VERTEXLIT", shared, &common);
    EXPECT_EQ(common, "#version 300 es\nprecision highp float;\nuniform vec4 _Color;\n");

    TemporaryFolder folder;
    // The shared text goes first because #version has to precede everything else in a GLSL ES 3.00
    // shader.
    EXPECT_TRUE(ValidatesAsStage(folder, "stage.vert", common + vertex));
    EXPECT_TRUE(ValidatesAsStage(folder, "stage.frag", common + fragment));
    // The reference does reject a broken stage, so the checks above mean something.
    EXPECT_FALSE(ValidatesAsStage(folder, "broken.frag", common + "void main() { undefinedCall(); }\n"));
}
}
