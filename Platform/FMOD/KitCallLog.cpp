/*
 * Records kit calls as text and lets a test make a chosen call fail. A caller can ask IsActive
 * cheaply, build its argument text with the KitArgument overloads and pass it to Enter, which logs
 * the call and returns either an injected error or FMOD_OK. One mutex guards both lists, while two
 * atomic flags can be read without it.
 */
#include "Platform/FMOD/KitCallLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace FMOD
{
namespace
{
struct InjectedFailure
{
    std::string operation;
    FMOD_RESULT result;
};

std::mutex gLogLock;
std::atomic<bool> gEnabled{false};
std::atomic<bool> gHasFailures{false};
std::vector<std::string> gEntries;
std::vector<InjectedFailure> gFailures;

std::string Formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}
}  // namespace

void KitCallLog::Enable(bool enabled) { gEnabled.store(enabled); }
bool KitCallLog::IsEnabled() { return gEnabled.load(); }

void KitCallLog::Clear()
{
    std::lock_guard<std::mutex> lock(gLogLock);
    gEntries.clear();
}

std::vector<std::string> KitCallLog::Entries()
{
    std::lock_guard<std::mutex> lock(gLogLock);
    return gEntries;
}

void KitCallLog::FailNextCall(const char* operation, FMOD_RESULT result)
{
    std::lock_guard<std::mutex> lock(gLogLock);
    gFailures.push_back({operation, result});
    gHasFailures.store(true);
}

void KitCallLog::ClearInjectedFailures()
{
    std::lock_guard<std::mutex> lock(gLogLock);
    gFailures.clear();
    gHasFailures.store(false);
}

// Takes no lock, so it costs little when both features are off. A change made on another thread
// may be seen slightly late.
bool KitCallLog::IsActive() { return gEnabled.load(std::memory_order_relaxed) || gHasFailures.load(std::memory_order_relaxed); }

FMOD_RESULT KitCallLog::Enter(const char* operation, const std::string& arguments)
{
    std::lock_guard<std::mutex> lock(gLogLock);
    // Checked again because Enter may be reached only on account of a pending failure, with
    // logging off.
    if (gEnabled.load())
        gEntries.push_back(std::string(operation) + "(" + arguments + ")");
    for (size_t i = 0; i < gFailures.size(); ++i)
    {
        if (gFailures[i].operation == operation)
        {
            FMOD_RESULT result = gFailures[i].result;
            // Each injected failure is used up by one call. Two queued for the same operation are
            // returned in the order added, and other operations leave them waiting.
            gFailures.erase(gFailures.begin() + static_cast<long>(i));
            gHasFailures.store(!gFailures.empty());
            return result;
        }
    }
    return FMOD_OK;
}

std::string KitArguments() { return std::string(); }
// The address is left out, so logs from two runs can be compared.
std::string KitArgument(const void* pointer) { return pointer == nullptr ? "null" : "ptr"; }
// The quotes tell a string reading null from a null pointer.
std::string KitArgument(const char* text) { return text == nullptr ? "null" : std::string("\"") + text + "\""; }
// %g keeps six significant digits: 0.1f logs as 0.1, but 1234567 as 1.23457e+06.
std::string KitArgument(float value) { return Formatted("%g", value); }
std::string KitArgument(double value) { return Formatted("%g", value); }
std::string KitArgument(bool value) { return value ? "true" : "false"; }
std::string KitArgument(int value) { return std::to_string(value); }
std::string KitArgument(unsigned int value) { return std::to_string(value); }
std::string KitArgument(unsigned long long value) { return std::to_string(value); }
std::string KitArgument(const FMOD_VECTOR* value)
{
    if (value == nullptr)
        return "null";
    return "(" + KitArgument(value->x) + " " + KitArgument(value->y) + " " + KitArgument(value->z) + ")";
}
}  // namespace FMOD
