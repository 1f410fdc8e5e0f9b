#pragma once

// Pops its object closed or open along x: started collapsed it expands to 50; otherwise,
// after 0.25 s, it collapses, clears its link's flag, shows its companion and hides itself,
// marked collapsed so that its next start expands.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ScalePop : OrvexEngine::MonoBehaviour
{
    OrvexEngine::MonoBehaviour* link;
    OrvexEngine::GameObject* companion;
    bool collapsed;

    XELCOR_MANAGED_CLASS();

    static constexpr char kCollapseRoutine[] = "Collapse";
    static constexpr char kExpandRoutine[] = "Expand";
    static constexpr char kLinkFlagField[] = "linked";

    void Start();
    System::Collections::IEnumerator* Collapse();
    System::Collections::IEnumerator* Expand();

private:
    XELCOR_ITERATOR static xelcor::Iterator CollapseSteps(ScalePop* pop);
    XELCOR_ITERATOR static xelcor::Iterator ExpandSteps(ScalePop* pop);
    void SetScaleX(float x);
    float ScaleX();
};
}
