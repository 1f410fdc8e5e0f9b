// Instances of custom attributes: made on each query from the record of their place of use, so
// every caller gets its own object, as the runtime's reflection gives them.

#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Platform/Xelcor/Invocation.h"

namespace xelcor
{
XelcorObject* NewAttributeString(const char* text)
{
    return System::String::FromUtf8(text);
}

XelcorObject* TypeObjectOf(XelcorClass* klass)
{
    return System::Type::Of(klass);
}

XelcorObject* NewAttributeInstance(const XelcorAttribute& attribute)
{
    if (attribute.create)
        return attribute.create();
    XelcorClass* klass = attribute.klass->describe != nullptr ? attribute.klass->describe() : attribute.klass;
    XelcorObject* instance = NewObject(klass);
    RunDefaultConstructor(instance);
    return instance;
}
}
