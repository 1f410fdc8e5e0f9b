#pragma once

// What the benchmarks that draw through the engine's rendering path share: the rendering classes
// and renderer scene started on their device, and shaders loaded as the player loads them.
#include <string>
#include <vector>

#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/StoredBytesWriter.h"
#include "Tools/DataBuilder/BuiltinShaderPrograms.h"

// The rendering classes and the renderer scene, drawing on `device` into a screen of that size
// as an OpenGL ES 3 renderer.
inline void StartBenchmarkRendering(GfxDevice* device, int width, int height)
{
    RegisterRenderingClasses();
    InitializeRegisteredClasses();
    InitializeRendererScene();
    GetScreenManagerIPhone().Reset();
    GetScreenManagerIPhone().UpdateScreenSize(width, height, 3);
    SetGfxDevice(device);
    SetCurrentRendererQuery([] { return 11; });
}

// A shader loaded the way the player loads one the data builder stored: its text and one GLES 3
// program holding both stages, compressed, read through the shader's own field routine.
inline Shader* NewBenchmarkStoredShader(const char* name, const char* text, const char* program)
{
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    const std::vector<uint8_t> blob = MakeGLES3SubProgramBlob(program);
    std::vector<uint8_t> compressed;
    CompressSubProgramBlob(blob, compressed);
    StoredBytesWriter writer;
    writer.Text(name).Text(text).Text("");
    writer.U32(static_cast<uint32_t>(blob.size())).Bytes(compressed).U32(0).Flag(true);
    ReadTransferBytes<StreamReadTransfer>(*shader, writer.Result());
    shader->AfterLoadPrepare();
    shader->AfterLoad(kAfterLoadFromFile);
    return shader;
}
