/*
 * Turns the start of a screen touch into one physics ray and logs the name of what it hits. Update
 * leaves early without a touch, a new phase or a main camera, so the cast is reached just for a
 * touch that is beginning.
 */
#include "Game/Gameplay/Tools/TouchRaycastProbe.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Physics.h"
#include "Managed/EngineAPI/Components/RaycastHit.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Touch.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::TouchRaycastProbe, GameScripts::kGameAssemblyName, "", "TouchRaycastProbe", OrvexEngine::MonoBehaviour)
{
    using Game::TouchRaycastProbe;
    c.Flags(kTypeAttributePublic);
    c.Method<&TouchRaycastProbe::Update>("Update", kMethodPrivate);
}

namespace Game
{
void TouchRaycastProbe::Update()
{
    // Touch 0 exists only when the count is at least 1, so this test must come before GetTouch.
    if (OrvexEngine::Input::get_touchCount() < 1)
        return;
    const OrvexEngine::Touch touch = OrvexEngine::Input::GetTouch(0);
    OrvexEngine::Camera* camera = OrvexEngine::Camera::get_main();
    // A held or moving finger is past the Began phase, so it does not cast again every frame.
    if (touch.m_Phase != static_cast<int32_t>(OrvexEngine::TouchPhase::Began) || !OrvexEngine::Object::op_Implicit(camera))
        return;
    const OrvexEngine::Ray ray = camera->ScreenPointToRay(OrvexEngine::Vector3{touch.m_Position.x, touch.m_Position.y, 0.0f});
    // Filled in by the cast; its collider is read only after the cast reports a hit.
    OrvexEngine::RaycastHit hit{};
    if (OrvexEngine::Physics::Raycast(ray, &hit))
        LogInfo(kHitLog + System::String::ToUtf8(hit.get_collider()->get_gameObject()->get_name()));
}
}
