/*
 * Declares the builder's state, an array and a used length, with the managed methods over it and
 * AppendUnits, the native helper that the Append overloads share.
 */
#pragma once

// System.Text.StringBuilder: a growable UTF-16 buffer in a managed char array.

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace System::Text
{
struct StringBuilder : Object
{
    // Its Length() is the capacity. Growth replaces the array, so do not hold its data pointer
    // across a call that may append.
    SZArray<char16_t>* m_ChunkChars;
    // UTF-16 units in use, from 0 up to the capacity; there is no terminator.
    int32_t m_ChunkLength;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void _ctor(String* value);
    int32_t get_Length() { return m_ChunkLength; }
    void set_Length(int32_t length);
    char16_t get_Chars(int32_t index);
    StringBuilder* Append(String* value);
    StringBuilder* Append(char16_t value);
    StringBuilder* Append(int32_t value);
    StringBuilder* Append(float value);
    StringBuilder* Append(Object* value);
    StringBuilder* AppendLine();
    StringBuilder* AppendLine(String* value);
    StringBuilder* AppendFormat(String* format, Object* argument0);
    StringBuilder* AppendFormat(String* format, Object* argument0, Object* argument1);
    StringBuilder* Insert(int32_t index, String* value);
    StringBuilder* Remove(int32_t start, int32_t length);
    StringBuilder* Clear();
    String* ToString();

    // units must point at count readable units; count is not checked for being negative.
    StringBuilder* AppendUnits(const char16_t* units, int32_t count);
};
}
