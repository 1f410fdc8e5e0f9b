#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/SceneGraph/Screen/AdvertisingIdentifierProvider.h"

namespace
{
class FixedPlatform : public AdvertisingIdentifierPlatform
{
public:
    int fetches = 0;
    std::string GetAdvertisingIdentifier() override
    {
        ++fetches;
        return "ad-id-1";
    }
    bool IsAdvertisingTrackingEnabled() override { return true; }
};

// Delegates are plain integers; delegate 13 throws.
class RecordingScripting : public AdvertisingIdentifierScripting
{
public:
    std::vector<int> invoked;
    std::vector<uint32_t> freed;
    std::vector<std::string> errors;
    int exceptionsLogged = 0;
    int thrown = 0;
    uint32_t nextHandle = 100;
    std::vector<int> delegateOfHandle = std::vector<int>(200, 0);

    uint32_t NewStrongHandle(void* delegate) override
    {
        delegateOfHandle[nextHandle] = *static_cast<int*>(delegate);
        return nextHandle++;
    }
    void FreeHandle(uint32_t handle) override { freed.push_back(handle); }
    void* InvokeDelegate(uint32_t handle, const std::string& identifier, bool trackingEnabled,
                         const std::string& error) override
    {
        invoked.push_back(delegateOfHandle[handle]);
        errors.push_back(error);
        EXPECT_EQ(identifier, "ad-id-1");
        EXPECT_TRUE(trackingEnabled);
        return delegateOfHandle[handle] == 13 ? &thrown : nullptr;
    }
    void LogException(void* exception) override
    {
        EXPECT_EQ(exception, &thrown);
        ++exceptionsLogged;
    }
};

class RecordingListener : public AdvertisingIdentifierListener
{
public:
    int calls = 0;
    void OnAdvertisingIdentifier(AdvertisingIdentifierProvider& provider, bool trackingEnabled,
                                 const std::string& error) override
    {
        ++calls;
        EXPECT_EQ(provider.GetIdentifier(), "ad-id-1");
        EXPECT_TRUE(error.empty());
    }
};

class AdvertisingIdentifierTest : public testing::Test
{
protected:
    void SetUp() override
    {
        provider.SetPlatform(&platform);
        provider.SetScripting(&scripting);
    }
    void TearDown() override
    {
        provider.SetPlatform(nullptr);
        provider.SetScripting(nullptr);
    }
    FixedPlatform platform;
    RecordingScripting scripting;
    AdvertisingIdentifierProvider& provider = GetAdvertisingIdentifierProvider();
};
}  // namespace

TEST_F(AdvertisingIdentifierTest, EachRequestInvokesOnlyItsOwnDelegateWithAnEmptyError)
{
    int first = 1;
    int second = 2;
    EXPECT_TRUE(provider.RequestAdvertisingIdentifierAsync(&first));
    EXPECT_TRUE(provider.RequestAdvertisingIdentifierAsync(&second));
    EXPECT_EQ(scripting.invoked, (std::vector<int>{1, 2}));
    EXPECT_EQ(scripting.errors, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(scripting.freed, (std::vector<uint32_t>{100, 101}));
    EXPECT_EQ(platform.fetches, 2);
    EXPECT_EQ(provider.GetIdentifier(), "ad-id-1");
}

namespace
{
// While the first request is fetching, two more arrive (as from a callback of the platform),
// so delegates wait together for one delivery.
class SlowPlatform : public FixedPlatform
{
public:
    AdvertisingIdentifierProvider* provider = nullptr;
    int* waiting[2] = {nullptr, nullptr};
    std::string GetAdvertisingIdentifier() override
    {
        AdvertisingIdentifierProvider* asking = provider;
        provider = nullptr;
        if (asking != nullptr)
            for (int* delegate : waiting)
                asking->RequestAdvertisingIdentifierAsync(delegate);
        return FixedPlatform::GetAdvertisingIdentifier();
    }
};
}  // namespace

TEST_F(AdvertisingIdentifierTest, EveryWaitingDelegateIsCalledOnceWhenOneThrows)
{
    SlowPlatform slow;
    int throwing = 13;
    int second = 2;
    int third = 3;
    slow.provider = &provider;
    slow.waiting[0] = &second;
    slow.waiting[1] = &third;
    provider.SetPlatform(&slow);
    provider.RequestAdvertisingIdentifierAsync(&throwing);
    EXPECT_EQ(scripting.invoked, (std::vector<int>{13, 2, 3}));
    EXPECT_EQ(scripting.exceptionsLogged, 1);
    EXPECT_EQ(scripting.freed.size(), 3u);
}

TEST_F(AdvertisingIdentifierTest, NativeListenersAreAnsweredOnce)
{
    RecordingListener listener;
    EXPECT_TRUE(provider.AddAdvertisingIdentifierListener(&listener));
    int delegate = 3;
    provider.RequestAdvertisingIdentifierAsync(&delegate);
    EXPECT_EQ(listener.calls, 1);
}
