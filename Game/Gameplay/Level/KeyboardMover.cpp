/*
 * Reads the horizontal axis each frame and writes it, scaled by axisSpeed, as the velocity of the
 * object's Rigidbody.
 */
#include "Game/Gameplay/Level/KeyboardMover.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/Input.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::KeyboardMover, GameScripts::kGameAssemblyName, "", "KeyboardMover", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&Game::KeyboardMover::axisSpeed>("axisSpeed");
    c.Method<&Game::KeyboardMover::Update>("Update", kMethodPrivate);
}

namespace Game
{
void KeyboardMover::Update()
{
    const float axis = OrvexEngine::Input::GetAxis(System::String::FromUtf8(Names::kHorizontalAxis));
    // The whole velocity is replaced, so motion along y and z is wiped each frame. An axis of 0.5
    // at a speed of 4 gives 2 along x.
    xelcor::NullCheck(GetComponent<OrvexEngine::Rigidbody>())->set_velocity(OrvexEngine::Vector3{axis * axisSpeed, 0.0f, 0.0f});
}
}
