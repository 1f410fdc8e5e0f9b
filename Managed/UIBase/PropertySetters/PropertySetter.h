#pragma once

// Change-only storage behind every UI property: each setter stores the new value only when it
// differs from the stored one and says whether it did, so that a property set to its current
// value triggers no rebuild, no look change and no value-changed event.

#include <cmath>
#include <type_traits>

#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine::UI
{
struct PropertySetter : System::Object
{
    XELCOR_MANAGED_CLASS();

    // Unchanged when all four channels are exactly equal.
    static bool SetColor(Color& currentValue, Color newValue);

    // Value types compare with their own equality (operator==); two not-a-number floats count
    // as equal.
    template <typename T>
        requires(!xelcor::kIsManagedReference<T>)
    static bool SetValue(T& currentValue, T newValue)
    {
        if (ValuesEqual(currentValue, newValue))
            return false;
        currentValue = newValue;
        return true;
    }

    // The null test is a plain reference test: a destroyed engine object held in the field is
    // still replaced by a live one, and null is still stored over a destroyed one.
    template <typename T>
    static bool SetReference(T*& currentValue, T* newValue)
    {
        if (currentValue == nullptr && newValue == nullptr)
            return false;
        if (currentValue != nullptr && newValue != nullptr && ReferenceEquals(reinterpret_cast<System::Object*>(currentValue),
                                                       reinterpret_cast<System::Object*>(newValue)))
            return false;
        currentValue = newValue;
        return true;
    }

private:
    // The current value's virtual Equals given the new value.
    static bool ReferenceEquals(System::Object* currentValue, System::Object* newValue);

    template <typename T>
    static bool ValuesEqual(const T& a, const T& b)
    {
        if constexpr (std::is_floating_point_v<T>)
            return a == b || (std::isnan(a) && std::isnan(b));
        else
            return a == b;
    }
};
}
