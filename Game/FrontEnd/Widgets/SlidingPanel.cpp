/*
 * Slides a panel along x with a coroutine that is restarted by name. Show and MoveToStart store
 * targetX before they restart the routine, and SlideSteps picks its direction from that value. It
 * then calls StepTowardTarget once a frame until the panel is within the tolerance, and finally
 * sets the exact x. Since targetX is a shared field, a running slide sees a change to it in its
 * next test.
 */
#include "Game/FrontEnd/Widgets/SlidingPanel.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Transform.h"

namespace
{
// Registration and restart share this constant, so the name that is looked up cannot drift from
// the name that is registered.
constexpr char kSlidingPanelMethod[] = "SlideToTarget";
}

XELCOR_DEFINE_CLASS(Game::SlidingPanel, GameScripts::kGameAssemblyName, "", "SlidingPanel", OrvexEngine::MonoBehaviour)
{
    using Game::SlidingPanel;
    c.Flags(kTypeAttributePublic);
    c.Field<&SlidingPanel::targetX>("targetX");
    c.Field<&SlidingPanel::shownX>("shownX");
    c.Field<&SlidingPanel::hiddenX>("hiddenX");
    c.Field<&SlidingPanel::startX>("startX");
    c.Field<&SlidingPanel::speed>("speed");
    c.Constructor<&SlidingPanel::_ctor>();
    c.Method<&SlidingPanel::Start>("Start", kMethodPrivate);
    c.Method<&SlidingPanel::Show>("Show");
    c.Method<&SlidingPanel::MoveToStart>("MoveToStart");
    c.Method<&SlidingPanel::SlideToTarget>(kSlidingPanelMethod);
}

namespace Game
{
namespace
{
// The easing may never reach the target exactly, so the loops stop this far short of it and the
// last assignment covers the rest.
constexpr float kSlideTolerance = 0.1f;
}

void SlidingPanel::_ctor()
{
    shownX = 745.0f;
}

void SlidingPanel::Start()
{
    // Computed once, so a shownX changed afterwards does not move the hidden position. With the
    // constructor's 745 the hidden x is -745. Show(false) relies on this having run.
    hiddenX = -shownX;
}

void SlidingPanel::Show(bool visible)
{
    targetX = visible ? shownX : hiddenX;
    RestartRoutineByName(this, kSlidingPanelMethod);
}

void SlidingPanel::MoveToStart()
{
    targetX = startX;
    // An inactive panel keeps the new target but starts no slide; the stored targetX is used by
    // the next slide that reads it.
    if (get_gameObject()->get_activeInHierarchy())
        RestartRoutineByName(this, kSlidingPanelMethod);
}

System::Collections::IEnumerator* SlidingPanel::SlideToTarget()
{
    return Quillomar::Routine(SlideSteps(this));
}

// The rightward slide tests the world x and the leftward one the local x; the two agree for a
// panel whose parent sits at the origin.
XELCOR_ITERATOR xelcor::Iterator SlidingPanel::SlideSteps(SlidingPanel* panel)
{
    OrvexEngine::Transform* transform = panel->get_transform();
    // The direction is chosen once, when the routine begins. A panel already at its target enters
    // neither loop and goes straight to the final assignment.
    if (panel->targetX > transform->get_localPosition().x)
    {
        while (transform->get_position().x < panel->targetX - kSlideTolerance)
        {
            panel->StepTowardTarget();
            // Waiting a frame after each step spreads the slide over time; without it the loop
            // would run to its end within one frame.
            co_yield nullptr;
        }
    }
    else if (panel->targetX < transform->get_localPosition().x)
    {
        while (transform->get_localPosition().x > panel->targetX + kSlideTolerance)
        {
            panel->StepTowardTarget();
            co_yield nullptr;
        }
    }
    // Removes the remainder left by the tolerance: a rightward slide to 745 may leave its loop at
    // 744.9 and is set to 745 here. The position is read afresh so that y and z are kept.
    OrvexEngine::Vector3 local = transform->get_localPosition();
    local.x = panel->targetX;
    transform->set_localPosition(local);
}

void SlidingPanel::StepTowardTarget()
{
    OrvexEngine::Transform* transform = get_transform();
    OrvexEngine::Vector3 local = transform->get_localPosition();
    // With x at 0, a target of 745 and a factor of 0.2, the step goes to 149, and the next one
    // covers a fifth of the remaining 596.
    local.x = OrvexEngine::Mathf::Lerp(local.x, targetX, EaseFactor(speed));
    transform->set_position(local);
}
}
