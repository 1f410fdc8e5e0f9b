#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/Diagnostics/UnixTimeUtility.h"
#include "Managed/EngineAPI/Math/Bounds.h"
#include "Managed/EngineAPI/Math/Color32.h"
#include "Managed/EngineAPI/Math/Geometry.h"
#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Managed/EngineAPI/Math/MathfLimits.h"
#include "Managed/EngineAPI/Math/Matrix4x4.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine
{
void RegisterEngineMathClasses()
{
    xelcor::RegisterAssembly(kEngineImageName, {
                                                   &MathfLimits::Class, &Mathf::Class, &Random::Class, &Vector2::Class,
                                                   &Vector3::Class, &Vector4::Class, &Quaternion::Class, &Matrix4x4::Class,
                                                   &Color::Class, &Color32::Class, &Rect::Class, &Bounds::Class, &Ray::Class, &Plane::Class, &LayerMask::Class, &TextFormatUtility::Class,
                                                   &UnixTimeUtility::Class,
                                               });
}
}
