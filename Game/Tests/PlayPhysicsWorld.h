#pragma once

// The ship's test world with 3D physics on as well (bodies, colliders and triggers of the real
// physics module, stepped in the fixed steps once m_SimulateBodies is set), the tags of the level's small pieces, and builders of native components and
// materials for the pieces' tests. Materials made here are destroyed with the test.

#include <string>

#include "Game/Tests/PlayTestWorld.h"
#include "Runtime/PhysicsIntegration/PhysicsModule.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Tests/Support/ScopedJobWorkers.h"

class Material;
class PhysicsManager;

class PlayPhysicsWorldTest : public PlayWorldTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // One player frame after a step of the 3D physics (its contacts and triggers delivered).
    void Frame3D(double seconds = kFrameSeconds);
    void Frames3D(int count, double seconds = kFrameSeconds);

    // A new material with a white tint and a main texture slot, as a shader's would have.
    static Material& TintedMaterial();
    // A new tinted material, given to the renderer as its only one.
    static void GiveMaterial(Object& renderer);
    // A piece under the parent whose mesh spans 2 wide and 1 high about its position.
    GameObject& MeshPiece(OrvexEngine::Vector3 at, GameObject& parent);
    // The managed component of a native one.
    template <class T>
    static T* ManagedOf(Object& native)
    {
        return GameTest::Managed<T>(&native);
    }

private:
    // The physics step hands its work to the job workers: one is enough.
    ScopedJobWorkers m_Workers{1};
    PhysicsModule m_Module;
    PhysicsManager* m_Physics = nullptr;
};
