/*
 * Turns the object every frame to look against the main camera's viewing direction, not at the
 * camera's position. The camera is fetched each time, so a change of main camera is followed.
 */
#include "Game/FrontEnd/Widgets/FaceCamera.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::FaceCamera, GameScripts::kGameAssemblyName, "", "FaceCamera", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&Game::FaceCamera::Update>("Update", kMethodPrivate);
}

namespace Game
{
void FaceCamera::Update()
{
    OrvexEngine::Camera* camera = xelcor::NullCheck(OrvexEngine::Camera::get_main());
    const OrvexEngine::Vector3 forward = camera->get_transform()->get_forward();
    // A camera looking along (0, 0, 1) gives the object a forward of (0, 0, -1).
    get_transform()->set_rotation(OrvexEngine::Quaternion::LookRotation(OrvexEngine::Vector3::op_UnaryNegation(forward)));
}
}
