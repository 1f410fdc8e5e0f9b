#pragma once

// A trigger on the main boss that, once the chase has armed it, makes the boss dodge the
// player's shots: one shot in six sends it by teleport next to the ship, two in six make it hop
// up or down away from the shot and then dart sideways, when the shot is level with it.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct Collider2D;
struct Rigidbody2D;
}

namespace Game
{
struct MainBossTeleportAction;
struct SoundEffectsPlayer;

struct MainBossDodgeSensor : OrvexEngine::MonoBehaviour
{
    bool armed;
    MainBossTeleportAction* teleport;
    bool teleporting;
    bool dodging;
    OrvexEngine::Transform* parentTransform;
    float dodgeForce;
    OrvexEngine::Rigidbody2D* body;
    SoundEffectsPlayer* soundPlayer;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnTriggerEnter2D(OrvexEngine::Collider2D* other);
    System::Collections::IEnumerator* TeleportDodge();
    System::Collections::IEnumerator* SideDodge(OrvexEngine::Vector3 shotPosition);

private:
    XELCOR_ITERATOR static xelcor::Iterator RunTeleportDodge(MainBossDodgeSensor* self);
    XELCOR_ITERATOR static xelcor::Iterator RunSideDodge(MainBossDodgeSensor* self, OrvexEngine::Vector3 shotPosition);
};
}
