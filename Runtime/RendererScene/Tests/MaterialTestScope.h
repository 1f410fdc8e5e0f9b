/*
 * Gives a test the shaders and materials it needs on a test device and takes them down again in
 * dependency order. The constructor makes a default shader; NewShader and NewMaterial then record
 * what they create, and Track adds objects made elsewhere. The destructor removes materials before
 * the shaders they use, and the device goes last.
 */
#pragma once

#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"

// A test device, a default shader (so that a default material exists) and materials made from
// shader text; everything is destroyed when the scope ends.
class MaterialTestScope
{
public:
    MaterialTestScope()
    {
        m_DefaultShader = NewShader("Hidden/InternalErrorShader", "");
        Shader::SetDefault(m_DefaultShader);
    }
    ~MaterialTestScope()
    {
        // The newest goes first. Looking each one up by instance ID lets the loop skip objects the
        // test has already destroyed.
        for (auto it = m_Materials.rbegin(); it != m_Materials.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyObjectImmediate(object, true);
        // The default material does not come from NewMaterial, so it is destroyed separately,
        // while its shader still exists.
        if (Material* fallback = Material::GetDefaultMaterial())
            DestroyObjectImmediate(fallback, true);
        Material::ForgetCachedMaterials();
        Shader::ClearQueuedShaders();
        Shader::ShutdownShaders();
        for (Shader* shader : m_Shaders)
            DestroyObjectImmediate(shader, true);
        // The default shader was destroyed in the loop above, so the global pointer to it is
        // cleared for whatever runs next.
        Shader::SetDefault(nullptr);
    }

    // A shader of one drawable pass; `tags` goes inside the sub-shader's Tags block.
    Shader* NewShader(const std::string& name, const std::string& tags)
    {
        // Empty tags leave out the whole Tags block instead of writing an empty one.
        const std::string text = "Shader \"" + name + "\" {\n SubShader {\n" +
                                 (tags.empty() ? std::string() : "  Tags { " + tags + " }\n") +
                                 "  Pass { Name \"P\"\n   Program \"vp\" { SubProgram { \"ok\" } }\n"
                                 "   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n }\n}\n";
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        shader->SetScript(text);
        m_Shaders.push_back(shader);
        return shader;
    }
    Material* NewMaterial(Shader* shader)
    {
        Material* material = Material::CreateMaterial(shader, 0);
        m_Materials.push_back(material->GetInstanceID());
        return material;
    }
    void Track(Object* object) { m_Materials.push_back(object->GetInstanceID()); }

private:
    // Declared first, so it exists before the constructor makes a shader and outlives the
    // destructor's clean-up.
    TessarineTestDevice m_Device{kGfxRendererMetal};
    Shader* m_DefaultShader = nullptr;
    std::vector<Shader*> m_Shaders;
    // Instance IDs, not pointers, because a test may destroy an object before the scope ends.
    std::vector<int32_t> m_Materials;
};
