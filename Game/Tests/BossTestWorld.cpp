#include "Game/Tests/BossTestWorld.h"

#include <string>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

void BossWorldTest::SetUp()
{
    PlayWorldTest::SetUp();
    m_Ship = MakeShipScene();
}

BossWorldTest::Actor BossWorldTest::MakeActor(const char* name, OrvexEngine::Vector3 place)
{
    Actor actor;
    actor.object = &MakeGameObject(name);
    actor.object->SetActive(false);
    PlaceAt(*actor.object, place);
    AddNative<Rigidbody2D>(*actor.object).SetGravityScale(0.0f);
    actor.mover = Add<Game::DirectionalMover>(*actor.object);
    actor.visual = &MakeGameObject("Visual", actor.object);
    return actor;
}

XelcorObject* BossWorldTest::AddAction(Actor& actor, XelcorClass* actionClass)
{
    GameObject& child = MakeGameObject(("Action" + std::to_string(actor.actionObjects.size())).c_str(), actor.object);
    actor.actionObjects.push_back(&child);
    return AddScript(child, actionClass);
}

void BossWorldTest::Wake(Actor& actor)
{
    actor.object->SetActive(true);
    Frame();
}
