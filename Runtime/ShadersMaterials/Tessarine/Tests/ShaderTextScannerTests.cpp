/*
 * Feeds short shader texts to the scanner and checks the token codes, their values, the line
 * counter and the messages. The fixture holds one scanner, one error list and one text allocator,
 * built anew for each test and shared by the scans within it. Scan restarts the scanner on a text
 * and collects tokens up to the end code; Codes keeps just the codes. Because the scanner outlives
 * the call, a test can then read its line or state as the text left it.
 */
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Memory/StackAllocator.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTextScanner.h"

namespace
{
// Copy of one token's code and value. `text` is a string of its own, so it does not depend on the
// scanner's storage once the next token is read.
struct Token
{
    int32_t code;
    int32_t integer;
    float number;
    std::string text;
};

class ShaderTextScannerTest : public ::testing::Test
{
protected:
    // Ends at code 0. Negative codes count as tokens too, so the signed code of a high byte is
    // still collected.
    std::vector<Token> Scan(const std::string& text)
    {
        std::vector<Token> tokens;
        scanner.BeginScanning(text.data(), text.size());
        while (int32_t code = scanner.NextToken())
        {
            const ShaderTextTokenValue& value = scanner.Value();
            // Tokens without text carry a null pointer, which a std::string must not be built
            // from; they get an empty string.
            tokens.push_back({code, value.integer, value.number, value.text ? value.text : ""});
        }
        return tokens;
    }
    std::vector<int32_t> Codes(const std::string& text)
    {
        std::vector<int32_t> codes;
        for (const Token& token : Scan(text))
            codes.push_back(token.code);
        return codes;
    }
    // Reads the first record in the list's own order, which need not be the order of the text: in
    // the directives test an error comes before a warning that was scanned earlier. Empty when
    // there are no messages.
    std::string FirstMessage() const
    {
        return errors.GetErrors().empty() ? "" : errors.GetErrors().begin()->message;
    }

    // The scanner's initialiser takes both of these, so they must be declared before it; they are
    // also destroyed after it.
    ShaderErrors errors;
    StackAllocator texts{32768, kMemTempOverflow, "ALLOC_TEMP_STRINGS"};
    ShaderTextScanner scanner{errors, &texts};
};

TEST_F(ShaderTextScannerTest, KeywordsMatchInAnyCaseAndOneMoreLetterMakesAnIdentifier)
{
    struct Case
    {
        const char* text;
        int32_t code;
    };
    // Some words share a code: "true" gives the On token, "FALSE" the Off token and "int" the
    // Float token. A `#` that starts no known directive belongs to an identifier, alone or inside
    // a word as in "a#b".
    const Case kCases[] = {
        {"Shader", kTokenShader},         {"SHADER", kTokenShader},          {"sHaDeR", kTokenShader},
        {"Shaders", kTokenIdentifier},    {"ZWrite1", kTokenIdentifier},     {"true", kTokenOn},
        {"FALSE", kTokenOff},             {"int", kTokenFloat},              {"SubProgram", kTokenSubProgram},
        {"#LINEx", kTokenIdentifier},     {"#", kTokenIdentifier},           {"a#b", kTokenIdentifier},
        {"onemINUSsrcalpha", kTokenBlendFactor},
    };
    for (const Case& c : kCases)
    {
        const std::vector<int32_t> codes = Codes(c.text);
        // Must be an assertion that stops the test, since the next line indexes the first code.
        ASSERT_EQ(codes.size(), 1u) << c.text;
        EXPECT_EQ(codes[0], c.code) << c.text;
    }
    const std::vector<Token> tokens = Scan("Shaders");
    EXPECT_EQ(tokens[0].text, "Shaders");
}

TEST_F(ShaderTextScannerTest, ValuedKeywordsCarryTheirNumbers)
{
    struct Case
    {
        const char* text;
        int32_t code;
        int32_t value;
    };
    // Most of these words have a value only after the word that opens their state, such as "Blend"
    // before "SrcAlpha", so each text leads up to the word under test. The texture dimensions need
    // no word before them.
    const Case kCases[] = {
        {"Blend SrcAlpha", kTokenBlendFactor, 5},       {"Blend OneMinusSrcAlpha", kTokenBlendFactor, 10},
        {"Blend OneMinusConstantColor", kTokenBlendFactor, 0}, {"BlendOp HSLLuminosity", kTokenBlendOperation, 35},
        {"Cull Front", kTokenCullMode, 1},              {"ZTest GEqual", kTokenComparison, 7},
        {"Bind \"x\" TexCoord7", kTokenVertexInput, 11}, {"Bind \"x\" ATTR15", kTokenVertexInput, 27},
        {"Bind \"x\" Color", kTokenVertexInput, 1},      {"Stencil { Comp NotEqual", kTokenComparison, 6},
        {"Stencil { Pass DecrWrap", kTokenStencilOperation, 7}, {"Fog { Mode Exp2", kTokenFogMode, 3},
        {"Fog { Mode Global", kTokenFogMode, -1},        {"SetTexture [_A] { TexGen CubeNormal", kTokenTexGenMode, 0},
        {"Cube", kTokenTextureDimension, 4},            {"3d", kTokenTextureDimension, 3},
        {"Any", kTokenTextureDimension, 5},
    };
    for (const Case& c : kCases)
    {
        const std::vector<Token> tokens = Scan(c.text);
        ASSERT_FALSE(tokens.empty()) << c.text;
        // The word under test is the last one of its text, whatever number of tokens leads up to
        // it.
        EXPECT_EQ(tokens.back().code, c.code) << c.text;
        EXPECT_EQ(tokens.back().integer, c.value) << c.text;
    }
}

TEST_F(ShaderTextScannerTest, TextureBlockWordsAndTheOneSpaceAlphaSources)
{
    // "Previous Alpha" and "texture alpha" are one token each, which makes eight: SetTexture, the
    // reference, `{`, combine, the first source, `*`, the second source, `}`. With the alpha word
    // the value of Previous is 4, without it 0.
    const std::vector<Token> single = Scan("SetTexture [_A] { combine Previous Alpha * texture alpha }");
    ASSERT_EQ(single.size(), 8u);
    EXPECT_EQ(single[3].code, kTokenCombine);
    EXPECT_EQ(single[4].code, kTokenCombinerSource);
    EXPECT_EQ(single[4].integer, 4);
    EXPECT_EQ(single[6].code, kTokenCombinerSource);
    EXPECT_EQ(single[6].integer, 5);
    EXPECT_EQ(single[7].code, '}');
    EXPECT_EQ(scanner.GetState(), ShaderTextScanner::kInitial);

    // Two spaces: the source alone, then an identifier.
    const std::vector<Token> two = Scan("SetTexture [_A] { combine Previous  Alpha }");
    // One token fewer than above: there is no `*` and no second source, but "Alpha" now stands
    // alone.
    ASSERT_EQ(two.size(), 7u);
    EXPECT_EQ(two[4].code, kTokenCombinerSource);
    EXPECT_EQ(two[4].integer, 0);
    EXPECT_EQ(two[5].code, kTokenIdentifier);
    EXPECT_EQ(two[5].text, "Alpha");
    // `}` leaves the texture block: the same words are identifiers again.
    EXPECT_EQ(Codes("SetTexture [_A] { } Previous").back(), kTokenIdentifier);
}

TEST_F(ShaderTextScannerTest, ComparisonStateOutlivesAPropertyReference)
{
    // "ZTest" opens the comparison state and the reference does not close it, so "Less" still
    // scans as a comparison with value 2. That word then takes the scanner back to the initial
    // state.
    const std::vector<Token> tokens = Scan("ZTest [_Z] Less");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].code, kTokenReference);
    EXPECT_EQ(tokens[1].text, "_Z");
    EXPECT_EQ(tokens[2].code, kTokenComparison);
    EXPECT_EQ(tokens[2].integer, 2);
    EXPECT_EQ(scanner.GetState(), ShaderTextScanner::kInitial);
}

TEST_F(ShaderTextScannerTest, ColorMaskWords)
{
    struct Case
    {
        const char* text;
        int32_t mask;
    };
    // Letters in either case combine as bits: A is 1, G is 4, R and B together are 10. So "RGB" is
    // 10 + 4 = 14 and "0ga" is 0 + 4 + 1 = 5. A repeated letter counts once: "rrb" is 10, the same
    // as "rb".
    const Case kCases[] = {{"RGB", 14}, {"A", 1}, {"0", 0}, {"00", 0}, {"RGBA", 15}, {"rrb", 10}, {"0ga", 5}};
    for (const Case& c : kCases)
    {
        const std::vector<Token> tokens = Scan(std::string("ColorMask ") + c.text);
        ASSERT_EQ(tokens.size(), 2u) << c.text;
        EXPECT_EQ(tokens[1].code, kTokenColorMaskWord) << c.text;
        EXPECT_EQ(tokens[1].integer, c.mask) << c.text;
    }
    // A longer word is an identifier; a longer number is a number.
    EXPECT_EQ(Codes("ColorMask RGBx")[1], kTokenIdentifier);
    EXPECT_EQ(Codes("ColorMask 0.5")[1], kTokenNumber);
    // After a reference the mask state stays until a mask word comes.
    EXPECT_EQ(Codes("ColorMask [_M] Cull A")[3], kTokenColorMaskWord);
}

TEST_F(ShaderTextScannerTest, NumbersReferencesAndSingleCharacters)
{
    // The text is cut as follows: "1e5" is the number 1 and the identifier "e5", as there are no
    // exponents; "1.2.3" is 1.2 and .3; a lone "-" is its own character. Brackets make one
    // reference token for a name or a name with arguments, but "[_A-B]", "[ x]" and "[1]" fall
    // apart into single tokens.
    const std::vector<Token> tokens = Scan("-.5 - 1e5 1.2.3 7. [_MainTex] [Enum(One, Two)] [_A-B] [ x] [1]");
    std::vector<int32_t> codes;
    for (const Token& token : tokens)
        codes.push_back(token.code);
    const std::vector<int32_t> expected = {kTokenNumber, '-', kTokenNumber, kTokenIdentifier, kTokenNumber,
                                           kTokenNumber, kTokenNumber, kTokenReference, kTokenReference,
                                           '[', kTokenIdentifier, '-', kTokenIdentifier, ']',
                                           '[', kTokenIdentifier, ']', '[', kTokenNumber, ']'};
    // Compared as a whole first, so that the fixed indices below are known to exist.
    ASSERT_EQ(codes, expected);
    EXPECT_FLOAT_EQ(tokens[0].number, -0.5f);
    EXPECT_FLOAT_EQ(tokens[2].number, 1.0f);
    EXPECT_EQ(tokens[3].text, "e5");
    EXPECT_FLOAT_EQ(tokens[4].number, 1.2f);
    EXPECT_FLOAT_EQ(tokens[5].number, 0.3f);
    EXPECT_FLOAT_EQ(tokens[6].number, 7.0f);
    EXPECT_EQ(tokens[7].text, "_MainTex");
    EXPECT_EQ(tokens[8].text, "Enum(One, Two)");
}

TEST_F(ShaderTextScannerTest, FogBlockWords)
{
    // "Color" inside the fog block is the plain Color keyword, whereas after "Bind" it is a vertex
    // input. The closing brace ends the fog words, so the last "Exp2" is an identifier.
    const std::vector<Token> tokens = Scan("Fog { Mode Exp2 Color (1,1,1,1) } Exp2");
    EXPECT_EQ(tokens[3].code, kTokenFogMode);
    EXPECT_EQ(tokens[3].integer, 3);
    EXPECT_EQ(tokens[4].code, kTokenColor);
    EXPECT_EQ(tokens.back().code, kTokenIdentifier);
}

TEST_F(ShaderTextScannerTest, LinesCountedThroughNewlinesStringsAndDirectives)
{
    Scan("a\r\nb\n\rc\rd\ne");
    EXPECT_EQ(scanner.GetLine(), 5);
    const std::vector<Token> strings = Scan("\"one\ntwo\nthree\"");
    EXPECT_EQ(strings[0].text, "one\ntwo\nthree");
    EXPECT_EQ(scanner.GetLine(), 3);
    Scan("a\n#LINE 1 0 0\nb");
    EXPECT_EQ(scanner.GetLine(), 100);
    // A number too large for int32_t stops at the largest value and does not wrap round.
    Scan("#line 99999999999999999999\n");
    EXPECT_EQ(scanner.GetLine(), 2147483647);
    Scan("#line 2147483647\n\n\"a\nb\" /* \n */");  // the counter stays at the largest line
    EXPECT_EQ(scanner.GetLine(), 2147483647);

    // ColorMaterial passes over everything, line breaks uncounted, until its mode word.
    const std::vector<Token> modes = Scan("ColorMaterial\n\n junk AmbientAndDiffuse");
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[1].code, kTokenColorMaterialMode);
    EXPECT_EQ(modes[1].integer, 2);
    EXPECT_EQ(scanner.GetLine(), 1);
}

TEST_F(ShaderTextScannerTest, DirectivesAddTheirMessages)
{
    const std::vector<int32_t> codes = Codes("a\n#warning  look here\n#error broken\nb");
    EXPECT_EQ(codes.size(), 2u);
    ASSERT_EQ(errors.Count(), 2u);
    auto it = errors.GetErrors().begin();
    EXPECT_EQ(it->message, "broken");
    EXPECT_EQ(it->line, 2);  // the line end of a directive goes with it, uncounted
    EXPECT_FALSE(it->warning);
    ++it;
    // The blanks between the directive and its text are not part of the message.
    EXPECT_EQ(it->message, "look here");
    EXPECT_EQ(it->line, 2);
    EXPECT_TRUE(it->warning);
}

TEST_F(ShaderTextScannerTest, CommentsNestAndEndOfInputInsideIsReported)
{
    EXPECT_EQ(Codes("a /* x /* y */ still */ b // c\nd"), (std::vector<int32_t>{kTokenIdentifier, kTokenIdentifier,
                                                                               kTokenIdentifier}));
    EXPECT_EQ(errors.Count(), 0u);
    Scan("/* one\n/* two */\n");
    EXPECT_EQ(FirstMessage(), "Parse error: Block comment not closed (EOF in comment)");
    // The byte after an inner "*/" is read to look for a "*", so the second line break is not counted.
    EXPECT_EQ(errors.GetErrors().begin()->line, 2);
}

TEST_F(ShaderTextScannerTest, UnfinishedDirectivesEndTheInput)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    const Case kCases[] = {
        {"#LINE 12", "Parse error: EOF in #LINE directive"},
        {"#warning\n", "Parse error: #warning not terminated"},
        {"#error text without end", "Parse error: #error not terminated"},
    };
    for (const Case& c : kCases)
    {
        // Emptied for each case, so that FirstMessage reads a message of this text and not of the
        // one before.
        errors.Clear();
        // With more text behind the directive at most one token may come out, the final "Shader".
        EXPECT_TRUE(Codes(std::string(c.text) + "\nShader").size() <= 1u) << c.text;
        // Scanned again without the added line, so that the input ends inside the directive.
        Codes(c.text);
        EXPECT_EQ(FirstMessage(), c.message) << c.text;
    }
}

TEST_F(ShaderTextScannerTest, ABufferThatCannotBeHadIsAParseErrorNotAnExit)
{
    const char text[] = "Shader";
    // The size given is far beyond the real array, so the call has to refuse it before it reads
    // the text. It answers false, and the scanner then gives the end token at once.
    EXPECT_FALSE(scanner.BeginScanning(text, std::numeric_limits<size_t>::max()));
    EXPECT_EQ(FirstMessage(), "Parse error: out of memory for the input buffer");
    EXPECT_EQ(scanner.NextToken(), kTokenEnd);
}

TEST_F(ShaderTextScannerTest, HighBytesAndNulEndTheInput)
{
    // A high byte is its signed code, the last token scanned.
    EXPECT_EQ(Codes("Shader \xC3 Pass"), (std::vector<int32_t>{kTokenShader, -61}));
    EXPECT_EQ(Codes("\x80"), std::vector<int32_t>{-128});
    EXPECT_EQ(Codes("}\xFF{"), (std::vector<int32_t>{'}', -1}));
    // The length is given because a string built from the literal alone would stop at the NUL. The
    // 13 bytes are "Shader", a blank, the NUL, a blank and "Pass".
    EXPECT_EQ(Codes(std::string("Shader \0 Pass", 13)), std::vector<int32_t>{kTokenShader});
    // Inside a string a high byte is text.
    EXPECT_EQ(Scan("\"caf\xC3\xA9\"")[0].text, "caf\xC3\xA9");
    // Without a closing quote the quote is a single-character token and the word after it scans as
    // usual.
    EXPECT_EQ(Codes("\"unclosed"), (std::vector<int32_t>{'"', kTokenIdentifier}));
}
}  // namespace
