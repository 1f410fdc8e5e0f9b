/*
 * Turns the object about y by a smoothed amount that is carried from one frame to the next in
 * tilt. Each update reads the axis, blends the previous amount toward the new target, rotates by
 * the result and stores it for the next blend.
 */
#include "Game/Gameplay/Diagnostics/AxisTilt.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::AxisTilt, GameScripts::kGameAssemblyName, "", "AxisTilt", OrvexEngine::MonoBehaviour)
{
    using Game::AxisTilt;
    c.Flags(kTypeAttributePublic);
    c.Field<&AxisTilt::tiltRate>("tiltRate");
    c.Field<&AxisTilt::tilt>("tilt");
    c.Field<&AxisTilt::tiltInput>("tiltInput");
    c.Field<&AxisTilt::tiltScale>("tiltScale");
    c.Field<&AxisTilt::tiltStep>("tiltStep");
    c.Constructor<&AxisTilt::_ctor>();
    c.Method<&AxisTilt::Update>("Update", kMethodPrivate);
}

namespace Game
{
void AxisTilt::Update()
{
    // The constructor leaves tiltScale alone, and at zero it makes the target zero whatever the
    // axis reads.
    tiltInput = OrvexEngine::Input::GetAxis(System::String::FromUtf8(Names::kVerticalAxis)) * tiltScale;
    // Lerp holds its factor within 0 and 1: from tilt 0 toward a target of -2, a factor of 0.25
    // gives -0.5, and a factor of 1 or more gives the target itself.
    tiltStep = OrvexEngine::Mathf::Lerp(tilt, -tiltInput, OrvexEngine::Time::get_deltaTime() * tiltRate);
    get_transform()->Rotate(OrvexEngine::Vector3{0.0f, tiltStep, 0.0f});
    tilt = tiltStep;
}
}
