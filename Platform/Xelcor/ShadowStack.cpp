/*
 * Reads the calling thread's shadow stack and returns it as text or as a list of frames, innermost
 * first. Both walks clamp the depth to the capacity, because the depth goes on counting after the
 * entry array is full. The depth itself is returned unclamped.
 */
#include "Platform/Xelcor/ShadowStack.h"

#include "Platform/Xelcor/Metadata.h"

namespace xelcor
{
namespace
{
using shadow_stack_detail::Entry;
using shadow_stack_detail::kCapacity;
using shadow_stack_detail::tState;

std::string DescribeFrame(const Entry& entry)
{
    const XelcorMethod* method = entry.method;
    // Only a named frame has a null method, so its text is read here and nowhere else.
    if (method == nullptr)
        return entry.text != nullptr ? entry.text : "";
    std::string line = FullName(method->klass) + ":" + method->name + "(";
    for (size_t i = 0; i < method->parameterTypes.size(); ++i)
        line += (i == 0 ? "" : ",") + TypeName(method->parameterTypes[i]);
    return line + ")";
}
}

std::string CurrentStackTrace()
{
    const shadow_stack_detail::State& stack = tState;
    std::string trace;
    // At depth 300 this gives 256: entries 255 down to 0 are listed, and the 44 innermost frames
    // are left out.
    int recorded = stack.depth < kCapacity ? stack.depth : kCapacity;
    for (int i = recorded - 1; i >= 0; --i)
        trace += DescribeFrame(stack.entries[i]) + "\n";
    return trace;
}

std::vector<Entry> CurrentStackFrames()
{
    const shadow_stack_detail::State& stack = tState;
    std::vector<Entry> frames;
    const int recorded = stack.depth < kCapacity ? stack.depth : kCapacity;
    frames.reserve(size_t(recorded > 0 ? recorded : 0));
    for (int i = recorded - 1; i >= 0; --i)
        frames.push_back(stack.entries[i]);
    return frames;
}

int ShadowStackDepth()
{
    return tState.depth;
}
}
