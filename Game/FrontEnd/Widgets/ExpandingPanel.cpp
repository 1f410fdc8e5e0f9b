/*
 * Open and Restore each stop the running animation, set the targets and the collapsing flag, then
 * start AnimatePanel by name. AnimateSteps reads those fields every frame and eases position and
 * height together.
 */
#include "Game/FrontEnd/Widgets/ExpandingPanel.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Transform.h"

namespace
{
// Registration and both starts by name use this one constant, so the names can't drift apart.
constexpr char kExpandingPanelMethod[] = "AnimatePanel";
}

XELCOR_DEFINE_CLASS(Game::ExpandingPanel, GameScripts::kGameAssemblyName, "", "ExpandingPanel", OrvexEngine::MonoBehaviour)
{
    using Game::ExpandingPanel;
    c.Flags(kTypeAttributePublic);
    c.Field<&ExpandingPanel::notified>("notified");
    c.Field<&ExpandingPanel::panelRect>("panelRect");
    c.Field<&ExpandingPanel::targetPosition>("targetPosition");
    c.Field<&ExpandingPanel::homePosition>("homePosition");
    c.Field<&ExpandingPanel::targetHeight>("targetHeight");
    c.Field<&ExpandingPanel::homeHeight>("homeHeight");
    c.Field<&ExpandingPanel::animating>("animating");
    c.Field<&ExpandingPanel::collapsing>("collapsing");
    c.Method<&ExpandingPanel::Open>("Open");
    c.Method<&ExpandingPanel::Restore>("Restore");
    c.Method<&ExpandingPanel::AnimatePanel>(kExpandingPanelMethod);
}

namespace Game
{
namespace
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

constexpr float kPanelRate = 40.0f;
constexpr float kSettleTolerance = 0.01f;
}

void ExpandingPanel::Open(Vector3 position, float height)
{
    targetPosition = position;
    targetHeight = height;
    // An animation left running would ease the panel a second time each frame. The call stops
    // every coroutine of this component.
    StopAllCoroutines();
    collapsing = true;
    StartRoutineByName(this, kExpandingPanelMethod);
}

void ExpandingPanel::Restore()
{
    StopAllCoroutines();
    // Turns off the height test in AnimateSteps, so growing back never notifies the other
    // component.
    collapsing = false;
    targetPosition = homePosition;
    targetHeight = homeHeight;
    StartRoutineByName(this, kExpandingPanelMethod);
}

System::Collections::IEnumerator* ExpandingPanel::AnimatePanel()
{
    return Quillomar::Routine(AnimateSteps(this));
}

XELCOR_ITERATOR xelcor::Iterator ExpandingPanel::AnimateSteps(ExpandingPanel* panel)
{
    OrvexEngine::RectTransform* rect = xelcor::NullCheck(panel->panelRect);
    // Set on every run, because a finished collapse leaves it false and the loop would otherwise
    // be skipped.
    panel->animating = true;
    while (panel->animating)
    {
        const float t = EaseFactor(kPanelRate);
        rect->set_localPosition(Vector3::Lerp(rect->get_localPosition(), panel->targetPosition, t));
        const Vector2 size = rect->get_sizeDelta();
        // The target takes the current width, so only the height changes.
        rect->set_sizeDelta(Vector2::Lerp(size, Vector2{size.x, panel->targetHeight}, t));
        // Easing only approaches its target, hence the tolerance: a target height of 100 counts as
        // reached at 100.01. Position isn't tested, and a panel already lower than the target
        // finishes on the first pass.
        if (panel->collapsing && rect->get_sizeDelta().y <= panel->targetHeight + kSettleTolerance)
            panel->animating = false;
        // The pass that settles the panel yields too, so the notification goes out when the
        // routine next resumes.
        co_yield nullptr;
    }
    StartRoutineByName(xelcor::NullCheck(panel->notified), Names::kPanelSettledMethod);
}
}
