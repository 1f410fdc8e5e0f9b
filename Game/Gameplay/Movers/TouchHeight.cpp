/*
 * Each frame turns the touches into touchPoint, in viewport units times ten, and then writes the
 * object's y alone, so its x and z stay as they were.
 */
#include "Game/Gameplay/Movers/TouchHeight.h"

#include <string>

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Screen.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::TouchHeight, GameScripts::kGameAssemblyName, "", "TouchHeight", OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Field<&Game::TouchHeight::touchPoint>("touchPoint", kFieldPublic | kFieldNotSerialized);
    c.Method<&Game::TouchHeight::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kViewportScale = 10.0f;
constexpr float kLowest = 1.0f;
constexpr float kHighest = 8.0f;
}

void TouchHeight::Update()
{
    using OrvexEngine::Vector3;
    System::SZArray<OrvexEngine::Touch>* touches = OrvexEngine::Input::get_touches();
    for (int32_t i = 0; i < touches->Length(); ++i)
    {
        const OrvexEngine::Vector2 at = touches->Data()[i].get_position();
        // The main camera is looked up once per touch, so its absence raises the null reference
        // only in a frame that has a touch.
        const Vector3 viewport = xelcor::NullCheck(OrvexEngine::Camera::get_main())->ScreenToViewportPoint(Vector3{at.x, at.y, 0.0f});
        // Each touch overwrites the one before, so the last in the array wins. Viewport y 0.65
        // gives 6.5; viewport y 0.05 gives 0.5, which the clamp below raises to 1.
        touchPoint = Vector3::op_Multiply(viewport, kViewportScale);
    }
    OrvexEngine::Transform* own = get_transform();
    Vector3 position = own->get_position();
    position.y = OrvexEngine::Mathf::Clamp(touchPoint.y, kLowest, kHighest);
    own->set_position(position);
    LogInfo("TouchHeight: screen height " + std::to_string(OrvexEngine::Screen::get_height()));
}
}
