#pragma once

// An animated screen: Play puts its targets at their start scale and alpha and starts, by name,
// the two animations that bring them to full size and full alpha over `steps` frames (at once
// when `steps` is 0 or less, or in one frame when `quickStart` is set). AnimateOut takes them
// back to the start values the same way. `level` is a value the screen's owner keeps on it (the
// boss arena's charge gauge).

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct CanvasGroup;
}

namespace Game
{
struct IntroAnimator : OrvexEngine::MonoBehaviour
{
    using TargetList = System::Collections::Generic::List<OrvexEngine::CanvasGroup*>;

    TargetList* targets;
    float startScale;
    float startAlpha;
    int32_t steps;
    bool quickStart;
    float level;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Play();
    System::Collections::IEnumerator* Animate();
    System::Collections::IEnumerator* FadeIn();
    System::Collections::IEnumerator* AnimateOut();

private:
    enum class Channel
    {
        kScale,
        kAlpha,
        kBoth,
    };
    XELCOR_ITERATOR static xelcor::Iterator Run(IntroAnimator* self, Channel channel, float scale, float alpha);
    int32_t StepCount() const;
    void SetScale(OrvexEngine::CanvasGroup* target, float scale);
};
}
