#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ObjectModel/Component.h"

// Stands in for the mesh renderer, the component kind that links itself into a mesh's user list:
// it records the mesh messages it is sent. It borrows a class ID that no class of the mesh tests
// registers, since the renderer tests' renderer takes the mesh renderer's.
class MeshUserStandIn : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(MeshUserStandIn, Component, 300)
public:
    MeshUserStandIn(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode), node(this) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    static void RegisterHandlers();

    MeshUserNode node;
    // (message name, instance ID of the mesh the message came with)
    std::vector<std::pair<std::string, int>> heard;
    // Runs after a message is recorded.
    std::function<void(MeshUserStandIn&)> onMessage;
};

// A new registered mesh, as scripts create it (AfterLoad with mode 4).
Mesh* NewTestMesh();
MeshUserStandIn* NewTestMeshUser();
void DestroyTestObject(Object* object);

std::vector<Vector3f> GridPositions(uint32_t count);
