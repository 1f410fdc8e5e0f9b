/*
 * Records device commands into display lists and checks what reaches a recording back end, with
 * and without a render thread. A list that can be kept plays once when its recording ends and
 * again on each call, which is where the expected counts come from. Create has to run first in a
 * test, since it builds the client through the factory that SetUp installed and fetches the back
 * end from a global. Back end notes are read after FinishRendering, because until then the render
 * thread may still be adding to them.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GpuProgram.h"
#include "Runtime/GraphicsDevice/GpuProgramParameterSet.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/GraphicsDevice/Threaded/CreateGfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "ThreadedTestDevice.h"

namespace
{
ThreadedTestDevice* gListBackend = nullptr;

GfxDevice* MakeListBackend(int32_t rendererCode)
{
    (void)rendererCode;
    gListBackend = NewLabeled<ThreadedTestDevice>(kMemGfxDevice);
    return gListBackend;
}

// Applying does nothing, as the tests compare the parameter bytes the back end receives and not
// their effect.
class VertexStageProgram : public GpuProgram
{
public:
    VertexStageProgram() { m_ImplementationKind = 1; }
    void ApplyGpuProgram(const GpuProgramParameterSet& parameters, const uint8_t* stream) override
    {
        (void)parameters, (void)stream;
    }
};

Matrix4x4f Translation(float x)
{
    Matrix4x4f matrix;
    // Matrices made for different x differ in this one element, which is enough to tell their
    // parameter streams apart.
    matrix.m_Data[12] = x;
    return matrix;
}

// Threaded and unthreaded clients must behave alike, apart from where the back end runs.
class DisplayLists : public testing::TestWithParam<uint32_t>
{
protected:
    void SetUp() override { SetGLESDeviceFactory(&MakeListBackend); }
    void TearDown() override
    {
        DeleteLabeled(client, kMemGfxDevice);
        SetGLESDeviceFactory(nullptr);
    }
    // Call it once per test: TearDown deletes just the client stored last.
    GfxDeviceClient& Create()
    {
        client = static_cast<GfxDeviceClient*>(CreateGfxDeviceClient(8, GetParam()));
        backend = gListBackend;
        // Drains what creating the client queued, so that the cleared notes hold nothing but the
        // test's own commands.
        client->FinishRendering();
        backend->ClearCalls();
        backend->details.clear();
        return *client;
    }
    size_t CountDetails(const std::string& prefix) const
    {
        // A match has to start at position 0, and longer numbers match as well: "Upload 64" would
        // also count "Upload 640".
        return size_t(std::count_if(backend->details.begin(), backend->details.end(), [&](const std::string& detail) {
            return detail.rfind(prefix, 0) == 0;
        }));
    }

    GfxDeviceClient* client = nullptr;
    ThreadedTestDevice* backend = nullptr;
};
}  // namespace

TEST_P(DisplayLists, ARecordedStateChangeTakesEffectAtOnceAndOnEveryCall)
{
    GfxDeviceClient& device = Create();
    const bool threaded = GetParam() == kGfxCreateThreaded;
    ASSERT_TRUE(device.BeginRecording());
    EXPECT_TRUE(device.IsSerializing());
    device.SetViewport(GfxRect{1, 2, 30, 40});
    device.SetDisabledStencilRef(5);
    device.FinishRendering();
    EXPECT_EQ(CountDetails("Viewport"), 0u) << "nothing plays while recording";

    ThreadedDisplayList* list = nullptr;
    EXPECT_TRUE(device.EndRecording(&list, nullptr));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(device.IsSerializing(), threaded);
    // Moves the reference away from the recorded 5, so that reading 5 below can come from nothing
    // but the list's call.
    device.SetDisabledStencilRef(0);
    list->Call(device, nullptr);
    // Read before FinishRendering: the client's own state has to be right as soon as Call returns,
    // even if the render thread has not played the list.
    EXPECT_EQ(device.GetDisabledStencilRef(), 5) << "the list leaves its stencil reference behind";
    device.FinishRendering();
    // One play from EndRecording and one from Call.
    EXPECT_EQ(CountDetails("Viewport 1,2,30,40"), 2u);
    list->Release(kMemGfxDevice);
}

TEST_P(DisplayLists, AMatrixPatchReplaysWithTheValuesOfEachCallsSheet)
{
    GfxDeviceClient& device = Create();
    VertexStageProgram vertex;
    GpuProgramParameterSet set;
    set.AddMatrixParam(0, kGpuValueFloat, "_ReplayMatrix", 4, 4, -1, nullptr);
    ShaderPropertySheet first(kMemTempAlloc), second(kMemTempAlloc), third(kMemTempAlloc);
    first.SetMatrix(FastPropertyName("_ReplayMatrix"), Translation(1));
    second.SetMatrix(FastPropertyName("_ReplayMatrix"), Translation(2));
    third.SetMatrix(FastPropertyName("_ReplayMatrix"), Translation(3));
    // Builds the bytes a sheet should produce with the same parameter set and built-in values as
    // the device, so a stream can be compared whole.
    auto expected = [&](const ShaderPropertySheet& sheet) {
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        WriteParameterValues(set, &sheet, nullptr, device.GetBuiltinParamValues(), bytes, 0, nullptr, nullptr);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
    // The back end gets bare stream pointers without a length, so it must be told how much to copy
    // before the first shader call. One size fits the three sheets because they share a parameter
    // set.
    backend->shaderStreamBytes = expected(first).size();

    ASSERT_TRUE(device.BeginRecording());
    // The program sits at stage 1, the stage whose streams the back end keeps in its history.
    GpuProgram* programs[kGpuProgramStageCount] = {nullptr, &vertex};
    GpuProgramParameterSet* sets[kGpuProgramStageCount] = {nullptr, &set};
    device.SetShadersMainThread(programs, sets, nullptr);
    ThreadedDisplayList* list = nullptr;
    // The play at the end of the recording uses the first sheet and gives history entry 0; the two
    // calls give entries 1 and 2.
    ASSERT_TRUE(device.EndRecording(&list, &first));
    ASSERT_NE(list, nullptr);
    // Two calls before the render thread gets to either: each plays with its own values.
    list->Call(device, &second);
    list->Call(device, &third);
    device.FinishRendering();

    ASSERT_EQ(backend->shaderStreamHistory.size(), 3u);
    EXPECT_TRUE(backend->shaderStreamHistory[0] == expected(first));
    EXPECT_TRUE(backend->shaderStreamHistory[1] == expected(second));
    EXPECT_TRUE(backend->shaderStreamHistory[2] == expected(third));
    EXPECT_TRUE(device.IsShaderActive(1));
    list->Release(kMemGfxDevice);
}

TEST_P(DisplayLists, ARecordingThatUploadsIsRefusedAndUploadsOnce)
{
    GfxDeviceClient& device = Create();
    const std::vector<uint8_t> pixels(64, 7);
    ASSERT_TRUE(device.BeginRecording());
    device.UploadTexture2D(31, 2, pixels.data(), pixels.size(), 4, 4, 4, 1, 0, 0, 1);
    // Starts as a non-null dummy that is never dereferenced, so the null check below proves that
    // EndRecording wrote to it.
    ThreadedDisplayList* list = reinterpret_cast<ThreadedDisplayList*>(uintptr_t(1));
    EXPECT_FALSE(device.EndRecording(&list, nullptr));
    EXPECT_EQ(list, nullptr);
    device.FinishRendering();
    // Refusing the list does not lose the upload: it still reaches the back end, and not twice.
    EXPECT_EQ(CountDetails("Upload 64"), 1u);

    // The next recording starts clean.
    ASSERT_TRUE(device.BeginRecording());
    device.SetViewport(GfxRect{0, 0, 8, 8});
    EXPECT_TRUE(device.EndRecording(&list, nullptr));
    ASSERT_NE(list, nullptr);
    list->Release(kMemGfxDevice);
}

TEST_P(DisplayLists, AListCalledInsideAnotherStaysAliveAcrossItsReplays)
{
    GfxDeviceClient& device = Create();
    ASSERT_TRUE(device.BeginRecording());
    device.SetViewport(GfxRect{5, 5, 5, 5});
    ThreadedDisplayList* inner = nullptr;
    ASSERT_TRUE(device.EndRecording(&inner, nullptr));

    ASSERT_TRUE(device.BeginRecording());
    inner->Call(device, nullptr);
    ThreadedDisplayList* outer = nullptr;
    ASSERT_TRUE(device.EndRecording(&outer, nullptr));
    inner->Release(kMemGfxDevice);  // the outer list keeps it
    outer->Call(device, nullptr);
    outer->Call(device, nullptr);
    device.FinishRendering();
    // Once when recorded, once as the outer list's first play, then two replays.
    EXPECT_EQ(CountDetails("Viewport 5,5,5,5"), 4u);
    outer->Release(kMemGfxDevice);
}

// The parameter is passed on as the creation flags, with 0 for a client without a render thread.
INSTANTIATE_TEST_SUITE_P(ThreadedAndNot, DisplayLists, testing::Values(uint32_t(kGfxCreateThreaded), 0u));
