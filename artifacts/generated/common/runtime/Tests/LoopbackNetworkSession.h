/*
 * Runs a server and its clients inside one process and one thread, so network tests need no
 * outside peer. Every manager comes from NewManager, which enters it in a shared list; PumpUntil
 * updates that whole list, and TearDown deletes it. A test calls StartServer first, because
 * JoinedClient connects to the port stored there. Calls that go through the scripts' network
 * manager are wrapped in With, which selects the server or one client for their duration.
 */
#pragma once

// A server manager and joined client managers on 127.0.0.1 for the network tests, pumped in
// bounded loops; everything is deleted when the test ends.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

class LoopbackNetworkTest : public BindingTest
{
protected:
    void SetUp() override { server = NewManager(); }
    void TearDown() override
    {
        BindingTest::TearDown();
        // The context is cleared before the managers are deleted, so it is not left pointing at
        // one of them.
        SetManagerInContext(kNetworkManager, nullptr);
        for (NetworkManager* manager : managers)
            DeleteObject(manager);
    }

    NetworkManager* NewManager()
    {
        auto* manager = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        managers.push_back(manager);
        return manager;
    }
    void StartServer()
    {
        ASSERT_EQ(server->InitializeServer(4, 0, false), 0);
        // The server is started with port 0 and the port it really got is read back, so parallel
        // runs do not compete for a fixed number.
        port = server->GetListenPort();
        ASSERT_NE(port, 0);
    }
    // A new client joined to the server, or null.
    NetworkManager* JoinedClient()
    {
        NetworkManager* client = NewManager();
        if (client->Connect("127.0.0.1", port, std::string()) != 0)
            return nullptr;
        // A successful Connect only starts the join. The pump updates the server along with the
        // client, since both have to take part before IsClient turns true.
        return PumpUntil([&] { return client->IsClient(); }) ? client : nullptr;
    }
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // The condition is tested before the deadline and before any update, so one that already
        // holds returns true at once, even with a timeout of 0.
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= until)
                return false;
            for (NetworkManager* manager : managers)
                manager->Update();
            // Gives the sockets time to deliver between rounds and keeps the loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs `body` with `manager` as the scripts' network manager.
    static void With(NetworkManager* manager, const std::function<void()>& body)
    {
        SetManagerInContext(kNetworkManager, manager);
        body();
        // Resets to null and not to the manager set before, so after a nested call the outer body
        // would go on without one.
        SetManagerInContext(kNetworkManager, nullptr);
    }

    // Also the first entry of `managers`, which is where it gets updated and deleted.
    NetworkManager* server = nullptr;
    std::vector<NetworkManager*> managers;
    unsigned short port = 0;
};
