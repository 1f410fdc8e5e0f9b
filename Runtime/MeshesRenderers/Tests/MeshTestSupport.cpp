/*
 * Sets up the object system once for the whole test binary and supplies the meshes, listening
 * components and vertex positions that the mesh tests work on. The global environment registers
 * the classes and builds the message tables before the first test, so the creation helpers can go
 * through Object::Produce. Messages about a mesh reach a handler that appends them to the
 * receiving component's list, where a test reads them back.
 */
#include "Runtime/MeshesRenderers/Tests/MeshTestSupport.h"

#include <gtest/gtest.h>

#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/Tests/RendererTestSupport.h"
#include "Runtime/MeshesRenderers/Tests/SkinningTestSupport.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(MeshUserStandIn)

namespace
{
void HearMeshMessage(Object* receiver, int messageIndex, MessageData& data)
{
    auto* user = static_cast<MeshUserStandIn*>(receiver);
    const Object* mesh = data.Get<Object*>();
    // A message that comes without a mesh is recorded with ID 0.
    user->heard.emplace_back(GetMessageHandler().GetMessageName(messageIndex), mesh != nullptr ? mesh->GetInstanceID() : 0);
    if (user->onMessage)
        user->onMessage(*user);
}

class MeshTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTransformClasses();
        RegisterMeshClasses();
        RegisterTextureClasses();
        RegisterRendererTestClasses();
        RegisterSkinningTestClasses();
        RegisterNativeClass<MeshUserStandIn>(&MeshUserStandIn::RegisterHandlers, nullptr, nullptr);
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        // The tables are built last, after the handler exists and the class initialization passes
        // have run.
        GetMessageHandler().BuildHandlerTables();
    }
    void TearDown() override
    {
        // Renderer test objects go first, while their classes are still set up.
        CleanupRendererTestObjects();
        Object::CleanupAllClasses();
    }
};

// Registered during static initialization, before the tests run; GoogleTest takes ownership and
// deletes the environment.
testing::Environment* const gMeshTestEnvironment = testing::AddGlobalTestEnvironment(new MeshTestEnvironment);
}  // namespace

void MeshUserStandIn::RegisterHandlers()
{
    RegisterMessageCallback(kClassID, kOnDidModifyMesh, &HearMeshMessage, 0);
    RegisterMessageCallback(kClassID, kOnDidModifyMeshBounds, &HearMeshMessage, 0);
    RegisterMessageCallback(kClassID, kOnDidModifyMeshDelete, &HearMeshMessage, kOnDidModifyMeshDelete.parameterClassID);
}

Mesh* NewTestMesh()
{
    // The caller releases the mesh with DestroyTestObject.
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AfterLoad(4);
    return mesh;
}

MeshUserStandIn* NewTestMeshUser()
{
    return static_cast<MeshUserStandIn*>(
        Object::Produce(MeshUserStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

void DestroyTestObject(Object* object)
{
    DeleteObject(object);  // runs CleanupBeforeDestroy first
}

std::vector<Vector3f> GridPositions(uint32_t count)
{
    std::vector<Vector3f> positions;
    // Rows of seven in x and y, with z cycling through -1, 0 and 1: vertex 9 lands at (2, 1, -1).
    for (uint32_t i = 0; i < count; ++i)
        positions.emplace_back(float(i % 7), float(i / 7), float(i % 3) - 1.0f);
    return positions;
}
