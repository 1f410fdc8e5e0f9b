#pragma once

// OrvexEngine.AttributeHelperEngine: the three questions the engine asks about a component class
// when it adds a component or classifies a script. Each walks the class and its bases up to, not
// including, MonoBehaviour, reading each class's own attributes.

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"

namespace OrvexEngine
{
struct AttributeHelperEngine : System::Object
{
    XELCOR_MANAGED_CLASS();

    // The class in the chain nearest to MonoBehaviour that allows a single instance, or null.
    static System::Type* GetParentTypeDisallowingMultipleInclusion(System::Type* type);
    // The required component types of the chain, or null; a direct child of MonoBehaviour with
    // one requirement answers its three slots, nulls included.
    static System::SZArray<System::Type*>* GetRequiredComponents(System::Type* type);
    static bool CheckIsEditorScript(System::Type* type);
};
}
