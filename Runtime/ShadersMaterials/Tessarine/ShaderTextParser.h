#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Math/SaturatingConversion.h"
#include "Runtime/CoreServices/Strings/StringComparison.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTextToken.h"

class ShaderTextScanner;
struct FloatVal;
struct ParserCombiner;
struct ParserProperty;
struct ParserRenderState;
struct ParserShaderState;
struct ParserSubShader;
struct ParserTextureStage;
struct ShaderParseContext;
struct SubProgramRecord;
struct VectorVal;
struct ParserProgram;

// The shader text grammar read top-down with one token of look-ahead, taken only when a
// decision needs it. Every rule returns false once the parse has failed; the first syntax error
// ends the parse. Nested categories are counted, not recursed into, so no text can exhaust the
// native stack; past the parser's stack limit the parse ends with "memory exhausted".
// The structure is in ShaderTextGrammar.cpp, the state commands and texture stages in
// ShaderStateCommands.cpp, the program blocks in ShaderProgramBlocks.cpp.
class ShaderTextParser
{
public:
    explicit ShaderTextParser(ShaderParseContext& context);
    int32_t Run();

private:
    // Tokens.
    int32_t Peek();
    void Consume() { m_Token = kNoLookAhead; }
    bool Expect(int32_t token);
    bool TakeText(int32_t token, std::string& text);
    bool TakeNumber(float& number);
    bool TakeInteger(int32_t token, int32_t& value);
    bool SyntaxError();
    bool StackExhausted();
    void AddWarning(const std::string& message);
    void AddError(const std::string& message);

    // Structure.
    bool ParseShader();
    bool ParseProperties();
    bool ParseProperty(ParserProperty& property);
    bool ParsePropertyDefault(ParserProperty& property);
    bool ParseTextureOptions();
    bool ParseVectorLiteral(float values[4]);
    bool ParseItems();
    bool ParseSubShader();
    bool ParsePass(ParserSubShader& subShader);
    bool ParseGrabPass(ParserSubShader& subShader);
    bool ParseTagList(ShaderTagMap& tags);
    bool ParseFallback();
    bool ParseDependency();

    // State commands.
    static bool StartsStateCommand(int32_t token);
    bool ParseStateCommands(bool& readAny);
    bool ParseStateCommand(ParserShaderState& state);
    bool ParseValue(FloatVal& value);
    bool ParseKeywordOrReference(int32_t keywordToken, FloatVal& value);
    bool ParseSwitch(FloatVal& value);
    bool ParsePlainSwitch(bool& value);
    bool ParseColorValue(VectorVal& value);
    bool ParseZTest(ParserRenderState& render);
    bool ParseCull(ParserRenderState& render);
    bool ParseBlend(ParserRenderState& render);
    bool ParseBlendOp(ParserRenderState& render);
    bool ParseColorMask(ParserRenderState& render);
    bool ParseAlphaTest(ParserRenderState& render);
    // `{` items `}` on a pushed copy of the state; `copyBack` takes the block's fields out of it.
    template <class ReadItem, class CopyBack>
    bool ParseStateBlock(ReadItem readItem, CopyBack copyBack);
    bool ParseStencilBlock();
    bool ParseStencilItem(ParserRenderState& render);
    bool ParseMaterialBlock();
    bool ParseFogBlock();
    bool ParseBindChannels(ParserRenderState& render);
    bool ParseTextureStage(std::vector<ParserTextureStage>& stages);
    bool ParseCombiner(ParserCombiner& combiner, bool asAlpha);
    bool ParseCombinerSource(int32_t& source, bool& oneMinus);

    // Program blocks.
    bool ParseProgramBlock();
    bool ParseSubProgram(ParserProgram& program);
    bool ParseSubProgramItem(SubProgramRecord* record);
    bool ParseValueDeclaration(SubProgramRecord* record, int32_t type, bool countRequired, bool countAllowed);
    bool ParseMatrixDeclaration(SubProgramRecord* record, int32_t type);
    bool ParseTextureDeclaration(SubProgramRecord* record);
    bool ParseKeywordList(SubProgramRecord* record);
    bool CheckDeclaredNumber(const char* what, int32_t value, int32_t minimum, int32_t maximum,
                             const std::string& name);

    static constexpr int32_t kNoLookAhead = -1;

    ShaderParseContext& m_Context;
    ShaderTextScanner& m_Scanner;
    int32_t m_Token = kNoLookAhead;
    int32_t m_Result = 0;
};

// Merging a tag list into a state or grab pass: keys already present, inherited ones too, stay.
inline void MergeTags(ShaderTagMap& into, const ShaderTagMap& from)
{
    for (const auto& [key, value] : from)
        into.emplace(key, value);
}

// Pass names are kept upper-cased (a to z only), so lookups by name are exact.
template <class String>
void AssignUpperCase(String& into, const std::string& text)
{
    into.assign(text.data(), text.size());
    for (char& c : into)
        c = ToUpperAscii(c);
}

