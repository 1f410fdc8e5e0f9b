#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Mono/ScriptingWrappers.h"

// One stored listener of a content line: "<object>.<script class>.<method>" with an optional
// constant argument: "(<int>)", "(<float>)", "('<text>')" (no blanks) or "(true|false)". The mode
// is the listener mode the engine calls it in: 1 without an argument, 3 int, 4 float, 5 string,
// 6 bool.
struct ContentListener
{
    std::string objectPath;
    std::string scriptClass;
    std::string method;
    int32_t mode = 1;
    int32_t intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    bool boolArgument = false;
};

inline constexpr int32_t kContentListenerVoid = 1;
inline constexpr int32_t kContentListenerInt = 3;
inline constexpr int32_t kContentListenerFloat = 4;
inline constexpr int32_t kContentListenerString = 5;
inline constexpr int32_t kContentListenerBool = 6;

// Split from the right: object paths may hold dots. False with the cause.
bool ParseContentListener(const std::string& text, ContentListener& listener, std::string& cause);

// Whether the class (or a base) has an instance method of that name taking the listener's
// argument, or nothing when it has none. False with the cause naming the method.
bool FindContentListenerMethod(ScriptingClassPtr klass, const ContentListener& listener, std::string& cause);
