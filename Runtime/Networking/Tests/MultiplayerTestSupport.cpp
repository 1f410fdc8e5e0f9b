#include "Runtime/Networking/Tests/MultiplayerTestSupport.h"

#include <thread>

#include <gtest/gtest.h>

#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Networking/Multiplayer/NetworkServiceSettings.h"
#include "Runtime/Networking/Multiplayer/NetworkingClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(NetworkListener)

std::function<void(const HeardNetworkMessage&)> gOnNetworkMessage;

std::vector<HeardNetworkMessage>& HeardNetworkMessages()
{
    static std::vector<HeardNetworkMessage> messages;
    return messages;
}

std::vector<int32_t> ValuesOf(const std::string& message)
{
    std::vector<int32_t> values;
    for (const HeardNetworkMessage& heard : HeardNetworkMessages())
    {
        if (heard.message == message)
            values.push_back(heard.value);
    }
    return values;
}

namespace
{
time_t gNetworkNow = 0;

time_t FakeNetworkNow()
{
    return gNetworkNow;
}

void HearNetworkMessage(Object*, int messageIndex, MessageData& data)
{
    HeardNetworkMessage heard{GetMessageHandler().GetMessageName(messageIndex), data.Get<int32_t>(), data.parameterType};
    HeardNetworkMessages().push_back(heard);
    if (gOnNetworkMessage)
        gOnNetworkMessage(heard);
}

class MultiplayerTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterMonoClasses();
        RegisterNetworkingClasses();
        RegisterNativeClass<NetworkListener>(nullptr, nullptr, nullptr);
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        for (const MessageIdentifier* message :
             {&kOnServerInitialized, &kOnPlayerConnected, &kOnConnectedToServer, &kOnPlayerDisconnected,
              &kOnDisconnectedFromServer, &kOnFailedToConnect, &kOnFailedToConnectToMasterServer,
              &kOnDisconnectedFromMasterServer, &kOnMasterServerEvent})
            RegisterMessageCallback(NetworkListener::kClassID, *message, &HearNetworkMessage, message->parameterClassID);
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
    }
    void TearDown() override { Object::CleanupAllClasses(); }
};

testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new MultiplayerTestEnvironment);
}  // namespace

GameObject* NewListenerObject(bool active)
{
    auto* gameObject = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* listener = static_cast<NetworkListener*>(
        Object::Produce(NetworkListener::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->AddComponentInternal(listener);
    gameObject->SetActive(active);
    return gameObject;
}

void DestroyListenerObject(GameObject* gameObject)
{
    if (gameObject == nullptr)
        return;
    gameObject->SetActive(false);
    while (gameObject->GetComponentCount() > 0)
    {
        Component* component = gameObject->GetComponentAtIndex(0);
        gameObject->RemoveComponentAtIndex(0);
        DeleteObject(component);
    }
    DeleteObject(gameObject);
}

NetworkManager* NewNetworkManager()
{
    return static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

MasterServerInterface* NewMasterServerInterface()
{
    return static_cast<MasterServerInterface*>(
        Object::Produce(MasterServerInterface::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

ScopedNetworkClock::ScopedNetworkClock(time_t start)
{
    gNetworkNow = start;
    SetNetworkCalendarTimeSource(&FakeNetworkNow);
}

ScopedNetworkClock::~ScopedNetworkClock()
{
    SetNetworkCalendarTimeSource(nullptr);
}

void ScopedNetworkClock::Advance(time_t seconds)
{
    gNetworkNow += seconds;
}

bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step, int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool PumpManagersUntil(const std::function<bool()>& done, const std::vector<NetworkManager*>& managers, int timeoutMs)
{
    return PumpUntil(done, [&] {
        for (NetworkManager* manager : managers)
            manager->Update();
    }, timeoutMs);
}

void PumpManagersFor(int milliseconds, const std::vector<NetworkManager*>& managers)
{
    PumpManagersUntil([] { return false; }, managers, milliseconds);
}
