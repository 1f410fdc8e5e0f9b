/*
 * Parses a shader's compiled program blocks into ParserProgram objects, one SubProgramRecord for
 * each sub-program kept. Control runs from ParseProgramBlock to ParseSubProgram and on to
 * ParseSubProgramItem, which picks a reader by the next token. A null record passed down that path
 * means the sub-program is skipped: its text is still consumed and checked for syntax, but nothing
 * is stored. A false return stops the parse, while an out-of-range number only adds an error and
 * drops that one declaration. Finished programs wait in m_Context.pendingPrograms, indexed by
 * slot.
 */
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/SubProgramRecord.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserPass.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderChannelName.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderParseContext.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTextParser.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTextScanner.h"
#include "Runtime/ShadersMaterials/Tessarine/SubProgramPlatform.h"

namespace
{
// Bounds of what the sub-program declarations may state: indexes and sampler units address
// device tables, counts and rows are vector components, sizes are bytes of a constant buffer.
constexpr int32_t kMaxDeclaredIndex = 65535;
constexpr int32_t kMaxComponents = 4;
constexpr int32_t kMaxConstantBufferSize = 65536;

// Returns 0 for an unknown type, which is why slot 0 has no name. The match is case-sensitive:
// "fp" gives 2, "FP" gives 0.
int32_t SlotOfProgramType(const std::string& type)
{
    // The names stand in slot order. If kParserProgramSlotCount grows, a name must be added here,
    // or the loop would compare against a null pointer.
    static const char* const kTypes[kParserProgramSlotCount] = {nullptr, "vp", "fp", "gp", "hp", "dp"};
    for (int32_t slot = 1; slot < kParserProgramSlotCount; ++slot)
        if (type == kTypes[slot])
            return slot;
    return 0;
}
}  // namespace

// Expects the program keyword to be consumed already, so the type string comes next. The program
// stays owned by this method until its closing brace is read; a syntax error inside discards it
// and leaves pendingPrograms as it was.
bool ShaderTextParser::ParseProgramBlock()
{
    std::string type;
    if (!TakeText(kTokenString, type) || !Expect('{'))
        return false;
    std::unique_ptr<ParserProgram> program(new ParserProgram());
    while (Peek() == kTokenSubProgram)
        if (!ParseSubProgram(*program))
            return false;
    if (!Expect('}'))
        return false;

    const int32_t slot = SlotOfProgramType(type);
    // The block was well formed, so an unknown type is reported but parsing goes on after it; the
    // parsed program is dropped.
    if (slot == 0)
    {
        AddError("Shader program had errors");
        return true;
    }
    // A duplicate is an error, yet the later program still replaces the earlier one in the slot.
    if (m_Context.pendingPrograms[slot] != nullptr)
        AddError(FormatString("Shader program of type '%s' already exists", type.c_str()));
    m_Context.pendingPrograms[slot] = std::move(program);
    return true;
}

// Unlike ParseProgramBlock, this is entered with its keyword still unread. The platform string is
// optional; without one the skip flag keeps its value, which is false after each completed
// sub-program.
bool ShaderTextParser::ParseSubProgram(ParserProgram& program)
{
    Consume();
    if (Peek() == kTokenString)
    {
        std::string platform;
        TakeText(kTokenString, platform);
        if (!Expect('{'))
            return false;
        m_Context.skipSubProgram = IsSubProgramForOtherPlatform(m_Context.rendererCode, platform.c_str());
    }
    else if (!Expect('{'))
    {
        return false;
    }
    // The record is created only when the sub-program is kept, and its absence is what tells the
    // item readers to store nothing.
    std::unique_ptr<SubProgramRecord> record;
    if (!m_Context.skipSubProgram)
        record.reset(new SubProgramRecord());
    while (Peek() != '}')
        if (!ParseSubProgramItem(record.get()))
            return false;
    Consume();
    // Ownership passes to the program only after the closing brace, so a half-read record is never
    // listed. Skipped sub-programs leave no entry, so positions in subPrograms need not match
    // positions in the text.
    if (record != nullptr)
        program.subPrograms.push_back(std::move(record));
    m_Context.skipSubProgram = false;
    return true;
}

// Reads one item, whose leading token is still unread here, and accepts items in any order.
// Storing depends on a non-null record, but the tokens are taken either way so that the next item
// starts in the right place.
bool ShaderTextParser::ParseSubProgramItem(SubProgramRecord* record)
{
    const int32_t item = Peek();
    switch (item)
    {
        case kTokenString:
        {
            const ShaderTextTokenValue& value = m_Scanner.Value();
            if (record != nullptr)
            {
                // The text is copied by length and before Consume, while the scanner's value still
                // belongs to this token. A second string in the same sub-program replaces the
                // first.
                record->source.resize(value.textLength);
                if (value.textLength > 0)
                    std::memcpy(record->source.data(), value.text, value.textLength);
            }
            Consume();
            return true;
        }
        case kTokenGpuProgramIndex:
        {
            Consume();
            float number = 0.0f;
            if (!TakeNumber(number))
                return false;
            if (record != nullptr)
            {
                // The record keeps a signed index where -1 means none: a huge one is simply not found.
                constexpr uint32_t kLargest = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
                // Goes through unsigned so that values above the signed range can be clamped:
                // 3000000000 becomes 2147483647 instead of turning negative.
                const uint32_t index = TruncateToUInt32(number);
                record->dataIndex = static_cast<int32_t>(index > kLargest ? kLargest : index);
            }
            return true;
        }
        case kTokenBind:
        {
            Consume();
            std::string channelName;
            int32_t slot = 0;
            // No comma stands between name and slot here, unlike in ParseBindChannels, and no
            // message list is passed.
            if (!TakeText(kTokenString, channelName) || !TakeInteger(kTokenVertexInput, slot))
                return false;
            if (record != nullptr)
                BindChannelChecked(record->channelBindings, GetShaderChannelFromName(channelName.c_str()), slot, false,
                                   nullptr);
            return true;
        }
        // The second argument is the type number stored with the parameter; the flags say whether
        // a component count is required and whether it is allowed. Scalars take none, kTokenVector
        // may omit it, and the other vector kinds must state it.
        case kTokenFloat: Consume(); return ParseValueDeclaration(record, 0, false, false);
        case kTokenVector: Consume(); return ParseValueDeclaration(record, 0, false, true);
        case kTokenScalarInt: Consume(); return ParseValueDeclaration(record, 1, false, false);
        case kTokenVectorInt: Consume(); return ParseValueDeclaration(record, 1, true, true);
        case kTokenScalarBool: Consume(); return ParseValueDeclaration(record, 2, false, false);
        case kTokenVectorBool: Consume(); return ParseValueDeclaration(record, 2, true, true);
        case kTokenScalarHalf: Consume(); return ParseValueDeclaration(record, 3, false, false);
        case kTokenVectorHalf: Consume(); return ParseValueDeclaration(record, 3, true, true);
        case kTokenScalarShort: Consume(); return ParseValueDeclaration(record, 4, false, false);
        case kTokenVectorShort: Consume(); return ParseValueDeclaration(record, 4, true, true);
        case kTokenMatrix: Consume(); return ParseMatrixDeclaration(record, 0);
        case kTokenMatrixHalf: Consume(); return ParseMatrixDeclaration(record, 3);
        case kTokenSetTexture: Consume(); return ParseTextureDeclaration(record);
        case kTokenKeywords: Consume(); return ParseKeywordList(record);
        // Both items are a name followed by a number, so they share the reading; only the limit
        // and the destination differ. A size of 65536 is accepted, 65537 is reported and not
        // added.
        case kTokenConstBuffer:
        case kTokenBindCB:
        {
            Consume();
            std::string name;
            float number = 0.0f;
            if (!TakeText(kTokenString, name) || !TakeNumber(number))
                return false;
            if (record == nullptr)
                return true;
            const int32_t value = TruncateToInt32(number);
            if (item == kTokenConstBuffer)
            {
                if (CheckDeclaredNumber("size", value, 0, kMaxConstantBufferSize, name))
                    record->AddConstantBuffer(name, value);
            }
            else if (CheckDeclaredNumber("index", value, 0, kMaxDeclaredIndex, name))
            {
                record->AddConstantBufferBinding(name, value);
            }
            return true;
        }
        case kTokenSetBuffer:
        {
            Consume();
            float number = 0.0f;
            std::string name;
            // The number comes before the name here, the reverse of the constant buffer items.
            if (!TakeNumber(number) || !TakeText(kTokenReference, name))
                return false;
            const int32_t index = TruncateToInt32(number);
            if (record != nullptr && CheckDeclaredNumber("index", index, 0, kMaxDeclaredIndex, name))
                record->AddBufferParameter(index, name);
            return true;
        }
        default:
            return SyntaxError();
    }
}

// Both bounds are inclusive. False means the caller should leave the declaration out, not that the
// parse has failed.
bool ShaderTextParser::CheckDeclaredNumber(const char* what, int32_t value, int32_t minimum, int32_t maximum,
                                           const std::string& name)
{
    if (value >= minimum && value <= maximum)
        return true;
    AddError(FormatString("Invalid %s %d for '%s' in a sub-program declaration", what, value, name.c_str()));
    return false;
}

bool ShaderTextParser::ParseValueDeclaration(SubProgramRecord* record, int32_t type, bool countRequired,
                                             bool countAllowed)
{
    float indexNumber = 0.0f;
    std::string name;
    if (!TakeNumber(indexNumber) || !TakeText(kTokenReference, name))
        return false;
    // A vector without a count has 4 components, a scalar 1. A number after a scalar is not taken
    // here, so the item loop meets it and raises a syntax error.
    int32_t count = countAllowed ? 4 : 1;
    if (countRequired || (countAllowed && Peek() == kTokenNumber))
    {
        float countNumber = 0.0f;
        if (!TakeNumber(countNumber))
            return false;
        count = TruncateToInt32(countNumber);
    }
    if (record == nullptr)
        return true;
    const int32_t index = TruncateToInt32(indexNumber);
    // The index is checked first and a failure skips the count check, so one declaration reports
    // at most one error.
    if (CheckDeclaredNumber("index", index, 0, kMaxDeclaredIndex, name) &&
        CheckDeclaredNumber("count", count, 1, kMaxComponents, name))
        record->AddValueParameter(type, index, count, name);
    return true;
}

bool ShaderTextParser::ParseMatrixDeclaration(SubProgramRecord* record, int32_t type)
{
    float indexNumber = 0.0f;
    std::string name;
    if (!TakeNumber(indexNumber) || !TakeText(kTokenReference, name))
        return false;
    // The row count may be left out and is then 4; a stated one must be 1 to 4.
    int32_t rows = 4;
    if (Peek() == kTokenNumber)
    {
        float rowNumber = 0.0f;
        TakeNumber(rowNumber);
        rows = TruncateToInt32(rowNumber);
    }
    if (record == nullptr)
        return true;
    const int32_t index = TruncateToInt32(indexNumber);
    if (CheckDeclaredNumber("index", index, 0, kMaxDeclaredIndex, name) &&
        CheckDeclaredNumber("row count", rows, 1, kMaxComponents, name))
        record->AddMatrixParameter(type, index, name, rows);
    return true;
}

bool ShaderTextParser::ParseTextureDeclaration(SubProgramRecord* record)
{
    bool hasIndex = false;
    float indexNumber = 0.0f;
    if (Peek() == kTokenNumber)
    {
        hasIndex = true;
        TakeNumber(indexNumber);
    }
    std::string name;
    int32_t dimension = 0;
    if (!TakeText(kTokenReference, name) || !TakeInteger(kTokenTextureDimension, dimension))
        return false;
    bool hasSampler = false;
    float samplerNumber = 0.0f;
    // A sampler number is read only if an index came first. In a declaration without an index, a
    // trailing number is left for the item loop, which rejects it.
    if (hasIndex && Peek() == kTokenNumber)
    {
        hasSampler = true;
        TakeNumber(samplerNumber);
    }
    if (record == nullptr)
        return true;
    // Without numbers a texture takes the next unit, as its sampler too.
    const int32_t index = hasIndex ? TruncateToInt32(indexNumber) : static_cast<int32_t>(record->textures.size());
    // With index 5 and no sampler number both are 5; with no numbers and two textures already
    // recorded, both are 2.
    const int32_t sampler = hasSampler ? TruncateToInt32(samplerNumber) : index;
    if (CheckDeclaredNumber("index", index, 0, kMaxDeclaredIndex, name) &&
        CheckDeclaredNumber("sampler index", sampler, 0, kMaxDeclaredIndex, name))
        record->AddTextureParameter(index, name, dimension, sampler);
    return true;
}

bool ShaderTextParser::ParseKeywordList(SubProgramRecord* record)
{
    if (!Expect('{'))
        return false;
    // An empty list is valid and is passed on as such. The keywords are gathered first and set
    // together, so a broken list changes nothing in the record.
    std::vector<std::string> keywords;
    while (Peek() == kTokenString)
    {
        keywords.emplace_back();
        TakeText(kTokenString, keywords.back());
    }
    if (!Expect('}'))
        return false;
    if (record != nullptr)
        record->SetKeywords(keywords);
    return true;
}
