/*
 * Puts 2D physics under the level world and builds the objects that cargo and creature tests
 * share. SetUp adds the tags, the physics settings, the fixed step, the inactive prefabs and the
 * sticker pool; after that a test makes its controller, ship, cargo and ground. The builders
 * assemble an object while it is inactive and switch it on at the end where it has to run, so its
 * scripts wake with their fields set. Unloaded items are found by searching the scene for their
 * marker script. TearDown removes such copies first and the physics settings last.
 */
#include "Game/Tests/CargoTestWorld.h"

#include <vector>

#include "Game/Gameplay/Cargo/Cargo.h"
#include "Game/Gameplay/Cargo/CargoLink.h"
#include "Game/Gameplay/Cargo/ShipCargoState.h"
#include "Game/Gameplay/Creatures/ShieldSticker.h"
#include "Game/Gameplay/Diagnostics/EmptyMarkers.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Gameplay/Lifetime/MarkerComponent.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/SceneGraph/TimeManager.h"

namespace
{
using GameTest::AddNative;

// The order gives the tag numbers: the first name gets kFirstKindTag and the others follow one by
// one.
const char* const kKindTags[] = {Game::Names::kCargoTag, Game::Names::kHazardTag, Game::Names::kCreatureTag, Game::Names::kPlayerShotTag,
                                 Game::Names::kSecondTargetTag};
// Past the level world's own tags.
constexpr uint32_t kFirstKindTag = kFirstUserTag + 16;

// The unloaded items: the copies of the item prefab that are in the scene.
template <typename Marker>
std::vector<OrvexEngine::Component*> CopiesMarkedBy()
{
    std::vector<OrvexEngine::Component*> items;
    // The search is by the marker's own type, so what it returns are components, and the cast
    // below rests on that.
    System::SZArray<OrvexEngine::Object*>* found = OrvexEngine::Object::FindObjectsOfType(System::Type::Of<Marker>());
    for (int32_t i = 0; i < found->Length(); ++i)
    {
        auto* item = reinterpret_cast<OrvexEngine::Component*>(found->Data()[i]);
        // Leaves out the prefab itself, which is switched off through its parent.
        if (item->get_gameObject()->get_activeInHierarchy())
            items.push_back(item);
    }
    return items;
}

std::vector<OrvexEngine::Component*> Items() { return CopiesMarkedBy<Game::MarkerComponent>(); }
}

void CargoWorldTest::SetUp()
{
    // The base comes first because the managers used below are fetched from the context.
    LevelWorldTest::SetUp();
    auto& tags = *static_cast<TagManager*>(GetManagerFromContext(kTagManager));
    uint32_t tag = kFirstKindTag;
    for (const char* name : kKindTags)
        tags.RegisterTag(tag++, name);
    // The fixture makes this settings object itself and keeps the pointer, since TearDown has to
    // take it out of the context and delete it.
    m_Physics2D = static_cast<Physics2DSettings*>(Object::Produce(Physics2DSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Physics2D->Reset();
    SetManagerInContext(kPhysics2DSettings, m_Physics2D);
    m_Physics2D->AfterLoad(0);
    // With a physics step as long as a frame, tests can count frames as steps: at 60 frames a
    // second, a body at speed 3 moves 0.05 a frame.
    GetTimeManager().SetFixedDeltaTime(float(kFrameSeconds));
    m_BreakEffect = &MakeGameObject("BreakEffect");
    m_BreakEffect->SetActive(false);
    // The prefabs stay active themselves and are hidden by this inactive parent. A copy placed
    // outside it is therefore active at once, which is how the item search tells copies from
    // prefabs.
    GameObject& prefabs = MakeGameObject("CargoPrefabs");
    prefabs.SetActive(false);
    m_ItemPrefab = &MakeGameObject("Item", &prefabs);
    Add<Game::MarkerComponent>(*m_ItemPrefab);
    m_LinkedPrefab = &MakeGameObject("Linked", &prefabs);
    Add<Game::EmptyMarkerA>(*m_LinkedPrefab);
    m_Stickers = MakePool(Game::Names::kStickerPool);
}

void CargoWorldTest::TearDown()
{
    // The copies the cargo made itself are not the test's own objects.
    for (const auto& copies : {CopiesMarkedBy<Game::MarkerComponent>(), CopiesMarkedBy<Game::EmptyMarkerA>()})
        for (OrvexEngine::Component* copy : copies)
            OrvexEngine::Object::DestroyImmediate(copy->get_gameObject());
    // The base clears the test's objects while the physics settings are still in the context; they
    // are taken out and deleted after that.
    LevelWorldTest::TearDown();
    SetManagerInContext(kPhysics2DSettings, nullptr);
    DeleteObject(m_Physics2D);
}

// Crosses from the engine's native object to the managed one that the game scripts work with.
OrvexEngine::GameObject* CargoWorldTest::ManagedObject(GameObject& gameObject) { return GameTest::Managed<OrvexEngine::GameObject>(&gameObject); }

CargoWorldTest::Vector3 CargoWorldTest::PositionOf(GameObject& gameObject) { return ManagedObject(gameObject)->get_transform()->get_position(); }

void CargoWorldTest::PlaceAt(GameObject& gameObject, Vector3 place) { ManagedObject(gameObject)->get_transform()->set_position(place); }

void CargoWorldTest::MakeCargoController(GameObject& creaturePrefab)
{
    MakeController(creaturePrefab);
    WakeController();
    // Set after the controller has woken, so waking cannot overwrite it. Tests count losses down
    // from this 3.
    m_Level->cargoRemaining = 3;
}

CargoWorldTest::Ship CargoWorldTest::MakeShip(Vector3 place)
{
    Ship ship;
    ship.object = &MakeGameObject("Ship");
    ship.object->SetActive(false);
    ship.object->SetLayer(Game::Names::kShipLayer);
    ManagedObject(*ship.object)->set_tag(System::String::FromUtf8(Game::Names::kShipTag));
    PlaceAt(*ship.object, place);
    // A kinematic body is not moved by gravity or by contacts, so the ship stays where a test
    // places it.
    AddNative<Rigidbody2D>(*ship.object).SetIsKinematic(true);
    AddNative<BoxCollider2D>(*ship.object);
    ship.mover = Add<Game::ShipMover>(*ship.object);
    ship.mover->set_enabled(false);
    // The current and the base speed start equal. A catch lowers the current one, and the base is
    // what it returns to.
    ship.mover->thrust = ship.mover->baseThrust = kBaseThrust;
    ship.mover->climbSpeed = ship.mover->baseClimbSpeed = kBaseClimbSpeed;
    ship.health = Add<Game::ShipHealth>(*ship.object);
    // The mover and the health are there for their fields; disabled, they do not steer the ship or
    // act on its hit points by themselves.
    ship.health->set_enabled(false);
    ship.health->hitPoints = 5;
    ship.cargo = Add<Game::ShipCargoState>(*ship.object);
    ship.object->SetActive(true);
    return ship;
}

Game::Cargo* CargoWorldTest::MakeCargo(Vector3 place)
{
    GameObject& object = MakeGameObject("Cargo");
    object.SetActive(false);
    ManagedObject(object)->set_tag(System::String::FromUtf8(Game::Names::kCargoTag));
    PlaceAt(object, place);
    AddNative<Rigidbody2D>(object);
    AddNative<BoxCollider2D>(object).SetSize(Vector2f(0.5f, 0.5f));
    auto& trigger = AddNative<CircleCollider2D>(object);
    // The trigger reaches past the solid box, whose corners are about 0.35 from the centre, so it
    // overlaps things before the box touches them.
    trigger.SetRadius(0.6f);
    trigger.SetIsTrigger(true);
    Add<Game::CargoLink>(object);
    auto* cargo = Add<Game::Cargo>(object);
    cargo->breakEffectPrefab = ManagedObject(*m_BreakEffect);
    cargo->unloadItemPrefab = ManagedObject(*m_ItemPrefab);
    cargo->linkedPrefab = ManagedObject(*m_LinkedPrefab);
    object.SetActive(true);
    // The cargo needs this frame to start. Callers use its body field straight afterwards, and
    // nothing here sets that field.
    RunFrame();
    return cargo;
}

GameObject& CargoWorldTest::MakeStickerPrefab(OrvexEngine::Color baseColor)
{
    GameObject& hitPuff = MakeGameObject("StickerHit");
    hitPuff.SetActive(false);
    GameObject& popPuff = MakeGameObject("StickerPop");
    popPuff.SetActive(false);
    GameObject& prefab = MakeGameObject("Sticker");
    // Left inactive on return: it is a prefab to copy, not a sticker in play.
    prefab.SetActive(false);
    AddNative<SpriteRenderer>(prefab);
    auto* sticker = Add<Game::ShieldSticker>(prefab);
    sticker->spriteRenderer = ManagedObject(prefab)->GetComponent<OrvexEngine::SpriteRenderer>();
    sticker->baseColor = baseColor;
    sticker->targetScale = Vector3{1.5f, 1.5f, 1.0f};
    sticker->hitEffectPrefab = ManagedObject(hitPuff);
    sticker->popEffectPrefab = ManagedObject(popPuff);
    return prefab;
}

GameObject& CargoWorldTest::MakeGround(const char* name, float top)
{
    GameObject& ground = MakeGameObject(name);
    // The box is 1 high, so its centre lies half a unit under the top: for a top of 0 it spans -1
    // to 0. It has no rigid body, so it never moves.
    PlaceAt(ground, Vector3{0.0f, top - 0.5f, 0.0f});
    AddNative<BoxCollider2D>(ground).SetSize(Vector2f(20.0f, 1.0f));
    return ground;
}

// Also clears any sideways speed.
void CargoWorldTest::SetVelocity(Game::Cargo* cargo, float vertical)
{
    cargo->body->set_velocity(OrvexEngine::Vector2{0.0f, vertical});
}

int CargoWorldTest::UnloadedItems() { return int(Items().size()); }

CargoWorldTest::Vector3 CargoWorldTest::ItemPlace(int index)
{
    // The index follows the order of the scene search, which need not be the order of unloading.
    // An index past the last item throws.
    return Items().at(size_t(index))->get_transform()->get_position();
}
