#pragma once

#include <cstddef>
#include <cstdint>

// The argument of a native message: nothing, an integer, a float, a byte string or an array
// of further arguments. It owns its string and its elements.
class NativeMessageArgument
{
public:
    enum Type : int32_t
    {
        kNone = 0,
        kInteger = 2,
        kFloat = 3,
        kString = 4,
        kArray = 5,
    };

    NativeMessageArgument() = default;
    ~NativeMessageArgument() { Reset(); }
    NativeMessageArgument(const NativeMessageArgument&) = delete;
    NativeMessageArgument& operator=(const NativeMessageArgument&) = delete;
    NativeMessageArgument(NativeMessageArgument&& other) noexcept;
    NativeMessageArgument& operator=(NativeMessageArgument&& other) noexcept;

    void SetInteger(int32_t value);
    void SetFloat(float value);
    // Copies the bytes; false when the copy could not be allocated (the argument is then none).
    bool SetString(const char* bytes, int32_t length);
    // count elements, each none until set; false when they could not be allocated.
    bool SetArray(int32_t count);
    void Reset();

    Type GetType() const { return m_Type; }
    int32_t GetInteger() const { return m_Integer; }
    float GetFloat() const { return m_Float; }
    const char* GetStringBytes() const { return m_StringBytes; }
    int32_t GetStringLength() const { return m_StringLength; }
    int32_t GetArrayCount() const { return m_ArrayCount; }
    NativeMessageArgument& GetElement(int32_t index) { return m_ArrayElements[index]; }
    const NativeMessageArgument& GetElement(int32_t index) const { return m_ArrayElements[index]; }

private:
    Type m_Type = kNone;
    int32_t m_Integer = 0;
    float m_Float = 0.0f;
    int32_t m_StringLength = 0;
    char* m_StringBytes = nullptr;
    int32_t m_ArrayCount = 0;
    NativeMessageArgument* m_ArrayElements = nullptr;
};
