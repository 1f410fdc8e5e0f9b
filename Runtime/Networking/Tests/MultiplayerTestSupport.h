#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Networking/Multiplayer/MasterServerInterface.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/ObjectModel/Component.h"

class GameObject;

// One notification a listener heard: the message's name and its int argument (or the tag 0
// argument of a notification without one).
struct HeardNetworkMessage
{
    std::string message;
    int32_t value;
    int32_t parameterType;
    bool operator==(const HeardNetworkMessage& other) const
    {
        return message == other.message && value == other.value;
    }
};

// Stands in for a script that handles the multiplayer notifications (registered as the
// "Rigidbody" row, which nothing in this library binds).
class NetworkListener : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(NetworkListener, Component, 54)
public:
    NetworkListener(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
};

std::vector<HeardNetworkMessage>& HeardNetworkMessages();
// Every value heard for one message, in order.
std::vector<int32_t> ValuesOf(const std::string& message);
// Called for each notification a listener hears, after it is recorded.
extern std::function<void(const HeardNetworkMessage&)> gOnNetworkMessage;

// An active game object with a listener; destroyed with DestroyListenerObject.
GameObject* NewListenerObject(bool active = true);
void DestroyListenerObject(GameObject* gameObject);

NetworkManager* NewNetworkManager();
MasterServerInterface* NewMasterServerInterface();

// The calendar seconds the networking reads, stepped by hand.
class ScopedNetworkClock
{
public:
    explicit ScopedNetworkClock(time_t start = 1000000);
    ~ScopedNetworkClock();
    void Advance(time_t seconds);
};

// Runs `step` until `done` holds or the deadline passes (a few seconds of real time).
bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step, int timeoutMs = 5000);
// Updates each manager once per step.
bool PumpManagersUntil(const std::function<bool()>& done, const std::vector<NetworkManager*>& managers,
                       int timeoutMs = 5000);
void PumpManagersFor(int milliseconds, const std::vector<NetworkManager*>& managers);
