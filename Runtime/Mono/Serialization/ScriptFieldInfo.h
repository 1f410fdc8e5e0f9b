#pragma once

// Which fields of a script class are serialized, and which family of command transfers each
// serialized field or array element. The decision is the same for every visitor; each visitor
// maps a family to its own command function.

#include <cstdint>

#include "Runtime/Mono/Serialization/ScriptFieldCommand.h"

struct CoreScriptingClasses;

struct ScriptFieldInfo
{
    ScriptingFieldPtr field;
    ScriptingClassPtr fieldClass;
    ScriptingTypePtr fieldType;
    int32_t typeCode;
    uint32_t attributes;
    const char* name;
    ScriptTransferKind kind;
    uint32_t metaFlags;
    uint32_t depth;
    const CoreScriptingClasses* coreClasses;
    // Set for array elements only.
    ScriptingClassPtr elementClass;
    int32_t elementTypeCode;
};

// The serialized shapes of single values; fixed-size families are their bytes in memory order.
enum ScriptFieldFamily : uint8_t
{
    kScriptFieldFamilyNone = 0,
    kScriptFieldFamilyUInt8,        // byte, enums over byte
    kScriptFieldFamilyBool,         // stored as UInt8, read as != 0 and written as 0 or 1
    kScriptFieldFamilySInt8,
    kScriptFieldFamilySInt16,
    kScriptFieldFamilyUInt16,       // char, unsigned 16-bit
    kScriptFieldFamilyInt32,        // int and enums over it
    kScriptFieldFamilyUInt32,
    kScriptFieldFamilyFloat,
    kScriptFieldFamilySInt64,
    kScriptFieldFamilyUInt64,
    kScriptFieldFamilyDouble,
    kScriptFieldFamilyString,
    kScriptFieldFamilyVector3,
    kScriptFieldFamilyVector2,
    kScriptFieldFamilyVector4,
    kScriptFieldFamilyRect,
    kScriptFieldFamilyQuaternion,
    kScriptFieldFamilyMatrix4x4,
    kScriptFieldFamilyAABB,
    kScriptFieldFamilyColor,
    kScriptFieldFamilyColor32,
    kScriptFieldFamilyBitField,
    kScriptFieldFamilyObjectReference,
    // Engine classes whose managed object wraps a native record (its address in the first field).
    kScriptFieldFamilyAnimationCurve,
    kScriptFieldFamilyGradient,
    kScriptFieldFamilyRectOffset,
    kScriptFieldFamilyGUIStyle,     // only while the immediate-mode GUI module provides the style
    kScriptFieldFamilyCount
};

struct ScriptFieldFamilyLayout
{
    const char* typeName;
    // Bytes in the stream and in memory; 0 for strings, object references and wrapped records.
    uint32_t byteSize;
    // Whether the stream aligns to 4 after a single value (and after an array of them).
    bool alignAfter;
};
constexpr ScriptFieldFamilyLayout kScriptFieldFamilyLayouts[kScriptFieldFamilyCount] = {
    {"", 0, false},
    {"UInt8", 1, true},
    {"UInt8", 1, true},
    {"SInt8", 1, true},
    {"SInt16", 2, true},
    {"UInt16", 2, true},
    {"int", 4, false},
    {"unsigned int", 4, false},
    {"float", 4, false},
    {"SInt64", 8, false},
    {"UInt64", 8, false},
    {"double", 8, false},
    {"string", 0, false},
    {"Vector3f", 12, false},
    {"Vector2f", 8, false},
    {"Vector4f", 16, false},
    {"Rectf", 16, false},
    {"Quaternionf", 16, false},
    {"Matrix4x4f", 64, false},
    {"AABB", 24, false},
    {"ColorRGBA", 16, false},
    {"ColorRGBA", 4, false},
    {"BitField", 4, false},
    {"PPtr", 0, false},
    {"AnimationCurve", 0, false},
    {"GradientNEW", 0, false},
    {"RectOffset", 0, false},
    {"GUIStyle", 0, false},
};
constexpr uint32_t GetScriptFieldFamilyLayoutSize(ScriptFieldFamily family) { return kScriptFieldFamilyLayouts[family].byteSize; }
constexpr bool GetScriptFieldFamilyLayoutAlign(ScriptFieldFamily family) { return kScriptFieldFamilyLayouts[family].alignAfter; }

// The families whose value is a fixed run of bytes.
#define ORVEX_SCRIPT_FIXED_FAMILIES(X) \
    X(kScriptFieldFamilyUInt8) X(kScriptFieldFamilyBool) X(kScriptFieldFamilySInt8) X(kScriptFieldFamilySInt16) \
    X(kScriptFieldFamilyUInt16) \
    X(kScriptFieldFamilyInt32) X(kScriptFieldFamilyUInt32) X(kScriptFieldFamilyFloat) X(kScriptFieldFamilySInt64) \
    X(kScriptFieldFamilyUInt64) X(kScriptFieldFamilyDouble) X(kScriptFieldFamilyVector3) X(kScriptFieldFamilyVector2) \
    X(kScriptFieldFamilyVector4) X(kScriptFieldFamilyRect) X(kScriptFieldFamilyQuaternion) X(kScriptFieldFamilyMatrix4x4) \
    X(kScriptFieldFamilyAABB) X(kScriptFieldFamilyColor) X(kScriptFieldFamilyColor32) X(kScriptFieldFamilyBitField)

constexpr uint32_t kScriptFieldMetaFlag = 0x800;
constexpr uint32_t kScriptBoolMetaFlag = 0x100;
constexpr uint32_t kScriptCharMetaFlag = 0x2000000;
constexpr uint32_t kScriptDepthLimit = 8;

bool FillScriptFieldInfo(ScriptFieldInfo& info, ScriptingFieldPtr field, const ScriptCommandBuildContext& context,
                         ScriptFieldCommandList& list);
bool IsSerializableScriptField(ScriptFieldCommandList& list, ScriptingClassPtr declaringClass, ScriptFieldInfo& info);
// The GUI style class, with or without the immediate-mode GUI module. Its fields are that
// module's family or nothing: never a nested class, though the class is marked serializable.
bool IsEngineGUIStyleClass(ScriptingClassPtr klass, const CoreScriptingClasses& core);
bool IsSerializableNestedClass(ScriptingClassPtr klass);
bool IsScriptArrayOrList(ScriptingClassPtr klass);

// The family of a plain field (element = false) or of an array element (element = true, from
// elementClass and elementTypeCode). Adds the bool and char meta flags to metaFlags; logs the
// unsupported-enum error. mayHoldReferences says whether the family can lead to an object.
ScriptFieldFamily ChooseScriptFieldFamily(const ScriptFieldInfo& info, bool element, uint32_t& metaFlags, bool& mayHoldReferences);
