/*
 * Gives shader tests a fake device, known graphics capabilities and an optional default error
 * shader, then puts the global state back. SetUp saves the capabilities before changing them, and
 * TearDown empties the queues, destroys the test's shaders and only then removes the error shader
 * they may be sharing.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/ShaderAssetTestSupport.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"

// Shaders parsed on the test device, with an error shader of one magenta-named pass installed
// unless a test says otherwise; every shader made through New is destroyed afterwards.
class ShaderAssetFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetGraphicsCaps();
        GetGraphicsCaps().hasRenderToTexture = true;
        GetGraphicsCaps().hasDeferredRenderLoop = true;
        if (WantsErrorShader())
            InstallErrorShader();
    }
    void TearDown() override
    {
        // Queued entries are dropped first, so none outlasts the shaders destroyed below.
        Shader::ClearQueuedShaders();
        for (Shader* shader : m_Shaders)
            ShaderAssetTest::DestroyShader(shader);
        RemoveErrorShader();
        ShaderAssetTest::ResetMapper();
        ResetCurrentShaderName();
        GetGraphicsCaps() = m_SavedCaps;
    }
    virtual bool WantsErrorShader() const { return true; }

    Shader* New(const std::string& text, uint32_t hideFlags = 0)
    {
        Shader* shader = ShaderAssetTest::NewShader(text, hideFlags);
        // TearDown destroys what is listed here, so a test that destroys such a shader itself must
        // also take it off the list.
        m_Shaders.push_back(shader);
        return shader;
    }
    void InstallErrorShader()
    {
        // Kept out of m_Shaders because it has to outlive the shaders that borrow its runtime
        // shader.
        m_ErrorShader = ShaderAssetTest::NewShader(
            ShaderAssetTest::OneSubShader("Hidden/InternalErrorShader", ShaderAssetTest::DrawablePass("ERROR")));
        Shader::SetDefault(m_ErrorShader);
    }
    void RemoveErrorShader()
    {
        Shader::ShutdownShaders();
        // A null pointer is accepted here, which covers fixtures that installed no error shader.
        ShaderAssetTest::DestroyShader(m_ErrorShader);
        m_ErrorShader = nullptr;
        Shader::SetDefault(nullptr);
    }

    TessarineTestDevice m_Device{kGfxRendererMetal};
    GraphicsCaps m_SavedCaps;
    Shader* m_ErrorShader = nullptr;
    std::vector<Shader*> m_Shaders;
};
