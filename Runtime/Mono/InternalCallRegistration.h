#pragma once

// Every internal call the engine offers managed code, registered by name before the runtime
// initialises so that no managed code can run ahead of its native functions. Each class block
// hands its table over once while the engine starts; RegisterAllInternalCalls passes every entry
// to the runtime.

#include <cstddef>

namespace xelcor
{
struct InternalCallEntry;
}

constexpr int kMaxInternalCallTables = 128;

// Refused with an error when the list of tables is full.
void AddInternalCallTable(const xelcor::InternalCallEntry* entries, size_t count);
template <size_t N>
void AddInternalCallTable(const xelcor::InternalCallEntry (&entries)[N])
{
    AddInternalCallTable(entries, N);
}
void RegisterAllInternalCalls();
// How many names the last RegisterAllInternalCalls registered.
int GetRegisteredInternalCallCount();
