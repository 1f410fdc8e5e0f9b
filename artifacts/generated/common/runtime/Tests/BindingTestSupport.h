#pragma once

// The bindings' tests run the managed API (written in C++, as compiled scripts are) against the
// real engine: the engine's classes registered, the bindings' tables handed to the scripting
// bridge before the runtime starts, the engine assembly loaded through a scripting manager.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Xelcor/ObjectLayout.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Tests/Support/RaisedManagedException.h"

namespace System
{
struct String;
}


System::String* Text(const char* text);

// The managed wrapper of a native object, made on first use, as the typed managed class.
template <typename T>
T* ManagedOf(Object* object);
XelcorObject* WrapperOf(Object* object);

template <typename T>
T* ManagedOf(Object* object)
{
    return reinterpret_cast<T*>(WrapperOf(object));
}

// Objects made by a test, destroyed when it ends.
class BindingTest : public testing::Test
{
protected:
    void TearDown() override;
    template <typename T>
    T* Track(T* object)
    {
        if (object != nullptr)
            m_Created.push_back(object->GetInstanceID());
        return object;
    }
    void TrackID(int32_t instanceID) { m_Created.push_back(instanceID); }
    // An active game object with a transform and the components of the given native classes.
    GameObject& MakeGameObject(const char* name, std::vector<std::string> components);
    template <class T>
    static T* ComponentOf(GameObject& gameObject)
    {
        return static_cast<T*>(FindComponentOf(gameObject, T::kClassID));
    }
    static Component* FindComponentOf(GameObject& gameObject, int classID);

private:
    std::vector<int32_t> m_Created;
};
