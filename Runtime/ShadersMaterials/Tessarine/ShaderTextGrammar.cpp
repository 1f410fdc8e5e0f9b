#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Strings/StringComparison.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShaderState.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserStateStack.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderParseContext.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTextParser.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTextScanner.h"

namespace
{
// The parser's stack holds at most this many entries, as many a table-driven parser of this
// grammar would need: a few for the shader itself and a few per open category.
constexpr int32_t kMaxStackEntries = 10000;
constexpr int32_t kShaderStackEntries = 8;
constexpr int32_t kCategoryStackEntries = 5;

struct AttributeFlag
{
    const char* name;
    int32_t flag;
};
const AttributeFlag kAttributeFlags[] = {
    {"HideInInspector", ParserProperty::kHideInInspector},
    {"PerRendererData", ParserProperty::kPerRendererData},
    {"NoScaleOffset", ParserProperty::kNoScaleOffset},
    {"Normal", ParserProperty::kNormal},
    {"HDR", ParserProperty::kHDR},
    {"Gamma", ParserProperty::kGamma},
    {"sRGB", ParserProperty::kGamma},
};

}  // namespace

int32_t ParseShaderTokens()
{
    ShaderTextParser parser(GetShaderParseContext());
    return parser.Run();
}

ShaderTextParser::ShaderTextParser(ShaderParseContext& context) : m_Context(context), m_Scanner(*context.scanner)
{
}

int32_t ShaderTextParser::Run()
{
    m_Result = kShaderParseComplete;
    m_Token = kNoLookAhead;
    if (ParseShader() && Peek() != kTokenEnd)
        SyntaxError();  // only white space and comments may follow the shader
    return m_Result;
}

int32_t ShaderTextParser::Peek()
{
    if (m_Token == kNoLookAhead)
    {
        m_Token = m_Scanner.NextToken();
        if (m_Token < 1)
            m_Token = kTokenEnd;
    }
    return m_Token;
}

bool ShaderTextParser::Expect(int32_t token)
{
    if (Peek() != token)
        return SyntaxError();
    Consume();
    return true;
}

bool ShaderTextParser::TakeText(int32_t token, std::string& text)
{
    if (Peek() != token)
        return SyntaxError();
    const ShaderTextTokenValue& value = m_Scanner.Value();
    text.assign(value.text, value.textLength);
    Consume();
    return true;
}

bool ShaderTextParser::TakeNumber(float& number)
{
    if (Peek() != kTokenNumber)
        return SyntaxError();
    number = m_Scanner.Value().number;
    Consume();
    return true;
}

bool ShaderTextParser::TakeInteger(int32_t token, int32_t& value)
{
    if (Peek() != token)
        return SyntaxError();
    value = m_Scanner.Value().integer;
    Consume();
    return true;
}

bool ShaderTextParser::SyntaxError()
{
    if (m_Result == kShaderParseComplete)
    {
        ReportParseError("syntax error");
        m_Result = kShaderParseSyntaxError;
    }
    return false;
}

bool ShaderTextParser::StackExhausted()
{
    if (m_Result == kShaderParseComplete)
    {
        ReportParseError("memory exhausted");
        m_Result = kShaderParseStackExhausted;
    }
    return false;
}

void ShaderTextParser::AddWarning(const std::string& message)
{
    m_Context.errors->AddError(message, m_Scanner.GetLine(), true, false);
}

void ShaderTextParser::AddError(const std::string& message)
{
    m_Context.errors->AddError(message, m_Scanner.GetLine(), false, false);
}

bool ShaderTextParser::ParseShader()
{
    ParserShader& shader = *m_Context.shader;
    if (!Expect(kTokenShader) || !TakeText(kTokenString, shader.name))
        return false;
    SetCurrentShaderName(shader.name);
    if (!Expect('{'))
        return false;
    if (Peek() == kTokenProperties && !ParseProperties())
        return false;
    return ParseItems();
}

bool ShaderTextParser::ParseProperties()
{
    Consume();
    if (!Expect('{'))
        return false;
    std::vector<ParserProperty> properties;
    while (Peek() != '}')
    {
        properties.emplace_back();
        if (!ParseProperty(properties.back()))
            return false;
    }
    Consume();
    m_Context.shader->properties = std::move(properties);
    return true;
}

bool ShaderTextParser::ParseProperty(ParserProperty& property)
{
    while (Peek() == kTokenReference)
    {
        const ShaderTextTokenValue& value = m_Scanner.Value();
        int32_t flag = 0;
        for (const AttributeFlag& attribute : kAttributeFlags)
            if (CompareIgnoreCase(value.text, attribute.name) == 0)
                flag = attribute.flag;
        if (flag != 0)
            property.flags |= flag;
        else
            property.attributes.emplace_back(value.text, value.textLength);
        Consume();
    }
    if (!TakeText(kTokenIdentifier, property.name) || !Expect('(') || !TakeText(kTokenString, property.description) ||
        !Expect(','))
        return false;

    switch (Peek())
    {
        case kTokenColor:
            property.type = ParserProperty::kColor;
            Consume();
            break;
        case kTokenVector:
            property.type = ParserProperty::kVector;
            Consume();
            break;
        case kTokenFloat:
            property.type = ParserProperty::kFloat;
            Consume();
            break;
        case kTokenRange:
            property.type = ParserProperty::kRange;
            Consume();
            if (!Expect('(') || !TakeNumber(property.defaultValue[1]) || !Expect(',') ||
                !TakeNumber(property.defaultValue[2]) || !Expect(')'))
                return false;
            break;
        case kTokenTextureDimension:
            property.type = ParserProperty::kTexture;
            property.texDim = m_Scanner.Value().integer;
            Consume();
            break;
        default:
            return SyntaxError();
    }
    if (!Expect(')') || !Expect('='))
        return false;
    return ParsePropertyDefault(property);
}

bool ShaderTextParser::ParsePropertyDefault(ParserProperty& property)
{
    switch (property.type)
    {
        case ParserProperty::kColor:
        case ParserProperty::kVector:
            return ParseVectorLiteral(property.defaultValue);
        case ParserProperty::kFloat:
            if (Peek() == '(')
            {
                property.type = ParserProperty::kVector;
                return ParseVectorLiteral(property.defaultValue);
            }
            return TakeNumber(property.defaultValue[0]);
        case ParserProperty::kRange:
            return TakeNumber(property.defaultValue[0]);
        default:
            if (!TakeText(kTokenString, property.defaultTextureName))
                return false;
            return Peek() != '{' || ParseTextureOptions();
    }
}

bool ShaderTextParser::ParseTextureOptions()
{
    Consume();
    for (;;)
    {
        switch (Peek())
        {
            case '}':
                Consume();
                return true;
            case kTokenTextureDimension:  // the declared dimension stays
            case kTokenLightmapMode:
                Consume();
                break;
            case kTokenTexGen:
                Consume();
                if (!Expect(kTokenTexGenMode))
                    return false;
                AddWarning("Fixed function TexGen used; it doesn't do anything now");
                break;
            case kTokenMatrix:
            {
                Consume();
                std::string matrix;
                if (!TakeText(kTokenReference, matrix))
                    return false;
                AddWarning(FormatString("Fixed function texture matrix '%s' used; they don't do anything now",
                                        matrix.c_str()));
                break;
            }
            default:
                return SyntaxError();
        }
    }
}

bool ShaderTextParser::ParseVectorLiteral(float values[4])
{
    if (!Expect('(') || !TakeNumber(values[0]) || !Expect(',') || !TakeNumber(values[1]) || !Expect(',') ||
        !TakeNumber(values[2]))
        return false;
    values[3] = 1.0f;
    if (Peek() == ',')
    {
        Consume();
        if (!TakeNumber(values[3]))
            return false;
    }
    return Expect(')');
}

bool ShaderTextParser::ParseItems()
{
    int32_t categoryDepth = 0;
    for (;;)
    {
        switch (Peek())
        {
            case kTokenCategory:
            {
                Consume();
                if (kShaderStackEntries + kCategoryStackEntries * (categoryDepth + 1) > kMaxStackEntries)
                    return StackExhausted();
                if (!Expect('{'))
                    return false;
                PushParserState();
                ++categoryDepth;
                bool readAny = false;
                if (!ParseStateCommands(readAny))
                    return false;
                break;
            }
            case kTokenSubShader:
                if (!ParseSubShader())
                    return false;
                break;
            case kTokenFallback:
                if (!ParseFallback())
                    return false;
                break;
            case kTokenDependency:
                if (!ParseDependency())
                    return false;
                break;
            case kTokenCustomEditor:
                Consume();
                if (!TakeText(kTokenString, m_Context.shader->customEditorName))
                    return false;
                break;
            case '}':
                Consume();
                if (categoryDepth == 0)
                    return true;
                PopParserState();
                --categoryDepth;
                break;
            default:
                return SyntaxError();
        }
    }
}

bool ShaderTextParser::ParseSubShader()
{
    Consume();
    if (!Expect('{'))
        return false;
    PushParserState();
    std::unique_ptr<ParserSubShader> subShader(new ParserSubShader());
    for (;;)
    {
        bool readCommands = false;
        if (!ParseStateCommands(readCommands))
            return false;
        const int32_t token = Peek();
        if (token == kTokenPass)
        {
            if (!ParsePass(*subShader))
                return false;
        }
        else if (token == kTokenUsePass)
        {
            Consume();
            std::string name;
            if (!TakeText(kTokenString, name))
                return false;
            subShader->passes.emplace_back(new Tessarine::ParserUsePass(LabelledString(name.data(), name.size())));
        }
        else if (token == kTokenGrabPass)
        {
            if (!ParseGrabPass(*subShader))
                return false;
        }
        else if (token == '}' && !readCommands && !subShader->passes.empty())
        {
            Consume();
            break;
        }
        else
        {
            return SyntaxError();
        }
    }
    const ParserShaderState& state = *GetParserStateStack().Top();
    subShader->tags = state.tags;
    subShader->lod = state.lod;
    PopParserState();
    m_Context.shader->subShaders.push_back(std::move(subShader));
    return true;
}

bool ShaderTextParser::ParsePass(ParserSubShader& subShader)
{
    Consume();
    if (!Expect('{'))
        return false;
    PushParserState();
    m_Context.ClearPendingPrograms();
    bool readCommands = false;
    if (!ParseStateCommands(readCommands))
        return false;
    std::vector<ParserTextureStage> stages;
    while (Peek() == kTokenSetTexture)
        if (!ParseTextureStage(stages))
            return false;
    if (!Expect('}'))
        return false;

    const ParserShaderState& state = *GetParserStateStack().Top();
    std::unique_ptr<Tessarine::ParserPass> pass(new Tessarine::ParserPass());
    pass->name = state.name;
    pass->renderState = state.renderState;
    pass->tags = state.tags;
    pass->textureStages = std::move(stages);
    for (int32_t slot = 0; slot < kParserProgramSlotCount; ++slot)
        pass->programs[slot] = std::move(m_Context.pendingPrograms[slot]);
    PopParserState();
    subShader.passes.push_back(std::move(pass));
    return true;
}

bool ShaderTextParser::ParseGrabPass(ParserSubShader& subShader)
{
    Consume();
    if (!Expect('{'))
        return false;
    std::unique_ptr<Tessarine::ParserGrabPass> pass(new Tessarine::ParserGrabPass());
    for (;;)
    {
        const int32_t token = Peek();
        if (token == '}')
        {
            Consume();
            break;
        }
        std::string text;
        if (token == kTokenTags)
        {
            Consume();
            ShaderTagMap tags;
            if (!ParseTagList(tags))
                return false;
            MergeTags(pass->tags, tags);
        }
        else if (token == kTokenName)
        {
            Consume();
            if (!TakeText(kTokenString, text))
                return false;
            AssignUpperCase(pass->name, text);
        }
        else if (token == kTokenString)
        {
            TakeText(kTokenString, pass->textureName);
        }
        else
        {
            return SyntaxError();
        }
    }
    subShader.passes.push_back(std::move(pass));
    return true;
}

bool ShaderTextParser::ParseTagList(ShaderTagMap& tags)
{
    if (!Expect('{'))
        return false;
    for (;;)
    {
        const int32_t token = Peek();
        if (token == '}')
        {
            Consume();
            return true;
        }
        if (token != kTokenIdentifier && token != kTokenString)
            return SyntaxError();
        std::string key;
        std::string value;
        if (!TakeText(token, key) || !Expect('=') || !TakeText(token, value))
            return false;
        tags[GetShaderTagID(key.c_str())] = GetShaderTagID(value.c_str());
    }
}

bool ShaderTextParser::ParseFallback()
{
    Consume();
    ParserShader& shader = *m_Context.shader;
    if (Peek() == kTokenOff)
    {
        Consume();
        shader.fallbackOff = true;
        return true;
    }
    if (!TakeText(kTokenString, shader.fallbackName))
        return false;
    if (Peek() != ',')
        return true;
    Consume();
    float ignored = 0.0f;
    return TakeNumber(ignored);
}

bool ShaderTextParser::ParseDependency()
{
    Consume();
    std::string key;
    std::string name;
    if (!TakeText(kTokenString, key) || !Expect('=') || !TakeText(kTokenString, name))
        return false;
    m_Context.shader->dependencies.emplace_back(std::move(key), std::move(name));
    return true;
}

bool ShaderTextParser::ParseStateCommands(bool& readAny)
{
    readAny = false;
    while (StartsStateCommand(Peek()))
    {
        readAny = true;
        if (!ParseStateCommand(*GetParserStateStack().Top()))
            return false;
    }
    return true;
}
