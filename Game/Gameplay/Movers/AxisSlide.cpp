/*
 * Reads the horizontal axis at each update, flips its sign when invert is set, and moves the
 * object by the result scaled with frame time and speed.
 */
#include "Game/Gameplay/Movers/AxisSlide.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::AxisSlide, GameScripts::kGameAssemblyName, "", "AxisSlide", OrvexEngine::MonoBehaviour)
{
    using Game::AxisSlide;
    c.Flags(kTypeAttributePublic);
    c.Field<&AxisSlide::slideSpeed>("slideSpeed");
    c.Field<&AxisSlide::axisValue>("axisValue", kFieldPublic | kFieldNotSerialized);
    c.Field<&AxisSlide::invert>("invert");
    c.Constructor<&AxisSlide::_ctor>();
    c.Method<&AxisSlide::Update>("Update", kMethodPrivate);
}

namespace Game
{
void AxisSlide::Update()
{
    axisValue = OrvexEngine::Input::GetAxis(System::String::FromUtf8(Names::kHorizontalAxis));
    if (invert)
        axisValue = -axisValue;
    // Frame time makes the speed units per second: an axis of 0.5, a frame of 0.02 seconds and a
    // speed of 10 move the object 0.1 units.
    get_transform()->Translate(OrvexEngine::Vector3{axisValue * OrvexEngine::Time::get_deltaTime() * slideSpeed, 0.0f, 0.0f});
}
}
