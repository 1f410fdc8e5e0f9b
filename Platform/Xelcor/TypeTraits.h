#pragma once

// Maps C++ types of managed code to the runtime's class records:
//   T* where T derives from XelcorObject  -> a reference of class T
//   a struct with XELCOR_MANAGED_CLASS()  -> a value type
//   an enum declared with XELCOR_MANAGED_ENUM -> an enum
//   int32_t, float, bool, ...             -> the core library's primitive classes
//   void*                                 -> System.IntPtr
//   V* or V& for a value or primitive V   -> V passed by reference

#include <cstdint>
#include <type_traits>

#include "Platform/Xelcor/Metadata.h"

namespace xelcor
{
// Record(): the class record, possibly not yet described (enough for type references).
// Class(): the fully described record.
template <typename T>
struct TypeTraits
{
    static XelcorClass* Record() { return T::Record(); }
    static XelcorClass* Class() { return T::Class(); }
};

template <typename T>
constexpr bool kIsManagedReference =
    std::is_pointer_v<T> && std::is_base_of_v<XelcorObject, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <typename T>
struct StripReference
{
    using Type = T;
};
template <typename T>
    requires kIsManagedReference<T>
struct StripReference<T>
{
    using Type = std::remove_cv_t<std::remove_pointer_t<T>>;
};

// The class of a C++ type of managed code: ClassOf<System::String*>() is System.String.
template <typename T>
XelcorClass* ClassOf()
{
    return TypeTraits<typename StripReference<std::remove_cv_t<T>>::Type>::Class();
}

template <typename T>
XelcorClass* RecordOf()
{
    return TypeTraits<typename StripReference<std::remove_cv_t<T>>::Type>::Record();
}

template <typename T>
XelcorType* TypeOf()
{
    using Plain = std::remove_cv_t<std::remove_reference_t<T>>;
    if constexpr (std::is_reference_v<T>)
        return &RecordOf<Plain>()->byrefType;
    else if constexpr (kIsManagedReference<Plain> || !std::is_pointer_v<Plain> || std::is_same_v<Plain, void*>)
        return &RecordOf<Plain>()->byvalType;
    else
        return &RecordOf<std::remove_cv_t<std::remove_pointer_t<Plain>>>()->byrefType;
}
}

// Inside the struct of every managed class and value type.
#define XELCOR_MANAGED_CLASS()        \
    static XelcorClass* Record();     \
    static XelcorClass* Class()

// At global scope after an enum of managed code.
#define XELCOR_MANAGED_ENUM(EnumType)                 \
    template <>                                       \
    struct xelcor::TypeTraits<EnumType>               \
    {                                                 \
        static XelcorClass* Record();                 \
        static XelcorClass* Class();                  \
    }

// The core library's primitives and IntPtr; declared here, defined with System's classes.
#define XELCOR_DECLARE_PRIMITIVE(CppType)             \
    template <>                                       \
    struct xelcor::TypeTraits<CppType>                \
    {                                                 \
        static XelcorClass* Record();                 \
        static XelcorClass* Class();                  \
    }

XELCOR_DECLARE_PRIMITIVE(void);
XELCOR_DECLARE_PRIMITIVE(bool);
XELCOR_DECLARE_PRIMITIVE(char16_t);
XELCOR_DECLARE_PRIMITIVE(int8_t);
XELCOR_DECLARE_PRIMITIVE(uint8_t);
XELCOR_DECLARE_PRIMITIVE(int16_t);
XELCOR_DECLARE_PRIMITIVE(uint16_t);
XELCOR_DECLARE_PRIMITIVE(int32_t);
XELCOR_DECLARE_PRIMITIVE(uint32_t);
XELCOR_DECLARE_PRIMITIVE(int64_t);
XELCOR_DECLARE_PRIMITIVE(uint64_t);
XELCOR_DECLARE_PRIMITIVE(float);
XELCOR_DECLARE_PRIMITIVE(double);
XELCOR_DECLARE_PRIMITIVE(void*);
