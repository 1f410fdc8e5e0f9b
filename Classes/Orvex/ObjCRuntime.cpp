#include "Classes/Orvex/ObjCRuntime.h"

#include "Classes/ShellProcess.h"

void ObjCSetKnownInstanceMethod(HostObjCClass* cls, const std::string& selector, HostIMP implementation)
{
    const HostObjCMethod* known = HostClassGetInstanceMethod(cls, selector);
    ShellAssert(known != nullptr, "m");
    if (known == nullptr)
        return;
    // A copy: adding to the class may move the method table the inherited entry lives in.
    const std::string types = known->typeEncoding;
    if (!HostClassAddMethod(cls, selector, implementation, types))
        HostClassReplaceMethod(cls, selector, implementation, types);
}
