/*
 * Loads the built-in resources a UI picture needs, draws one overlay frame and releases the
 * resources again. Loading writes the resource file and remaps the built-in path to it before the
 * resource manager initialises, then makes a material from the UI shader. Drawing takes a
 * temporary target, clears it, draws, reads it back and releases it within one call. Unloading
 * ends by destroying the persistent manager, so the next load creates a new one and remaps the
 * path to its own file.
 */
#include "Tests/UIDrawing/PicturesResources.h"

#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"

namespace
{
// The variable exists for its initialiser's side effect: the hooks are installed during static
// initialisation, without a call from the tests.
const bool gPicturesFileSystemHooksInstalled = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();
}

Material* LoadPicturesResources(const TemporaryFolder& folder)
{
    if (GetPersistentManagerPtr() == nullptr)
        CreatePersistentManager();
    if (!WriteBuiltinResourceFile(folder.Child(kBuiltinResourceFileName)))
        return nullptr;
    GetPersistentManager().SetPathRemap("library/orvex default resources", folder.Child(kBuiltinResourceFileName));
    GetBuiltinResourceManager().InitializeResources();
    InitializeBuiltinTextures();
    auto* shader = static_cast<Shader*>(GetBuiltinResourceManager().GetResource(Shader::kClassID, "UI-Default.shader"));
    return shader != nullptr ? Material::CreateMaterial(shader, 0) : nullptr;
}

void UnloadPicturesResources()
{
    GetRenderBufferManager().Cleanup();
    Material::ForgetCachedMaterials();
    Shader::ShutdownShaders();
    GetBuiltinResourceManager().UnloadAllResources();
    DestroyPersistentManager();
    Shader::SetDefault(nullptr);
    ResetCurrentShaderName();
}

std::vector<uint8_t> DrawOverlayPicture(GfxDeviceGLES& device, int width, int height, const ColorRGBAf& clearColor, const char* pngName)
{
    RenderTexture* target = GetRenderBufferManager().GetTempBuffer(width, height, kDepthFormat24, kRTFormatARGB32, 0,
                                                                    RenderBufferManager::kReadWriteLinear, 1);
    EXPECT_NE(target, nullptr);
    EXPECT_TRUE(RenderTexture::SetActive(target, 0, -1, 0));
    device.Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, clearColor, 1.0f, 0);
    ::UI::CanvasManager* manager = ::UI::GetCanvasManagerPtr();
    manager->FitAllToScreen();
    manager->WillRenderCanvases();
    // The draw below uses the batch geometry, so each canvas has to finish building it first.
    for (::UI::Canvas* canvas : manager->GetCanvases())
        canvas->GetBatchData().WaitForGeometry();
    manager->DrawOverlayCanvases(0);
    // Each byte starts as 0x5A (90), so pixels that the readback leaves unwritten show up as a
    // uniform grey in the PNG and not as a believable black.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0x5A);
    ImageReference image{kTexFormatRGBA32, width, height, width * 4, pixels.data()};
    EXPECT_TRUE(device.ReadbackImage(image, 0, 0, width, height, 0, 0));
    WritePNG(pngName, pixels, width, height);
    GetRenderBufferManager().ReleaseTempBuffer(target);
    return pixels;
}
