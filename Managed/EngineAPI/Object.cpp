#include "Managed/EngineAPI/Object.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Object, OrvexEngine::kEngineImageName, "OrvexEngine", "Object", System::Object)
{
    using OrvexEngine::Object;
    c.Flags(kTypeAttributePublic);
    c.Field<&Object::m_InstanceID>("m_InstanceID", kFieldPrivate);
    c.Field<&Object::m_CachedPtr>("m_CachedPtr", kFieldPrivate);
    c.Method<&Object::GetInstanceID>("GetInstanceID");
    c.Virtual<&Object::GetHashCode>("GetHashCode");
    c.Virtual<&Object::Equals>("Equals");
    c.Method<&Object::CompareObjects>("CompareObjects");
    c.Method<&Object::op_Equality>("op_Equality");
    c.Method<&Object::op_Inequality>("op_Inequality");
    c.Method<&Object::op_Implicit>("op_Implicit");
}

namespace OrvexEngine
{
bool Object::CompareObjects(Object* a, Object* b)
{
    if (a == nullptr && b == nullptr)
        return true;
    if (a == nullptr)
        return b->m_CachedPtr == nullptr;
    if (b == nullptr)
        return a->m_CachedPtr == nullptr;
    return a->m_InstanceID == b->m_InstanceID;
}

bool Object::Equals(System::Object* other)
{
    Object* otherObject = xelcor::IsInstance<Object>(other);
    // Something that is not an engine object equals this one only when both count as null.
    if (other != nullptr && otherObject == nullptr)
        return false;
    return CompareObjects(this, otherObject);
}
}
