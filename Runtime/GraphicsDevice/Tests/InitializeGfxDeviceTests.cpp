#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingGfxDevice.h"
#include "Runtime/CoreServices/CommandLine/CommandLine.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"

namespace
{
int32_t gShellAPI = 0;
bool gFactoriesFail = false;
std::vector<std::string> gEvents;

GfxDevice* MakeGLES(int32_t rendererCode)
{
    gEvents.push_back("GLES(" + std::to_string(rendererCode) + ")");
    return gFactoriesFail ? nullptr : NewLabeled<RecordingGfxDevice>(kMemGfxDevice, rendererCode);
}

GfxDevice* MakeMetal()
{
    gEvents.push_back("Metal");
    return gFactoriesFail ? nullptr : NewLabeled<RecordingGfxDevice>(kMemGfxDevice, 16);
}

void BeforeDevice()
{
    gEvents.push_back("before");
}

void ActivateBackBuffer()
{
    gEvents.push_back("back buffer");
}

class InitializeGfxDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gShellAPI = 0;
        gFactoriesFail = false;
        gEvents.clear();
        SetSelectedRenderingAPIQuery([] { return gShellAPI; });
        SetGLESDeviceFactory(&MakeGLES);
        SetMetalDeviceFactory(&MakeMetal);
        SetActivateBackBufferFunction(&ActivateBackBuffer);
        GetGlobalCallbacks().beforeGraphicsDeviceCreated.Register(&BeforeDevice);
    }
    void TearDown() override
    {
        GetGlobalCallbacks().beforeGraphicsDeviceCreated.Unregister(&BeforeDevice);
        GfxDevice* device = GetGfxDevice();
        SetGfxDevice(nullptr);
        DeleteLabeled(device, kMemGfxDevice);
        DestroyTextureIDMap();
        SetSelectedRenderingAPIQuery(nullptr);
        SetGLESDeviceFactory(nullptr);
        SetMetalDeviceFactory(nullptr);
        SetActivateBackBufferFunction(nullptr);
    }
};
}  // namespace

TEST_F(InitializeGfxDeviceTest, EachShellAPIGetsItsBackEndWhichBecomesCurrent)
{
    struct Case
    {
        int32_t api;
        int32_t renderer;
        const char* factoryCall;
    };
    const Case cases[] = {{2, 8, "GLES(8)"}, {3, 11, "GLES(11)"}, {4, 16, "Metal"}};
    for (const Case& c : cases)
    {
        gShellAPI = c.api;
        gEvents.clear();
        GfxDevice* device = InitializeGfxDevice(0);
        ASSERT_NE(device, nullptr) << c.api;
        EXPECT_EQ(gEvents, (std::vector<std::string>{"before", c.factoryCall, "back buffer"}));
        EXPECT_EQ(GetGfxDevice(), device);
        EXPECT_TRUE(HasGfxDevice());
        EXPECT_EQ(device->GetRenderer(), c.renderer);
        EXPECT_EQ(GetCurrentRendererCode(), c.renderer);
        EXPECT_TRUE(HasTextureIDMap());
        SetGfxDevice(nullptr);
        DeleteLabeled(device, kMemGfxDevice);
    }
}

TEST_F(InitializeGfxDeviceTest, NoBackEndLeavesTheCurrentDeviceAlone)
{
    RecordingGfxDevice existing;
    SetGfxDevice(&existing);
    for (int32_t api : {0, 1, 5})
    {
        gShellAPI = api;
        EXPECT_EQ(InitializeGfxDevice(0), nullptr) << api;
    }
    gShellAPI = 2;
    gFactoriesFail = true;
    EXPECT_EQ(InitializeGfxDevice(0), nullptr);
    EXPECT_EQ(GetGfxDevice(), &existing);
    EXPECT_FALSE(HasTextureIDMap());
    EXPECT_EQ(RendererCodeForShellAPI(0), 4);
    EXPECT_EQ(CreateBackendGfxDevice(4, false), nullptr);
    EXPECT_EQ(CreateBackendGfxDevice(15, false), nullptr);
    SetGfxDevice(nullptr);
}

TEST_F(InitializeGfxDeviceTest, TheDontMakeCurrentFlagKeepsTheNewDeviceAside)
{
    gShellAPI = 3;
    GfxDevice* device = InitializeGfxDevice(kGfxCreateDontMakeCurrent);
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(HasGfxDevice());
    DeleteLabeled(device, kMemGfxDevice);
}

TEST_F(InitializeGfxDeviceTest, ABatchModeRunStillCreatesTheBackEndDirectly)
{
    static const char* const arguments[] = {"player", "-batchmode"};
    ParseCommandLine(2, arguments);
    gShellAPI = 2;
    GfxDevice* device = InitializeGfxDevice(0);
    ParseCommandLine(0, nullptr);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(GetGfxDevice(), device);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"before", "GLES(8)", "back buffer"}));
}

// The render thread takes the back end over while the main thread asks who owns it; the thread
// sanitizer reports a race here unless the owner is read and written atomically.
TEST(CurrentGfxDevice, OwnerHandOverWhileAnotherThreadAsksIsNotARace)
{
    RecordingGfxDevice backEnd;
    SetBackendGfxDevice(&backEnd);
    std::thread renderThread([] {
        for (int i = 0; i < 1000; ++i)
            SetBackendGfxDeviceThread();
    });
    int ownedHere = 0;
    for (int i = 0; i < 1000; ++i)
        ownedHere += IsBackendGfxDeviceThread() ? 1 : 0;
    renderThread.join();
    EXPECT_FALSE(IsBackendGfxDeviceThread()) << "the render thread took it last";
    EXPECT_LE(ownedHere, 1000);
    SetBackendGfxDeviceThread();
    EXPECT_TRUE(IsBackendGfxDeviceThread());
    // Not destroyed: the device lives on this stack.
    SetBackendGfxDevice(nullptr);
}

TEST(CurrentGfxDevice, BackEndAccessorsAndOwnership)
{
    RecordingGfxDevice current;
    SetGfxDevice(&current);
    EXPECT_EQ(GetBackendGfxDevice(), &current);
    EXPECT_EQ(PeekBackendGfxDevice(), &current);
    bool otherThreadMayUse = false;
    std::thread([&] { otherThreadMayUse = IsBackendGfxDeviceThread(); }).join();
    EXPECT_TRUE(otherThreadMayUse);
    DestroyBackendGfxDevice();
    EXPECT_EQ(GetGfxDevice(), &current);

    GfxDevice* backEnd = NewLabeled<RecordingGfxDevice>(kMemGfxDevice, 8);
    SetBackendGfxDevice(backEnd);
    EXPECT_EQ(GetBackendGfxDevice(), backEnd);
    EXPECT_TRUE(IsBackendGfxDeviceThread());
    std::thread([&] { otherThreadMayUse = IsBackendGfxDeviceThread(); }).join();
    EXPECT_FALSE(otherThreadMayUse);
    std::thread([] { SetBackendGfxDeviceThread(); }).join();
    EXPECT_FALSE(IsBackendGfxDeviceThread());
    SetBackendGfxDeviceThread();
    DestroyBackendGfxDevice();
    EXPECT_EQ(GetBackendGfxDevice(), &current);
    SetGfxDevice(nullptr);
    EXPECT_EQ(GetBackendGfxDevice(), nullptr);
}
