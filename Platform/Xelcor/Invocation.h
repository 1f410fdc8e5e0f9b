#pragma once

// The boundary where native code calls managed methods: managed exceptions stop here.

#include "Platform/Xelcor/Metadata.h"

namespace xelcor
{
// Calls the method itself (no virtual dispatch). `self` is the object for reference
// classes and the address of the value for value types. The exception cell, when given,
// is cleared first and receives a raised exception; without a cell a raised exception goes
// to the unhandled-exception path. The result is boxed for value results, null for void.
XelcorObject* RuntimeInvoke(const XelcorMethod* method, void* self, void** arguments, XelcorObject** exception);

// Runs the parameterless constructor; raises when there is none or it raises.
void RunDefaultConstructor(XelcorObject* object);
}
