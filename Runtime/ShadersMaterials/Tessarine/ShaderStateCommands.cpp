/*
 * Parses render-state commands and fixed-function texture stages from the token stream into parser
 * state objects. ParseStateCommand consumes the command word and passes the rest to a reader for
 * that command, most of which end in ParseValue or ParseKeywordOrReference. Such values are either
 * literals or references to a named property. Stencil, Material and Fog blocks are read into a
 * state pushed on the shared parser state stack, then copied field by field into the state below.
 * Readers return false on a syntax error, and callers pass that straight up.
 */
#include <string>
#include <vector>

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/SubProgramRecord.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShaderState.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserStateStack.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderChannelName.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderParseContext.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTextParser.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTextScanner.h"

namespace
{
// The state below the top of the stack: where a Stencil, Material or Fog block copies its
// fields back to when it closes.
ParserShaderState& EnclosingState()
{
    // Needs at least two states on the stack. The top is taken off only to look beneath it and is
    // put back before returning, so the depth and the top state are the same afterwards.
    ParserStateStack& stack = GetParserStateStack();
    ParserShaderState* top = stack.Pop();
    ParserShaderState* below = stack.Top();
    stack.Push(top);
    return *below;
}

void SetLiteral(FloatVal& value, float literal)
{
    value = FloatVal::Literal(literal);
}

// The one matrix name that has an effect in a texture stage; ParseTextureStage warns about others.
const char* const kLightmapMatrixName = "orvex_LightmapMatrix";
}  // namespace

// Only tests the token and consumes nothing. The list must match the cases of ParseStateCommand: a
// token listed here but not handled there ends in a syntax error, and one handled there but not
// listed here is not recognised as a command.
bool ShaderTextParser::StartsStateCommand(int32_t token)
{
    switch (token)
    {
        case kTokenZTest:
        case kTokenZWrite:
        case kTokenCull:
        case kTokenOffset:
        case kTokenAlphaToMask:
        case kTokenBlend:
        case kTokenBlendOp:
        case kTokenColorMask:
        case kTokenStencil:
        case kTokenGpuProgramID:
        case kTokenLighting:
        case kTokenSeparateSpecular:
        case kTokenColor:
        case kTokenColorMaterial:
        case kTokenAlphaTest:
        case kTokenMaterial:
        case kTokenFog:
        case kTokenBindChannels:
        case kTokenTags:
        case kTokenName:
        case kTokenLOD:
        case kTokenProgram:
            return true;
        default:
            return false;
    }
}

bool ShaderTextParser::ParseStateCommand(ParserShaderState& state)
{
    ParserRenderState& render = state.renderState;
    const int32_t command = Peek();
    // The command word is consumed before the switch, so each reader below starts at its first
    // argument.
    Consume();
    switch (command)
    {
        case kTokenZTest:
            return ParseZTest(render);
        case kTokenZWrite:
            return ParseSwitch(render.zWrite);
        case kTokenCull:
            return ParseCull(render);
        case kTokenOffset:
            // The && chain fixes the reading order: factor, comma, units. The factor is already
            // stored if the rest fails.
            return ParseValue(render.offsetFactor) && Expect(',') && ParseValue(render.offsetUnits);
        case kTokenAlphaToMask:
            return ParseSwitch(render.alphaToMask);
        case kTokenBlend:
            return ParseBlend(render);
        case kTokenBlendOp:
            return ParseBlendOp(render);
        case kTokenColorMask:
            return ParseColorMask(render);
        case kTokenStencil:
            return ParseStencilBlock();
        case kTokenGpuProgramID:
        {
            float number = 0.0f;
            if (!TakeNumber(number))
                return false;
            render.gpuProgramID = TruncateToInt32(number);
            return true;
        }
        case kTokenLighting:
            return ParsePlainSwitch(render.lighting);
        case kTokenSeparateSpecular:
            return ParsePlainSwitch(render.separateSpecular);
        case kTokenColor:
            return ParseColorValue(render.constantColor);
        case kTokenColorMaterial:
            return TakeInteger(kTokenColorMaterialMode, render.colorMaterialMode);
        case kTokenAlphaTest:
            return ParseAlphaTest(render);
        case kTokenMaterial:
            return ParseMaterialBlock();
        case kTokenFog:
            return ParseFogBlock();
        case kTokenBindChannels:
            return ParseBindChannels(render);
        case kTokenTags:
        {
            // Tags are collected in a local map and merged only once the whole list has parsed, so
            // a broken list leaves the state's tags alone.
            ShaderTagMap tags;
            if (!ParseTagList(tags))
                return false;
            MergeTags(state.tags, tags);
            return true;
        }
        case kTokenName:
        {
            std::string name;
            if (!TakeText(kTokenString, name))
                return false;
            // The name is stored in upper case, so whoever looks it up must compare against
            // upper-case text.
            AssignUpperCase(state.name, name);
            return true;
        }
        case kTokenLOD:
        {
            float number = 0.0f;
            if (!TakeNumber(number))
                return false;
            state.lod = TruncateToInt32(number);
            return true;
        }
        case kTokenProgram:
            return ParseProgramBlock();
        default:
            return SyntaxError();
    }
}

// Accepts a number or a property reference. The scanner's value belongs to the token just peeked,
// so it is read before Consume moves on.
bool ShaderTextParser::ParseValue(FloatVal& value)
{
    const int32_t token = Peek();
    if (token == kTokenNumber)
    {
        SetLiteral(value, m_Scanner.Value().number);
    }
    else if (token == kTokenReference)
    {
        // For a reference the literal part is cleared to 0 and the name identifies the value.
        value.val = 0.0f;
        value.name.Init(m_Scanner.Value().text);
    }
    else
    {
        return SyntaxError();
    }
    Consume();
    return true;
}

// Accepts a keyword of the given token kind or a property reference. A keyword carries its number
// in the scanner's integer value, stored here as a float literal. A bare number is a syntax error,
// although ParseValue alone would take it.
bool ShaderTextParser::ParseKeywordOrReference(int32_t keywordToken, FloatVal& value)
{
    if (Peek() != keywordToken)
        return Peek() == kTokenReference ? ParseValue(value) : SyntaxError();
    SetLiteral(value, static_cast<float>(m_Scanner.Value().integer));
    Consume();
    return true;
}

// On and Off become the literals 1 and 0; a property reference is accepted as well.
bool ShaderTextParser::ParseSwitch(FloatVal& value)
{
    const int32_t token = Peek();
    if (token == kTokenOn || token == kTokenOff)
    {
        SetLiteral(value, token == kTokenOn ? 1.0f : 0.0f);
        Consume();
        return true;
    }
    return token == kTokenReference ? ParseValue(value) : SyntaxError();
}

// The target is a plain bool with no room for a property name, so references are rejected, unlike
// in ParseSwitch.
bool ShaderTextParser::ParsePlainSwitch(bool& value)
{
    const int32_t token = Peek();
    if (token != kTokenOn && token != kTokenOff)
        return SyntaxError();
    value = token == kTokenOn;
    Consume();
    return true;
}

// Reads either one reference for the whole vector, which leaves the components untouched, or a
// bracketed list of three or four values. Each component may itself be a number or a reference.
bool ShaderTextParser::ParseColorValue(VectorVal& value)
{
    if (Peek() == kTokenReference)
    {
        value.name.Init(m_Scanner.Value().text);
        Consume();
        return true;
    }
    if (!Expect('(') || !ParseValue(value.x) || !Expect(',') || !ParseValue(value.y) || !Expect(',') ||
        !ParseValue(value.z))
        return false;
    // The fourth component is optional and defaults to 1: (0.2, 0.4, 0.6) ends with w at 1. The
    // default is set first so that an explicit value overwrites it.
    SetLiteral(value.w, 1.0f);
    if (Peek() == ',')
    {
        Consume();
        if (!ParseValue(value.w))
            return false;
    }
    return Expect(')');
}

// On and Off are tokens of their own, not comparison keywords, so they are mapped to 4 and 0
// before the general reader is tried.
bool ShaderTextParser::ParseZTest(ParserRenderState& render)
{
    const int32_t token = Peek();
    if (token == kTokenOn || token == kTokenOff)
    {
        SetLiteral(render.zTest, token == kTokenOn ? 4.0f : 0.0f);
        Consume();
        return true;
    }
    return ParseKeywordOrReference(kTokenComparison, render.zTest);
}

// Off has its own token and would fail as a cull mode keyword, so it is handled first and stored
// as 0.
bool ShaderTextParser::ParseCull(ParserRenderState& render)
{
    if (Peek() == kTokenOff)
    {
        SetLiteral(render.cull, 0.0f);
        Consume();
        return true;
    }
    return ParseKeywordOrReference(kTokenCullMode, render.cull);
}

bool ShaderTextParser::ParseBlend(ParserRenderState& render)
{
    // Off sets all four factors, so no factor from an earlier Blend command remains in the state.
    if (Peek() == kTokenOff)
    {
        Consume();
        SetLiteral(render.srcBlend, 1.0f);
        SetLiteral(render.dstBlend, 0.0f);
        SetLiteral(render.srcBlendAlpha, 1.0f);
        SetLiteral(render.dstBlendAlpha, 0.0f);
        return true;
    }
    // The factors are gathered in locals and stored together at the end; a syntax error halfway
    // leaves the previous blend state whole.
    FloatVal source;
    FloatVal destination;
    if (!ParseKeywordOrReference(kTokenBlendFactor, source) || !ParseKeywordOrReference(kTokenBlendFactor, destination))
        return false;
    // Alpha starts as a copy of the colour pair and changes only if a comma follows. With "A B"
    // all is A and B; with "A B, C D" the colour uses A and B, the alpha C and D.
    FloatVal sourceAlpha = source;
    FloatVal destinationAlpha = destination;
    if (Peek() == ',')
    {
        Consume();
        if (!ParseKeywordOrReference(kTokenBlendFactor, sourceAlpha) ||
            !ParseKeywordOrReference(kTokenBlendFactor, destinationAlpha))
            return false;
    }
    render.srcBlend = source;
    render.dstBlend = destination;
    render.srcBlendAlpha = sourceAlpha;
    render.dstBlendAlpha = destinationAlpha;
    return true;
}

bool ShaderTextParser::ParseBlendOp(ParserRenderState& render)
{
    FloatVal color;
    if (!ParseKeywordOrReference(kTokenBlendOperation, color))
        return false;
    // As in ParseBlend, the alpha operation follows the colour operation unless a second one is
    // given after a comma.
    FloatVal alpha = color;
    if (Peek() == ',')
    {
        Consume();
        if (!ParseKeywordOrReference(kTokenBlendOperation, alpha))
            return false;
    }
    render.blendOp = color;
    render.blendOpAlpha = alpha;
    return true;
}

// Off is stored as mask 0; otherwise a mask keyword or a property reference must follow.
bool ShaderTextParser::ParseColorMask(ParserRenderState& render)
{
    if (Peek() == kTokenOff)
    {
        SetLiteral(render.colorMask, 0.0f);
        Consume();
        return true;
    }
    return ParseKeywordOrReference(kTokenColorMaskWord, render.colorMask);
}

// Off stands alone, while On and the comparison keywords must be followed by a reference value,
// read by ParseValue.
bool ShaderTextParser::ParseAlphaTest(ParserRenderState& render)
{
    const int32_t token = Peek();
    if (token == kTokenOff)
    {
        Consume();
        render.alphaTestFunc = 0;
        return true;
    }
    if (token == kTokenOn)
    {
        Consume();
        // On selects function 4, the same number ParseZTest stores for On.
        render.alphaTestFunc = 4;
        return ParseValue(render.alphaTestRef);
    }
    FloatVal function;
    if (!ParseKeywordOrReference(kTokenComparison, function))
        return false;
    render.alphaTestFunc = static_cast<int32_t>(function.val);
    return ParseValue(render.alphaTestRef);
}

// Shared frame of the nested blocks. readItem parses one item into the inner state and returns
// false on a syntax error; copyBack names the fields that outlive the block. Anything else changed
// in the inner state is lost when it is popped. Empty braces are accepted.
template <class ReadItem, class CopyBack>
bool ShaderTextParser::ParseStateBlock(ReadItem readItem, CopyBack copyBack)
{
    if (!Expect('{'))
        return false;
    PushParserState();
    // The reference points into the pushed state, so it must not be used after PopParserState.
    ParserRenderState& inner = GetParserStateStack().Top()->renderState;
    while (Peek() != '}')
        if (!readItem(inner))
            return false;
    Consume();
    // The copy has to come before the pop, while both states are still on the stack for
    // EnclosingState to find.
    copyBack(EnclosingState().renderState, inner);
    PopParserState();
    return true;
}

bool ShaderTextParser::ParseStencilBlock()
{
    // The fields copied here must cover those ParseStencilItem writes. A new stencil item also
    // needs its line here, or its value would vanish with the inner state.
    return ParseStateBlock([this](ParserRenderState& inner) { return ParseStencilItem(inner); },
                           [](ParserRenderState& outer, const ParserRenderState& inner) {
                               outer.stencilOp = inner.stencilOp;
                               outer.stencilOpFront = inner.stencilOpFront;
                               outer.stencilOpBack = inner.stencilOpBack;
                               outer.stencilReadMask = inner.stencilReadMask;
                               outer.stencilWriteMask = inner.stencilWriteMask;
                               outer.stencilRef = inner.stencilRef;
                           });
}

// Reads one item of a Stencil block. Comparisons and operations use different keyword kinds, so an
// operation keyword after a Comp item is a syntax error.
bool ShaderTextParser::ParseStencilItem(ParserRenderState& render)
{
    const int32_t item = Peek();
    Consume();
    switch (item)
    {
        case kTokenRef:
            return ParseValue(render.stencilRef);
        case kTokenReadMask:
            return ParseValue(render.stencilReadMask);
        case kTokenWriteMask:
            return ParseValue(render.stencilWriteMask);
        case kTokenComp:
            // The items without a side fill only stencilOp. They do not touch the front and back
            // sets, which have their own tokens below.
            return ParseKeywordOrReference(kTokenComparison, render.stencilOp.comp);
        case kTokenStencilPass:
            return ParseKeywordOrReference(kTokenStencilOperation, render.stencilOp.pass);
        case kTokenStencilFail:
            return ParseKeywordOrReference(kTokenStencilOperation, render.stencilOp.fail);
        case kTokenStencilZFail:
            return ParseKeywordOrReference(kTokenStencilOperation, render.stencilOp.zFail);
        case kTokenCompFront:
            return ParseKeywordOrReference(kTokenComparison, render.stencilOpFront.comp);
        case kTokenPassFront:
            return ParseKeywordOrReference(kTokenStencilOperation, render.stencilOpFront.pass);
        case kTokenFailFront:
            return ParseKeywordOrReference(kTokenStencilOperation, render.stencilOpFront.fail);
        case kTokenZFailFront:
            return ParseKeywordOrReference(kTokenStencilOperation, render.stencilOpFront.zFail);
        case kTokenCompBack:
            return ParseKeywordOrReference(kTokenComparison, render.stencilOpBack.comp);
        case kTokenPassBack:
            return ParseKeywordOrReference(kTokenStencilOperation, render.stencilOpBack.pass);
        case kTokenFailBack:
            return ParseKeywordOrReference(kTokenStencilOperation, render.stencilOpBack.fail);
        case kTokenZFailBack:
            return ParseKeywordOrReference(kTokenStencilOperation, render.stencilOpBack.zFail);
        default:
            return SyntaxError();
    }
}

bool ShaderTextParser::ParseMaterialBlock()
{
    // Items may come in any order and may repeat, the last one winning. Shininess is a single
    // value, the others are colours.
    auto readItem = [this](ParserRenderState& inner) {
        const int32_t item = Peek();
        Consume();
        switch (item)
        {
            case kTokenAmbient: return ParseColorValue(inner.ambient);
            case kTokenDiffuse: return ParseColorValue(inner.diffuse);
            case kTokenSpecular: return ParseColorValue(inner.specular);
            case kTokenEmission: return ParseColorValue(inner.emission);
            case kTokenShininess: return ParseValue(inner.shininess);
            default: return SyntaxError();
        }
    };
    // Must list the same fields as readItem above, for the same reason as in ParseStencilBlock.
    return ParseStateBlock(readItem, [](ParserRenderState& outer, const ParserRenderState& inner) {
        outer.ambient = inner.ambient;
        outer.diffuse = inner.diffuse;
        outer.specular = inner.specular;
        outer.emission = inner.emission;
        outer.shininess = inner.shininess;
    });
}

bool ShaderTextParser::ParseFogBlock()
{
    auto readItem = [this](ParserRenderState& inner) {
        const int32_t item = Peek();
        Consume();
        switch (item)
        {
            // Inside a Fog block the Color token sets the fog colour; as a command of its own it
            // sets constantColor.
            case kTokenColor: return ParseColorValue(inner.fogColor);
            // The mode must be a keyword: it is stored as a plain integer and cannot be a property
            // reference.
            case kTokenMode: return TakeInteger(kTokenFogMode, inner.fogMode);
            case kTokenDensity: return ParseValue(inner.fogDensity);
            case kTokenRange: return ParseValue(inner.fogStart) && Expect(',') && ParseValue(inner.fogEnd);
            default: return SyntaxError();
        }
    };
    // All fog fields are copied, including those the block did not mention, which then carry
    // whatever the inner state held.
    return ParseStateBlock(readItem, [](ParserRenderState& outer, const ParserRenderState& inner) {
        outer.fogColor = inner.fogColor;
        outer.fogMode = inner.fogMode;
        outer.fogDensity = inner.fogDensity;
        outer.fogStart = inner.fogStart;
        outer.fogEnd = inner.fogEnd;
    });
}

bool ShaderTextParser::ParseBindChannels(ParserRenderState& render)
{
    if (!Expect('{'))
        return false;
    // The body runs before the brace is tested, so at least one Bind is required and empty braces
    // are a syntax error.
    do
    {
        std::string channelName;
        int32_t slot = 0;
        if (!Expect(kTokenBind) || !TakeText(kTokenString, channelName) || !Expect(',') ||
            !TakeInteger(kTokenVertexInput, slot))
            return false;
        // The list is new for each Bind, so a message is reported once and not again with the next
        // binding. Messages go to the error list without stopping the parse.
        std::vector<std::string> messages;
        BindChannelChecked(render.channels, GetShaderChannelFromName(channelName.c_str()), slot, true, &messages);
        for (const std::string& message : messages)
            m_Context.errors->AddError(message, 0, false, false);
    } while (Peek() != '}');
    Consume();
    return true;
}

// Entered with the leading keyword still unread, unlike the state command readers. The braces
// after the texture name are optional. The stage is built locally and appended only when it has
// parsed to the end.
bool ShaderTextParser::ParseTextureStage(std::vector<ParserTextureStage>& stages)
{
    Consume();
    ParserTextureStage stage;
    if (Peek() != kTokenReference)
        return SyntaxError();
    stage.texture.Init(m_Scanner.Value().text);
    Consume();
    if (Peek() == '{')
    {
        Consume();
        // The next token is peeked again after each command, and the closing brace is left for the
        // Consume after the loop.
        for (int32_t command = Peek(); command != '}'; command = Peek())
        {
            Consume();
            if (command == kTokenConstantColor)
            {
                if (!ParseColorValue(stage.constantColor))
                    return false;
                stage.hasConstantColor = true;
            }
            else if (command == kTokenCombine)
            {
                if (!ParseCombiner(stage.colorCombiner, false))
                    return false;
                // Without a separate alpha part, alpha reuses the colour combiner with bit 4 set
                // in its sources: source 1 becomes 5, and 5 stays 5. If a comma follows,
                // ParseCombiner resets this copy and fills it anew.
                stage.alphaCombiner = stage.colorCombiner;
                for (int32_t& source : stage.alphaCombiner.sources)
                    source |= 4;
                if (Peek() == ',')
                {
                    Consume();
                    if (!ParseCombiner(stage.alphaCombiner, true))
                        return false;
                }
            }
            else if (command == kTokenMatrix)
            {
                std::string matrix;
                if (!TakeText(kTokenReference, matrix))
                    return false;
                // Other matrices are accepted with a warning only, so the stage still parses.
                if (matrix == kLightmapMatrixName)
                    stage.usesLightmapMatrix = true;
                else
                    AddWarning(FormatString("Fixed function texture matrix '%s' used; they don't do anything now",
                                            matrix.c_str()));
            }
            else
            {
                return SyntaxError();
            }
        }
        Consume();
    }
    stages.push_back(stage);
    return true;
}

// Reads one combiner expression into up to three sources: "a", "a + b", "a - b", "a * b", "a * b +
// c" or "a lerp (c) b", optionally followed by a double or quad scale. asAlpha sets bit 4 in the
// sources, as ParseTextureStage does for a derived alpha.
bool ShaderTextParser::ParseCombiner(ParserCombiner& combiner, bool asAlpha)
{
    // Starts from defaults so that nothing remains from an earlier Combine or from the copied
    // colour combiner.
    combiner = ParserCombiner();
    if (!ParseCombinerSource(combiner.sources[0], combiner.oneMinus[0]))
        return false;
    // Holds when no operator follows: the single source is used as it is.
    combiner.operation = ParserCombiner::kReplace;
    const int32_t token = Peek();
    switch (token)
    {
        case '+':
            Consume();
            // "+-" is read as a plain add with a warning; the minus is dropped.
            if (Peek() == '-')
            {
                Consume();
                AddWarning("Support for SetTexture combiner +- has been removed");
            }
            combiner.operation = ParserCombiner::kAdd;
            if (!ParseCombinerSource(combiner.sources[1], combiner.oneMinus[1]))
                return false;
            break;
        case '-':
            Consume();
            combiner.operation = ParserCombiner::kSubtract;
            if (!ParseCombinerSource(combiner.sources[1], combiner.oneMinus[1]))
                return false;
            break;
        case kTokenDot3:
        case kTokenDot3rgba:
            Consume();
            AddWarning(token == kTokenDot3 ? "Support for SetTexture combiner dot3 has been removed"
                                           : "Support for SetTexture combiner dot3rgba has been removed");
            // Both dot3 forms fall back to an add with a warning. The second operand is still
            // read, so the rest of the stage parses normally.
            combiner.operation = ParserCombiner::kAdd;
            if (!ParseCombinerSource(combiner.sources[1], combiner.oneMinus[1]))
                return false;
            break;
        case kTokenLerp:
            Consume();
            combiner.operation = ParserCombiner::kLerp;
            // The blend factor in brackets is written before the second operand but stored in
            // sources[2], so sources[0] and sources[1] remain the two operands as in the other
            // operations.
            if (!Expect('(') || !ParseCombinerSource(combiner.sources[2], combiner.oneMinus[2]) || !Expect(')') ||
                !ParseCombinerSource(combiner.sources[1], combiner.oneMinus[1]))
                return false;
            break;
        case '*':
            Consume();
            combiner.operation = ParserCombiner::kMultiply;
            if (!ParseCombinerSource(combiner.sources[1], combiner.oneMinus[1]))
                return false;
            if (Peek() == '+' || Peek() == '-')
            {
                // The sign is remembered before Consume, because the next Peek already shows
                // another token. "*-" and "*+-" both end as a multiply-add with a warning, the
                // third source being added.
                const bool minus = Peek() == '-';
                Consume();
                if (minus)
                    AddWarning("Support for SetTexture combiner *- has been removed");
                else if (Peek() == '-')
                {
                    Consume();
                    AddWarning("Support for SetTexture combiner *+- has been removed");
                }
                combiner.operation = ParserCombiner::kMultiplyAdd;
                if (!ParseCombinerSource(combiner.sources[2], combiner.oneMinus[2]))
                    return false;
            }
            break;
        default:
            break;
    }
    if (Peek() == kTokenDouble || Peek() == kTokenQuad)
    {
        // Double multiplies the result by 2 and quad by 4. The token is compared before it is
        // consumed.
        combiner.scale = Peek() == kTokenDouble ? 2 : 4;
        Consume();
    }
    // Marks every entry, including those the operation does not use.
    if (asAlpha)
        for (int32_t& source : combiner.sources)
            source |= 4;
    return true;
}

// Reads a source, optionally inverted as "one - source". After "one" the minus is mandatory, and
// it is taken here, so ParseCombiner never mistakes it for the subtract operator.
bool ShaderTextParser::ParseCombinerSource(int32_t& source, bool& oneMinus)
{
    oneMinus = false;
    if (Peek() == kTokenCombinerOne)
    {
        Consume();
        if (!Expect('-'))
            return false;
        oneMinus = true;
    }
    return TakeInteger(kTokenCombinerSource, source);
}
