#include "Game/Kit/Tests/TargetingFixture.h"

#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/GameObject.h"

using OrvexEngine::Vector3;

Quillomar::Targetable* TargetingTest::MakeTargetable(const char* name, Vector3 position, int32_t layer)
{
    GameObject& object = MakeGameObject(name);
    KitTest::ManagedTransform(object)->set_position(position);
    KitTest::ManagedGameObject(object)->set_layer(layer);
    return Add<Quillomar::Targetable>(object);
}

Quillomar::Targetable* TargetingTest::MakeSolidTargetable(const char* name, Vector3 position, TestPhysics physics, int32_t layer)
{
    GameObject& object = MakeGameObject(name);
    OrvexEngine::GameObject* managed = KitTest::ManagedGameObject(object);
    KitTest::ManagedTransform(object)->set_position(position);
    managed->set_layer(layer);
    if (physics == TestPhysics::TwoD)
        managed->AddComponent<OrvexEngine::CircleCollider2D>()->set_radius(0.5f);
    else
    {
        managed->AddComponent<OrvexEngine::SphereCollider>()->set_radius(0.5f);
        // Resting bodies: a kinematic area's trigger meets them as it meets any body.
        managed->AddComponent<OrvexEngine::Rigidbody>()->set_isKinematic(true);
    }
    return Add<Quillomar::Targetable>(object);
}

Quillomar::AreaTargetTracker* TargetingTest::MakeAreaTracker(const char* name, Vector3 position)
{
    GameObject& object = MakeGameObject(name);
    KitTest::ManagedTransform(object)->set_position(position);
    return Add<Quillomar::AreaTargetTracker>(object);
}

Quillomar::TargetList* TargetingTest::ListOf(Quillomar::TargetTracker* tracker, std::initializer_list<Quillomar::Targetable*> targetables)
{
    Quillomar::TargetList* list = Quillomar::TargetList::New();
    for (Quillomar::Targetable* targetable : targetables)
        list->Add(Quillomar::Target::Of(targetable, tracker));
    return list;
}

std::vector<std::string> TargetingTest::TakeEvents()
{
    std::vector<std::string> events = std::move(KitTest::Events());
    KitTest::Events().clear();
    return events;
}

void TargetingTest::FinishDestruction()
{
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
}
