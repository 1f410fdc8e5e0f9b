#pragma once

// A cheap per-thread record of the managed methods being run, for stack traces. The invoke
// boundary pushes the method it calls; managed code may push a named frame of its own.

#include <string>

struct XelcorMethod;

namespace xelcor
{
class ShadowFrame
{
public:
    explicit ShadowFrame(const XelcorMethod* method);
    explicit ShadowFrame(const char* frameText);  // e.g. "OrvexEngine.Debug:Log(Object)"
    ~ShadowFrame();
    ShadowFrame(const ShadowFrame&) = delete;
    ShadowFrame& operator=(const ShadowFrame&) = delete;
};

// Innermost frame first, one line per frame: "Namespace.Class:Method(ParameterTypes)\n".
std::string CurrentStackTrace();
int ShadowStackDepth();
}
