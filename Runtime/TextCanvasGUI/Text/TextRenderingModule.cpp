/*
 * Forwards the engine's text rendering calls to the layout cache and the font, and ties the cache
 * to engine events. Registration queues creation and destruction in the lifecycle lists; creation
 * then publishes the module object and hooks cache ageing and clearing into the player loop, scene
 * loading and device rebuilds. The module object holds no layouts itself.
 */
#include "Runtime/TextCanvasGUI/Text/TextRenderingModule.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/GraphicsDevice/GfxDeviceCallbackLists.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/TextMeshGenerator.h"

namespace
{
TextRenderingModule* gModule = nullptr;

void NoTextRenderingWork()
{
}
}  // namespace

TextMeshGenerator* TextRenderingModule::GetGenerator(const TextMeshRequest& request)
{
    return TextMeshGenerator::Get(request);
}

Vector2f TextRenderingModule::GetCursorPosition(TextMeshGenerator& generator, const Rectf& rectangle, int32_t index)
{
    return generator.GetCursorPosition(rectangle, index);
}

int32_t TextRenderingModule::GetCursorIndex(TextMeshGenerator& generator, const Rectf& rectangle,
                                            const Vector2f& point)
{
    return generator.GetCursorIndex(rectangle, point);
}

void TextRenderingModule::ClearGeneratorCache()
{
    ClearCache();
}

void TextRenderingModule::ClearCache()
{
    TextMeshGenerator::ClearCache();
}

int32_t TextRenderingModule::GetCharacterIndexAtWidth(TextRenderingPrivate::Font* font, const uint16_t* characters,
                                                      int32_t count, int32_t size, int32_t style, float width)
{
    // A null font gives -1, which cannot be confused with character index 0.
    return font != nullptr ? font->GetCharacterIndexAtWidth(characters, count, size, style, width) : -1;
}

void RegisterTextRenderingModule()
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    lists.secondary.Register(&NoTextRenderingWork);
    lists.initialize.Register(&CreateTextRenderingModule);
    lists.cleanup.Register(&DestroyTextRenderingModule);
}

void CreateTextRenderingModule()
{
    gModule = NewLabeled<TextRenderingModule>(kMemFont);
    SetTextRenderingInterface(gModule);
    GetPlayerLoopHooks().AfterPreloading = &TextMeshGenerator::GarbageCollect;
    // ClearCache is static, so it can be registered here as a plain function pointer; the virtual
    // ClearGeneratorCache reaches the same code.
    GetGlobalCallbacks().sceneLoaded.Register(&TextRenderingModule::ClearCache);
    GfxDeviceCallbackLists& device = GetGfxDeviceCallbackLists();
    device.rebuildResources.Register(&RebuildAllDynamicFontTextures);
    device.resourcesRebuilt.Register(&TextRenderingModule::ClearCache);
}

void DestroyTextRenderingModule()
{
    DeleteLabeled(gModule, kMemFont);
    gModule = nullptr;
    SetTextRenderingInterface(nullptr);
    // Clearing works after the module object is gone, because the static method reaches the
    // generators without gModule.
    TextRenderingModule::ClearCache();
}
