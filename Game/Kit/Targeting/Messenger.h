#pragma once

// Quillomar.Messenger: relays the events of the targeting components on its object as engine
// messages by name ("OnFireControllerFire", ...), each switched on by its own setting, sent to
// the receiver object (messageMode 0) or broadcast to it and its children, never requiring a
// receiver. It subscribes at wake to every partner there and never unsubscribes; the switches
// are read when the events are raised.

#include "Game/Kit/Targeting/EventInfoList.h"
#include "Game/Kit/Targeting/TargetList.h"
#include "Managed/EngineAPI/Component.h"

namespace Quillomar
{
struct TargetTracker;

struct Messenger : OrvexEngine::MonoBehaviour
{
    int32_t messageMode;
    OrvexEngine::GameObject* messageTarget;
    int32_t debugLevel;
    bool relayTrackerPostSort;
    bool relayTrackerAcceptTarget;
    bool relayTrackerTargetsChanged;
    bool relayFireControllerStart;
    bool relayFireControllerUpdate;
    bool relayFireControllerTargetUpdate;
    bool relayFireControllerIdleUpdate;
    bool relayFireControllerPreFire;
    bool relayFireControllerFire;
    bool relayFireControllerStop;
    bool relayEventTriggerListenStart;
    bool relayEventTriggerListenUpdate;
    bool relayEventTriggerFire;
    bool relayEventTriggerFireUpdate;
    bool relayEventTriggerHitTarget;
    bool relayTargetableHit;
    bool relayTargetableDetected;
    bool relayTargetableNotDetected;

    XELCOR_MANAGED_CLASS();

    void Awake();
    // To messageTarget while it is alive, else to the own object; a null value sends none.
    void Send(System::String* messageName, System::Object* value);
    void Send(System::String* messageName) { Send(messageName, nullptr); }

    void RelayTrackerPostSort(TargetTracker* tracker, TargetList* targets);
    // Always true: the messenger never refuses a target.
    bool RelayTrackerAcceptTarget(TargetTracker* tracker, Target target);
    void RelayTrackerTargetsChanged(TargetTracker* tracker);
    void RelayFireControllerStart();
    void RelayFireControllerUpdate();
    void RelayFireControllerTargetUpdate(TargetList* targets);
    void RelayFireControllerIdleUpdate();
    void RelayFireControllerPreFire(TargetList* targets);
    void RelayFireControllerFire(TargetList* targets);
    void RelayFireControllerStop();
    void RelayEventTriggerListenStart();
    void RelayEventTriggerListenUpdate();
    void RelayEventTriggerFire(TargetList* targets);
    void RelayEventTriggerFireUpdate(float progress);
    void RelayEventTriggerHitTarget(Target target);
    void RelayTargetableHit(EventInfoList* eventInfoList, Target target);
    void RelayHitWithExtra(EventInfoList* eventInfoList, Target target, System::Object* extra);
    void RelayTargetableDetected(TargetTracker* tracker);
    void RelayTargetableNotDetected(TargetTracker* tracker);

private:
    void SendIf(bool relay, const char* messageName, System::Object* value = nullptr);
    void SubscribeToTracker();
    void SubscribeToFireController();
    void SubscribeToEventTrigger();
    void SubscribeToTargetable();
};
}
