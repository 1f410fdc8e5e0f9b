#pragma once

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/ShaderKeywordMask.h"

class BuiltinShaderParamValues;

// The view-dependent values billboard shaders (camera-facing quads such as tree impostors)
// orient themselves by: the built-in vectors orvex_BillboardNormal, orvex_BillboardTangent and
// orvex_BillboardCameraParams (camera position and the tangent's angle about y), and the global
// keyword "BILLBOARD_FACE_CAMERA_POS", set to face the camera's position rather than its view
// direction. Camera rendering sets them before drawing; shadow rendering sets them per shadow
// view inside a BillboardScope, which puts the camera's values back.
//
// The caller hands in the view matrix and camera position; nothing here reads a camera.

// The tangent is horizontal: the camera's z axis turned a quarter about y, or the camera's x
// axis when it looks straight up or down.
void SetupBillboardCameraParams(ShaderKeywordMask& keywords, BuiltinShaderParamValues& params, bool faceCameraPosition,
                                const Matrix4x4f& viewMatrix, const Vector3f& cameraPosition);

// Saves the three vectors and the keyword bit; on destruction restores them, but only when
// Setup was called on it.
class BillboardScope
{
public:
    BillboardScope(ShaderKeywordMask& keywords, BuiltinShaderParamValues& params);
    ~BillboardScope();
    BillboardScope(const BillboardScope&) = delete;
    BillboardScope& operator=(const BillboardScope&) = delete;

    void Setup(bool faceCameraPosition, const Matrix4x4f& viewMatrix, const Vector3f& cameraPosition);

private:
    ShaderKeywordMask& m_Keywords;
    BuiltinShaderParamValues& m_Params;
    Vector4f m_Normal;
    Vector4f m_Tangent;
    Vector4f m_CameraParams;
    bool m_FaceCameraPosition;
    bool m_Changed = false;
};

// The keyword's index, looked up at start-up (-1 before).
int GetBillboardFaceCameraPosKeyword();

// Property names of the billboard shaders, registered at start-up.
struct BillboardPropertyNames
{
    FastPropertyName tangent;
    FastPropertyName normal;
    FastPropertyName cameraParams;
    FastPropertyName info;
    FastPropertyName size;
    FastPropertyName imageTexCoords[16];
};
const BillboardPropertyNames& GetBillboardPropertyNames();
