/*
 * Sets up a self-contained rendering environment for image-effect tests and takes it down again.
 * An ImageEffectScope holds the test device, swaps in permissive graphics capabilities, and
 * registers a default shader and a name map. Tests then ask it for shaders, materials and pooled
 * textures, run the code under test, and read the recorded quads from `device`. Capabilities,
 * default shader and name map are process-wide, and the destructor resets them, so scopes must not
 * overlap.
 */
#pragma once

#include <string>
#include <vector>

#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

// A test device that also keeps every screen quad the blits draw: one entry per quad with the
// texture coordinates of its four corners in drawing order.
class QuadRecordingDevice : public TessarineTestDevice
{
public:
    QuadRecordingDevice() : TessarineTestDevice(kGfxRendererMetal) {}

    // Corner i is (u[i], v[i]); both vectors grow together, so they have equal lengths.
    struct Quad
    {
        std::vector<float> u;
        std::vector<float> v;
    };
    void ImmediateBegin(int32_t primitiveType, const VertexInputBindings* bindings) override
    {
        // Each begin opens a new entry whatever the primitive type, so the number of entries
        // equals the number of begin calls.
        quads.emplace_back();
        TessarineTestDevice::ImmediateBegin(primitiveType, bindings);
    }
    void ImmediateTexCoordAll(float x, float y, float z) override
    {
        // A coordinate sent before the first begin has no entry to go into, and back() on an empty
        // vector is undefined; it is still forwarded to the base device.
        if (!quads.empty())
        {
            quads.back().u.push_back(x);
            quads.back().v.push_back(y);
        }
        TessarineTestDevice::ImmediateTexCoordAll(x, y, z);
    }

    // Grows for the life of the device, as nothing here clears it. A test that counts the quads of
    // a later step must clear it or compare sizes.
    std::vector<Quad> quads;
};

// Render textures of every format, without multisampling, in the capabilities.
inline void EnableTestRenderTextures(GraphicsCaps& caps)
{
    caps.hasRenderToTexture = true;
    caps.npotRenderTextureSupport = 2;
    caps.maxRenderTextureSize = 4096;
    caps.usesOpenGLConventions = false;
    for (bool& supported : caps.supportsRenderTextureFormat)
        supported = true;
    // Only bit 0 is set in each of the three mask arrays.
    for (int32_t& mask : caps.msaaSampleCountMask)
        mask = 1;
    for (int32_t& mask : caps.msaaSampleCountMaskSRGB)
        mask = 1;
    for (int32_t& mask : caps.msaaSampleCountMaskDepth)
        mask = 1;
}

// The device, render-texture support in the capabilities, a default shader, a shader name map,
// and the shaders, materials and pooled textures the tests make; all undone at the end.
class ImageEffectScope
{
public:
    ImageEffectScope()
    {
        // The copy must be taken before the next line changes the live capabilities, otherwise the
        // destructor would put the test values back.
        m_SavedCaps = GetGraphicsCaps();
        EnableTestRenderTextures(GetGraphicsCaps());
        Shader::SetDefault(NewShader("Hidden/InternalErrorShader", 1));
        m_Mapper = static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kScriptMapper, m_Mapper);
    }
    ~ImageEffectScope()
    {
        // The blit code makes this material itself, so it isn't in m_Materials yet. Its ID is
        // noted before the cleanup call, and the loop below then destroys the material if it still
        // exists.
        if (Material* copy = GetBlitCopyMaterialIfMade())
            m_Materials.push_back(copy->GetInstanceID());
        CleanupBlitCopyMaterial();
        GetRenderBufferManager().Cleanup();
        // Materials go newest first and before the shaders they were made from. Looking each one
        // up by ID skips those a test has already destroyed.
        for (auto it = m_Materials.rbegin(); it != m_Materials.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyObjectImmediate(object, true);
        if (Material* fallback = Material::GetDefaultMaterial())
            DestroyObjectImmediate(fallback, true);
        Material::ForgetCachedMaterials();
        // The context lets go of the mapper before it is deleted, so no lookup can return a dead
        // pointer.
        SetManagerInContext(kScriptMapper, nullptr);
        DeleteObject(m_Mapper);
        Shader::ClearQueuedShaders();
        Shader::ShutdownShaders();
        for (Shader* shader : m_Shaders)
            DestroyObjectImmediate(shader, true);
        Shader::SetDefault(nullptr);
        GetGraphicsCaps() = m_SavedCaps;
    }

    // A shader of `passCount` drawable passes with a "_MainTex" property.
    Shader* NewShader(const std::string& name, int passCount)
    {
        std::string text = "Shader \"" + name + "\" {\n Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n SubShader {\n";
        for (int i = 0; i < passCount; ++i)
            text += "  Pass { Program \"vp\" { SubProgram { \"ok\" } }\n   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n";
        text += " }\n}\n";
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        shader->SetScript(text);
        // The scope destroys this shader through the raw pointer kept here, so a test must not
        // destroy it itself.
        m_Shaders.push_back(shader);
        return shader;
    }
    Material* NewMaterial(Shader* shader)
    {
        Material* material = Material::CreateMaterial(shader, 0);
        m_Materials.push_back(material->GetInstanceID());
        return material;
    }
    // Makes "Hidden/BlitCopy" findable by name, as the built-in resources make it in the player.
    Shader* InstallBlitCopyShader() { return InstallHiddenShader("Hidden/BlitCopy", 1); }
    Shader* InstallHiddenShader(const char* name, int passCount)
    {
        Shader* shader = NewShader(name, passCount);
        // The same name goes into the shader text and the map key, so a lookup by name finds a
        // shader that carries that name.
        m_Mapper->GetShaders().Add(shader, name);
        return shader;
    }
    // The texture belongs to the pool. Tests may leave it unreleased, since the scope's destructor
    // cleans the pool up.
    static RenderTexture* NewTemporary(int width, int height, int depthFormat = kDepthFormatNone)
    {
        return GetRenderBufferManager().GetTempBuffer(width, height, depthFormat, kRTFormatDefault, 0,
                                                      RenderBufferManager::kReadWriteDefault, 1);
    }

    // As a member it is constructed before the constructor body runs and destroyed after the
    // destructor body ends, so the device exists during all of the setup and teardown.
    QuadRecordingDevice device;

private:
    ScriptMapper* m_Mapper = nullptr;
    std::vector<Shader*> m_Shaders;
    std::vector<int32_t> m_Materials;
    GraphicsCaps m_SavedCaps;
};
