#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Tools/DataBuilder/Content/ContentShaderSource.h"

namespace
{
const char kVariantShader[] =
    "Shader \"Test/Variants\" {\n"
    " SubShader {\n"
    "  Pass {\n"
    "   GLSLPROGRAM\n"
    "   #version 300 es\n"
    "   #pragma variants SHADOWS_OFF, SHADOWS_SCREEN SHADOWS_NATIVE\n"
    "   precision highp float;\n"
    "   #ifdef VERTEX\n"
    "   void main() { gl_Position = vec4(0.0); }\n"
    "   #endif\n"
    "   #ifdef FRAGMENT\n"
    "   out vec4 c;\n"
    "   void main() { c = vec4(1.0); }\n"
    "   #endif\n"
    "   ENDGLSL\n"
    "  }\n"
    "  Pass {\n"
    "   GLSLPROGRAM\n"
    "   #version 300 es\n"
    "   void main() {}\n"
    "   ENDGLSL\n"
    "  }\n"
    " }\n"
    "}\n";

TEST(ContentShaderSourceTest, AVariantsLineGivesOneProgramPerKeywordSetWithItsKeywordsDefined)
{
    ContentShaderSource prepared;
    std::string error;
    ASSERT_TRUE(PrepareContentShader(kVariantShader, "Variants.shader", prepared, error)) << error;
    ASSERT_EQ(prepared.programs.size(), 3u);
    ASSERT_EQ(prepared.programKeywords.size(), 3u);
    EXPECT_EQ(prepared.programKeywords[0], (std::vector<std::string>{"SHADOWS_OFF"}));
    EXPECT_EQ(prepared.programKeywords[1], (std::vector<std::string>{"SHADOWS_SCREEN", "SHADOWS_NATIVE"}));
    EXPECT_TRUE(prepared.programKeywords[2].empty());
    // "#version" stays first; the keywords are defined right after it and the pragma is gone.
    EXPECT_EQ(prepared.programs[1].rfind("#version 300 es\n#define SHADOWS_SCREEN 1\n#define SHADOWS_NATIVE 1\n", 0), 0u)
        << prepared.programs[1];
    EXPECT_EQ(prepared.programs[0].find("SHADOWS_SCREEN"), std::string::npos);
    for (const std::string& program : prepared.programs)
        EXPECT_EQ(program.find("#pragma"), std::string::npos);
    // Finding the text at position 0 with rfind(text, 0) is a "starts with" test.
    EXPECT_EQ(prepared.programs[2].rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(prepared.text.find("SubProgram \"gles3 \" { Keywords { \"SHADOWS_SCREEN\" \"SHADOWS_NATIVE\" } GpuProgramIndex 1 }"),
              std::string::npos)
        << prepared.text;
    EXPECT_NE(prepared.text.find("{ SubProgram \"gles3 \" { GpuProgramIndex 2 } }"), std::string::npos);
    // The parser's line numbers stay those of the source.
    EXPECT_EQ(std::count(prepared.text.begin(), prepared.text.end(), '\n'),
              std::count(std::begin(kVariantShader), std::end(kVariantShader), '\n'));
}
}  // namespace
