/*
 * Keeps a component's mesh reference and passes its instance ID to the mesh renderer on the same
 * game object through two installed function pointers. Loading and the component-added message go
 * through AssignMeshToRenderer, which writes only when the IDs differ, while SetSharedMesh writes
 * straight through. GetInstantiatedMesh gives the filter a mesh of its own and sends a new ID back
 * through SetSharedMesh, so that the renderer follows. The function pointers and the play query
 * are globals shared by all filters.
 */
#include "Runtime/MeshesRenderers/MeshFilter.h"

#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/ObjectCloning.h"

namespace
{
constexpr int kMeshRendererClassID = 23;
constexpr uint32_t kMeshFieldMetaFlags = 0x800;

MeshFilterRendererFunctions gRenderer;
MeshFilterIsPlayingQuery gIsPlaying = nullptr;

void HandleDidAddComponent(Object* receiver, int, MessageData&)
{
    static_cast<MeshFilter*>(receiver)->AssignMeshToRenderer();
}

Component* FindMeshRenderer(const MeshFilter& filter)
{
    GameObject* gameObject = filter.GetGameObject();
    // The lookup goes by exact class ID, which is what lets the installed renderer functions cast
    // the component without a check of their own.
    return gameObject != nullptr ? gameObject->FindComponentByExactClassID(kMeshRendererClassID) : nullptr;
}

Mesh* NewRuntimeMesh()
{
    return static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}
}  // namespace

void SetMeshFilterRendererFunctions(const MeshFilterRendererFunctions& functions)
{
    gRenderer = functions;
}

void SetMeshFilterIsPlayingQuery(MeshFilterIsPlayingQuery query)
{
    gIsPlaying = query;
}

// Listening for added components lets a renderer that is added after the filter still receive the
// mesh.
void MeshFilter::InitializeClass()
{
    // The former name "m_LodMesh" of "m_Mesh" is in the engine's table of renamed fields.
    RegisterMessageCallback(kClassID, kOnDidAddComponent, &HandleDidAddComponent,
                            kOnDidAddComponent.parameterClassID);
}

template <class TransferFunction>
void MeshFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", kMeshFieldMetaFlags);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(MeshFilter)

void MeshFilter::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // Loading fills m_Mesh directly and not through SetSharedMesh, so the renderer has to be told
    // here.
    AssignMeshToRenderer();
}

Mesh* MeshFilter::GetSharedMesh() const
{
    return m_Mesh.Dereference();
}

void MeshFilter::AssignMeshToRenderer()
{
    if (gRenderer.getSharedMesh == nullptr || gRenderer.setSharedMesh == nullptr)
        return;
    Component* renderer = FindMeshRenderer(*this);
    // Comparing instance IDs avoids resolving the filter's mesh, and equal IDs spare the renderer
    // a needless update.
    if (renderer != nullptr && gRenderer.getSharedMesh(*renderer) != m_Mesh.GetInstanceID())
        gRenderer.setSharedMesh(*renderer, m_Mesh.GetInstanceID());
}

void MeshFilter::SetSharedMesh(int32_t meshInstanceID)
{
    // The ID is stored before the tests below, so it is kept even with no renderer present;
    // AssignMeshToRenderer can hand it over later.
    m_Mesh.SetInstanceID(meshInstanceID);
    if (gRenderer.setSharedMesh == nullptr)
        return;
    if (Component* renderer = FindMeshRenderer(*this))
        gRenderer.setSharedMesh(*renderer, meshInstanceID);
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* mesh = ::GetInstantiatedMesh(m_Mesh.Dereference(), *this);
    // A mesh the filter already owns comes back with the same ID, and nothing is set. A copy has a
    // new ID; storing it makes the next call find this filter as the owner and return that copy
    // instead of making another.
    if (mesh != nullptr && mesh->GetInstanceID() != m_Mesh.GetInstanceID())
        SetSharedMesh(mesh->GetInstanceID());
    return mesh;
}

Mesh* GetInstantiatedMesh(Mesh* mesh, MeshFilter& filter)
{
    // Ownership is recorded on the mesh as the filter's instance ID. A mesh owned by a different
    // filter fails this test and goes on to the copy below.
    if (mesh != nullptr && mesh->GetOwnerID() == filter.GetInstanceID())
        return mesh;
    if (gIsPlaying != nullptr && !gIsPlaying())
        ErrorStringObject("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. "
                          "Please use MeshFilter.sharedMesh instead.",
                          filter.GetInstanceID());
    if (mesh != nullptr && mesh->GetVertexData().GetDataPtr() != nullptr)
    {
        Mesh* copy = NewRuntimeMesh();
        if (copy == nullptr)
            return nullptr;
        CopySerializedData(*mesh, *copy);
        // Name and owner are set after the copy, so nothing the copy brings over can replace them.
        copy->SetName((std::string(mesh->GetName()) + " Instance").c_str());
        copy->SetOwnerID(filter.GetInstanceID());
        return copy;
    }
    // A mesh that gave up its CPU copy cannot be copied: it is claimed in place.
    if (mesh == nullptr)
        mesh = NewRuntimeMesh();
    if (mesh == nullptr)
        return nullptr;
    // A mesh claimed in place keeps its instance ID, so the member GetInstantiatedMesh has no new
    // ID to store for it. A newly produced mesh does go through SetSharedMesh.
    mesh->Reset();
    mesh->SetName(filter.GetName());
    mesh->SetOwnerID(filter.GetInstanceID());
    mesh->AfterLoad(kAfterLoadCreatedOrCloned);
    return mesh;
}
