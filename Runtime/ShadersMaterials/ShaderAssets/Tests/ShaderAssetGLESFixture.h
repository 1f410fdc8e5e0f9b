#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"

// Shader assets and materials on the llvmpipe device: a triangle that covers the 64 x 64
// target, a blue frame, and read-back of the centre pixel. Objects made through Track are
// destroyed before the device, since their runtime shaders give programs back to it.
class ShaderAssetGLESTest : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        SetCurrentRendererQuery([] { return 11; });
        // Over-sized, so the triangle covers the whole target; wound so that it faces the camera
        // on the device's render target, where the error shader's back-face culling keeps it.
        const float positions[] = {-1.0f, -1.0f, 0.0f, 3.0f, -1.0f, 0.0f, -1.0f, 3.0f, 0.0f};
        m_Vertices = Device().CreateVertexBuffer();
        Device().UpdateBuffer(m_Vertices, 0, 12, sizeof(positions), positions, 0);
        const uint16_t indices[] = {0, 2, 1};
        m_Indices = Device().CreateIndexBuffer();
        Device().UpdateBuffer(m_Indices, 0, 0, sizeof(indices), indices, 0);
        VertexChannelLayout layout = {};
        layout.channels[kVertexChannelPosition] = {0, 0, kVertexFormatFloat, 3};
        m_Declaration = Device().GetVertexDeclaration(layout);
    }
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyObjectImmediate(object, true);
        Material::ForgetCachedMaterials();
        Shader::ShutdownShaders();
        Shader::SetDefault(nullptr);
        ResetCurrentShaderName();
        if (m_Device != nullptr)
        {
            Device().DeleteBuffer(m_Vertices);
            Device().DeleteBuffer(m_Indices);
        }
        SetCurrentRendererQuery(nullptr);
        SetGfxDevice(nullptr);
        GfxDeviceGLESTest::TearDown();
    }

    template <class T>
    T* Track(T* object)
    {
        if (object != nullptr)
            m_Objects.push_back(object->GetInstanceID());
        return object;
    }

    void BeginBlueFrame()
    {
        Device().BeginFrame();
        Device().SetViewport({0, 0, GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height()});
        Device().SetWorldMatrix(Matrix4x4f());
        Device().SetViewMatrix(Matrix4x4f());
        Device().SetProjectionMatrix(Matrix4x4f());
        Device().Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f,
                       0);
    }
    // Draws the triangle with the inputs a pass application gave, ends the frame and reads the
    // centre pixel as four bytes.
    std::vector<int> DrawAndReadCentre(const VertexInputBindings* inputs)
    {
        EXPECT_NE(inputs, nullptr);
        if (inputs != nullptr)
        {
            const VertexStreamSource stream = {m_Vertices, 12, 0};
            const DrawBuffersRange range = {0, 0, 3, 0, 0, 3, 1};
            Device().DrawBuffers(m_Indices, &stream, 1, &range, 1, m_Declaration, *inputs);
        }
        const int width = GLESDeviceTestShell::Width();
        const int height = GLESDeviceTestShell::Height();
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        EXPECT_TRUE(Device().CaptureScreenshot(0, 0, width, height, pixels.data()));
        Device().EndFrame();
        const size_t centre = (static_cast<size_t>(height / 2) * width + width / 2) * 4;
        return {pixels[centre], pixels[centre + 1], pixels[centre + 2], pixels[centre + 3]};
    }
    // Within one 8-bit step of the colour.
    static void ExpectColor(const std::vector<int>& pixel, float r, float g, float b)
    {
        const float expected[3] = {r, g, b};
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::fabs(pixel[c] - expected[c] * 255.0f), 1.0f) << "channel " << c;
    }

    PassGlobals m_Globals;
    VertexBuffer* m_Vertices = nullptr;
    IndexBuffer* m_Indices = nullptr;
    VertexDeclaration* m_Declaration = nullptr;
    std::vector<int32_t> m_Objects;
};

// The same device with the built-in resource file of the data builder mounted, so the built-in
// shaders load as the player loads them.
class BuiltinResourceGLESTest : public ShaderAssetGLESTest
{
protected:
    void SetUp() override
    {
        ShaderAssetGLESTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (GetPersistentManagerPtr() == nullptr)
            CreatePersistentManager();
        ASSERT_TRUE(WriteBuiltinResourceFile(m_Folder.Child(kBuiltinResourceFileName)));
        GetPersistentManager().SetPathRemap("library/orvex default resources", m_Folder.Child(kBuiltinResourceFileName));
        GetBuiltinResourceManager().InitializeResources();
    }
    void TearDown() override
    {
        Shader::ShutdownShaders();
        GetBuiltinResourceManager().UnloadAllResources();
        ShaderAssetGLESTest::TearDown();
    }
    void CheckClearShaderPasses(Shader* clear);
    void CheckPartialClear();
    TemporaryFolder m_Folder;
};
