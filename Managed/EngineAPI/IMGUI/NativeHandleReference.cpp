#include "Managed/EngineAPI/IMGUI/NativeHandleReference.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::NativeHandleReference, OrvexEngine::kEngineImageName, "OrvexEngine", "NativeHandleReference",
                    System::Object)
{
    using OrvexEngine::NativeHandleReference;
    c.Flags(kTypeAttributePublic);
    c.Field<&NativeHandleReference::m_Ptr>("m_Ptr", kFieldFamily);
    c.Constructor<&NativeHandleReference::_ctor>();
    c.Method<&NativeHandleReference::op_Equality>("op_Equality");
    c.Method<&NativeHandleReference::op_Inequality>("op_Inequality");
    c.Virtual<&NativeHandleReference::Equals>("Equals");
    c.Virtual<&NativeHandleReference::GetHashCode>("GetHashCode");
}

namespace OrvexEngine
{
bool NativeHandleReference::op_Equality(NativeHandleReference* a, NativeHandleReference* b)
{
    if (a == nullptr && b == nullptr)
        return true;
    if (a == nullptr)
        return b->m_Ptr == nullptr;
    if (b == nullptr)
        return a->m_Ptr == nullptr;
    return a->m_Ptr == b->m_Ptr;
}

bool NativeHandleReference::Equals(System::Object* other)
{
    return op_Equality(xelcor::IsInstance<NativeHandleReference>(reinterpret_cast<XelcorObject*>(other)), this);
}

int32_t NativeHandleReference::GetHashCode()
{
    return static_cast<int32_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_Ptr)));
}
}
