#pragma once

// A loaded scene as the engine's scene manager knows it: only its handle crosses.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine::SceneManagement
{
struct Scene
{
    int32_t m_Handle;

    XELCOR_MANAGED_CLASS();

    int32_t get_handle() { return m_Handle; }
    // Null when no loaded scene has the handle.
    System::String* get_name();
    // -1 when no loaded scene has the handle.
    int32_t get_buildIndex();
    int32_t GetHashCode() { return m_Handle; }
    // True only for a boxed Scene of the same handle: an int of the same value is not a scene.
    bool Equals(System::Object* other);
};

static_assert(sizeof(Scene) == 4, "a scene crosses as its handle alone");

enum class LoadSceneMode : int32_t
{
    Single = 0,
    Additive = 1,
};

}
XELCOR_MANAGED_ENUM(OrvexEngine::SceneManagement::LoadSceneMode);
