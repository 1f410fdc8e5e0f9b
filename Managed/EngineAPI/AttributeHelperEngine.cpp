/*
 * Answers questions about a script class by walking its base types and reading the attributes
 * found on each one. The queries share the same stop condition and the same Type objects, and keep
 * no state between calls. Two of them walk from the class towards MonoBehaviour; the
 * single-instance query reverses that order with a stack.
 */
#include "Managed/EngineAPI/AttributeHelperEngine.h"

#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Stack.h"

XELCOR_DEFINE_CLASS(OrvexEngine::AttributeHelperEngine, OrvexEngine::kEngineImageName, "OrvexEngine", "AttributeHelperEngine", System::Object)
{
    using OrvexEngine::AttributeHelperEngine;
    c.Flags(kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Method<&AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion>("GetParentTypeDisallowingMultipleInclusion", kMethodPrivate);
    c.Method<&AttributeHelperEngine::GetRequiredComponents>("GetRequiredComponents", kMethodPrivate);
    c.Method<&AttributeHelperEngine::CheckIsEditorScript>("CheckIsEditorScript", kMethodPrivate);
}

namespace OrvexEngine
{
namespace
{
System::Type* ScriptBase()
{
    return System::Type::Of<MonoBehaviour>();
}

// The null test ends the walk for a type that does not derive from MonoBehaviour, whose bases run
// out instead. For MonoBehaviour itself the walk is empty, so the queries answer null or false.
bool IsInChain(System::Type* type)
{
    return type != nullptr && type != ScriptBase();
}

// Passing false leaves inherited attributes out. Otherwise a derived class would count as a
// carrier of its base's attribute, and the walk could not tell which class declares it.
bool Carries(System::Type* type, System::Type* attribute)
{
    return type->GetCustomAttributes(attribute, false)->Length() > 0;
}
}

System::Type* AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(System::Type* type)
{
    // For C : B : A : MonoBehaviour the pushes are C, B, A and the pops A, B, C. If both A and C
    // carry the attribute, the answer is therefore A.
    auto* chain = System::Collections::Generic::Stack<System::Type*>::New();
    for (System::Type* current = type; IsInChain(current); current = current->get_BaseType())
        chain->Push(current);
    System::Type* attribute = System::Type::Of<SingleInstanceComponentAttribute>();
    while (chain->get_Count() > 0)
    {
        System::Type* candidate = chain->Pop();
        if (Carries(candidate, attribute))
            return candidate;
    }
    return nullptr;
}

System::SZArray<System::Type*>* AttributeHelperEngine::GetRequiredComponents(System::Type* type)
{
    // Stays null until an attribute is met that does not take the short path, so null at the end
    // means that no class in the chain had a requirement.
    System::Collections::Generic::List<System::Type*>* required = nullptr;
    System::Type* attributeType = System::Type::Of<RequiredComponentAttribute>();
    for (System::Type* current = type; IsInChain(current); current = current->get_BaseType())
    {
        System::SZArray<System::Object*>* attributes = current->GetCustomAttributes(attributeType, false);
        System::Type* base = current->get_BaseType();
        for (int32_t i = 0; i < attributes->Length(); ++i)
        {
            auto* attribute = static_cast<RequiredComponentAttribute*>(attributes->Data()[i]);
            // The short path needs an empty collection so far, a single attribute, and a class
            // directly below MonoBehaviour. It also serves a derived class without requirements of
            // its own: the walk reaches the base with the list still null. Slots (X, null, null)
            // then come back as an array of length 3.
            if (required == nullptr && attributes->Length() == 1 && base == ScriptBase())
            {
                auto* types = System::SZArray<System::Type*>::New(3);
                types->Data()[0] = attribute->requiredType0;
                types->Data()[1] = attribute->requiredType1;
                types->Data()[2] = attribute->requiredType2;
                return types;
            }
            if (required == nullptr)
                required = System::Collections::Generic::List<System::Type*>::New();
            // The list path drops empty slots but keeps duplicates: (X, null, null) on a class and
            // (X, Y, null) on its base give X, X, Y.
            for (System::Type* requiredType : {attribute->requiredType0, attribute->requiredType1, attribute->requiredType2})
                if (requiredType != nullptr)
                    required->Add(requiredType);
        }
    }
    return required != nullptr ? required->ToArray() : nullptr;
}

bool AttributeHelperEngine::CheckIsEditorScript(System::Type* type)
{
    System::Type* attribute = System::Type::Of<RunInEditModeAttribute>();
    for (System::Type* current = type; IsInChain(current); current = current->get_BaseType())
        if (Carries(current, attribute))
            return true;
    return false;
}
}
