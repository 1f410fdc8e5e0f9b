/*
 * Clones and destroys objects by direct engine calls, keeping no state and no record of what it
 * made.
 */
#include "Game/Kit/Pooling/InstanceHelper.h"

#include "Game/Kit/KitAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Quillomar::InstanceHelper, Quillomar::kKitAssemblyName, "Quillomar", "InstanceHelper", System::Object)
{
    using Quillomar::InstanceHelper;
    // Abstract and sealed together are how .NET metadata marks a static class: it can be neither
    // instantiated nor derived from.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Method<&InstanceHelper::Spawn>("Spawn");
    c.Method<&InstanceHelper::Despawn>("Despawn");
}

namespace Quillomar
{
OrvexEngine::Transform* InstanceHelper::Spawn(OrvexEngine::Transform* prefab, OrvexEngine::Vector3 position,
                                              OrvexEngine::Quaternion rotation)
{
    OrvexEngine::Object* clone = OrvexEngine::Object::Instantiate(prefab, position, rotation);
    if (clone == nullptr)
        return nullptr;
    // CastClass insists on the type: a clone that was no Transform would raise an exception
    // instead of passing as null.
    return xelcor::CastClass<OrvexEngine::Transform>(reinterpret_cast<XelcorObject*>(clone));
}

void InstanceHelper::Despawn(OrvexEngine::Transform* instance)
{
    OrvexEngine::Object::Destroy(xelcor::NullCheck(instance)->get_gameObject());
}
}
