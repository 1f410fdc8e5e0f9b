/*
 * Supplies the components that culling tests put in a scene: a renderer with bounds set by the
 * test, and a listener that counts render messages and can run a test's hook on each.
 * RegisterCullingTestClasses has to run first, because both components are produced by class ID.
 * NewCullTestObject then builds a game object carrying the two, and DestroyCullTestObject removes
 * them together.
 */
#include "Runtime/CameraRendering/Tests/CullingTestSupport.h"

#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(CullTestRenderer)
ORVEX_IMPLEMENT_OBJECT_CLASS(CullMessageListener)

void CullTestRenderer::SetMesh(Mesh* mesh)
{
    // Stores the ID and not the pointer, so Render looks the mesh up afresh on each draw. Passing
    // null stops the drawing but leaves the bounds as they were.
    meshID = mesh != nullptr ? mesh->GetInstanceID() : 0;
    if (mesh != nullptr)
        localBounds = mesh->GetLocalAABB();
}

void CullTestRenderer::Render(int32_t subsetIndex, const VertexInputBindings& bindings)
{
    Mesh* mesh = PPtr<Mesh>(meshID).Dereference();
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return;
    // Pending vertex or index changes are uploaded before the drawable mesh is fetched, so the
    // draw uses the current data.
    if ((mesh->GetStateBits() & (Mesh::kVertexDataChanged | Mesh::kIndexDataChanged)) != 0)
        mesh->UploadMeshData();
    DrawMeshSubsetImmediate(bindings, mesh->GetDrawableMesh(), SelectSubMeshIndex(mesh->GetDrawableMesh(), subsetIndex),
                            nullptr);
}

namespace
{
// Registered under the listener's class ID, which is what makes the cast below valid. The count
// goes up before the hook runs, so a hook sees its own message counted. The three handlers after
// this one work the same way.
void HearPreCull(Object* receiver, int, MessageData&)
{
    auto* listener = static_cast<CullMessageListener*>(receiver);
    ++listener->preCull;
    if (listener->onPreCull)
        listener->onPreCull();
}

void HearWillRender(Object* receiver, int, MessageData&)
{
    auto* listener = static_cast<CullMessageListener*>(receiver);
    ++listener->willRender;
    if (listener->onWillRender)
        listener->onWillRender();
}

void HearPreRender(Object* receiver, int, MessageData&)
{
    auto* listener = static_cast<CullMessageListener*>(receiver);
    ++listener->preRender;
    if (listener->onPreRender)
        listener->onPreRender();
}

void HearPostRender(Object* receiver, int, MessageData&)
{
    auto* listener = static_cast<CullMessageListener*>(receiver);
    ++listener->postRender;
    if (listener->onPostRender)
        listener->onPostRender();
}
}  // namespace

void CullMessageListener::RegisterHandlers()
{
    RegisterMessageCallback(kClassID, kOnPreCull, &HearPreCull, 0);
    RegisterMessageCallback(kClassID, kOnWillRenderObject, &HearWillRender, 0);
    RegisterMessageCallback(kClassID, kOnPreRender, &HearPreRender, 0);
    RegisterMessageCallback(kClassID, kOnPostRender, &HearPostRender, 0);
}

void RegisterCullingTestClasses()
{
    RegisterNativeClass<CullTestRenderer>(nullptr, nullptr, nullptr);
    RegisterNativeClass<CullMessageListener>(&CullMessageListener::RegisterHandlers, nullptr, nullptr);
}

CullMessageListener* AddCullMessageListener(GameObject& gameObject)
{
    return static_cast<CullMessageListener*>(ProduceComponent(gameObject, CullMessageListener::kClassID, nullptr));
}

// The caller owns the result and ends it with DestroyCullTestObject.
CullTestObject NewCullTestObject(const Vector3f& position)
{
    CullTestObject object;
    object.gameObject = CreateGameObjectWithHideFlags("Drawable", true, 0, {"Transform"});
    static_cast<Transform*>(object.gameObject->GetTransform())->SetPosition(position);
    object.listener = AddCullMessageListener(*object.gameObject);
    object.renderer = static_cast<CullTestRenderer*>(
        ProduceComponent(*object.gameObject, CullTestRenderer::kClassID, nullptr));
    return object;
}

void DestroyCullTestObject(CullTestObject& object)
{
    // The renderer and listener are components of this game object and go with it.
    DestroyObjectImmediate(object.gameObject, true);
    // Nulls all three pointers in the caller's struct, since none of them is valid any more.
    object = CullTestObject();
}
