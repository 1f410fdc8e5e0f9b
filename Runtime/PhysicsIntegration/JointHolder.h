#pragma once

namespace physx
{
class PxJoint;
}
class Component;

// What a joint component offers the physics: the kit joint it keeps, whose user data is the
// component. No joint component is registered in this build.
class JointHolder
{
public:
    virtual ~JointHolder() = default;
    virtual physx::PxJoint* GetKitJoint() = 0;
};

// The kit joint of a component that holds one, else null.
physx::PxJoint* JointOfComponent(Component& component);
