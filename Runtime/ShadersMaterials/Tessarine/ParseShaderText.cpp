/*
 * Runs one parse of shader text and hands back its records, or null on failure. The grammar takes
 * no arguments and works through process-wide objects, the parse context and the state stack, so
 * these are set up before it runs and cleaned up however it ends. The current shader name alone
 * stays set afterwards, for later messages.
 */
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"

#include "Runtime/CoreServices/Memory/StackAllocator.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShaderState.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserStateStack.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderParseContext.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTextScanner.h"

namespace
{
constexpr size_t kTempStringBlockSize = 32768;

std::string g_CurrentShaderName;

bool StartsWithByteOrderMark(const char* text, size_t length)
{
    return length > 2 && static_cast<uint8_t>(text[0]) == 0xEF && static_cast<uint8_t>(text[1]) == 0xBB &&
           static_cast<uint8_t>(text[2]) == 0xBF;
}

// Pops every state the parse pushed, the default state at the bottom too, however it ended.
void UnwindParserStates(size_t depthBefore)
{
    ParserStateStack& stack = GetParserStateStack();
    while (stack.Size() > depthBefore)
        DestroyParserShaderState(stack.Pop());
}
}  // namespace

const std::string& GetCurrentShaderName()
{
    return g_CurrentShaderName;
}

void SetCurrentShaderName(const std::string& name)
{
    g_CurrentShaderName = name;
}

void ResetCurrentShaderName()
{
    g_CurrentShaderName.clear();
}

ParserShader* ParseShaderText(const char* text, size_t length, int32_t rendererCode, ShaderErrors& errors)
{
    // A null text counts as empty, and the length of 0 keeps the mark check below from reading
    // through the pointer.
    if (text == nullptr)
        length = 0;
    if (StartsWithByteOrderMark(text, length))
    {
        text += 3;
        length -= 3;
    }

    ShaderParseContext& context = GetShaderParseContext();
    context.rendererCode = rendererCode;
    context.skipSubProgram = false;
    context.ClearPendingPrograms();

    ParserStateStack& stack = GetParserStateStack();
    // States above this depth belong to this parse: from depth 0, one that stops with two nested
    // states pushed leaves 3 to free, the default included.
    const size_t depthBefore = stack.Size();
    stack.Push(CreateDefaultParserShaderState());
    ResetCurrentShaderName();
    context.errors = &errors;

    ParserShader* shader = CreateParserShader();
    context.shader = shader;

    // Stays an error unless the grammar runs, so a failed allocation or a scanner that cannot
    // begin also ends in null.
    int32_t result = kShaderParseSyntaxError;
    {
        // Declared before the scanner that uses it, so it is destroyed after it.
        StackAllocator tempStrings(kTempStringBlockSize, kMemTempOverflow, "ALLOC_TEMP_STRINGS");
        ShaderTextScanner scanner(errors, &tempStrings);
        context.scanner = &scanner;
        if (shader != nullptr && scanner.BeginScanning(text != nullptr ? text : "", length))
            result = ParseShaderTokens();
        scanner.EndScanning();
        context.scanner = nullptr;
    }

    context.shader = nullptr;
    context.errors = nullptr;
    context.skipSubProgram = false;
    context.ClearPendingPrograms();
    UnwindParserStates(depthBefore);

    if (result != kShaderParseComplete)
    {
        DestroyParserShader(shader);
        return nullptr;
    }
    return shader;
}
