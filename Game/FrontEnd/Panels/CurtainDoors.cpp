/*
 * Moves a pair of screen doors between open and closed heights, a step a frame, and calls the next
 * script by name when they have shut. Both routines share the speed field: each raises it before
 * every step and leaves it raised, and PlaceClosed puts it back to startSpeed. The upper door
 * alone decides when a movement ends; both doors are then set exactly on their targets. The moving
 * flag stays true from the start of a routine's steps until that final placement.
 */
#include "Game/FrontEnd/Panels/CurtainDoors.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::CurtainDoors, GameScripts::kGameAssemblyName, "", "CurtainDoors", OrvexEngine::MonoBehaviour)
{
    using Game::CurtainDoors;
    c.Flags(kTypeAttributePublic);
    c.Field<&CurtainDoors::upperDoor>("upperDoor");
    c.Field<&CurtainDoors::lowerDoor>("lowerDoor");
    c.Field<&CurtainDoors::speed>("speed");
    c.Field<&CurtainDoors::upperOpenY>("upperOpenY");
    c.Field<&CurtainDoors::lowerOpenY>("lowerOpenY");
    c.Field<&CurtainDoors::closedY>("closedY");
    c.Field<&CurtainDoors::sceneLoader>("sceneLoader");
    c.Field<&CurtainDoors::menuFlow>("menuFlow");
    c.Field<&CurtainDoors::startSpeed>("startSpeed");
    c.Field<&CurtainDoors::moving>("moving");
    c.Method<&CurtainDoors::Start>("Start", kMethodPrivate);
    c.Method<&CurtainDoors::PlaceClosed>("PlaceClosed");
    c.Method<&CurtainDoors::PlaceOpen>("PlaceOpen");
    c.Method<&CurtainDoors::OpenDoors>("OpenDoors");
    c.Method<&CurtainDoors::CloseDoors>("CloseDoors");
}

namespace Game
{
namespace
{
using OrvexEngine::Component;
using OrvexEngine::Vector3;

constexpr float kLeavingLevelSpeed = 5.0f;
// Easing by a fraction nears the target without a sure exact hit, so a loop ends within 0.1 of it
// and the final placement covers the rest.
constexpr float kDoorTolerance = 0.1f;

float DoorY(Component* door)
{
    return xelcor::NullCheck(door)->get_transform()->get_localPosition().y;
}

// Changes y alone and keeps x and z, which PlaceDoor sets to zero.
void SetDoorY(Component* door, float y)
{
    OrvexEngine::Transform* transform = xelcor::NullCheck(door)->get_transform();
    Vector3 position = transform->get_localPosition();
    position.y = y;
    transform->set_localPosition(position);
}

void PlaceDoor(Component* door, float y)
{
    xelcor::NullCheck(door)->get_transform()->set_localPosition(Vector3{0.0f, y, 0.0f});
    door->get_gameObject()->SetActive(true);
}
}

// Coming back from a level to the title, the doors start fast.
void CurtainDoors::Start()
{
    GameDataManager* data = RequiredGameData();
    // In every other case speed keeps the value it already has; a later PlaceClosed replaces
    // either value with startSpeed.
    if (data->returningToMenu && !data->titleFlag)
        speed = kLeavingLevelSpeed;
}

void CurtainDoors::PlaceClosed()
{
    speed = startSpeed;
    PlaceDoors(closedY, closedY);
}

void CurtainDoors::PlaceOpen()
{
    PlaceDoors(upperOpenY, lowerOpenY);
}

System::Collections::IEnumerator* CurtainDoors::OpenDoors()
{
    return Quillomar::Routine(OpenSteps(this));
}

System::Collections::IEnumerator* CurtainDoors::CloseDoors()
{
    return Quillomar::Routine(CloseSteps(this));
}

XELCOR_ITERATOR xelcor::Iterator CurtainDoors::OpenSteps(CurtainDoors* doors)
{
    doors->moving = true;
    while (DoorY(doors->upperDoor) <= doors->upperOpenY - kDoorTolerance)
    {
        // Growth compounds: a speed of 5 becomes 6.55, then 8.565. The added 0.05 gets the doors
        // going even from a speed of 0.
        doors->speed = doors->speed * 1.3f + 0.05f;
        doors->EaseDoors(doors->upperOpenY, doors->lowerOpenY);
        co_yield nullptr;
    }
    SetDoorY(doors->upperDoor, doors->upperOpenY);
    SetDoorY(doors->lowerDoor, doors->lowerOpenY);
    doors->moving = false;
}

XELCOR_ITERATOR xelcor::Iterator CurtainDoors::CloseSteps(CurtainDoors* doors)
{
    doors->moving = true;
    // The doors must be active and start from the open heights: with the upper door already at
    // closedY the loop test would fail at once and no closing would be seen.
    doors->PlaceOpen();
    while (DoorY(doors->upperDoor) >= doors->closedY + kDoorTolerance)
    {
        doors->speed = doors->speed * 1.1f + 0.01f;
        doors->EaseDoors(doors->closedY, -doors->closedY);
        co_yield nullptr;
    }
    SetDoorY(doors->upperDoor, doors->closedY);
    SetDoorY(doors->lowerDoor, -doors->closedY);
    // Cleared before the call, so the called script finds the doors at rest.
    doors->moving = false;
    if (RequiredGameData()->returningToMenu)
        CallByName(doors->sceneLoader, Names::kStartLoadMethod);
    else
        CallByName(doors->menuFlow, Names::kAllowActivationMethod);
}

void CurtainDoors::EaseDoors(float upperY, float lowerY)
{
    const float t = EaseFactor(speed);
    SetDoorY(upperDoor, OrvexEngine::Mathf::Lerp(DoorY(upperDoor), upperY, t));
    SetDoorY(lowerDoor, OrvexEngine::Mathf::Lerp(DoorY(lowerDoor), lowerY, t));
}

void CurtainDoors::PlaceDoors(float upperY, float lowerY)
{
    PlaceDoor(upperDoor, upperY);
    PlaceDoor(lowerDoor, lowerY);
}
}
