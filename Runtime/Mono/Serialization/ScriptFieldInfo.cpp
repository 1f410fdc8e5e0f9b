/*
 * Decides whether a field of a script class is serialized and, if so, which command family carries
 * its value. FillScriptFieldInfo gathers what the runtime knows about a field and passes it to
 * IsSerializableScriptField, which also sets the base meta flags. ChooseScriptFieldFamily then
 * adds to those flags and maps the field, or its array element, to a family; None leaves it to the
 * caller to try the value as an array, list or nested class, for which the remaining predicates
 * serve. The depth-limit error goes through the command list being built, whose flag keeps it from
 * being logged twice.
 */
#include "Runtime/Mono/Serialization/ScriptFieldInfo.h"

#include <cstring>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/IIMGUI.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/Serialization/GUIStyleScriptFieldHooks.h"

namespace
{
constexpr uint32_t kFieldStaticFlag = 0x10;
constexpr uint32_t kFieldInitOnlyFlag = 0x20;
constexpr uint32_t kFieldNotSerializedFlag = 0x80;
// Tested against the flags of a class, unlike the three above, which are bits of a field's flags.
constexpr uint32_t kTypeSerializableFlag = 0x2000;

ScriptingClassPtr MulticastDelegateClass()
{
    // Looked up once, on the first call, and kept for the life of the process.
    static ScriptingClassPtr klass = ScriptingClassFromName(ScriptingGetCorlibImage(), "System", "MulticastDelegate");
    return klass;
}

bool DerivesFrom(ScriptingClassPtr klass, ScriptingClassPtr parent)
{
    // A class counts as deriving from itself. A null on either side gives false, so an engine
    // class that was not found matches nothing.
    return klass != nullptr && parent != nullptr && (klass == parent || ScriptingClassIsSubclassOf(klass, parent));
}

std::string ClassDisplayName(ScriptingClassPtr klass)
{
    const char* namespaze = ScriptingClassGetNamespace(klass);
    if (namespaze != nullptr && namespaze[0] != '\0')
        return FormatString("%s::%s", namespaze, ScriptingClassGetName(klass));
    return ScriptingClassGetName(klass);
}

void ReportDepthLimit(ScriptFieldCommandList& list, ScriptingClassPtr declaringClass)
{
    // The flag lives in the list, and the table builder copies it from one kind's list to the
    // next, so a class past the limit is not reported again for each kind.
    if (list.depthLimitReported)
        return;
    list.depthLimitReported = 1;
    std::string message = FormatString(
        "Serialization depth limit exceeded at '%s'. There may be an object composition cycle in one or more of your "
        "serialized classes.",
        ClassDisplayName(declaringClass).c_str());
    PostLogEntry(message.c_str(), 0, "", __LINE__, kLogModeError);
}

ScriptFieldFamily PrimitiveFamily(int32_t typeCode)
{
    switch (typeCode)
    {
        case kScriptingTypeBoolean: return kScriptFieldFamilyBool;
        // A char shares the 16-bit unsigned command; the char meta flag set in
        // ChooseScriptFieldFamily is what tells the two apart.
        case kScriptingTypeChar: return kScriptFieldFamilyUInt16;
        case kScriptingTypeSByte: return kScriptFieldFamilySInt8;
        case kScriptingTypeByte: return kScriptFieldFamilyUInt8;
        case kScriptingTypeInt16: return kScriptFieldFamilySInt16;
        case kScriptingTypeUInt16: return kScriptFieldFamilyUInt16;
        case kScriptingTypeInt32: return kScriptFieldFamilyInt32;
        case kScriptingTypeUInt32: return kScriptFieldFamilyUInt32;
        case kScriptingTypeInt64: return kScriptFieldFamilySInt64;
        case kScriptingTypeUInt64: return kScriptFieldFamilyUInt64;
        case kScriptingTypeSingle: return kScriptFieldFamilyFloat;
        case kScriptingTypeDouble: return kScriptFieldFamilyDouble;
        case kScriptingTypeString: return kScriptFieldFamilyString;
        // Classes, structs, arrays and generic instances end here, and the caller goes on to
        // compare the class itself.
        default: return kScriptFieldFamilyNone;
    }
}

ScriptFieldFamily EngineValueFamily(ScriptingClassPtr klass, const CoreScriptingClasses& core)
{
    const struct
    {
        ScriptingClassPtr klass;
        ScriptFieldFamily family;
    } kEngineValueTypes[] = {
        {core.vector3, kScriptFieldFamilyVector3},   {core.vector2, kScriptFieldFamilyVector2},
        {core.vector4, kScriptFieldFamilyVector4},   {core.rect, kScriptFieldFamilyRect},
        {core.quaternion, kScriptFieldFamilyQuaternion}, {core.matrix4x4, kScriptFieldFamilyMatrix4x4},
        {core.bounds, kScriptFieldFamilyAABB},       {core.color, kScriptFieldFamilyColor},
        {core.color32, kScriptFieldFamilyColor32},   {core.layerMask, kScriptFieldFamilyBitField},
    };
    for (const auto& entry : kEngineValueTypes)
    {
        // The match is on the exact class, not on subclasses, and entries whose class is null are
        // passed over.
        if (entry.klass != nullptr && entry.klass == klass)
            return entry.family;
    }
    return kScriptFieldFamilyNone;
}

// The GUI style's class comes from the immediate-mode GUI module, whose table also brings what its
// fields need; without the module GUIStyle fields are not serialized.
bool IsModuleGUIStyleClass(ScriptingClassPtr klass)
{
    IIMGUI* gui = GetIMGUIInterface();
    return gui != nullptr && GetGUIStyleScriptFieldHooks() != nullptr && klass == gui->GetGUIStyleClass();
}

// The engine classes whose data lives in a native record the managed object points at.
ScriptFieldFamily EngineReferenceFamily(ScriptingClassPtr klass, const CoreScriptingClasses& core)
{
    if (core.animationCurve != nullptr && klass == core.animationCurve)
        return kScriptFieldFamilyAnimationCurve;
    if (core.gradient != nullptr && klass == core.gradient)
        return kScriptFieldFamilyGradient;
    if (core.rectOffset != nullptr && klass == core.rectOffset)
        return kScriptFieldFamilyRectOffset;
    if (IsModuleGUIStyleClass(klass))
        return kScriptFieldFamilyGUIStyle;
    return kScriptFieldFamilyNone;
}

// Enums over int and byte share those commands; any other underlying type has no layout.
ScriptFieldFamily EnumFamily(ScriptingClassPtr klass, const ScriptFieldInfo& info)
{
    // An enum over short, for example, has type code 6, so it logs the error and yields None.
    // IsSerializableNestedClass refuses enums, so such a field cannot slip through as a nested
    // class either.
    const int32_t underlying = ScriptingTypeGetTypeCode(ScriptingClassGetEnumBaseType(klass));
    if (underlying == kScriptingTypeInt32)
        return kScriptFieldFamilyInt32;
    if (underlying == kScriptingTypeByte)
        return kScriptFieldFamilyUInt8;
    PostLogEntry(FormatUnsupportedEnumMessage(info.field, klass).c_str(), 0, "", __LINE__, kLogModeError);
    return kScriptFieldFamilyNone;
}
}  // namespace

bool FillScriptFieldInfo(ScriptFieldInfo& info, ScriptingFieldPtr field, const ScriptCommandBuildContext& context,
                         ScriptFieldCommandList& list)
{
    // Clears elementClass and elementTypeCode too, which are filled in elsewhere for arrays.
    info = ScriptFieldInfo{};
    info.field = field;
    info.fieldType = ScriptingFieldGetType(field);
    info.typeCode = ScriptingTypeGetTypeCode(info.fieldType);
    info.fieldClass = ScriptingClassFromType(info.fieldType);
    info.attributes = ScriptingFieldGetFlags(field);
    info.name = ScriptingFieldGetName(field);
    info.kind = context.kind;
    info.depth = context.depth;
    info.coreClasses = context.coreClasses;
    // This check reads the attributes, name, depth and core classes, so it must come after they
    // are set. The info stays filled even when the answer is false.
    return IsSerializableScriptField(list, context.currentClass, info);
}

bool IsSerializableScriptField(ScriptFieldCommandList& list, ScriptingClassPtr declaringClass, ScriptFieldInfo& info)
{
    // Replaces any earlier flags, so the bool and char flags must be added afterwards: a bool
    // field ends with 0x800 | 0x100 = 0x900.
    info.metaFlags = kScriptFieldMetaFlag;
    // Any one of these bits rules the field out, before public access or a serialize attribute is
    // looked at.
    if (info.attributes & (kFieldStaticFlag | kFieldInitOnlyFlag | kFieldNotSerializedFlag))
        return false;
    const CoreScriptingClasses& core = *info.coreClasses;
    if (info.typeCode == kScriptingTypeClass)
    {
        if (DerivesFrom(info.fieldClass, MulticastDelegateClass()))
            return false;
        // A class holding a field of its own type, such as a Node with a Node next, would nest
        // without end. Classes derived from core.object are exempt because they are stored as
        // references. An array or list of Node has another type code and passes here; the depth
        // limit stops it.
        if (info.fieldClass == declaringClass && !DerivesFrom(declaringClass, core.object))
            return false;
    }
    // Depths 0 to 7 pass. From depth 8 on, class fields, arrays and lists are dropped while
    // numbers, strings and structs still go through, which ends cycles over several classes such
    // as A to B to A.
    if (info.depth >= kScriptDepthLimit && (info.typeCode == kScriptingTypeClass || IsScriptArrayOrList(info.fieldClass)))
    {
        ReportDepthLimit(list, declaringClass);
        return false;
    }
    if (std::strchr(info.name, '.') != nullptr)
        return false;
    // Public fields need nothing more. Others need the attribute on the declaring class, which
    // admits all its remaining fields, or on the field itself; an attribute class that is null
    // admits none.
    if (IsPublicFieldFlags(info.attributes))
        return true;
    if (core.serializePrivateVariables != nullptr && ScriptingClassHasAttribute(declaringClass, core.serializePrivateVariables))
        return true;
    return core.serializeField != nullptr && ScriptingFieldHasAttribute(info.field, core.serializeField);
}

bool IsEngineGUIStyleClass(ScriptingClassPtr klass, const CoreScriptingClasses& core)
{
    if (klass == nullptr)
        return false;
    // The name test below also requires the assembly of core.object, so a script's own class
    // called GUIStyle does not match.
    if (IsModuleGUIStyleClass(klass))
        return true;
    // Without the module the class is still the engine's own: named so in the engine assembly.
    return core.object != nullptr && ScriptingClassGetImage(klass) == ScriptingClassGetImage(core.object) &&
           std::strcmp(ScriptingClassGetNamespace(klass), "OrvexEngine") == 0 &&
           std::strcmp(ScriptingClassGetName(klass), "GUIStyle") == 0;
}

bool IsSerializableNestedClass(ScriptingClassPtr klass)
{
    if (klass == nullptr || (ScriptingClassGetFlags(klass) & kTypeSerializableFlag) == 0)
        return false;
    // An enum's own value field must never be written as if the enum were a class.
    if (ScriptingClassIsEnum(klass) || ScriptingClassIsAbstract(klass) || ScriptingClassIsInterface(klass) || ScriptingClassIsGeneric(klass))
        return false;
    ScriptingImagePtr image = ScriptingClassGetImage(klass);
    // Core library classes are refused even when they carry the serializable flag.
    if (image == ScriptingGetCorlibImage())
        return false;
    const MonoManager* manager = FindMonoManager();
    // Without a manager, or for an assembly it gives a negative index, the class is not
    // serialized.
    return manager != nullptr && manager->GetAssemblyIndex(image) >= 0;
}

bool IsScriptArrayOrList(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return false;
    // Type code 29 covers one-dimensional arrays; arrays of higher rank have a different code and
    // are not accepted here.
    return ScriptingTypeGetTypeCode(ScriptingClassGetType(klass)) == kScriptingTypeSZArray || ScriptingClassIsGenericList(klass);
}

ScriptFieldFamily ChooseScriptFieldFamily(const ScriptFieldInfo& info, bool element, uint32_t& metaFlags, bool& mayHoldReferences)
{
    const int32_t typeCode = element ? info.elementTypeCode : info.typeCode;
    ScriptingClassPtr klass = element ? info.elementClass : info.fieldClass;
    const CoreScriptingClasses& core = *info.coreClasses;
    // Cleared first so that the early returns below report no references.
    mayHoldReferences = false;
    if (typeCode == kScriptingTypeBoolean)
        metaFlags |= kScriptBoolMetaFlag;
    else if (typeCode == kScriptingTypeChar)
        metaFlags |= kScriptCharMetaFlag;
    // Enums first: the runtime may report an enum field by its underlying type code.
    if (klass != nullptr && ScriptingClassIsEnum(klass))
        return EnumFamily(klass, info);
    ScriptFieldFamily family = PrimitiveFamily(typeCode);
    // With no class to compare, the type code alone decides, even if that means None.
    if (family != kScriptFieldFamilyNone || klass == nullptr)
        return family;
    family = EngineValueFamily(klass, core);
    if (family != kScriptFieldFamilyNone)
        return family;
    family = EngineReferenceFamily(klass, core);
    if (family != kScriptFieldFamilyNone)
    {
        // A style refers to its font and to the backgrounds of its states.
        mayHoldReferences = family == kScriptFieldFamilyGUIStyle;
        return family;
    }
    // Engine values and wrapped records were matched above, so what is left is a reference to an
    // engine object or None. A struct has type code 17 and falls through to None.
    if (typeCode == kScriptingTypeClass && DerivesFrom(klass, core.object))
    {
        mayHoldReferences = true;
        return kScriptFieldFamilyObjectReference;
    }
    return kScriptFieldFamilyNone;
}
