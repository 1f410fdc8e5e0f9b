#pragma once

#include <cstddef>
#include <cstdint>

// The engine-wide buffer of common type and field names. Type trees store a name found here
// as its byte offset with bit 31 set, and files carry these offsets, so the buffer's content
// and order are fixed. The final extra NUL (offset 1042) is the engine's shared empty string.
inline constexpr char kTypeTreeCommonStringsBuffer[] =
    "AABB\0"
    "AnimationClip\0"
    "AnimationCurve\0"
    "AnimationState\0"
    "Array\0"
    "Base\0"
    "BitField\0"
    "bitset\0"
    "bool\0"
    "char\0"
    "ColorRGBA\0"
    "Component\0"
    "data\0"
    "deque\0"
    "double\0"
    "dynamic_array\0"
    "FastPropertyName\0"
    "first\0"
    "float\0"
    "Font\0"
    "GameObject\0"
    "Generic Mono\0"
    "GradientNEW\0"
    "GUID\0"
    "GUIStyle\0"
    "int\0"
    "list\0"
    "long long\0"
    "map\0"
    "Matrix4x4f\0"
    "MdFour\0"
    "MonoBehaviour\0"
    "MonoScript\0"
    "m_ByteSize\0"
    "m_Curve\0"
    "m_EditorClassIdentifier\0"
    "m_EditorHideFlags\0"
    "m_Enabled\0"
    "m_ExtensionPtr\0"
    "m_GameObject\0"
    "m_Index\0"
    "m_IsArray\0"
    "m_IsStatic\0"
    "m_MetaFlag\0"
    "m_Name\0"
    "m_ObjectHideFlags\0"
    "m_PrefabInternal\0"
    "m_PrefabParentObject\0"
    "m_Script\0"
    "m_StaticEditorFlags\0"
    "m_Type\0"
    "m_Version\0"
    "Object\0"
    "pair\0"
    "PPtr<Component>\0"
    "PPtr<GameObject>\0"
    "PPtr<Material>\0"
    "PPtr<MonoBehaviour>\0"
    "PPtr<MonoScript>\0"
    "PPtr<Object>\0"
    "PPtr<Prefab>\0"
    "PPtr<Sprite>\0"
    "PPtr<TextAsset>\0"
    "PPtr<Texture>\0"
    "PPtr<Texture2D>\0"
    "PPtr<Transform>\0"
    "Prefab\0"
    "Quaternionf\0"
    "Rectf\0"
    "RectInt\0"
    "RectOffset\0"
    "second\0"
    "set\0"
    "short\0"
    "size\0"
    "SInt16\0"
    "SInt32\0"
    "SInt64\0"
    "SInt8\0"
    "staticvector\0"
    "string\0"
    "TextAsset\0"
    "TextMesh\0"
    "Texture\0"
    "Texture2D\0"
    "Transform\0"
    "TypelessData\0"
    "UInt16\0"
    "UInt32\0"
    "UInt64\0"
    "UInt8\0"
    "unsigned int\0"
    "unsigned long long\0"
    "unsigned short\0"
    "vector\0"
    "Vector2f\0"
    "Vector3f\0"
    "Vector4f\0"
    "m_ScriptingClassIdentifier\0";

inline constexpr size_t kTypeTreeCommonStringsSize = sizeof(kTypeTreeCommonStringsBuffer);
static_assert(kTypeTreeCommonStringsSize == 1043, "the stored common-string offsets depend on this layout");

inline constexpr const char* kCommonStringEmpty = kTypeTreeCommonStringsBuffer + 1042;

// Names that code uses directly, so they compare by address.
inline constexpr const char* kCommonStringArray = kTypeTreeCommonStringsBuffer + 49;  // "Array"
inline constexpr const char* kCommonStringBase = kTypeTreeCommonStringsBuffer + 55;  // "Base"
inline constexpr const char* kCommonStringBool = kTypeTreeCommonStringsBuffer + 76;  // "bool"
inline constexpr const char* kCommonStringChar = kTypeTreeCommonStringsBuffer + 81;  // "char"
inline constexpr const char* kCommonStringColorRGBA = kTypeTreeCommonStringsBuffer + 86;  // "ColorRGBA"
inline constexpr const char* kCommonStringData = kTypeTreeCommonStringsBuffer + 106;  // "data"
inline constexpr const char* kCommonStringDouble = kTypeTreeCommonStringsBuffer + 117;  // "double"
inline constexpr const char* kCommonStringFirst = kTypeTreeCommonStringsBuffer + 155;  // "first"
inline constexpr const char* kCommonStringFloat = kTypeTreeCommonStringsBuffer + 161;  // "float"
inline constexpr const char* kCommonStringInt = kTypeTreeCommonStringsBuffer + 222;  // "int"
inline constexpr const char* kCommonStringMap = kTypeTreeCommonStringsBuffer + 241;  // "map"
inline constexpr const char* kCommonStringPair = kTypeTreeCommonStringsBuffer + 543;  // "pair"
inline constexpr const char* kCommonStringPPtrObject = kTypeTreeCommonStringsBuffer + 633;  // "PPtr<Object>"
inline constexpr const char* kCommonStringQuaternionf = kTypeTreeCommonStringsBuffer + 741;  // "Quaternionf"
inline constexpr const char* kCommonStringRectf = kTypeTreeCommonStringsBuffer + 753;  // "Rectf"
inline constexpr const char* kCommonStringSecond = kTypeTreeCommonStringsBuffer + 778;  // "second"
inline constexpr const char* kCommonStringSet = kTypeTreeCommonStringsBuffer + 785;  // "set"
inline constexpr const char* kCommonStringSize = kTypeTreeCommonStringsBuffer + 795;  // "size"
inline constexpr const char* kCommonStringSInt16 = kTypeTreeCommonStringsBuffer + 800;  // "SInt16"
inline constexpr const char* kCommonStringSInt32 = kTypeTreeCommonStringsBuffer + 807;  // "SInt32"
inline constexpr const char* kCommonStringSInt64 = kTypeTreeCommonStringsBuffer + 814;  // "SInt64"
inline constexpr const char* kCommonStringSInt8 = kTypeTreeCommonStringsBuffer + 821;  // "SInt8"
inline constexpr const char* kCommonStringStaticvector = kTypeTreeCommonStringsBuffer + 827;  // "staticvector"
inline constexpr const char* kCommonStringString = kTypeTreeCommonStringsBuffer + 840;  // "string"
inline constexpr const char* kCommonStringTypelessData = kTypeTreeCommonStringsBuffer + 894;  // "TypelessData"
inline constexpr const char* kCommonStringUInt16 = kTypeTreeCommonStringsBuffer + 907;  // "UInt16"
inline constexpr const char* kCommonStringUInt32 = kTypeTreeCommonStringsBuffer + 914;  // "UInt32"
inline constexpr const char* kCommonStringUInt64 = kTypeTreeCommonStringsBuffer + 921;  // "UInt64"
inline constexpr const char* kCommonStringUInt8 = kTypeTreeCommonStringsBuffer + 928;  // "UInt8"
inline constexpr const char* kCommonStringUnsignedInt = kTypeTreeCommonStringsBuffer + 934;  // "unsigned int"
inline constexpr const char* kCommonStringVector = kTypeTreeCommonStringsBuffer + 981;  // "vector"
inline constexpr const char* kCommonStringVector2f = kTypeTreeCommonStringsBuffer + 988;  // "Vector2f"
inline constexpr const char* kCommonStringVector3f = kTypeTreeCommonStringsBuffer + 997;  // "Vector3f"
inline constexpr const char* kCommonStringVector4f = kTypeTreeCommonStringsBuffer + 1006;  // "Vector4f"

inline bool IsCommonStringPointer(const char* text)
{
    return text >= kTypeTreeCommonStringsBuffer && text < kTypeTreeCommonStringsBuffer + kTypeTreeCommonStringsSize;
}

// The identical text inside the common buffer, or null: a pointer already inside the buffer
// comes back unchanged, null gives null, a text that is no common name gives null.
const char* FindCommonString(const char* text);

// The ELF (PJW) hash that places a text in the lookup table's buckets.
uint32_t CommonStringHash(const char* text);

// The lookup table behind FindCommonString, built once at start-up.
void InitializeCommonStringTable();
void CleanupCommonStringTable();
