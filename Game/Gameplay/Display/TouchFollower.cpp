/*
 * Follows a finger with smoothing. Start measures the distance to the main camera once, and Update
 * uses it as the depth when it turns touch positions into world points, so Start has to run first.
 * The object moves only in frames with exactly one touch.
 */
#include "Game/Gameplay/Display/TouchFollower.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::TouchFollower, GameScripts::kGameAssemblyName, "", "TouchFollower", OrvexEngine::MonoBehaviour)
{
    using Game::TouchFollower;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&TouchFollower::cameraDistance>("cameraDistance", kState);
    c.Field<&TouchFollower::touchWorldPoint>("touchWorldPoint", kState);
    c.Field<&TouchFollower::followSpeed>("followSpeed");
    c.Constructor<&TouchFollower::_ctor>();
    c.Method<&TouchFollower::Start>("Start", kMethodPrivate);
    c.Method<&TouchFollower::Update>("Update", kMethodPrivate);
}

namespace Game
{
void TouchFollower::Start()
{
    OrvexEngine::Camera* camera = xelcor::NullCheck(OrvexEngine::Camera::get_main());
    cameraDistance = OrvexEngine::Vector3::Distance(camera->get_transform()->get_position(), get_transform()->get_position());
}

void TouchFollower::Update()
{
    using OrvexEngine::Vector3;
    System::SZArray<OrvexEngine::Touch>* touches = OrvexEngine::Input::get_touches();
    // Runs for every touch, so with several the last one decides touchWorldPoint, though the
    // object then stays put.
    for (int32_t i = 0; i < touches->Length(); ++i)
    {
        const OrvexEngine::Vector2 at = touches->Data()[i].get_position();
        // The z passed in is the depth in front of the camera; at zero every touch would map to
        // the camera's own position.
        touchWorldPoint = xelcor::NullCheck(OrvexEngine::Camera::get_main())->ScreenToWorldPoint(Vector3{at.x, at.y, cameraDistance});
    }
    if (touches->Length() != 1)
        return;
    OrvexEngine::Transform* own = get_transform();
    // The goal is drawn in toward the world origin: a touch at (10, 5) gives (9, 4).
    const Vector3 goal{0.9f * touchWorldPoint.x, 0.8f * touchWorldPoint.y, touchWorldPoint.z};
    // Covers a share of the remaining way: 0.02 s at speed 10 closes a fifth of the gap.
    own->set_position(Vector3::Lerp(own->get_position(), goal, OrvexEngine::Time::get_deltaTime() * followSpeed));
}
}
