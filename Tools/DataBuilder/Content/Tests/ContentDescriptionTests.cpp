/*
 * Checks the two text parsers behind the content build on small sources written as string
 * literals. ParseContentDescription has to split a description into named blocks with ordered
 * properties and line numbers counted from 1. PrepareContentShader has to move each GLSL program
 * out of a shader's text and leave a numbered reference in its place. Both return false on broken
 * input and set an error that starts with the file name passed in.
 */
#include <gtest/gtest.h>

#include "Tools/DataBuilder/Content/ContentDescription.h"
#include "Tools/DataBuilder/Content/ContentShaderSource.h"

TEST(ContentDescription, BlocksHoldTheirIndentedPropertiesInOrder)
{
    const std::string text =
        "# a comment\n"
        "texture Checker\n"
        "    image Images/Checker.png\n"
        "\n"
        "    # an indented comment\n"
        "    filter   point\r\n"
        "object Main Camera\n"
        "  camera fov=60 background=0.1,0.2,0.3,1\n";
    ContentDescription description;
    std::string error;
    ASSERT_TRUE(ParseContentDescription(text, "a.scene", description, error)) << error;
    ASSERT_EQ(description.blocks.size(), 2u);
    const ContentBlock& texture = description.blocks[0];
    EXPECT_EQ(texture.kind, "texture");
    EXPECT_EQ(texture.name, "Checker");
    EXPECT_EQ(texture.line, 2);
    ASSERT_EQ(texture.properties.size(), 2u);
    EXPECT_EQ(texture.properties[1].key, "filter");
    EXPECT_EQ(texture.properties[1].values, std::vector<std::string>{"point"});
    EXPECT_EQ(texture.properties[1].line, 6);

    const ContentBlock& camera = description.blocks[1];
    EXPECT_EQ(camera.name, "Main Camera") << "a name is the rest of the line";
    std::string value;
    // Find returns null for a key that the block lacks, as the light check below shows, so this
    // must hold before the result is dereferenced.
    ASSERT_NE(camera.Find("camera"), nullptr);
    EXPECT_TRUE(OptionOf(*camera.Find("camera"), "fov", value));
    EXPECT_EQ(value, "60");
    // The value comes back whole, commas included; splitting it into numbers is left to the
    // caller.
    EXPECT_TRUE(OptionOf(*camera.Find("camera"), "background", value));
    EXPECT_EQ(value, "0.1,0.2,0.3,1");
    EXPECT_FALSE(OptionOf(*camera.Find("camera"), "fo", value)) << "an option is matched by its whole key";
    EXPECT_EQ(camera.Find("light"), nullptr);
}

TEST(ContentDescription, OptionsOnABlockLineBecomeItsFirstProperties)
{
    // The name runs up to the first later word of the form key=value, which gives "Big Tone". In
    // the third line A=B is the name because it comes first, and c=d is the one property.
    const std::string text = "sound Big Tone file=Sounds/Tone.wav compress=vorbis\n"
                             "    volume 1\n"
                             "object A=B c=d\n";
    ContentDescription description;
    std::string error;
    ASSERT_TRUE(ParseContentDescription(text, "a.scene", description, error)) << error;
    ASSERT_EQ(description.blocks.size(), 2u);
    const ContentBlock& sound = description.blocks[0];
    EXPECT_EQ(sound.name, "Big Tone");
    ASSERT_EQ(sound.properties.size(), 3u);
    EXPECT_EQ(sound.properties[0].key, "file");
    EXPECT_EQ(sound.properties[0].values, std::vector<std::string>{"Sounds/Tone.wav"});
    // An option on the header carries the header's line number.
    EXPECT_EQ(sound.properties[0].line, 1);
    EXPECT_EQ(sound.properties[1].key, "compress");
    EXPECT_EQ(sound.properties[2].key, "volume") << "the indented properties follow";
    EXPECT_EQ(description.blocks[1].name, "A=B") << "the first word is the name, whatever it holds";
    EXPECT_EQ(description.blocks[1].properties.size(), 1u);

    // "loud" follows an option but has no equals sign, and "=a.wav" has an empty key.
    for (const char* broken : {"sound Tone file=a.wav loud\n", "sound Tone =a.wav\n"})
    {
        EXPECT_FALSE(ParseContentDescription(broken, "a.scene", description, error)) << broken;
        EXPECT_EQ(error, "a.scene:1: a block line is '<kind> <name> [<key>=<value> ...]'") << broken;
    }
}

TEST(ContentDescription, MalformedTextIsRefusedWithFileAndLine)
{
    struct Case
    {
        std::string text;
        std::string message;
    };
    // The last case adds kMaxContentLineLength characters to the ten of "    image ", so the line
    // is over the limit whatever value the constant has.
    const Case cases[] = {
        {"    image a.png\n", "a.scene:1: property before the first block"},
        {"texture\n", "a.scene:1: 'texture' has no name"},
        {"texture A\n\timage a.png\n", "a.scene:2: tab or control character"},
        {"texture A\n    image " + std::string(kMaxContentLineLength, 'x') + "\n", "a.scene:2: line too long"},
    };
    for (const Case& c : cases)
    {
        ContentDescription description;
        std::string error;
        EXPECT_FALSE(ParseContentDescription(c.text, "a.scene", description, error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
}

TEST(ContentShaderSource, EachProgramBlockBecomesOneStoredProgram)
{
    // The second program mentions GLSLPROGRAM in a comment. Taking that for a marker would break
    // the expected count of two.
    const std::string source =
        "Shader \"Test/Two\" {\n"
        " SubShader {\n"
        "  Pass {\n"
        "   GLSLPROGRAM\n"
        "   #version 300 es\n"
        "   void main() {}\n"
        "   ENDGLSL\n"
        "  }\n"
        "  Pass {\n  GLSLPROGRAM\n#version 300 es\n// a GLSLPROGRAM named inside a program is no marker\nENDGLSL }\n"
        " }\n"
        "}\n";
    ContentShaderSource prepared;
    std::string error;
    ASSERT_TRUE(PrepareContentShader(source, "Two.shader", prepared, error)) << error;
    ASSERT_EQ(prepared.programs.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a "starts with" test. The line
    // break and indentation before #version must be gone, as GLSL ES expects that directive on the
    // first line.
    EXPECT_EQ(prepared.programs[0].rfind("#version 300 es\n", 0), 0u) << prepared.programs[0];
    EXPECT_NE(prepared.programs[1].find("// a GLSLPROGRAM named"), std::string::npos);
    EXPECT_EQ(prepared.text.find("GLSLPROGRAM"), std::string::npos);
    // The references are numbered from 0, one for each entry in programs.
    EXPECT_NE(prepared.text.find("GpuProgramIndex 0"), std::string::npos);
    EXPECT_NE(prepared.text.find("GpuProgramIndex 1"), std::string::npos);
}

TEST(ContentShaderSource, BrokenSourcesNameTheFileAndLine)
{
    struct Case
    {
        const char* source;
        const char* messageStart;
    };
    const Case cases[] = {
        {"Shader \"A\" {\n SubShader { Pass {\n GLSLPROGRAM\n #version 300 es\n", "Bad.shader:3: GLSLPROGRAM without ENDGLSL"},
        {"Shader \"A\" { SubShader { Pass {\n GLSLPROGRAM \n ENDGLSL } } }", "Bad.shader:2: empty GLSLPROGRAM block"},
        {"Shader \"A\" { SubShader { Pass { ZWrite Sideways } } }", "Bad.shader:"},
    };
    for (const Case& c : cases)
    {
        ContentShaderSource prepared;
        std::string error;
        EXPECT_FALSE(PrepareContentShader(c.source, "Bad.shader", prepared, error)) << c.source;
        EXPECT_EQ(error.rfind(c.messageStart, 0), 0u) << error;
    }
}
