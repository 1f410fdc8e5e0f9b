/*
 * Implements the untyped side of managed arrays, where the element size is known only from the
 * class record at run time. Copy and Clear check their ranges first, then work on raw bytes at
 * addresses from ElementAddress. CreateInstance leaves allocation to NewArray.
 */
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

#include <cstring>

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/Runtime.h"

XELCOR_DEFINE_CLASS(System::Array, xelcor::kCorlibImageName, "System", "Array", System::Object)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable);
    c.Method<&System::Array::get_Rank>("get_Rank");
    // Copy is overloaded, so the cast selects which of the two functions each record gets.
    c.Method<static_cast<void (*)(System::Array*, int32_t, System::Array*, int32_t, int32_t)>(&System::Array::Copy)>("Copy");
    c.Method<static_cast<void (*)(System::Array*, System::Array*, int32_t)>(&System::Array::Copy)>("Copy");
    c.Method<&System::Array::Clear>("Clear");
    c.Method<&System::Array::Clone>("Clone");
    c.Property<&System::Array::get_Length>("Length");
}

namespace xelcor
{
XelcorClass* ArrayBaseClass()
{
    return System::Array::Class();
}
}

namespace System
{
int32_t Array::ElementSize() const
{
    return xelcor::ElementSizeOf(klass->elementClass);
}

void* Array::ElementAddress(int32_t index)
{
    // Elements follow the header directly: index 3 of an int32_t array lies at 32 + 3 * 4 = 44
    // bytes. The casts make the product 64-bit, so large arrays do not overflow int32_t.
    return reinterpret_cast<char*>(this) + sizeof(Array) + static_cast<size_t>(index) * static_cast<size_t>(ElementSize());
}

Array* Array::CreateInstance(XelcorClass* elementClass, int32_t length)
{
    return static_cast<Array*>(static_cast<XelcorObject*>(xelcor::NewArray(elementClass, length)));
}

void Array::Copy(Array* source, int32_t sourceIndex, Array* destination, int32_t destinationIndex, int32_t length)
{
    xelcor::NullCheck(source);
    xelcor::NullCheck(destination);
    if (sourceIndex < 0 || destinationIndex < 0 || length < 0)
        xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException", "Non-negative number required.");
    // Adding in 64 bits keeps an index of 2147483647 plus a length of 1 from wrapping to a
    // negative number that would pass the test.
    if (static_cast<int64_t>(sourceIndex) + length > source->get_Length() ||
        static_cast<int64_t>(destinationIndex) + length > destination->get_Length())
        xelcor::RaiseCorlibException("System", "ArgumentException",
                                     "Destination array was not long enough. Check destIndex and length, and the array's lower bounds.");
    XelcorClass* sourceElement = source->klass->elementClass;
    XelcorClass* destinationElement = destination->klass->elementClass;
    // References all have the same size, so any two reference element classes can be copied
    // bytewise; a value type must match exactly, and int32_t to int64_t is a mismatch.
    bool sameLayout = sourceElement == destinationElement ||
                      (!sourceElement->IsValueType() && !destinationElement->IsValueType());
    if (!sameLayout)
        xelcor::RaiseArrayTypeMismatch();
    // Copying to a base class needs no test per element. In the other direction, such as Object to
    // String, each element is checked, and before anything moves, so a failed check leaves the
    // destination unchanged.
    if (!destinationElement->IsValueType() && !xelcor::ClassIsSubclassOf(sourceElement, destinationElement, true))
        for (int32_t i = 0; i < length; ++i)
            xelcor::CheckArrayStore(destination, *static_cast<XelcorObject**>(source->ElementAddress(sourceIndex + i)));
    // Source and destination may be the same array with overlapping ranges, which memcpy would not
    // allow.
    std::memmove(destination->ElementAddress(destinationIndex), source->ElementAddress(sourceIndex),
                 static_cast<size_t>(length) * static_cast<size_t>(source->ElementSize()));
}

void Array::Clear(Array* array, int32_t index, int32_t length)
{
    xelcor::NullCheck(array);
    // An index equal to the length is accepted when the length to clear is 0.
    if (index < 0 || length < 0 || static_cast<int64_t>(index) + length > array->get_Length())
        xelcor::RaiseIndexOutOfRange();
    std::memset(array->ElementAddress(index), 0, static_cast<size_t>(length) * static_cast<size_t>(array->ElementSize()));
}
}
