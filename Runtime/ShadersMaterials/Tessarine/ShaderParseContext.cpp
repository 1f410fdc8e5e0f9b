/*
 * Holds the process-wide state of the current parse, routes its error messages and saves and
 * restores the parser state around nested blocks.
 */
#include "Runtime/ShadersMaterials/Tessarine/ShaderParseContext.h"

#include <string>

#include "Runtime/ShadersMaterials/Tessarine/ParserShaderState.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserStateStack.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTextScanner.h"

namespace
{
ShaderParseContext g_ParseContext;
}

ShaderParseContext& GetShaderParseContext()
{
    return g_ParseContext;
}

void ReportParseError(const char* message)
{
    ShaderParseContext& context = GetShaderParseContext();
    if (context.scanner != nullptr)
        context.scanner->ReportParseError(message);
    else if (context.errors != nullptr)
        context.errors->AddError(std::string("Parse error: ") + message, 0, false, false);
}

void PushParserState()
{
    ParserStateStack& stack = GetParserStateStack();
    const ParserShaderState* current = stack.Top();
    // Pushing a copy keeps changes in the nested block from reaching the enclosing state. The
    // first push, with nothing to copy, starts from the defaults.
    stack.Push(current != nullptr ? new ParserShaderState(*current) : CreateDefaultParserShaderState());
}

void PopParserState()
{
    ParserStateStack& stack = GetParserStateStack();
    // A pop on an empty stack does nothing; otherwise the popped state is destroyed and the one
    // beneath becomes current.
    if (!stack.Empty())
        DestroyParserShaderState(stack.Pop());
}
