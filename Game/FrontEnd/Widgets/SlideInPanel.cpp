/*
 * Eases a panel between two anchored positions and levels its rotation about z. Start finds the
 * rectangle and places it, SlideIn and SlideOut set a target and raise the moving flag, and Update
 * moves the panel until it is close enough to snap, then lowers the flag. Between slides Update
 * leaves the rectangle alone, so other code can move it then.
 */
#include "Game/FrontEnd/Widgets/SlideInPanel.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::SlideInPanel, GameScripts::kGameAssemblyName, "", "SlideInPanel", OrvexEngine::MonoBehaviour)
{
    using Game::SlideInPanel;
    c.Flags(kTypeAttributePublic);
    c.Field<&SlideInPanel::rect>("rect");
    c.Field<&SlideInPanel::firstPosition>("firstPosition");
    c.Field<&SlideInPanel::secondPosition>("secondPosition");
    c.Field<&SlideInPanel::startFirstPosition>("startFirstPosition");
    c.Field<&SlideInPanel::startSecondPosition>("startSecondPosition");
    c.Field<&SlideInPanel::target>("target");
    c.Field<&SlideInPanel::speed>("speed");
    c.Field<&SlideInPanel::shown>("shown");
    c.Field<&SlideInPanel::moving>("moving");
    c.Method<&SlideInPanel::Start>("Start", kMethodPrivate);
    c.Method<&SlideInPanel::SlideIn>("SlideIn");
    c.Method<&SlideInPanel::SlideOut>("SlideOut");
    c.Method<&SlideInPanel::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

// Easing shortens its steps near the target and may never reach it, so this distance, in anchored
// units, decides when the slide is finished.
constexpr float kSnapDistance = 0.01f;
}

void SlideInPanel::Start()
{
    // Keeps the positions the panel began with, so they stay known if firstPosition or
    // secondPosition is changed later.
    startFirstPosition = firstPosition;
    startSecondPosition = secondPosition;
    rect = GetComponent<OrvexEngine::RectTransform>();
    // A missing rectangle is logged here without failing, but a slide requested afterwards fails
    // the null check in Update.
    if (!OrvexEngine::Object::op_Implicit(rect))
    {
        OrvexEngine::Debug::Log(System::String::FromUtf8(kMissingRectLog));
        return;
    }
    // Puts the panel at its outer position at once, without a slide. The target and the moving
    // flag are left alone, so a slide requested before Start still runs, from this position.
    rect->set_anchoredPosition(firstPosition);
}

void SlideInPanel::SlideIn()
{
    target = secondPosition;
    // The shown flag changes with the request, not on arrival, so it is already true while the
    // panel is still on its way in.
    shown = true;
    moving = true;
}

void SlideInPanel::SlideOut()
{
    // Calling this during a slide in turns the panel round from where it is, because Update eases
    // from the present position and not from the other end.
    target = firstPosition;
    shown = false;
    moving = true;
}

void SlideInPanel::Update()
{
    if (!moving)
        return;
    // One factor drives both position and tilt, so they settle together. If it is 0.5, a panel 100
    // units away and tilted by 40 degrees is 50 units away and tilted by 20 after the step.
    const float t = EaseFactor(speed);
    OrvexEngine::RectTransform* slid = xelcor::NullCheck(rect);
    const Vector2 position = Vector2::Lerp(slid->get_anchoredPosition(), target, t);
    slid->set_anchoredPosition(position);
    Vector3 angles = slid->get_localEulerAngles();
    angles.z = OrvexEngine::Mathf::Lerp(angles.z, 0.0f, t);
    slid->set_localEulerAngles(angles);
    // Tests the position just written, so the snap can follow in the same frame as the last easing
    // step.
    if (Vector2::Distance(position, target) > kSnapDistance)
        return;
    slid->set_anchoredPosition(target);
    // Sets all three angles to zero, whereas the easing above changes z alone.
    slid->set_localEulerAngles(Vector3::get_zero());
    moving = false;
}
}
