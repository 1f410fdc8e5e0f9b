/*
 * Animates the scale and alpha of a list of canvas groups with one shared stepping routine, Run.
 * Play sets the start values and starts two runs side by side, one for each channel, while
 * AnimateOut drives both channels in a single run. Run keeps no start values of its own: each step
 * begins from what the target shows at that moment, so the start values must be applied before a
 * run begins.
 */
#include "Game/FrontEnd/Screens/IntroAnimator.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/CanvasGroup.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::IntroAnimator, GameScripts::kGameAssemblyName, "", "IntroAnimator", OrvexEngine::MonoBehaviour)
{
    using Game::IntroAnimator;
    c.Flags(kTypeAttributePublic);
    c.Field<&IntroAnimator::targets>("targets");
    c.Field<&IntroAnimator::startScale>("startScale");
    c.Field<&IntroAnimator::startAlpha>("startAlpha");
    c.Field<&IntroAnimator::steps>(Game::Names::kTitleAnimatorStepsField);
    c.Field<&IntroAnimator::quickStart>(Game::Names::kIntroQuickStartField);
    c.Field<&IntroAnimator::level>(Game::Names::kIntroLevelField);
    c.Constructor<&IntroAnimator::_ctor>();
    c.Method<&IntroAnimator::Play>(Game::Names::kIntroPlayMethod);
    c.Method<&IntroAnimator::Animate>(Game::Names::kTitleAnimatorStartRoutine);
    c.Method<&IntroAnimator::FadeIn>(Game::Names::kIntroFadeRoutine);
    c.Method<&IntroAnimator::AnimateOut>(Game::Names::kTitleAnimatorLeaveRoutine);
}

namespace Game
{
namespace
{
using OrvexEngine::CanvasGroup;
using OrvexEngine::Mathf;

constexpr int32_t kStepsByDefault = 30;
constexpr float kSmallestStartScale = 0.5f;
}

void IntroAnimator::_ctor()
{
    targets = TargetList::New();
    startScale = kSmallestStartScale;
    steps = kStepsByDefault;
}

// Only width and height follow the scale; depth stays at 1.
void IntroAnimator::SetScale(CanvasGroup* target, float scale)
{
    target->get_transform()->set_localScale(OrvexEngine::Vector3{scale, scale, 1.0f});
}

void IntroAnimator::Play()
{
    TargetList* list = xelcor::NullCheck(targets);
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        CanvasGroup* target = xelcor::NullCheck(list->get_Item(i));
        SetScale(target, startScale);
        target->set_alpha(startAlpha);
    }
    // The two routines can run together because one writes only the scale and the other only the
    // alpha.
    StartRoutineByName(this, Names::kTitleAnimatorStartRoutine);
    StartRoutineByName(this, Names::kIntroFadeRoutine);
}

// The scale run ignores its alpha argument, and the fade run below ignores its scale argument.
System::Collections::IEnumerator* IntroAnimator::Animate() { return Routine(Run(this, Channel::kScale, 1.0f, 1.0f)); }

System::Collections::IEnumerator* IntroAnimator::FadeIn() { return Routine(Run(this, Channel::kAlpha, 1.0f, 1.0f)); }

System::Collections::IEnumerator* IntroAnimator::AnimateOut() { return Routine(Run(this, Channel::kBoth, startScale, startAlpha)); }

// A step count of 0 or less wins over quickStart, so steps 0 with quickStart set still gives 0.
int32_t IntroAnimator::StepCount() const
{
    if (steps <= 0)
        return 0;
    return quickStart ? 1 : steps;
}

// Each step covers the rest of the way in equal parts, so the last one lands on the end values.
XELCOR_ITERATOR xelcor::Iterator IntroAnimator::Run(IntroAnimator* self, Channel channel, float scale, float alpha)
{
    // The count is read once, so a change to steps or quickStart during a run has no effect on it.
    const int32_t count = self->StepCount();
    // There is one pass more than there are steps: count 0 makes a single pass, and count 1 makes
    // two with one frame between them.
    for (int32_t step = 0; step <= count; ++step)
    {
        // With count 2 the shares are 1/3, 1/2 and 1, so a scale going from 0.5 to 1 passes 0.667
        // and 0.833 in equal parts. The last share is 1 for every count, which makes the end exact
        // whatever the earlier steps left.
        const float share = count == 0 ? 1.0f : 1.0f / float(count - step + 1);
        TargetList* list = xelcor::NullCheck(self->targets);
        for (int32_t i = 0; i < list->get_Count(); ++i)
        {
            CanvasGroup* target = xelcor::NullCheck(list->get_Item(i));
            // Only x is read, because SetScale writes the same value to x and y. A target with
            // unequal sides becomes uniform at the first pass.
            if (channel != Channel::kAlpha)
                self->SetScale(target, Mathf::Lerp(target->get_transform()->get_localScale().x, scale, share));
            if (channel != Channel::kScale)
                target->set_alpha(Mathf::Lerp(target->get_alpha(), alpha, share));
        }
        // No wait follows the last pass, so the routine ends in the frame that shows the end
        // values.
        if (step < count)
            co_yield nullptr;
    }
}
}
