#pragma once

// The two ways the UI destroys engine objects it made: Destroy detaches a game object before
// destroying it at the end of the frame while playing, and destroys at once otherwise;
// DestroyImmediate destroys at once in the editor and at the end of the frame in the player.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct Object;
}

namespace OrvexEngine::UI
{
struct Misc : System::Object
{
    XELCOR_MANAGED_CLASS();

    static void Destroy(OrvexEngine::Object* obj);
    static void DestroyImmediate(OrvexEngine::Object* obj);
};
}
