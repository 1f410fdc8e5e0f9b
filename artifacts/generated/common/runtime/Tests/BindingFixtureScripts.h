#pragma once

// Scripts of the bindings' tests, in their own assembly ("EngineBindingsFixture.dll"): a
// behaviour that records the pointer messages it receives as "<game object>.<message>", and
// static handlers for the camera and culling-group events.

#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/CullingGroup.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Runtime/Mono/ScriptingWrappers.h"

namespace BindingFixture
{
struct MouseRecorder : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnMousePress() { Note("OnMousePress"); }
    void OnMouseDrag() { Note("OnMouseDrag"); }
    void OnMouseClick() { Note("OnMouseClick"); }
    void OnMouseRelease() { Note("OnMouseRelease"); }
    void OnMouseEnter() { Note("OnMouseEnter"); }
    void OnMouseStay() { Note("OnMouseStay"); }
    void OnMouseExit() { Note("OnMouseExit"); }
    void Note(const char* message);
};

// Camera and culling-group handlers; each records "<handler> <camera name>" or the event.
struct Handlers : System::Object
{
    XELCOR_MANAGED_CLASS();
    static void PreCull(OrvexEngine::Camera* camera);
    static void PreRender(OrvexEngine::Camera* camera);
    static void PostRender(OrvexEngine::Camera* camera);
    static void First(OrvexEngine::Camera* camera);
    static void Second(OrvexEngine::Camera* camera);
    static void Raising(OrvexEngine::Camera* camera);
    static void StateChanged(OrvexEngine::CullingGroupEvent event);
    // Clears the group's handler after recording, so the next record has no one to go to.
    static void ClearingStateChanged(OrvexEngine::CullingGroupEvent event);
    static OrvexEngine::CullingGroup* s_ClearedGroup;
    static void Reapply(OrvexEngine::RectTransform* driven);
};

// An audio filter that halves its block (or raises, while s_Raise is set) and records the blocks
// it was given: their length, whether they came in the lent array, and the thread.
struct HalvingFilter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnAudioFilterRead(System::SZArray<float>* data, int32_t channels);
};
struct FilterBlock
{
    int32_t length;
    int32_t channels;
    const void* array;
    bool onMainThread;
};
std::vector<FilterBlock>& FilterBlocks();
extern bool gFilterRaises;
ScriptingClassPtr HalvingFilterClass();

// Records "<game object>.Start" and "<game object>.OnRenderObject <current camera>".
struct RenderObjectRecorder : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void Start();
    void OnRenderObject();
};

// What one "OnRenderImage" was handed; IDs are 0 for a null texture.
struct ImageEffectCall
{
    std::string receiver;
    int32_t sourceID = 0;
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;
    int32_t destinationID = 0;
};
std::vector<ImageEffectCall>& ImageEffectCalls();
// The colour every recording effect fills its destination with.
extern float gImageEffectFill[4];

// An image effect that records its call and fills its destination with gImageEffectFill.
struct ImageEffectRecorder : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnRenderImage(OrvexEngine::RenderTexture* source, OrvexEngine::RenderTexture* destination);
};
// The same effect run right after the opaque objects.
struct OpaqueImageEffectRecorder : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnRenderImage(OrvexEngine::RenderTexture* source, OrvexEngine::RenderTexture* destination);
};
// An image effect that disables itself in its own "OnEnable".
struct SelfDisablingImageEffect : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnEnable();
    void OnRenderImage(OrvexEngine::RenderTexture* source, OrvexEngine::RenderTexture* destination);
};
ScriptingClassPtr RenderObjectRecorderClass();
ScriptingClassPtr ImageEffectRecorderClass();
ScriptingClassPtr OpaqueImageEffectRecorderClass();
ScriptingClassPtr SelfDisablingImageEffectClass();

std::vector<std::string>& Recorded();
void RegisterBindingFixtureScripts();
ScriptingClassPtr MouseRecorderClass();
}
