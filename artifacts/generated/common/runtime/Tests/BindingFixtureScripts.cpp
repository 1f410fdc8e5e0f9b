/*
 * Binds the fixture scripts to their managed names and gives them bodies that append what they
 * were called with to in-process logs. The class blocks at the top map name strings to member
 * functions, and RegisterBindingFixtureScripts hands those descriptors to the scripting runtime,
 * after which the engine can call the scripts by name. Text entries go to Recorded, audio blocks
 * to FilterBlocks and image-effect calls to ImageEffectCalls. Nothing here empties these logs, so
 * whoever inspects them has to clear them between runs. The globals gFilterRaises,
 * gImageEffectFill and s_ClearedGroup steer the scripts from outside.
 */
#include "artifacts/generated/common/runtime/Tests/BindingFixtureScripts.h"

#include "artifacts/generated/common/runtime/Tests/AnimatorBindingScripts.h"

#include "artifacts/generated/common/runtime/Tests/IMGUIScriptFixtures.h"
#include "artifacts/generated/common/runtime/Tests/NetworkScriptFixtures.h"
#include "artifacts/generated/common/runtime/Tests/PhysicsScriptFixtures.h"

#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CoreServices/Threads/CurrentThread.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Object.h"

// The string is the managed name and the template argument the function that runs for it, so the
// two must be kept in step when a message is added. Note is left out because it is a plain C++
// helper.
XELCOR_DEFINE_CLASS(BindingFixture::MouseRecorder, "EngineBindingsFixture.dll", "BindingFixture", "MouseRecorder",
                    OrvexEngine::MonoBehaviour)
{
    using BindingFixture::MouseRecorder;
    c.Method<&MouseRecorder::OnMousePress>("OnMousePress");
    c.Method<&MouseRecorder::OnMouseDrag>("OnMouseDrag");
    c.Method<&MouseRecorder::OnMouseClick>("OnMouseClick");
    c.Method<&MouseRecorder::OnMouseRelease>("OnMouseRelease");
    c.Method<&MouseRecorder::OnMouseEnter>("OnMouseEnter");
    c.Method<&MouseRecorder::OnMouseStay>("OnMouseStay");
    c.Method<&MouseRecorder::OnMouseExit>("OnMouseExit");
}

XELCOR_DEFINE_CLASS(BindingFixture::HalvingFilter, "EngineBindingsFixture.dll", "BindingFixture", "HalvingFilter",
                    OrvexEngine::MonoBehaviour)
{
    c.Method<&BindingFixture::HalvingFilter::OnAudioFilterRead>("OnAudioFilterRead");
}

XELCOR_DEFINE_CLASS(BindingFixture::RenderObjectRecorder, "EngineBindingsFixture.dll", "BindingFixture",
                    "RenderObjectRecorder", OrvexEngine::MonoBehaviour)
{
    c.Method<&BindingFixture::RenderObjectRecorder::Start>("Start");
    c.Method<&BindingFixture::RenderObjectRecorder::OnRenderObject>("OnRenderObject");
}

XELCOR_DEFINE_CLASS(BindingFixture::ImageEffectRecorder, "EngineBindingsFixture.dll", "BindingFixture",
                    "ImageEffectRecorder", OrvexEngine::MonoBehaviour)
{
    c.Method<&BindingFixture::ImageEffectRecorder::OnRenderImage>("OnRenderImage");
}

XELCOR_DEFINE_CLASS(BindingFixture::OpaqueImageEffectRecorder, "EngineBindingsFixture.dll", "BindingFixture",
                    "OpaqueImageEffectRecorder", OrvexEngine::MonoBehaviour)
{
    // The attribute is what sets this class apart from ImageEffectRecorder, since both bodies just
    // forward to RecordAndFill. Without it the effect would run with the ordinary image effects,
    // after transparent geometry.
    c.Method<&BindingFixture::OpaqueImageEffectRecorder::OnRenderImage>("OnRenderImage")
        .Attribute<OrvexEngine::ImageEffectOpaque>();
}

XELCOR_DEFINE_CLASS(BindingFixture::SelfDisablingImageEffect, "EngineBindingsFixture.dll", "BindingFixture",
                    "SelfDisablingImageEffect", OrvexEngine::MonoBehaviour)
{
    c.Method<&BindingFixture::SelfDisablingImageEffect::OnEnable>("OnEnable");
    c.Method<&BindingFixture::SelfDisablingImageEffect::OnRenderImage>("OnRenderImage");
}

// Derives from System::Object rather than MonoBehaviour, so it is not a component: its handlers
// are static and need no instance or game object.
XELCOR_DEFINE_CLASS(BindingFixture::Handlers, "EngineBindingsFixture.dll", "BindingFixture", "Handlers", System::Object)
{
    using BindingFixture::Handlers;
    c.Method<&Handlers::PreCull>("PreCull");
    c.Method<&Handlers::PreRender>("PreRender");
    c.Method<&Handlers::PostRender>("PostRender");
    c.Method<&Handlers::First>("First");
    c.Method<&Handlers::Second>("Second");
    c.Method<&Handlers::Raising>("Raising");
    c.Method<&Handlers::StateChanged>("StateChanged");
    c.Method<&Handlers::ClearingStateChanged>("ClearingStateChanged");
    c.Method<&Handlers::Reapply>("Reapply");
}

namespace BindingFixture
{
namespace
{
// Goes from the managed wrapper to the native object and reads the name there. When the lookup
// yields no native object the text "null" stands in, so a log entry then reads "PreCull null".
std::string NameOf(OrvexEngine::Object* object)
{
    auto* native = static_cast<::Object*>(GetNativePointerFromManagedObject(reinterpret_cast<XelcorObject*>(object)));
    return native != nullptr ? std::string(native->GetName()) : std::string("null");
}
}  // namespace

// Must point at the group under observation before ClearingStateChanged runs, because that handler
// dereferences it without a check.
OrvexEngine::CullingGroup* Handlers::s_ClearedGroup = nullptr;

// One list serves the pointer, camera, culling, layout and render-object scripts, so the order of
// entries is also the order of calls across these kinds. It is returned by reference, which lets
// callers clear it as well as read it.
std::vector<std::string>& Recorded()
{
    static std::vector<std::string> recorded;
    return recorded;
}

void MouseRecorder::Note(const char* message) { Recorded().push_back(NameOf(this) + "." + message); }

void Handlers::PreCull(OrvexEngine::Camera* camera) { Recorded().push_back("PreCull " + NameOf(camera)); }
void Handlers::PreRender(OrvexEngine::Camera* camera) { Recorded().push_back("PreRender " + NameOf(camera)); }
void Handlers::PostRender(OrvexEngine::Camera* camera) { Recorded().push_back("PostRender " + NameOf(camera)); }
void Handlers::First(OrvexEngine::Camera* camera) { Recorded().push_back("First " + NameOf(camera)); }
void Handlers::Second(OrvexEngine::Camera* camera) { Recorded().push_back("Second " + NameOf(camera)); }

// The entry is written before the exception is raised, so the log shows that the handler was
// reached even though it fails.
void Handlers::Raising(OrvexEngine::Camera* camera)
{
    Recorded().push_back("Raising " + NameOf(camera));
    xelcor::RaiseCorlibException("System", "InvalidOperationException", "handler failed");
}

// Writes index, previous state and new state as plain decimal numbers: index 3 going from state 0
// to 1 gives "event 3 0 1".
void Handlers::StateChanged(OrvexEngine::CullingGroupEvent event)
{
    Recorded().push_back("event " + std::to_string(event.m_Index) + " " + std::to_string(event.m_PrevState) + " " +
                         std::to_string(event.m_ThisState));
}

void Handlers::ClearingStateChanged(OrvexEngine::CullingGroupEvent event)
{
    // Recording comes first, so the event that triggers the clearing still appears in the log.
    StateChanged(event);
    s_ClearedGroup->m_OnStateChanged = nullptr;
}

void Handlers::Reapply(OrvexEngine::RectTransform* driven) { Recorded().push_back("Reapply " + NameOf(driven)); }

void RegisterBindingFixtureScripts()
{
    // The initialiser of a function-local static runs once, so repeated calls do not register the
    // assembly again.
    static const bool registered = [] {
        // The assembly name has to equal the one in the class blocks above and the one the test
        // environment lists for its scripting manager. A new script in this assembly needs both a
        // class block and an entry in this list.
        xelcor::RegisterAssembly("EngineBindingsFixture.dll", {&MouseRecorder::Class, &Handlers::Class, &HalvingFilter::Class,
                                                               &RenderObjectRecorder::Class, &ImageEffectRecorder::Class,
                                                               &OpaqueImageEffectRecorder::Class,
                                                               &SelfDisablingImageEffect::Class});
        PhysicsScriptFixture::RegisterPhysicsScriptFixtures();
        NetworkScriptFixture::RegisterNetworkScriptFixtures();
        IMGUIScriptFixture::RegisterIMGUIScriptFixtures();
        AnimatorBindingScript::RegisterAnimatorBindingScripts();
        return true;
    }();
    (void)registered;
}

// Stays set until it is reset, so a test that turns it on must turn it off again or later filter
// blocks will raise too.
bool gFilterRaises = false;

// No lock guards this list, so read or clear it while no filter callback can be running.
std::vector<FilterBlock>& FilterBlocks()
{
    static std::vector<FilterBlock> blocks;
    return blocks;
}

// Halves the samples in place, so the caller's array carries the result: 0.8 becomes 0.4. The loop
// covers the array's full length, which counts samples of all channels together, so channels is
// recorded but not needed for the scaling.
void HalvingFilter::OnAudioFilterRead(System::SZArray<float>* data, int32_t channels)
{
    // Logged before the raise check, so a failing call still leaves a block while its samples stay
    // unscaled. The array is kept as a bare address, enough to tell whether two calls received the
    // same array.
    FilterBlocks().push_back({data->get_Length(), channels, data, CurrentThreadIsMainThread()});
    if (gFilterRaises)
        xelcor::RaiseCorlibException("System", "InvalidOperationException", "filter failed");
    float* samples = data->Data();
    for (int32_t index = 0; index < data->get_Length(); ++index)
        samples[index] *= 0.5f;
}

ScriptingClassPtr HalvingFilterClass()
{
    return xelcor::ClassOf<HalvingFilter*>();
}

ScriptingClassPtr MouseRecorderClass()
{
    return xelcor::ClassOf<MouseRecorder*>();
}

void RenderObjectRecorder::Start() { Recorded().push_back(NameOf(this) + ".Start"); }

void RenderObjectRecorder::OnRenderObject()
{
    RenderManager* manager = TryGetRenderManager();
    // Both a missing render manager and a missing current camera end up as a null camera, which is
    // logged as "none".
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    Recorded().push_back(NameOf(this) + ".OnRenderObject " + (camera != nullptr ? camera->GetName() : "none"));
}

// Red, green, blue, alpha: opaque green by default. The values are read during the call, so a
// change applies from the next effect onwards.
float gImageEffectFill[4] = {0.0f, 1.0f, 0.0f, 1.0f};

std::vector<ImageEffectCall>& ImageEffectCalls()
{
    static std::vector<ImageEffectCall> calls;
    return calls;
}

namespace
{
::Object* NativeOf(OrvexEngine::Object* object)
{
    // A null reference is answered without a wrapper lookup, so RecordAndFill can pass on a null
    // source or destination directly.
    return object == nullptr ? nullptr
                             : static_cast<::Object*>(GetNativePointerFromManagedObject(reinterpret_cast<XelcorObject*>(object)));
}

// Shared body of the three image effects. It logs the call first and then draws, leaving the
// destination as the active render target on return.
void RecordAndFill(OrvexEngine::MonoBehaviour* receiver, OrvexEngine::RenderTexture* source,
                   OrvexEngine::RenderTexture* destination)
{
    ImageEffectCall call;
    call.receiver = NameOf(receiver);
    // With a null source this block is skipped and the ID, width and height keep their default of
    // 0. The ID comes from the native object, the size through the managed properties.
    if (::Object* native = NativeOf(source))
    {
        call.sourceID = native->GetInstanceID();
        call.sourceWidth = source->get_width();
        call.sourceHeight = source->get_height();
    }
    ::Object* target = NativeOf(destination);
    call.destinationID = target != nullptr ? target->GetInstanceID() : 0;
    ImageEffectCalls().push_back(call);
    // Has to precede Clear, which acts on whichever target is active. A null target is passed
    // through as it is, selecting the default target instead of a texture.
    RenderTexture::SetActive(static_cast<RenderTexture*>(target), 0, -1, 0);
    const ColorRGBAf fill{gImageEffectFill[0], gImageEffectFill[1], gImageEffectFill[2], gImageEffectFill[3]};
    // With the colour flag alone, the clear leaves depth and stencil contents as they were.
    GetGfxDevice()->Clear(kGfxClearColor, fill, 1.0f, 0);
}
}  // namespace

void ImageEffectRecorder::OnRenderImage(OrvexEngine::RenderTexture* source, OrvexEngine::RenderTexture* destination)
{
    RecordAndFill(this, source, destination);
}

void OpaqueImageEffectRecorder::OnRenderImage(OrvexEngine::RenderTexture* source, OrvexEngine::RenderTexture* destination)
{
    RecordAndFill(this, source, destination);
}

// Turns the component off from within its own enabling callback. OnRenderImage still records, so
// an entry from this script in ImageEffectCalls reveals that it was called despite being disabled.
void SelfDisablingImageEffect::OnEnable() { set_enabled(false); }

void SelfDisablingImageEffect::OnRenderImage(OrvexEngine::RenderTexture* source, OrvexEngine::RenderTexture* destination)
{
    RecordAndFill(this, source, destination);
}

// These accessors hand out the runtime class of a script, looked up by its pointer type, for code
// that works with ScriptingClassPtr instead of the C++ type.
ScriptingClassPtr RenderObjectRecorderClass() { return xelcor::ClassOf<RenderObjectRecorder*>(); }
ScriptingClassPtr ImageEffectRecorderClass() { return xelcor::ClassOf<ImageEffectRecorder*>(); }
ScriptingClassPtr OpaqueImageEffectRecorderClass() { return xelcor::ClassOf<OpaqueImageEffectRecorder*>(); }
ScriptingClassPtr SelfDisablingImageEffectClass() { return xelcor::ClassOf<SelfDisablingImageEffect*>(); }
}
