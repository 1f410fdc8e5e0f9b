// Links: EngineBindings ShellInterface Host UIEventsControls UIGraphicsLayout UIBase TextCanvasGUI MeshesRenderers TexturesImages ShaderAssets Mono SceneGraph ObjectModel AssetLoading CoreServices EngineAPI Xelcor
// The stored fields of the UI's script components (the event system, the standalone and touch
// input modules, the event trigger; the image, the text with its font data, the mask, the rect
// mask, the layout element, the layout groups, the fitters, the canvas scaler and the graphic
// raycaster; the selectable, the button, the toggle, the toggle group and the slider; the
// scrollbar, the scroll rect and the input field; the raw image, the shadow, the outline and the
// position-as-UV1 effect; the dropdown with its options), read through their stored tree with the engine's checked
// script-field read into a component on an inactive game object under an overlay canvas; the
// object is then activated (awake, enable) and one frame runs: the behaviours' updates, the UI
// rebuild and the canvas batch. A control gets an image to show it (an effect's graphic too), the canvas a graphic
// raycaster, and the event system a standalone module that sees one touch go down over the
// control in a second frame; a slider drives the anchors of the host's child as its fill and
// handle, inside the host. A scrollbar without a stored handle slides the child's rect, a scroll
// rect without stored content moves the child, and for both the touch then moves in a third
// frame. The first byte chooses the class (bits 0-1, bits 4-5 for the
// drawing and layout components, 0x10 upwards, and bits 6-7 for the controls, 0x40 upwards: the slider, scrollbar, scroll rect and input field at 0x50 to 0x53,
// the raw image and effects at 0x60 to 0x63 and the dropdown at 0x70) and the byte order of the tree (bit 2) and of
// the data (bit 3); the tree follows in the blob encoding, then the data.
#include <cstdint>
#include <memory>

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIEventsControls/Controls/Button.h"
#include "Managed/UIEventsControls/Controls/ScrollRect.h"
#include "Managed/UIEventsControls/Controls/Scrollbar.h"
#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Managed/UIEventsControls/Controls/Dropdown.h"
#include "Managed/UIEventsControls/Controls/Selectable.h"
#include "Managed/UIEventsControls/Controls/Slider.h"
#include "Managed/UIEventsControls/Controls/Toggle.h"
#include "Managed/UIEventsControls/Controls/ToggleGroup.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/Execution/EventTrigger.h"
#include "Managed/UIEventsControls/InputModules/StandaloneInputModule.h"
#include "Managed/UIEventsControls/InputModules/TouchInputModule.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Managed/UIEventsControls/Raycasters/GraphicRaycaster.h"
#include "Managed/UIGraphicsLayout/Effects/Outline.h"
#include "Managed/UIGraphicsLayout/Effects/PositionAsUV1.h"
#include "Managed/UIGraphicsLayout/Effects/Shadow.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Images/RawImage.h"
#include "Managed/UIGraphicsLayout/Layout/AspectRatioFitter.h"
#include "Managed/UIGraphicsLayout/Layout/ContentSizeFitter.h"
#include "Managed/UIGraphicsLayout/LayoutGroups/GridLayoutGroup.h"
#include "Managed/UIGraphicsLayout/LayoutGroups/HorizontalLayoutGroup.h"
#include "Managed/UIGraphicsLayout/LayoutGroups/VerticalLayoutGroup.h"
#include "Managed/UIGraphicsLayout/Scaling/CanvasScaler.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutElement.h"
#include "Managed/UIGraphicsLayout/Masking/Mask.h"
#include "Managed/UIGraphicsLayout/Masking/RectMask2D.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "Tests/Support/UINativeHalves.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Platform/Host/Touch.h"
#include "Platform/Host/View.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/ScriptingShellServices.h"
#include "Runtime/ShellInterface/TouchInput.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "Tests/Fuzz/StoredScriptFields.h"
#include "Tests/Support/UIStandaloneWorld.h"

namespace
{
constexpr int kStoredTreeVersion = 15;

// Bits 0-1, 4-5 and 6-7 of the first byte; the numbers past the last class wrap around.
XelcorClass* StoredUIClass(uint8_t flags)
{
    using namespace OrvexEngine::EventSystems;
    using namespace OrvexEngine::UI;
    XelcorClass* const classes[] = {EventSystem::Class(),       StandaloneInputModule::Class(), TouchInputModule::Class(),
                                    EventTrigger::Class(),      Image::Class(),                 Text::Class(),
                                    Mask::Class(),              RectMask2D::Class(),            LayoutElement::Class(),
                                    HorizontalLayoutGroup::Class(), VerticalLayoutGroup::Class(), GridLayoutGroup::Class(),
                                    ContentSizeFitter::Class(), AspectRatioFitter::Class(),     CanvasScaler::Class(),
                                    GraphicRaycaster::Class(),  Selectable::Class(),            Button::Class(),
                                    Toggle::Class(),            ToggleGroup::Class(),
                                    Slider::Class(),            Scrollbar::Class(),             ScrollRect::Class(),
                                    InputField::Class(),

                                    RawImage::Class(),          Shadow::Class(),                Outline::Class(),
                                    PositionAsUV1::Class(),     Dropdown::Class()};
    constexpr int kClassCount = int(sizeof(classes) / sizeof(classes[0]));
    const int index = (flags & 3) | ((flags >> 4) & 3) << 2 | ((flags >> 6) & 3) << 4;
    return classes[index % kClassCount];
}

constexpr int kFuzzScreenWidth = 320;
constexpr int kFuzzScreenHeight = 240;

HostView& FuzzTouchView()
{
    static HostView view{0, 0, double(kFuzzScreenWidth), double(kFuzzScreenHeight)};
    return view;
}

bool IsScrollControl(XelcorClass* klass)
{
    return klass == OrvexEngine::UI::Scrollbar::Class() || klass == OrvexEngine::UI::ScrollRect::Class();
}

bool IsControl(XelcorClass* klass)
{
    return xelcor_api_class_is_subclass_of(klass, OrvexEngine::UI::Selectable::Class(), false) || IsScrollControl(klass);
}

// The child's rect as the scrollbar's handle or the scroll rect's content, unless stored.
void GiveScrollControlItsPart(XelcorObject* instance, XelcorClass* klass, GameObject& child)
{
    auto* part = reinterpret_cast<OrvexEngine::RectTransform*>(GetOrCreateManagedWrapper(child.GetTransform()));
    if (klass == OrvexEngine::UI::Scrollbar::Class())
    {
        auto* bar = reinterpret_cast<OrvexEngine::UI::Scrollbar*>(instance);
        if (bar->get_handleRect() == nullptr)
            bar->set_handleRect(part);
    }
    else if (klass == OrvexEngine::UI::ScrollRect::Class())
    {
        auto* scroll = reinterpret_cast<OrvexEngine::UI::ScrollRect*>(instance);
        if (scroll->get_content() == nullptr)
            scroll->set_content(part);
    }
}

bool IsMeshEffect(XelcorClass* klass)
{
    return xelcor_api_class_is_subclass_of(klass, OrvexEngine::UI::BaseMeshEffect::Class(), false);
}

// A finger down at the middle of the screen, which the host's full-size rect covers.
HostTouchRef PressTheMiddle()
{
    ResetTouches();
    auto touch = std::make_shared<HostTouch>();
    touch->view = &FuzzTouchView();
    touch->phase = 0;
    touch->x = touch->previousX = kFuzzScreenWidth / 2.0;
    touch->y = touch->previousY = kFuzzScreenHeight / 2.0;
    AppTouchesBegan({touch}, {touch});
    TouchFrameUpdate();
    return touch;
}

// The finger moves far past the drag threshold, up and to the right.
void MoveTheTouch(const HostTouchRef& touch)
{
    touch->previousX = touch->x;
    touch->previousY = touch->y;
    touch->phase = 1;
    touch->x += 40.0;
    touch->y -= 30.0;
    AppTouchesMoved({touch}, {touch});
    TouchFrameUpdate();
}

void AddEventComponents(GameObject& canvas, GameObject& host)
{
    AddComponentByManagedType(host, ScriptingClassGetReflectionType(OrvexEngine::EventSystems::StandaloneInputModule::Class()));
    AddComponentByManagedType(host, ScriptingClassGetReflectionType(OrvexEngine::UI::Image::Class()));
    AddComponentByManagedType(canvas, ScriptingClassGetReflectionType(OrvexEngine::UI::GraphicRaycaster::Class()));
}

// The stored part references name objects of another file: the child stands in for both parts.
void GiveSliderParts(OrvexEngine::UI::Slider* slider, GameObject& child)
{
    auto* part = reinterpret_cast<OrvexEngine::RectTransform*>(GetOrCreateManagedWrapper(child.GetTransform()));
    slider->m_FillRect = part;
    slider->m_HandleRect = part;
}

// What the stored component keeps natively through managed objects goes with its frame
// (UINativeHalves.h); its behaviour went with the canvas, which stopped its coroutines.
void ReleaseNativeHalves(XelcorObject* instance, XelcorClass* klass)
{
    if (instance == nullptr)
        return;
    if (xelcor_api_class_is_subclass_of(klass, OrvexEngine::UI::Text::Class(), false))
        DisposeTextGenerators(*reinterpret_cast<OrvexEngine::UI::Text*>(instance));
    else if (klass == OrvexEngine::UI::InputField::Class())
        ReleaseInputFieldNativeHalves(*reinterpret_cast<OrvexEngine::UI::InputField*>(instance));
    else if (klass == OrvexEngine::UI::Scrollbar::Class())
        ReleaseStoppedCoroutine(reinterpret_cast<OrvexEngine::UI::Scrollbar*>(instance)->m_RepeatRoutine);
}

// The event system first, as a scene holds it, so that the modules find it when enabled.
void RunOneFrameWith(XelcorClass* klass, const TypeTree& tree, const dynamic_array<uint8_t>& bytes, bool swapData)
{
    GameObject* canvas = MakeUIStandaloneOverlayCanvas();
    GameObject* host = CreateGameObject("Stored UI", {"RectTransform"});
    static_cast<Transform*>(host->GetTransform())->SetParent(static_cast<Transform*>(canvas->GetTransform()), kTransformKeepLocalValues);
    GameObject* child = CreateGameObject("Stored UI child", {"RectTransform"});
    static_cast<Transform*>(child->GetTransform())->SetParent(static_cast<Transform*>(host->GetTransform()), kTransformKeepLocalValues);
    host->SetActive(false);
    XelcorClass* eventSystem = OrvexEngine::EventSystems::EventSystem::Class();
    if (klass != eventSystem)
        AddComponentByManagedType(*host, ScriptingClassGetReflectionType(eventSystem));
    const bool control = IsControl(klass);
    if (control)
        AddEventComponents(*canvas, *host);
    else if (IsMeshEffect(klass))
        AddComponentByManagedType(*host, ScriptingClassGetReflectionType(OrvexEngine::UI::Image::Class()));
    ScriptingObjectPtr instance = AddComponentByManagedType(*host, ScriptingClassGetReflectionType(klass));
    if (instance != nullptr)
    {
        ReadStoredScriptFields(reinterpret_cast<XelcorObject*>(instance), klass, tree, bytes, swapData);
        if (klass == OrvexEngine::UI::Slider::Class())
            GiveSliderParts(reinterpret_cast<OrvexEngine::UI::Slider*>(instance), *child);
        GiveScrollControlItsPart(reinterpret_cast<XelcorObject*>(instance), klass, *child);
    }
    host->SetActive(true);
    RunUIStandaloneFrame(*canvas);
    // The raycaster finds only graphics the canvas has batched: the touch comes a frame later.
    if (control)
    {
        HostTouchRef touch = PressTheMiddle();
        RunUIStandaloneFrame(*canvas);
        if (IsScrollControl(klass))
        {
            MoveTheTouch(touch);
            RunUIStandaloneFrame(*canvas);
        }
    }
    ResetTouches();
    DestroyObjectImmediate(canvas, true);
    ReleaseNativeHalves(reinterpret_cast<XelcorObject*>(instance), klass);
    OrvexEngine::UI::ResetUIStatics();
    xelcor_api_gc_collect(0);
    xelcor::RunPendingFinalizers();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartQuietRuntimeForFuzzing();
    StartStandaloneScripting("UIStoredComponentsFuzz", OrvexEngine::UI::kUIImageName, {}, &RegisterUIStandaloneClasses,
                             &RegisterUIAssembly);
    RegisterAllFieldConversions();
    StartUIStandaloneManagers();
    InstallScriptingShellServices();
    GetScreenManagerIPhone().UpdateScreenSize(kFuzzScreenWidth, kFuzzScreenHeight, 3);
    SetTouchGameView(&FuzzTouchView());
    if (UI::GetCanvasManagerPtr() == nullptr)
        UI::CreateCanvasManager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    const uint8_t* cursor = data + 1;
    const uint8_t* end = data + size;
    TypeTree tree(kMemTypeTree);
    if (!ReadTypeTree(tree, cursor, end, kStoredTreeVersion, (flags & 4) != 0))
        return 0;
    dynamic_array<uint8_t> bytes;
    bytes.resize(static_cast<size_t>(end - cursor));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = cursor[i];
    RunOneFrameWith(StoredUIClass(flags), tree, bytes, (flags & 8) != 0);
    return 0;
}
