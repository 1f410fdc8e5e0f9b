/*
 * Builds shader text from nested pieces and turns it into live Shader objects, and keeps one
 * script mapper for the tests that need shaders found by name. The text helpers wrap each other
 * from pass to sub-shader to shader, and NewShader parses the result. The mapper is reached
 * through both a file-level pointer and the manager context, so ResetMapper has to clear both
 * before another one is made.
 */
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/ShaderAssetTestSupport.h"

#include <lz4.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"

namespace
{
// Null means that no mapper is registered; otherwise this is the same object that the manager
// context holds.
ScriptMapper* gMapper = nullptr;
}  // namespace

namespace ShaderAssetTest
{
std::string DrawablePass(const std::string& name, const std::string& body)
{
    return "  Pass { Name \"" + name + "\" " + body +
           "\n   Program \"vp\" { SubProgram { \"ok\" } }\n   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n";
}

std::string ShaderText(const std::string& name, const std::string& body)
{
    return "Shader \"" + name + "\" {\n" + body + "}\n";
}

std::string OneSubShader(const std::string& name, const std::string& passes, const std::string& tail)
{
    return ShaderText(name, " SubShader {\n" + passes + " }\n" + tail);
}

Shader* NewShader(const std::string& text, uint32_t hideFlags)
{
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The flags are set before the script, so they are already in place while the text is parsed.
    shader->SetHideFlags(hideFlags);
    shader->SetScript(text);
    return shader;
}

void DestroyShader(Shader* shader)
{
    if (shader != nullptr)
        DestroyObjectImmediate(shader, true);
}

ScriptMapper& Mapper()
{
    if (gMapper == nullptr)
    {
        gMapper = static_cast<ScriptMapper*>(
            Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kScriptMapper, gMapper);
    }
    return *gMapper;
}

void ResetMapper()
{
    if (gMapper == nullptr)
        return;
    // The context is cleared first, so it never holds a pointer to a destroyed mapper.
    SetManagerInContext(kScriptMapper, nullptr);
    DestroyObjectImmediate(gMapper, true);
    gMapper = nullptr;
}

void MapShader(Shader* shader, const std::string& name) { Mapper().GetShaders().Add(shader, name); }

std::vector<uint8_t> CompressLZ4(const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> compressed(static_cast<size_t>(LZ4_compressBound(static_cast<int>(bytes.size()))));
    const int size = LZ4_compress_default(reinterpret_cast<const char*>(bytes.data()),
                                          reinterpret_cast<char*>(compressed.data()), static_cast<int>(bytes.size()),
                                          static_cast<int>(compressed.size()));
    // LZ4 returns 0 on failure, which gives an empty vector; otherwise the buffer shrinks from its
    // worst-case bound to the bytes written.
    compressed.resize(static_cast<size_t>(size > 0 ? size : 0));
    return compressed;
}
}  // namespace ShaderAssetTest
