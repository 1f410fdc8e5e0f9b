/*
 * Builds the objects the targeting tests run on and reads back what they did. The makers give an
 * object its position, layer and collider, where it has them, before they add the kit component,
 * so the component starts on a finished object. A turret stays inactive until the test wakes it,
 * and trigger prefabs hang under one inactive shelf kept in m_Shelf. TakeEvents drains the log the
 * listeners write to, and TurretTest::SetUp keeps the parts of one turret as members.
 */
#include "Game/Kit/Tests/TargetingFixture.h"

#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Game/Kit/Pooling/InstanceHelper.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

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

TargetingTest::Turret TargetingTest::MakeTurret(bool withTracker, bool withController)
{
    Turret turret{&MakeGameObject("Turret"), nullptr, nullptr};
    // Deactivated before the components go on, so that they wake together when the test activates
    // the object and not one by one as they are added.
    turret.object->SetActive(false);
    if (withTracker)
    {
        turret.tracker = Add<Quillomar::AreaTargetTracker>(*turret.object);
        turret.tracker->numberOfTargets = -1;
        // The mask holds one bit per layer: 1 << 13 is 8192, which lets through layer 13 alone.
        turret.tracker->targetLayers.m_Mask = 1 << kTargetLayer;
    }
    if (withController)
        turret.controller = Add<Quillomar::EventFireController>(*turret.object);
    return turret;
}

Quillomar::AreaTargetTracker* TargetingTest::MakeAreaTracker(const char* name, Vector3 position)
{
    GameObject& object = MakeGameObject(name);
    KitTest::ManagedTransform(object)->set_position(position);
    return Add<Quillomar::AreaTargetTracker>(object);
}

Quillomar::TargetList* TargetingTest::ListOf(Quillomar::TargetTracker* tracker, std::initializer_list<Quillomar::Targetable*> targetables)
{
    // The list keeps the order and any duplicates of the arguments; nothing is sorted or filtered
    // here.
    Quillomar::TargetList* list = Quillomar::TargetList::New();
    for (Quillomar::Targetable* targetable : targetables)
        list->Add(Quillomar::Target::Of(targetable, tracker));
    return list;
}

std::vector<std::string> TargetingTest::TakeEvents()
{
    std::vector<std::string> events = std::move(KitTest::Events());
    // A moved-from vector has no specified content, so the clear is what makes the next call
    // return only newer events.
    KitTest::Events().clear();
    return events;
}

void TargetingTest::FinishDestruction()
{
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
}

Quillomar::EventTrigger* TargetingTest::MakeTriggerPrefab(const char* name, const std::function<void(Quillomar::EventTrigger*)>& configure)
{
    if (m_Shelf == nullptr || Object::IDToPointer(m_Shelf->GetInstanceID()) == nullptr)
    {
        m_Shelf = &MakeGameObject("Shelf");
        // The shelf has to be inactive before anything is made under it, or the trigger added
        // below would wake.
        m_Shelf->SetActive(false);
    }
    GameObject& object = MakeGameObject(name, m_Shelf);
    // Layer 15, outside the mask of layer 13 set below, so the triggers do not match their own
    // mask.
    KitTest::ManagedGameObject(object)->set_layer(kTargetLayer + 2);
    auto* trigger = Add<Quillomar::EventTrigger>(object);
    trigger->targetLayers.m_Mask = 1 << kTargetLayer;
    trigger->numberOfTargets = -1;
    // Runs last, so it can override the mask and the count set above. An empty function is
    // skipped, as calling one would throw.
    if (configure)
        configure(trigger);
    return trigger;
}

Quillomar::EventTrigger* TargetingTest::SpawnTrigger(Quillomar::EventTrigger* prefab, Vector3 position)
{
    OrvexEngine::Transform* clone = Quillomar::InstanceHelper::Spawn(prefab->get_transform(), position, OrvexEngine::Quaternion::get_identity());
    // The component is looked up on the clone, so callers get the running copy and not the prefab
    // they passed in.
    return clone->GetComponent<Quillomar::EventTrigger>();
}

std::vector<OrvexEngine::GameObject*> TargetingTest::GameObjectsNamed(const std::string& name)
{
    std::vector<int> ids;
    Object::FindAllInstanceIDsOfType(GameObject::kClassID, ids, true);
    std::vector<OrvexEngine::GameObject*> found;
    for (int id : ids)
        if (auto* gameObject = static_cast<GameObject*>(Object::IDToPointer(id)); gameObject != nullptr && name == gameObject->GetName())
            found.push_back(KitTest::ManagedGameObject(*gameObject));
    return found;
}

std::string TargetingTest::NameOf(OrvexEngine::Object* object)
{
    return System::String::ToUtf8(object->get_name());
}

void TurretTest::SetUp()
{
    // The base sets up first, since MakeTurret needs its world. Both components are made by
    // default, so neither pointer is null afterwards.
    TargetingTest::SetUp();
    const Turret made = MakeTurret();
    turret = made.object;
    tracker = made.tracker;
    controller = made.controller;
}
