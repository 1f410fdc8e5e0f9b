#pragma once

// Drifts toward the ship from its start until it is within two units; its check bursts it into
// two effects and removes it once its value has run out.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ShipSeeker : OrvexEngine::MonoBehaviour
{
    float value;
    float approachRate;
    OrvexEngine::GameObject* burstPrefabA;
    OrvexEngine::GameObject* burstPrefabB;
    OrvexEngine::GameObject* ship;

    XELCOR_MANAGED_CLASS();

    static constexpr char kSeekRoutine[] = "Seek";

    void _ctor();
    void Start();
    void CheckValue();
    System::Collections::IEnumerator* Seek();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunSeek(ShipSeeker* self);
};
}
