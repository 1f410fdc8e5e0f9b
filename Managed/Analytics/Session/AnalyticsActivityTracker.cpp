/*
 * Passes what the engine reports to a component on to one IAppEventListener: presses, level loads,
 * pauses and quitting. Create makes the game object and the component, decides once between mouse
 * and touch, and stores the listener near its end; from then on the callbacks do the work. While
 * the listener is null, the callbacks notify nobody.
 */
#include "Managed/Analytics/Session/AnalyticsActivityTracker.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/Session/AnalyticsTexts.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Touch.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::AnalyticsActivityTracker, OrvexEngine::kAnalyticsImageName,
                    "OrvexEngine.Analytics", "AnalyticsActivityTracker", OrvexEngine::MonoBehaviour)
{
    using OrvexEngine::Analytics::AnalyticsActivityTracker;
    c.Flags(kTypeAttributePublic);
    c.Field<&AnalyticsActivityTracker::m_TrackerObject>("trackerObject", kFieldPrivate);
    c.Field<&AnalyticsActivityTracker::m_Listener>("listener", kFieldPrivate);
    c.Field<&AnalyticsActivityTracker::m_UseMouse>("useMouse", kFieldPrivate);
    c.Method<&AnalyticsActivityTracker::Update>("Update", kMethodPrivate);
    c.Method<&AnalyticsActivityTracker::OnLevelWasLoaded>("OnLevelWasLoaded", kMethodPrivate);
    c.Method<&AnalyticsActivityTracker::OnApplicationPause>("OnApplicationPause", kMethodPrivate);
    c.Method<&AnalyticsActivityTracker::OnApplicationQuit>("OnApplicationQuit", kMethodPrivate);
    c.Method<&AnalyticsActivityTracker::Create>("Create");
}

namespace OrvexEngine::Analytics
{
namespace
{
// Hidden, not saved and not editable: the tracker never shows up in a scene.
constexpr int32_t kTrackerObjectHideFlags = 61;
constexpr int32_t kTrackerComponentHideFlags = 3;
constexpr int32_t kPrimaryMouseButton = 0;
}  // namespace

bool AnalyticsActivityTracker::UserActedThisFrame()
{
    // With the mouse chosen, touches are not looked at. Otherwise the count is tested first,
    // because GetTouch(0) needs a touch to exist. Only the first touch counts, and only in its
    // Began phase, so a finger held down for many frames is one action.
    if (m_UseMouse)
        return Input::GetMouseButtonDown(kPrimaryMouseButton);
    return Input::get_touchCount() >= 1 && Input::GetTouch(0).get_phase() == TouchPhase::Began;
}

void AnalyticsActivityTracker::Update()
{
    if (UserActedThisFrame() && m_Listener != nullptr)
        xelcor::CallVirtual<&IAppEventListener::OnUserAction>(m_Listener);
}

void AnalyticsActivityTracker::OnLevelWasLoaded(int32_t level)
{
    if (m_Listener != nullptr)
        xelcor::CallVirtual<&IAppEventListener::OnLevelLoaded>(m_Listener, level);
}

void AnalyticsActivityTracker::OnApplicationPause(bool paused)
{
    if (m_Listener == nullptr)
        return;
    // One engine callback carries both directions. A resume that no pause came before does no harm
    // to AnalyticsSession, which ignores it unless its state is paused.
    if (paused)
        xelcor::CallVirtual<&IAppEventListener::OnAppPause>(m_Listener);
    else
        xelcor::CallVirtual<&IAppEventListener::OnAppResume>(m_Listener);
}

void AnalyticsActivityTracker::OnApplicationQuit()
{
    // No pause is sent first: AnalyticsSession::OnAppQuit runs its own pause step when it is still
    // running.
    if (m_Listener != nullptr)
        xelcor::CallVirtual<&IAppEventListener::OnAppQuit>(m_Listener);
}

AnalyticsActivityTracker* AnalyticsActivityTracker::Create(IPlatformInfo* platformInfo, IAppEventListener* listener)
{
    // Checked before the game object is made, so that a null argument leaves no stray object
    // behind.
    xelcor::NullCheck(platformInfo);
    auto* trackerObject = xelcor::New<GameObject>(System::String::FromUtf8(SessionTexts::kTrackerObjectName));
    trackerObject->set_hideFlags(HideFlags(kTrackerObjectHideFlags));
    AnalyticsActivityTracker* tracker = xelcor::NullCheck(trackerObject->AddComponent<AnalyticsActivityTracker>());
    // Without this the object would go away with its scene, and the listener would hear nothing
    // after the next scene load.
    Object::DontDestroyOnLoad(trackerObject);
    // Decided once here and kept for the tracker's lifetime; Update does not ask the platform
    // again.
    tracker->m_UseMouse = xelcor::CallVirtual<&IPlatformInfo::get_isWebPlayer>(platformInfo) ||
                          xelcor::CallVirtual<&IPlatformInfo::get_isEditor>(platformInfo);
    tracker->set_hideFlags(HideFlags(kTrackerComponentHideFlags));
    tracker->m_TrackerObject = trackerObject;
    // A null listener is accepted and gives a tracker that stays silent.
    tracker->m_Listener = listener;
    return tracker;
}
}  // namespace OrvexEngine::Analytics
