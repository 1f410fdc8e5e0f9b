/*
 * Registers the static class System.GC and forwards its Collect to the runtime, which does the
 * collecting and finalizing.
 */
#include "Platform/Xelcor/ClassLibrary/System/GC.h"

#include "Platform/Xelcor/Runtime.h"

XELCOR_DEFINE_CLASS(System::GC, xelcor::kCorlibImageName, "System", "GC", System::Object)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Method<&System::GC::Collect>("Collect");
}

namespace System
{
void GC::Collect()
{
    xelcor::CollectAndFinalize();
}
}
