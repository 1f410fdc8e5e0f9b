#pragma once

// OrvexEngine.SendMouseEvents: the pointer and mouse button 0 turned into named messages to the
// game objects under it, hit-tested through every camera in three slots (GUI layer, 3D, 2D). The
// player loop calls DoSendMouseEvents once per frame; the GUI calls SetMouseMoved after a pass
// that used the pointer event.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct Camera;
struct GameObject;

struct SendMouseEvents : System::Object
{
    struct HitInfo
    {
        GameObject* target;
        Camera* camera;

        XELCOR_MANAGED_CLASS();

        // Both the target and the camera are live engine objects.
        static bool op_Implicit(HitInfo exists);
        // Targets and cameras equal in the engine-object sense (destroyed equals null).
        static bool Compare(HitInfo lhs, HitInfo rhs);
        void SendMessage(System::String* name);
    };

    XELCOR_MANAGED_CLASS();

    static bool s_MouseUsed;
    static System::SZArray<HitInfo>* s_LastHit;
    static System::SZArray<HitInfo>* s_MouseDownHit;
    static System::SZArray<HitInfo>* s_CurrentHit;
    static System::SZArray<Camera*>* s_Cameras;

    static void SetMouseMoved();
    static void DoSendMouseEvents(int32_t skipRTCameras);
    static void StaticConstructor();
    // Private to scripts: the messages of one slot.
    static void SendEvents(int32_t i, HitInfo hit);
};
}
