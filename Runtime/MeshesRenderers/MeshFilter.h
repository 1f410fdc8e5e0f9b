#pragma once

#include <cstdint>

#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/PPtr.h"

class Mesh;

// The component that names the mesh its game object draws (class 33). It hands the mesh to
// the mesh renderer on the same game object whenever it is loaded, changed or a component is
// added. Main thread only.
class MeshFilter : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(MeshFilter, Component, 33)
public:
    MeshFilter(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

    static void InitializeClass();
    void AfterLoad(int mode) override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    Mesh* GetSharedMesh() const;
    int32_t GetSharedMeshInstanceID() const { return m_Mesh.GetInstanceID(); }
    void SetSharedMesh(int32_t meshInstanceID);
    // The mesh private to this filter, copied from the shared one on first use ("mesh").
    Mesh* GetInstantiatedMesh();
    void AssignMeshToRenderer();

private:
    PPtr<Mesh> m_Mesh;
};

// What a filter needs of the mesh renderer (class 23) on its game object. The renderer
// installs it; until then a filter tells no renderer anything.
struct MeshFilterRendererFunctions
{
    int32_t (*getSharedMesh)(Component& meshRenderer) = nullptr;
    void (*setSharedMesh)(Component& meshRenderer, int32_t meshInstanceID) = nullptr;
};
void SetMeshFilterRendererFunctions(const MeshFilterRendererFunctions& functions);

// Whether the game is playing; null answers yes (a player always plays).
using MeshFilterIsPlayingQuery = bool (*)();
void SetMeshFilterIsPlayingQuery(MeshFilterIsPlayingQuery query);

// The mesh private to `filter`: `mesh` itself when the filter already owns it, else a copy of
// it named "<name> Instance", else (no mesh, or one without CPU vertices) a reset mesh named
// after the filter. Null only when no mesh could be made.
Mesh* GetInstantiatedMesh(Mesh* mesh, MeshFilter& filter);
