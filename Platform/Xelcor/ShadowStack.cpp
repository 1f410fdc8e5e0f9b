#include "Platform/Xelcor/ShadowStack.h"

#include "Platform/Xelcor/Metadata.h"

namespace xelcor
{
namespace
{
constexpr int kShadowStackCapacity = 256;

struct ShadowEntry
{
    const XelcorMethod* method;
    const char* text;
};

struct ShadowStackState
{
    ShadowEntry entries[kShadowStackCapacity];
    int depth = 0;  // may exceed the capacity; frames beyond it are counted, not recorded
};

thread_local ShadowStackState tShadowStack;

void Push(const XelcorMethod* method, const char* text)
{
    ShadowStackState& stack = tShadowStack;
    if (stack.depth < kShadowStackCapacity)
        stack.entries[stack.depth] = {method, text};
    ++stack.depth;
}

std::string DescribeFrame(const ShadowEntry& entry)
{
    if (entry.text != nullptr)
        return entry.text;
    const XelcorMethod* method = entry.method;
    std::string line = FullName(method->klass) + ":" + method->name + "(";
    for (size_t i = 0; i < method->parameterTypes.size(); ++i)
        line += (i == 0 ? "" : ",") + TypeName(method->parameterTypes[i]);
    return line + ")";
}
}

ShadowFrame::ShadowFrame(const XelcorMethod* method)
{
    Push(method, nullptr);
}

ShadowFrame::ShadowFrame(const char* frameText)
{
    Push(nullptr, frameText);
}

ShadowFrame::~ShadowFrame()
{
    --tShadowStack.depth;
}

std::string CurrentStackTrace()
{
    const ShadowStackState& stack = tShadowStack;
    std::string trace;
    int recorded = stack.depth < kShadowStackCapacity ? stack.depth : kShadowStackCapacity;
    for (int i = recorded - 1; i >= 0; --i)
        trace += DescribeFrame(stack.entries[i]) + "\n";
    return trace;
}

int ShadowStackDepth()
{
    return tShadowStack.depth;
}
}
