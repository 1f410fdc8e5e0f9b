/*
 * Builds boss scenes on top of the ship scene. A test makes an actor, which comes back inactive,
 * adds actions to it and then calls Wake, so the scripts find the whole object in place when they
 * start. Interface objects stand apart from the actors, under one shared holder unless the test
 * gives a parent.
 */
#include "Game/Tests/BossTestWorld.h"

#include <string>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/Transform.h"

void BossWorldTest::SetUp()
{
    PlayWorldTest::SetUp();
    m_Ship = MakeShipScene();
    AudioClip* clip = ToneClip("boss", 0.25);
    OrvexEngine::AudioSource** sources = &m_Sounds->source01;
    // Sources are numbered from one and counted from source01, so number 11 is slot 10. All seven
    // share the one clip.
    for (int i : {11, 12, 15, 16, 17, 19, 20})
        sources[i - 1] = AddAudioSource(MakeGameObject(("BossEffect" + std::to_string(i)).c_str()), clip);
}

GameObject& BossWorldTest::MakeUiObject(const char* name, GameObject* parent)
{
    if (parent == nullptr)
    {
        // Made on first need and kept, so later objects without a parent join the same holder.
        if (m_UiHolder == nullptr)
            m_UiHolder = &MakeGameObject("Interface");
        parent = m_UiHolder;
    }
    // Made under a holder the test destroys, it goes with it.
    GameObject* gameObject = CreateGameObject(name, {"RectTransform"});
    GetTransformOf(*gameObject)->SetParent(GetTransformOf(*parent));
    return *gameObject;
}

Quillomar::SpawnPool* BossWorldTest::Pool(const char* name) { return Game::PoolNamed(name); }

OrvexEngine::Transform* BossWorldTest::TransformOf(GameObject& gameObject) { return ManagedObject(gameObject)->get_transform(); }

BossWorldTest::Actor BossWorldTest::MakeActor(const char* name, OrvexEngine::Vector3 place)
{
    Actor actor;
    actor.object = &MakeGameObject(name);
    // Switched off before the components are added, so that no script starts before Wake.
    actor.object->SetActive(false);
    PlaceAt(*actor.object, place);
    AddNative<Rigidbody2D>(*actor.object).SetGravityScale(0.0f);
    actor.mover = Add<Game::DirectionalMover>(*actor.object);
    actor.visual = &MakeGameObject("Visual", actor.object);
    return actor;
}

XelcorObject* BossWorldTest::AddAction(Actor& actor, XelcorClass* actionClass)
{
    // Named by the count before the push: the first child is Action0, the next Action1.
    GameObject& child = MakeGameObject(("Action" + std::to_string(actor.actionObjects.size())).c_str(), actor.object);
    actor.actionObjects.push_back(&child);
    return AddScript(child, actionClass);
}

void BossWorldTest::Wake(Actor& actor)
{
    actor.object->SetActive(true);
    Frame();
}
