#pragma once

// A cheap per-thread record of the managed methods being run, for stack traces. The invoke
// boundary pushes the method it calls; managed code may push a named frame of its own.

#include <string>
#include <vector>

struct XelcorMethod;

namespace xelcor
{
namespace shadow_stack_detail
{
constexpr int kCapacity = 256;

// A method frame is its method alone; a named frame has no method and its text. The text of a
// method frame is stale and never read, so a method push is one store.
struct Entry
{
    const XelcorMethod* method;
    const char* text;
};

struct State
{
    Entry entries[kCapacity];
    int depth;  // may exceed the capacity; frames beyond it are counted, not recorded
};

// Zero-initialised per thread; visible here so that every invoke pushes and pops in line.
inline thread_local State tState = {};

inline void PushMethod(const XelcorMethod* method)
{
    State& stack = tState;
    if (stack.depth < kCapacity) [[likely]]
        stack.entries[stack.depth].method = method;
    ++stack.depth;
}

inline void PushText(const char* text)
{
    State& stack = tState;
    if (stack.depth < kCapacity)
        stack.entries[stack.depth] = {nullptr, text};
    ++stack.depth;
}
}

class ShadowFrame
{
public:
    explicit ShadowFrame(const XelcorMethod* method) { shadow_stack_detail::PushMethod(method); }
    // e.g. "OrvexEngine.Debug:Log(Object)"
    explicit ShadowFrame(const char* frameText) { shadow_stack_detail::PushText(frameText); }
    ~ShadowFrame() { --shadow_stack_detail::tState.depth; }
    ShadowFrame(const ShadowFrame&) = delete;
    ShadowFrame& operator=(const ShadowFrame&) = delete;
};

// Innermost frame first, one line per frame: "Namespace.Class:Method(ParameterTypes)\n".
std::string CurrentStackTrace();
// The recorded frames, innermost first: a method frame's method, or a named frame's text.
std::vector<shadow_stack_detail::Entry> CurrentStackFrames();
int ShadowStackDepth();
}
