#pragma once

// The targeting tests' scenes: targetables on plain objects or with a 2D or 3D collider, area
// trackers, lists of targets, and the listeners of TargetingTestScripts as delegates.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Game/Kit/Targeting/AreaTargetTracker.h"
#include "Game/Kit/Targeting/EventFireController.h"
#include "Game/Kit/Targeting/EventTrigger.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Game/Kit/Tests/KitTestScripts.h"
#include "Game/Kit/Tests/KitTestWorld.h"
#include "Game/Kit/Tests/TargetingTestScripts.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"

enum class TestPhysics
{
    TwoD,
    ThreeD,
};

class TargetingTest : public KitWorldTest
{
protected:
    static constexpr int32_t kTargetLayer = 13;

    Quillomar::Targetable* MakeTargetable(const char* name, OrvexEngine::Vector3 position, int32_t layer = kTargetLayer);
    // With a collider of radius 0.5 the areas see.
    Quillomar::Targetable* MakeSolidTargetable(const char* name, OrvexEngine::Vector3 position, TestPhysics physics,
                                               int32_t layer = kTargetLayer);
    struct Turret
    {
        GameObject* object;
        Quillomar::AreaTargetTracker* tracker;
        Quillomar::EventFireController* controller;
    };
    // An inactive object at the origin with an area tracker keeping every target on the target
    // layer and a fire controller, each unless left out, for the test to add to and wake.
    Turret MakeTurret(bool withTracker = true, bool withController = true);
    Quillomar::AreaTargetTracker* MakeAreaTracker(const char* name, OrvexEngine::Vector3 position = {0.0f, 0.0f, 0.0f});
    // An event trigger on an object that is active itself under an inactive shelf: never woken
    // itself, as a prefab is not, while its clones wake and run. `configure` sees it first.
    Quillomar::EventTrigger* MakeTriggerPrefab(const char* name, const std::function<void(Quillomar::EventTrigger*)>& configure = {});
    static Quillomar::EventTrigger* SpawnTrigger(Quillomar::EventTrigger* prefab, OrvexEngine::Vector3 position = {0.0f, 0.0f, 0.0f});
    static std::vector<OrvexEngine::GameObject*> GameObjectsNamed(const std::string& name);
    static int CountGameObjectsNamed(const std::string& name) { return int(GameObjectsNamed(name).size()); }
    static std::string NameOf(OrvexEngine::Object* object);
    static Quillomar::TargetList* ListOf(Quillomar::TargetTracker* tracker, std::initializer_list<Quillomar::Targetable*> targetables);
    static std::vector<std::string> TakeEvents();
    // The destruction a call made outside a frame asked for, as the update pass it would have
    // run in ends with it.
    static void FinishDestruction();

    template <auto F, typename D>
    static D* Listener()
    {
        return D::template Create<F>();
    }

private:
    GameObject* m_Shelf = nullptr;
};

// A test around one turret of MakeTurret, left inactive for the test to add to and wake.
class TurretTest : public TargetingTest
{
protected:
    void SetUp() override;

    GameObject* turret = nullptr;
    Quillomar::AreaTargetTracker* tracker = nullptr;
    Quillomar::EventFireController* controller = nullptr;
};
