#pragma once

// Shaders and materials for the bindings' tests: the recording device is current (shaders are
// parsed for it), an error shader is the default, and every shader and material made here is
// destroyed with the test.

#include <string>

#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

class ShaderBindingTest : public BindingTest
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetGraphicsCaps();
        GetGraphicsCaps().hasRenderToTexture = true;
        m_ErrorShader = NewShader(OneSubShader("Hidden/InternalErrorShader", ""));
        Shader::SetDefault(m_ErrorShader);
    }
    void TearDown() override
    {
        BindingTest::TearDown();
        Shader::ClearQueuedShaders();
        Shader::ShutdownShaders();
        Shader::SetDefault(nullptr);
        Material::ForgetCachedMaterials();
        GetGraphicsCaps() = m_SavedCaps;
    }

    static std::string DrawablePass()
    {
        return "  Pass { Name \"P\"\n   Program \"vp\" { SubProgram { \"ok\" } }\n   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n";
    }
    static std::string OneSubShader(const std::string& name, const std::string& properties)
    {
        return "Shader \"" + name + "\" {\n" + properties + " SubShader {\n" + DrawablePass() + " }\n}\n";
    }
    Shader* NewShader(const std::string& text)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        shader->SetScript(text);
        return Track(shader);
    }
    // A colour, a float and a texture.
    Shader* PropertyShader()
    {
        return NewShader(OneSubShader("Test/Props", " Properties {\n  _Color (\"Color\", Color) = (1, 0.5, 0.25, 1)\n"
                                                    "  _Glossiness (\"Gloss\", Float) = 1\n  _MainTex (\"Tex\", 2D) = \"white\" {}\n }\n"));
    }
    Material* NewMaterial(const char* name, Shader* shader)
    {
        Material* material = Track(Material::CreateMaterial(shader, 0));
        material->SetName(name);
        return material;
    }

    TessarineTestDevice m_Device{kGfxRendererMetal};
    GraphicsCaps m_SavedCaps;
    Shader* m_ErrorShader = nullptr;
};
