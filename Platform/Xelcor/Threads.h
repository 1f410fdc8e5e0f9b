#pragma once

// Attaching threads to the runtime. An attached thread is registered with the collector
// (its stack is scanned) and has a managed System.Threading.Thread object.

#include "Platform/Xelcor/Metadata.h"

namespace xelcor
{
void AttachMainThread();
// The calling thread's thread object; attaching an attached thread returns the same object.
// Null before the runtime has started.
XelcorObject* AttachCurrentThread();
// Detaches the calling thread when `thread` is its thread object.
void DetachThread(XelcorObject* thread);
// Null when the calling thread is not attached.
XelcorObject* CurrentThreadObject();
}
