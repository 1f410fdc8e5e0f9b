#pragma once

// A flash of `size` that destroys its object 0.1 s after it starts.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ScaledFlash : OrvexEngine::MonoBehaviour
{
    float size;

    XELCOR_MANAGED_CLASS();

    void Start();
    System::Collections::IEnumerator* FlashRoutine(float flashSize);

private:
    XELCOR_ITERATOR static xelcor::Iterator RunFlash(ScaledFlash* flash);
};
}
