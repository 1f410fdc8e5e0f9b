#pragma once

#include <string>
#include <vector>

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
// What tests see of the kit's entry points: an optional log of every operation with its
// arguments ("Channel::setPan(0.5)"), and results injected for one call of a named operation.
class KitCallLog
{
public:
    static void Enable(bool enabled);
    static bool IsEnabled();
    static void Clear();
    static std::vector<std::string> Entries();
    // The next call of `operation` (as "System::init") returns `result` without acting.
    static void FailNextCall(const char* operation, FMOD_RESULT result);
    static void ClearInjectedFailures();

    // True while the log records or a result is injected: only then do entry points describe
    // their arguments.
    static bool IsActive();
    // Called by every entry point: logs it and answers an injected result (FMOD_OK for none).
    static FMOD_RESULT Enter(const char* operation, const std::string& arguments);
};

std::string KitArguments();
std::string KitArgument(const void* pointer);
std::string KitArgument(const char* text);
std::string KitArgument(float value);
std::string KitArgument(double value);
std::string KitArgument(bool value);
std::string KitArgument(int value);
std::string KitArgument(unsigned int value);
std::string KitArgument(unsigned long long value);
std::string KitArgument(const FMOD_VECTOR* value);

template <class First, class... Rest>
std::string KitArguments(const First& first, const Rest&... rest)
{
    std::string text = KitArgument(first);
    ((text += ", ", text += KitArgument(rest)), ...);
    return text;
}
}  // namespace FMOD

// The first line of every kit operation.
#define FMOD_KIT_ENTER(operation, ...)                                                              \
    do                                                                                               \
    {                                                                                                \
        if (::FMOD::KitCallLog::IsActive())                                                          \
        {                                                                                            \
            FMOD_RESULT injected_ = ::FMOD::KitCallLog::Enter(operation, ::FMOD::KitArguments(__VA_ARGS__)); \
            if (injected_ != FMOD_OK)                                                                \
                return injected_;                                                                    \
        }                                                                                            \
    } while (false)
