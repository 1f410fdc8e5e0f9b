/*
 * Works out the upright axes and the angle that billboards need for a camera, and writes them with
 * the matching shader keyword into the caller's keyword set and built-in parameters. The keyword
 * index and the parameter rows are looked up once and kept in file-level state, partly at start-up
 * and partly on first use. SetupBillboardCameraParams() overwrites the values for good, whereas
 * BillboardScope saves them first and puts them back when it ends.
 */
#include "Runtime/MeshesRenderers/BillboardCameraParams.h"

#include <cmath>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

namespace
{
const char* const kFaceCameraPosKeyword = "BILLBOARD_FACE_CAMERA_POS";
const char* const kImageTexCoordNames[16] = {
    "orvex_BillboardImageTexCoords0",  "orvex_BillboardImageTexCoords1",  "orvex_BillboardImageTexCoords2",
    "orvex_BillboardImageTexCoords3",  "orvex_BillboardImageTexCoords4",  "orvex_BillboardImageTexCoords5",
    "orvex_BillboardImageTexCoords6",  "orvex_BillboardImageTexCoords7",  "orvex_BillboardImageTexCoords8",
    "orvex_BillboardImageTexCoords9",  "orvex_BillboardImageTexCoords10", "orvex_BillboardImageTexCoords11",
    "orvex_BillboardImageTexCoords12", "orvex_BillboardImageTexCoords13", "orvex_BillboardImageTexCoords14",
    "orvex_BillboardImageTexCoords15",
};

// Negative until the keyword has been looked up, by start-up or by the first
// FaceCameraPosKeyword() call.
int gFaceCameraPosKeyword = -1;
BillboardPropertyNames gNames;
// The keyword set holding only the billboard keyword, kept for the process's life.
ShaderKeywordMask* gBillboardKeywordWord = nullptr;

// Rows of the device's built-in vector table; the table is constant, so no start-up is needed.
struct BillboardRows
{
    int normal = -1, tangent = -1, cameraParams = -1;
    BillboardRows()
    {
        IsBuiltinVectorParam("orvex_BillboardNormal", &normal);
        IsBuiltinVectorParam("orvex_BillboardTangent", &tangent);
        IsBuiltinVectorParam("orvex_BillboardCameraParams", &cameraParams);
    }
};
// The table is searched on the first call and the rows are reused afterwards; C++ makes the
// initialisation of a local static happen once, even with several threads.
const BillboardRows& Rows()
{
    static const BillboardRows rows;
    return rows;
}

// Looks the keyword up on demand, so setup and scopes do not depend on InitializeBillboards()
// having run.
int FaceCameraPosKeyword()
{
    if (gFaceCameraPosKeyword < 0)
        gFaceCameraPosKeyword = LookupOrAddShaderKeyword(kFaceCameraPosKeyword);
    return gFaceCameraPosKeyword;
}

void InitializeBillboards(void*)
{
    gNames.tangent.Init("orvex_BillboardTangent");
    gNames.normal.Init("orvex_BillboardNormal");
    gNames.cameraParams.Init("orvex_BillboardCameraParams");
    gNames.info.Init("orvex_BillboardInfo");
    gNames.size.Init("orvex_BillboardSize");
    for (int i = 0; i < 16; ++i)
        gNames.imageTexCoords[i].Init(kImageTexCoordNames[i]);
    gFaceCameraPosKeyword = LookupOrAddShaderKeyword(kFaceCameraPosKeyword);
    gBillboardKeywordWord = NewLabeled<ShaderKeywordMask>(kMemTerrain);
    // If the allocation gives null, the pointer stays null and the rest of start-up is unaffected.
    if (gBillboardKeywordWord != nullptr)
        gBillboardKeywordWord->Enable(gFaceCameraPosKeyword);
}

void CleanupBillboards(void*)
{
    DeleteLabeled(gBillboardKeywordWord, kMemTerrain);
    // Cleared so that no dangling pointer remains and a later start-up can allocate again.
    gBillboardKeywordWord = nullptr;
}

InitCleanupRegistrar gBillboardInitCleanup(InitializeBillboards, CleanupBillboards, 1, nullptr);
}

// Returns the stored index without a lookup, so it is -1 if nothing has resolved the keyword yet.
int GetBillboardFaceCameraPosKeyword()
{
    return gFaceCameraPosKeyword;
}

const BillboardPropertyNames& GetBillboardPropertyNames()
{
    return gNames;
}

// Everything comes from the view's z row flattened to the ground plane, so billboards turn with
// the camera but do not tilt. With an identity view z is (0, 0, 1), the tangent (-1, 0, 0), the
// normal (0, 0, 1) and the angle atan2(1, 0), a quarter turn.
void SetupBillboardCameraParams(ShaderKeywordMask& keywords, BuiltinShaderParamValues& params, bool faceCameraPosition,
                                const Matrix4x4f& viewMatrix, const Vector3f& cameraPosition)
{
    const int keyword = FaceCameraPosKeyword();
    if (faceCameraPosition)
        keywords.Enable(keyword);
    else
        keywords.Disable(keyword);

    // Rows of the view's rotation are the camera's axes in world space.
    const Vector3f z(viewMatrix.Get(2, 0), viewMatrix.Get(2, 1), viewMatrix.Get(2, 2));
    const Vector3f x(viewMatrix.Get(0, 0), viewMatrix.Get(0, 1), viewMatrix.Get(0, 2));
    Vector3f tangent(-z.z, 0.0f, z.x);  // z × up
    // Compares a squared length, so the limit is a horizontal part of 0.001. Below it, normalising
    // would divide by almost zero, and the camera's x axis gives a usable direction instead.
    if (SqrMagnitude(tangent) <= 1e-6f)
        tangent = x;  // looking straight up or down: z × up vanishes
    else
        tangent = Normalize(tangent);
    const Vector3f normal = Normalize(Vector3f(tangent.z, 0.0f, -tangent.x));  // up × tangent
    float angle = std::atan2(-tangent.x, tangent.z);
    // atan2 gives -π to π, and a full turn is added to negative results. For z = (0, 0, -1) the
    // tangent is (1, 0, 0), and -1.571 becomes 4.712.
    if (angle < 0.0f)
        angle += 6.2831855f;

    const BillboardRows& rows = Rows();
    params.SetVector(rows.normal, Vector4f(normal, 0.0f));
    params.SetVector(rows.tangent, Vector4f(tangent, 0.0f));
    // One vector carries both: the position in xyz and the angle in w.
    params.SetVector(rows.cameraParams, Vector4f(cameraPosition, angle));
}

// Saves the three vectors and the keyword state before any change. The scope keeps references, so
// the keyword set and the parameters must outlive it.
BillboardScope::BillboardScope(ShaderKeywordMask& keywords, BuiltinShaderParamValues& params)
    : m_Keywords(keywords), m_Params(params)
{
    const BillboardRows& rows = Rows();
    m_Normal = params.GetVector(rows.normal);
    m_Tangent = params.GetVector(rows.tangent);
    m_CameraParams = params.GetVector(rows.cameraParams);
    m_FaceCameraPosition = keywords.IsEnabled(FaceCameraPosKeyword());
}

BillboardScope::~BillboardScope()
{
    // Without a Setup() call nothing is written back, so changes made by other code in the
    // meantime stay.
    if (!m_Changed)
        return;
    if (m_FaceCameraPosition)
        m_Keywords.Enable(FaceCameraPosKeyword());
    else
        m_Keywords.Disable(FaceCameraPosKeyword());
    const BillboardRows& rows = Rows();
    m_Params.SetVector(rows.normal, m_Normal);
    m_Params.SetVector(rows.tangent, m_Tangent);
    m_Params.SetVector(rows.cameraParams, m_CameraParams);
}

// May be called several times, for example once per camera; the destructor still returns to the
// state saved by the constructor, not to that of the previous call.
void BillboardScope::Setup(bool faceCameraPosition, const Matrix4x4f& viewMatrix, const Vector3f& cameraPosition)
{
    SetupBillboardCameraParams(m_Keywords, m_Params, faceCameraPosition, viewMatrix, cameraPosition);
    m_Changed = true;
}
