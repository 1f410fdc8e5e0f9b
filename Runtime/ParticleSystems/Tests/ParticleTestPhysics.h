#pragma once

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Tests/Support/PhysicsInterfaceStub.h"

// A physics module that answers one gravity.
class FixedGravityPhysics : public PhysicsInterfaceStub
{
public:
    explicit FixedGravityPhysics(const Vector3f& g) : gravity(g) {}
    Vector3f GetGravity() override { return gravity; }
    Vector3f gravity;
};

// Installs a physics module for one test and takes it away again.
class ScopedPhysics
{
public:
    explicit ScopedPhysics(IPhysics* physics) : m_Previous(GetPhysicsInterface()) { SetPhysicsInterface(physics); }
    ~ScopedPhysics() { SetPhysicsInterface(m_Previous); }
    ScopedPhysics(const ScopedPhysics&) = delete;
    ScopedPhysics& operator=(const ScopedPhysics&) = delete;

private:
    IPhysics* m_Previous;
};
