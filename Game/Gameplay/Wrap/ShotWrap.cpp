/*
 * Carries a shot from one side of the level to the other when it passes the bound. Start takes the
 * bound from the level controller and finds the trail on the shot's own object; Update tests the
 * position each frame and, on a wrap, jumps between detaching and attaching the trail.
 */
#include "Game/Gameplay/Wrap/ShotWrap.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Ship/ProjectileTrail.h"
#include "Game/Gameplay/Wrap/SceneryGroup.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ShotWrap, GameScripts::kGameAssemblyName, "", "ShotWrap", OrvexEngine::MonoBehaviour)
{
    using Game::ShotWrap;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShotWrap::bound>("bound", kState);
    c.Field<&ShotWrap::trail>("trail", kState);
    c.Field<&ShotWrap::lastX>("lastX", kState);
    c.Method<&ShotWrap::Start>("Start", kMethodPrivate);
    c.Method<&ShotWrap::Update>("Update", kMethodPrivate);
}

namespace Game
{
void ShotWrap::Start()
{
    using xelcor::NullCheck;
    OrvexEngine::GameObject* controller = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kGameControllerTag));
    // The ground width is used as the distance to each side of x 0: with 30, the shot flies
    // between -30 and 30. A missing controller object or component raises here.
    bound = NullCheck(NullCheck(controller)->GetComponent<LevelController>())->groundWidth;
    trail = GetComponent<ProjectileTrail>();
}

void ShotWrap::Update()
{
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    OrvexEngine::Transform* own = get_transform();
    OrvexEngine::Vector3 at = own->get_position();
    lastX = at.x;
    if (!WrappedAcross(lastX, -bound, bound, false, at.x))
        return;
    // The trail must be off before the position changes and back on only after it. A missing trail
    // raises here, before the shot has moved.
    xelcor::NullCheck(trail)->Detach();
    own->set_position(at);
    trail->Attach();
}
}
