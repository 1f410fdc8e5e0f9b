/*
 * Steers the object around a target from the input axes, once per frame. Update first aims the
 * transform at lookTarget and then moves it along its own axes, so the directions of movement
 * depend on the aim set just before.
 */
#include "Game/Gameplay/Diagnostics/FlyCamera.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::FlyCamera, GameScripts::kGameAssemblyName, "", "FlyCamera", OrvexEngine::MonoBehaviour)
{
    using Game::FlyCamera;
    c.Flags(kTypeAttributePublic);
    c.Field<&FlyCamera::moveSpeed>("moveSpeed");
    c.Field<&FlyCamera::turnSpeedX>("turnSpeedX");
    c.Field<&FlyCamera::turnSpeedY>("turnSpeedY");
    c.Field<&FlyCamera::climbSpeed>("climbSpeed");
    c.Field<&FlyCamera::lookTarget>("lookTarget");
    c.Constructor<&FlyCamera::_ctor>();
    c.Method<&FlyCamera::Update>("Update", kMethodPrivate);
}

namespace Game
{
void FlyCamera::_ctor()
{
    // Only moveSpeed takes part in the movement; the other defaults just fill the stored fields.
    moveSpeed = 10.0f;
    turnSpeedX = 180.0f;
    turnSpeedY = 180.0f;
    climbSpeed = 10.0f;
}

void FlyCamera::Update()
{
    using OrvexEngine::Input;
    OrvexEngine::Transform* own = get_transform();
    // The target is needed every frame: the null check stops the update before any movement when
    // none is set.
    own->LookAt(xelcor::NullCheck(lookTarget)->get_transform()->get_position());
    const float across = Input::GetAxis(System::String::FromUtf8(Names::kHorizontalAxis));
    // Sideways relative to the new aim, so holding the axis leads around the target. At axis 1,
    // speed 10 and a frame of 0.02 s the step is 0.2 units.
    own->Translate(OrvexEngine::Vector3{across * OrvexEngine::Time::get_deltaTime() * moveSpeed, 0.0f, 0.0f});
    own->Translate(OrvexEngine::Vector3{0.0f, Input::GetAxis(System::String::FromUtf8(Names::kVerticalAxis)), 0.0f});
}
}
