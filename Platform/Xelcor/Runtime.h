#pragma once

// Runtime start and stop, the managed assemblies it knows, the root domain, and the
// defined point where finalizers run.

#include <initializer_list>

#include "Platform/Xelcor/Metadata.h"

namespace xelcor
{
constexpr const char* kCorlibImageName = "mscorlib.dll";

using ClassGetter = XelcorClass* (*)();

// Describes every class of a managed assembly so that lookups by name find them. Each
// managed library calls this once (from its Register<Name>Assembly function) before the
// engine opens its assembly.
XelcorImage* RegisterAssembly(const char* imageName, std::initializer_list<ClassGetter> classes);

// Starts the collector and the core library on the calling (main) thread; repeated calls
// return the same domain.
XelcorDomain* InitializeRuntime(const char* domainName);
// Collects, then on the main thread runs the finalizer of every object still registered for one,
// whether found dead or still reachable; an object finalized here is not finalized again.
void ShutdownRuntime();
bool RuntimeInitialized();
bool IsRuntimeMainThread();

XelcorImage* CorlibImage();
XelcorDomain* RootDomain();

// Collects and, on the main thread, runs the finalizers that became due.
void CollectAndFinalize();
// Runs due finalizers when called on the main thread; returns how many ran.
int RunFinalizersOnMainThread();

// The process-wide path for exceptions nobody caught: raises the domain's
// UnhandledException event.
void ReportUnhandledException(XelcorObject* exception);

void RegisterCorlibClasses();
}
