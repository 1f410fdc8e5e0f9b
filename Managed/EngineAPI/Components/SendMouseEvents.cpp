/*
 * Finds what lies under the mouse and sends the matching mouse messages to those game objects.
 * DoSendMouseEvents fills s_CurrentHit by testing each camera, then hands every slot to
 * SendEvents, which compares it with the object pressed earlier and the object hovered on the
 * previous pass. Those two memories live in static arrays indexed by the same slot, so GUI, 3D and
 * 2D hits are tracked apart. A SetMouseMoved call beforehand makes the next pass skip the hit
 * tests.
 */
#include "Managed/EngineAPI/Components/SendMouseEvents.h"

#include <limits>

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/TypeInitialization.h"

XELCOR_DEFINE_CLASS(OrvexEngine::SendMouseEvents::HitInfo, OrvexEngine::kEngineImageName, "OrvexEngine", "HitInfo",
                    System::ValueType)
{
    using HitInfo = OrvexEngine::SendMouseEvents::HitInfo;
    c.DeclaringClass<OrvexEngine::SendMouseEvents>();
    c.Field<&HitInfo::target>("target");
    c.Field<&HitInfo::camera>("camera");
    c.Method<&HitInfo::op_Implicit>("op_Implicit");
    c.Method<&HitInfo::Compare>("Compare");
    c.Method<&HitInfo::SendMessage>("SendMessage");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SendMouseEvents, OrvexEngine::kEngineImageName, "OrvexEngine", "SendMouseEvents", System::Object)
{
    using OrvexEngine::SendMouseEvents;
    c.Flags(kTypeAttributeSealed);
    c.StaticField<&SendMouseEvents::s_MouseUsed>("s_MouseUsed", kFieldPrivate);
    // The script-side names begin with m_ although the C++ statics begin with s_.
    c.StaticField<&SendMouseEvents::s_LastHit>("m_LastHit", kFieldPrivate);
    c.StaticField<&SendMouseEvents::s_MouseDownHit>("m_MouseDownHit", kFieldPrivate);
    c.StaticField<&SendMouseEvents::s_CurrentHit>("m_CurrentHit", kFieldPrivate);
    c.StaticField<&SendMouseEvents::s_Cameras>("m_Cameras", kFieldPrivate);
    c.StaticConstructor(&SendMouseEvents::StaticConstructor);
    c.Method<&SendMouseEvents::SetMouseMoved>("SetMouseMoved");
    c.Method<&SendMouseEvents::DoSendMouseEvents>("DoSendMouseEvents");
}

namespace OrvexEngine
{
namespace
{
// Slot 0 holds the GUI element hit, 1 the 3D hit and 2 the 2D hit. The static arrays are all
// created with this length.
constexpr int32_t kHitSlots = 3;

void SendNamed(SendMouseEvents::HitInfo& hit, const char* name)
{
    hit.SendMessage(System::String::FromUtf8(name));
}
}  // namespace

bool SendMouseEvents::s_MouseUsed = false;
System::SZArray<SendMouseEvents::HitInfo>* SendMouseEvents::s_LastHit = nullptr;
System::SZArray<SendMouseEvents::HitInfo>* SendMouseEvents::s_MouseDownHit = nullptr;
System::SZArray<SendMouseEvents::HitInfo>* SendMouseEvents::s_CurrentHit = nullptr;
System::SZArray<Camera*>* SendMouseEvents::s_Cameras = nullptr;

bool SendMouseEvents::HitInfo::op_Implicit(HitInfo exists)
{
    // A hit counts only when both its target and its camera convert to true, so a default HitInfo
    // means nothing was hit.
    return OrvexEngine::Object::op_Implicit(exists.target) && OrvexEngine::Object::op_Implicit(exists.camera);
}

bool SendMouseEvents::HitInfo::Compare(HitInfo lhs, HitInfo rhs)
{
    // The camera is part of the identity: the same object seen through another camera is a
    // different hit, which makes SendEvents send an exit and then an enter.
    return OrvexEngine::Object::op_Equality(lhs.target, rhs.target) && OrvexEngine::Object::op_Equality(lhs.camera, rhs.camera);
}

void SendMouseEvents::HitInfo::SendMessage(System::String* name)
{
    // An object with no handler for the message is accepted. SendEvents tests a hit with
    // op_Implicit before sending to it.
    xelcor::NullCheck(target)->SendMessage(name, nullptr, SendMessageOptions::DontRequireReceiver);
}

void SendMouseEvents::StaticConstructor()
{
    // s_Cameras is not created here, as its length depends on the camera count; DoSendMouseEvents
    // makes it on first use.
    s_LastHit = System::SZArray<HitInfo>::New(kHitSlots);
    s_MouseDownHit = System::SZArray<HitInfo>::New(kHitSlots);
    s_CurrentHit = System::SZArray<HitInfo>::New(kHitSlots);
}

void SendMouseEvents::SetMouseMoved()
{
    // Runs the static constructor if it has not run yet, as DoSendMouseEvents does before touching
    // the arrays.
    xelcor::EnsureInitialized<SendMouseEvents>();
    s_MouseUsed = true;
}

void SendMouseEvents::DoSendMouseEvents(int32_t skipRTCameras)
{
    xelcor::EnsureInitialized<SendMouseEvents>();
    const Vector3 mousePosition = Input::get_mousePosition();
    const int32_t cameraCount = Camera::get_allCamerasCount();
    // The array is reused while the count stays the same and replaced when it differs, so its
    // length always equals the count just read.
    if (s_Cameras == nullptr || s_Cameras->Length() != cameraCount)
        s_Cameras = System::SZArray<Camera*>::New(cameraCount);
    Camera::GetAllCameras(s_Cameras);
    // Hits last for one pass only; what must survive is copied to s_LastHit and s_MouseDownHit.
    for (int32_t i = 0; i < s_CurrentHit->Length(); ++i)
        s_CurrentHit->Set(i, HitInfo{});

    // When the flag is set all three slots stay empty, so SendEvents treats the mouse as over
    // nothing: hovered objects get OnMouseExit, and a release gives OnMouseRelease without
    // OnMouseClick.
    if (!s_MouseUsed)
    {
        System::SZArray<Camera*>* cameras = s_Cameras;
        for (int32_t index = 0; index < cameras->Length(); ++index)
        {
            Camera* camera = cameras->Get(index);
            if (!OrvexEngine::Object::op_Implicit(camera))
                continue;
            // With a nonzero argument, cameras that draw into a texture take no part.
            if (skipRTCameras != 0 && OrvexEngine::Object::op_Implicit(camera->get_targetTexture()))
                continue;
            if (!camera->get_pixelRect().Contains(mousePosition))
                continue;

            GUILayer* layer = Component::GetComponent<GUILayer>(camera);
            // Cameras are visited in array order and later ones overwrite earlier hits. A camera
            // with a GUI layer but no element under the mouse clears slot 0; a camera without a
            // layer leaves it alone.
            if (OrvexEngine::Object::op_Implicit(layer))
            {
                GUIElement* element = layer->HitTest(mousePosition);
                if (OrvexEngine::Object::op_Implicit(element))
                    s_CurrentHit->Set(0, HitInfo{element->get_gameObject(), camera});
                else
                    s_CurrentHit->Set(0, HitInfo{});
            }

            // An event mask of 0 rules out the raycasts only; the GUI test above has already been
            // done.
            if (camera->get_eventMask() == 0)
                continue;
            Ray ray = camera->ScreenPointToRay(mousePosition);
            const float dz = ray.get_direction().z;
            // Dividing the clip depth by the ray's z share gives the length along a slanted ray:
            // with near 1, far 101 and dz 0.5 it is 100 / 0.5 = 200. Abs covers rays facing -z,
            // and a dz near zero gives infinity instead of a division by almost nothing.
            const float distance = Mathf::Approximately(0.0f, dz)
                                       ? std::numeric_limits<float>::infinity()
                                       : Mathf::Abs((camera->get_farClipPlane() - camera->get_nearClipPlane()) / dz);
            // An object's layer must be in both masks: 0b0110 and 0b0011 leave 0b0010.
            const int32_t mask = camera->get_cullingMask() & camera->get_eventMask();
            // Clear flags 1 and 2 paint a background, so nothing of an earlier camera shows
            // through where this one hits nothing.
            const int32_t clearFlags = camera->get_clearFlags();
            const bool clearsBackground = clearFlags == 1 || clearFlags == 2;

            GameObject* hit3D = camera->RaycastTry(ray, distance, mask);
            if (hit3D != nullptr)
                s_CurrentHit->Set(1, HitInfo{hit3D, camera});
            else if (clearsBackground)
                s_CurrentHit->Set(1, HitInfo{});

            // Tested apart from the 3D hit, so one camera can fill both slots and both objects get
            // messages.
            GameObject* hit2D = camera->RaycastTry2D(ray, distance, mask);
            if (hit2D != nullptr)
                s_CurrentHit->Set(2, HitInfo{hit2D, camera});
            else if (clearsBackground)
                s_CurrentHit->Set(2, HitInfo{});
        }
    }
    for (int32_t i = 0; i < kHitSlots; ++i)
        SendEvents(i, s_CurrentHit->Get(i));
    // Cleared at the end, so one SetMouseMoved call affects one pass.
    s_MouseUsed = false;
}

void SendMouseEvents::SendEvents(int32_t i, HitInfo hit)
{
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    // Points into the array, so assignments through it are remembered for the next pass.
    HitInfo* pressed = &s_MouseDownHit->At(i);
    // Button 0 drives three cases: pressed on this pass, not held, or still held. No drag is sent
    // on the pass of the press itself.
    if (down)
    {
        if (HitInfo::op_Implicit(hit))
        {
            *pressed = hit;
            SendNamed(*pressed, "OnMousePress");
        }
    }
    else if (!held)
    {
        if (HitInfo::op_Implicit(*pressed))
        {
            // A click needs the release to be over the same target and camera as the press.
            // OnMouseRelease follows either way, after the click, and the slot is then emptied so
            // it is sent once.
            if (HitInfo::Compare(hit, *pressed))
                SendNamed(*pressed, "OnMouseClick");
            SendNamed(*pressed, "OnMouseRelease");
            *pressed = HitInfo{};
        }
    }
    else if (HitInfo::op_Implicit(*pressed))
    {
        // Goes to the object that was pressed, even when the mouse has since left it.
        SendNamed(*pressed, "OnMouseDrag");
    }

    HitInfo* last = &s_LastHit->At(i);
    // Two empty hits also compare equal, hence the further test before OnMouseStay is sent.
    if (HitInfo::Compare(hit, *last))
    {
        if (HitInfo::op_Implicit(hit))
            SendNamed(hit, "OnMouseStay");
    }
    else
    {
        // The old object hears of the exit before the new one hears of the enter. Moving from A to
        // B sends OnMouseExit to A, then OnMouseEnter and OnMouseStay to B.
        if (HitInfo::op_Implicit(*last))
            SendNamed(*last, "OnMouseExit");
        if (HitInfo::op_Implicit(hit))
        {
            SendNamed(hit, "OnMouseEnter");
            SendNamed(hit, "OnMouseStay");
        }
    }
    *last = hit;
}
}
