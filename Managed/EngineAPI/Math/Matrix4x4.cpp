/*
 * Registers the managed value type Matrix4x4 and implements its checked element access, hashing,
 * comparison and text form. Storage runs column by column, and hashing works on columns taken
 * through GetColumn, while the text is laid out row by row. Equals walks the raw floats, which
 * relies on the layout asserted here.
 */
#include "Managed/EngineAPI/Math/Matrix4x4.h"

#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/Math/FloatValueSupport.h"
#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Matrix4x4, OrvexEngine::kEngineImageName, "OrvexEngine", "Matrix4x4", System::ValueType)
{
    using OrvexEngine::Matrix4x4;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    // Registered in the order of storage, so the row digit changes fastest.
    c.Field<&Matrix4x4::m00>("m00");
    c.Field<&Matrix4x4::m10>("m10");
    c.Field<&Matrix4x4::m20>("m20");
    c.Field<&Matrix4x4::m30>("m30");
    c.Field<&Matrix4x4::m01>("m01");
    c.Field<&Matrix4x4::m11>("m11");
    c.Field<&Matrix4x4::m21>("m21");
    c.Field<&Matrix4x4::m31>("m31");
    c.Field<&Matrix4x4::m02>("m02");
    c.Field<&Matrix4x4::m12>("m12");
    c.Field<&Matrix4x4::m22>("m22");
    c.Field<&Matrix4x4::m32>("m32");
    c.Field<&Matrix4x4::m03>("m03");
    c.Field<&Matrix4x4::m13>("m13");
    c.Field<&Matrix4x4::m23>("m23");
    c.Field<&Matrix4x4::m33>("m33");
    c.Method<static_cast<float (Matrix4x4::*)(int32_t, int32_t)>(&Matrix4x4::get_Item)>("get_Item");
    c.Method<static_cast<float (Matrix4x4::*)(int32_t)>(&Matrix4x4::get_Item)>("get_Item");
    c.Method<&Matrix4x4::GetColumn>("GetColumn");
    c.Method<&Matrix4x4::MultiplyPoint3x4>("MultiplyPoint3x4");
    c.Virtual<&Matrix4x4::GetHashCode>("GetHashCode");
    c.Virtual<&Matrix4x4::Equals>("Equals");
    c.Virtual<&Matrix4x4::ToString>("ToString");
    c.Property("Item", "get_Item");
}

static_assert(sizeof(OrvexEngine::Matrix4x4) == 64, "the engine reads sixteen floats without padding");
// Column 2 starts at number 8, and row 1 adds 1.
static_assert(XELCOR_OFFSETOF(OrvexEngine::Matrix4x4, m12) == 9 * sizeof(float), "element (1, 2) is number 9");

namespace OrvexEngine
{
float Matrix4x4::get_Item(int32_t index)
{
    // Numbers 0 to 15 are elements. The (row, column) overload also ends here, so row 4 of column
    // 0 is number 4, which is m01.
    return ComponentAt(*this, 16, index, "Invalid matrix index!");
}

int32_t Matrix4x4::GetHashCode()
{
    // The columns get different shifts before they are combined, so the same columns in another
    // order usually hash differently. Changing a shift changes the hash of existing values.
    Vector4 columns[4] = {GetColumn(0), GetColumn(1), GetColumn(2), GetColumn(3)};
    return columns[0].GetHashCode() ^ ShiftedLeft(columns[1].GetHashCode(), 2) ^ (columns[2].GetHashCode() >> 2) ^
           (columns[3].GetHashCode() >> 1);
}

bool Matrix4x4::Equals(System::Object* other)
{
    // A null result means there is no matrix to compare with, and the answer is false.
    const Matrix4x4* value = BoxedValueOf<Matrix4x4>(other);
    if (value == nullptr)
        return false;
    for (int32_t i = 0; i < 16; ++i)
        if (!FloatEquals(Elements()[i], value->Elements()[i]))
            return false;
    return true;
}

System::String* Matrix4x4::ToString()
{
    // The elements are listed by hand because the text shows rows: placeholder 1 is m01, whereas
    // the second float in storage is m10. Passing the storage order would print the transpose.
    return TextFormatUtility::FormatFloats(
        "{0:F5}\t{1:F5}\t{2:F5}\t{3:F5}\n{4:F5}\t{5:F5}\t{6:F5}\t{7:F5}\n"
        "{8:F5}\t{9:F5}\t{10:F5}\t{11:F5}\n{12:F5}\t{13:F5}\t{14:F5}\t{15:F5}\n",
        {m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33});
}
}
