/*
 * Sends creation and destruction of instances through two static delegates, or to the engine where
 * a delegate is null. The delegates are read at each call, so a hook may be set or cleared while
 * the game runs. They are independent: with only instantiateHook set, the objects it makes still
 * end in the engine's Destroy.
 */
#include "Game/Kit/Pooling/InstanceHooks.h"

#include "Game/Kit/KitAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Quillomar::InstanceHooks::InstantiateDelegate, Quillomar::kKitAssemblyName, "Quillomar",
                    "InstanceHooks/InstantiateDelegate", System::MulticastDelegate)
{
    // The slash in the registered name is the .NET notation for a nested type; the declaring class
    // ties the delegate to its outer class.
    c.DeclaringClass<Quillomar::InstanceHooks>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(Quillomar::InstanceHooks::DestroyDelegate, Quillomar::kKitAssemblyName, "Quillomar",
                    "InstanceHooks/DestroyDelegate", System::MulticastDelegate)
{
    c.DeclaringClass<Quillomar::InstanceHooks>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(Quillomar::InstanceHooks, Quillomar::kKitAssemblyName, "Quillomar", "InstanceHooks", System::Object)
{
    using Quillomar::InstanceHooks;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&InstanceHooks::instantiateHook>("instantiateHook");
    c.StaticField<&InstanceHooks::destroyHook>("destroyHook");
    c.Method<&InstanceHooks::Instantiate>("Instantiate");
    c.Method<&InstanceHooks::Destroy>("Destroy");
}

namespace Quillomar
{
InstanceHooks::InstantiateDelegate* InstanceHooks::instantiateHook = nullptr;
InstanceHooks::DestroyDelegate* InstanceHooks::destroyHook = nullptr;

OrvexEngine::GameObject* InstanceHooks::Instantiate(OrvexEngine::GameObject* prefab, OrvexEngine::Vector3 position,
                                                    OrvexEngine::Quaternion rotation)
{
    // A set hook replaces the engine call entirely, and its result goes back unchecked, null
    // included.
    if (instantiateHook != nullptr)
        return instantiateHook->Invoke(prefab, position, rotation);
    OrvexEngine::Object* clone = OrvexEngine::Object::Instantiate(prefab, position, rotation);
    // IsInstance turns a clone of another type into null where a cast would raise.
    return xelcor::IsInstance<OrvexEngine::GameObject>(reinterpret_cast<XelcorObject*>(clone));
}

void InstanceHooks::Destroy(OrvexEngine::GameObject* instance)
{
    // With a hook set, the object lives on unless the hook itself destroys it.
    if (destroyHook != nullptr)
        destroyHook->Invoke(instance);
    else
        OrvexEngine::Object::Destroy(instance);
}
}
