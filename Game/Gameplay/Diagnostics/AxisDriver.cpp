/*
 * Each frame reads two input axes and applies them to the object's own transform, first as a turn
 * and then as a move. Both amounts are scaled by the frame time, so the speeds are per second
 * whatever the frame rate.
 */
#include "Game/Gameplay/Diagnostics/AxisDriver.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::AxisDriver, GameScripts::kGameAssemblyName, "", "AxisDriver", OrvexEngine::MonoBehaviour)
{
    using Game::AxisDriver;
    c.Flags(kTypeAttributePublic);
    c.Field<&AxisDriver::moveSpeed>("moveSpeed");
    c.Field<&AxisDriver::turnSpeed>("turnSpeed");
    c.Constructor<&AxisDriver::_ctor>();
    c.Method<&AxisDriver::Update>("Update", kMethodPrivate);
}

namespace Game
{
void AxisDriver::_ctor()
{
    // Starting values in units and degrees per second; values stored in a scene replace them.
    moveSpeed = 10.0f;
    turnSpeed = 180.0f;
}

void AxisDriver::Update()
{
    using OrvexEngine::Input;
    OrvexEngine::Transform* own = get_transform();
    const float frame = OrvexEngine::Time::get_deltaTime();
    // Turning comes first, so the move below follows the new heading. With the axis at 1 and a
    // frame of 0.02 s the turn is -3.6 degrees.
    own->Rotate(OrvexEngine::Vector3{0.0f, 0.0f, -Input::GetAxis(System::String::FromUtf8(Names::kVerticalAxis)) * frame * turnSpeed});
    own->Translate(OrvexEngine::Vector3{Input::GetAxis(System::String::FromUtf8(Names::kHorizontalAxis)) * frame * moveSpeed, 0.0f, 0.0f});
}
}
