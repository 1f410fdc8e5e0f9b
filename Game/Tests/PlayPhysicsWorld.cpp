/*
 * Extends the play test world with a 3D physics manager, steps it together with the game's frames,
 * and builds small meshes and materials for tests to draw with. SetUp puts the manager and the
 * physics module where the engine looks them up, and TearDown takes them out again in an order
 * that leaves no pointer to a deleted manager. Meshes and materials made during a test have no
 * owner here; TearDown finds them by class and destroys them.
 */
#include "Game/Tests/PlayPhysicsWorld.h"

#include <vector>

#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"

void PlayPhysicsWorldTest::SetUp()
{
    PlayWorldTest::SetUp();
    auto& tags = *static_cast<TagManager*>(GetManagerFromContext(kTagManager));
    // Names already registered are skipped and use up no number; if all four are missing they take
    // offsets 8 to 11 from the first user tag.
    uint32_t tag = kFirstUserTag + 8;
    for (const char* name : {Game::Names::kWrapGroupTag, Game::Names::kCreatureShotTag, Game::Names::kCoinTag, Game::Names::kPieceTag})
        if (tags.TagFromName(name) < 0)
            tags.RegisterTag(tag++, name);
    m_Physics = static_cast<PhysicsManager*>(Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kPhysicsManager, m_Physics);
    // The manager is produced in code, not loaded, so Reset gives it default settings before
    // AfterLoad acts on them.
    m_Physics->Reset();
    m_Physics->AfterLoad(0);
    SetPhysicsInterface(&m_Module);
}

void PlayPhysicsWorldTest::TearDown()
{
    // The base goes first, while physics is still registered for whatever its clean-up touches.
    PlayWorldTest::TearDown();
    for (int classID : {Material::kClassID, Mesh::kClassID})
    {
        std::vector<Object*> assets;
        Object::FindObjectsOfType(classID, assets, false);
        for (Object* asset : assets)
            DestroyObjectImmediate(asset, true);
    }
    SetPhysicsInterface(nullptr);
    SetManagerInContext(kPhysicsManager, nullptr);
    DeleteObject(m_Physics);
}

void PlayPhysicsWorldTest::Frame3D(double seconds)
{
    // Physics steps before the frame, and seconds goes to the frame alone.
    m_Physics->Simulate();
    Frame(seconds);
}

void PlayPhysicsWorldTest::Frames3D(int count, double seconds)
{
    for (int i = 0; i < count; ++i)
        Frame3D(seconds);
}

GameObject& PlayPhysicsWorldTest::MeshPiece(OrvexEngine::Vector3 at, GameObject& parent)
{
    GameObject& made = MakeGameObject("Piece", &parent);
    PlaceAt(made, at);
    AddNative<MeshFilter>(made);
    AddNative<MeshRenderer>(made);
    // Two opposite corners are enough for bounds of 2 by 1 by 0 around the origin; there are no
    // triangles.
    auto* vertices = System::SZArray<OrvexEngine::Vector3>::New(2);
    vertices->Set(0, OrvexEngine::Vector3{-1.0f, -0.5f, 0.0f});
    vertices->Set(1, OrvexEngine::Vector3{1.0f, 0.5f, 0.0f});
    OrvexEngine::Mesh* mesh = ManagedObject(made)->GetComponent<OrvexEngine::MeshFilter>()->get_mesh();
    mesh->set_vertices(vertices);
    mesh->RecalculateBounds();
    return made;
}

Material& PlayPhysicsWorldTest::TintedMaterial()
{
    auto* material = static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Without a shader a material keeps only the properties it was saved with.
    material->GetSavedProperties().m_Colors[FastPropertyName("_Color").index] = ColorRGBA{1.0f, 1.0f, 1.0f, 1.0f};
    material->GetSavedProperties().m_TexEnvs[FastPropertyName("_MainTex").index] = OrvexTexEnv{};
    return *material;
}

// The cast is unchecked, so the object must really be a Renderer. Each call makes its own
// material, so tinting one renderer leaves the others alone.
void PlayPhysicsWorldTest::GiveMaterial(Object& renderer)
{
    auto& drawn = static_cast<Renderer&>(renderer);
    drawn.SetMaterialCount(1);
    drawn.SetMaterial(TintedMaterial().GetInstanceID(), 0);
}
