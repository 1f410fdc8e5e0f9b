/*
 * Finds a component's kit joint by a runtime cast across to the JointHolder interface.
 */
#include "Runtime/PhysicsIntegration/JointHolder.h"

#include "Runtime/ObjectModel/Component.h"

physx::PxJoint* JointOfComponent(Component& component)
{
    auto* holder = dynamic_cast<JointHolder*>(&component);
    return holder != nullptr ? holder->GetKitJoint() : nullptr;
}
