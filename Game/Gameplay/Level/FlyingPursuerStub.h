#pragma once

// The flying pursuer's stand-in: its two shared settings at their defaults and a routine that
// reports once.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct FlyingPursuerStub : OrvexEngine::MonoBehaviour
{
    float climbForce;
    bool wanderEnabled;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    static constexpr char kReportRoutine[] = "ReportOnce";
    static constexpr char kReportLog[] = "Flying pursuer stand-in";

    void Start() {}
    System::Collections::IEnumerator* ReportOnce();

private:
    XELCOR_ITERATOR static xelcor::Iterator ReportSteps();
};
}
