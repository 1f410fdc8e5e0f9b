/*
 * Describes the attribute class to the managed runtime and finds the display mask attached to a
 * method. The lookup goes from class to method to attribute list and returns the first mask whose
 * object has exactly this class, or -1 where a step finds nothing.
 */
#include "Managed/EngineAPI/IMGUI/GUITargetAttribute.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::GUITargetAttribute, OrvexEngine::kEngineImageName, "OrvexEngine", "GUITargetAttribute",
                    System::Attribute)
{
    using OrvexEngine::GUITargetAttribute;
    c.Flags(kTypeAttributePublic);
    c.Field<&GUITargetAttribute::displayMask>("displayMask", kFieldPrivate);
    c.Constructor<static_cast<void (GUITargetAttribute::*)()>(&GUITargetAttribute::_ctor)>();
    c.Constructor<static_cast<void (GUITargetAttribute::*)(int32_t)>(&GUITargetAttribute::_ctor)>();
    c.Method<&GUITargetAttribute::GetGUITargetAttrValue>("GetGUITargetAttrValue", kMethodPrivate);
}

namespace OrvexEngine
{
namespace
{
// Instance methods, public and not (binding flags 4 + 16 + 32).
constexpr auto kGUIMethodBindingFlags = static_cast<System::Reflection::BindingFlags>(52);
}  // namespace

int32_t GUITargetAttribute::GetGUITargetAttrValue(System::Type* klass, System::String* methodName)
{
    // A null klass goes to NullCheck and not to the -1 result. The flags leave out static methods
    // (flag 8), so a static method of that name isn't found.
    System::Reflection::MethodInfo* method = xelcor::NullCheck(klass)->GetMethod(methodName, kGUIMethodBindingFlags);
    if (method == nullptr)
        return -1;
    System::SZArray<System::Object*>* attributes = method->GetCustomAttributes(true);
    if (attributes == nullptr)
        return -1;
    XelcorClass* exact = xelcor::ClassOf<GUITargetAttribute*>();
    for (int32_t i = 0; i < attributes->Length(); ++i)
    {
        System::Object* attribute = attributes->Get(i);
        // Comparing class pointers excludes derived attribute classes, which an ordinary cast
        // would accept. A mask of -1 from the default constructor reads the same as having no
        // attribute.
        if (attribute != nullptr && reinterpret_cast<XelcorObject*>(attribute)->klass == exact)
            return reinterpret_cast<GUITargetAttribute*>(attribute)->displayMask;
    }
    return -1;
}
}
