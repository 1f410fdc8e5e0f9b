#pragma once

// Internal calls: native functions registered by name ("Namespace.Class::Method") that
// managed code calls. The managed side resolves its full signature once and keeps the
// function in a slot of its own; an unresolved name raises MissingMethodException with the
// signature, and the slot stays empty so a later call tries again.
//
// One declarative list per managed class yields both sides. A list row is
//   X(Name, ReturnType, (ParameterTypes...), "Namespace.Class::Method", "(Managed,Parameter,Types)")
// Managed side:  LIST(XELCOR_INTERNAL_CALL_WRAPPER)  defines `Name::Invoke(arguments...)`.
// Native side:   const xelcor::InternalCallEntry kEntries[] = { LIST(XELCOR_INTERNAL_CALL_ENTRY) };
//                with a native function `Name` of exactly that type in scope.

#include <atomic>
#include <cstddef>

#include "Platform/Xelcor/ObjectLayout.h"

namespace xelcor
{
void AddInternalCall(const char* name, const void* function);
// The exact signature first, then the name before "(".
const void* ResolveInternalCall(const char* signature);
XelcorObject* NewMissingMethodException(const char* signature);
[[noreturn]] void RaiseMissingMethod(const char* signature);

struct InternalCallEntry
{
    const char* name;
    const void* function;
};

template <size_t N>
void RegisterInternalCalls(const InternalCallEntry (&entries)[N])
{
    for (const InternalCallEntry& entry : entries)
        AddInternalCall(entry.name, entry.function);
}

template <size_t N>
struct FixedSignature
{
    char text[N];
    constexpr FixedSignature(const char (&signature)[N])
    {
        for (size_t i = 0; i < N; ++i)
            text[i] = signature[i];
    }
};

template <FixedSignature Signature, typename Function>
struct InternalCall;

template <FixedSignature Signature, typename R, typename... A>
struct InternalCall<Signature, R(A...)>
{
    using Function = R (*)(A...);

    static inline std::atomic<Function> s_Slot{nullptr};

    static R Invoke(A... arguments)
    {
        Function function = s_Slot.load(std::memory_order_relaxed);
        if (function == nullptr)
            function = Resolve();
        return function(arguments...);
    }

    static Function Resolve()
    {
        auto function = reinterpret_cast<Function>(const_cast<void*>(ResolveInternalCall(Signature.text)));
        if (function == nullptr)
            RaiseMissingMethod(Signature.text);
        s_Slot.store(function, std::memory_order_relaxed);
        return function;
    }

    static bool Resolved() { return s_Slot.load(std::memory_order_relaxed) != nullptr; }
};
}

#define XELCOR_INTERNAL_CALL_WRAPPER(Name, ReturnType, Parameters, MethodName, ParameterSignature) \
    using Name = ::xelcor::InternalCall<MethodName ParameterSignature, ReturnType Parameters>;

#define XELCOR_INTERNAL_CALL_ENTRY(Name, ReturnType, Parameters, MethodName, ParameterSignature) \
    {MethodName, reinterpret_cast<const void*>(static_cast<ReturnType(*) Parameters>(&Name))},
