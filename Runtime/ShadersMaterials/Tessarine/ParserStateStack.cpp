/*
 * Holds one process-wide state stack, created on demand; destroying it does not free states still
 * on it, and a later call recreates it.
 */
#include "Runtime/ShadersMaterials/Tessarine/ParserStateStack.h"

namespace
{
ParserStateStack* g_ParserStateStack = nullptr;
}

ParserStateStack& GetParserStateStack()
{
    CreateParserStateStack();
    return *g_ParserStateStack;
}

void CreateParserStateStack()
{
    if (g_ParserStateStack == nullptr)
        g_ParserStateStack = new ParserStateStack();
}

void DestroyParserStateStack()
{
    delete g_ParserStateStack;
    g_ParserStateStack = nullptr;
}
