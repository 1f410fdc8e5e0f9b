#pragma once

// Moves a view between three stored poses: the first at start-up, then on request, each request
// replacing the approach in progress.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ViewPresetMover : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Vector3 firstPosition;
    OrvexEngine::Vector3 firstEuler;
    OrvexEngine::Vector3 secondPosition;
    OrvexEngine::Vector3 secondEuler;
    OrvexEngine::Vector3 thirdPosition;
    OrvexEngine::Vector3 thirdEuler;
    OrvexEngine::Vector3 targetPosition;
    OrvexEngine::Vector3 targetEuler;
    bool moving;

    XELCOR_MANAGED_CLASS();

    void Start();
    void GoToFirstView();
    void GoToSecondView();
    void GoToThirdView();
    System::Collections::IEnumerator* MoveToTarget();

private:
    void Approach(OrvexEngine::Vector3 position, OrvexEngine::Vector3 euler);
    XELCOR_ITERATOR static xelcor::Iterator RunApproach(ViewPresetMover* mover);
};
}
