/*
 * Holds four constant name tables and translates both ways between a built-in shader parameter's
 * name and its row. The GetBuiltin functions go from row to name through NameAt, which checks the
 * bounds. The IsBuiltin functions go from name to row through Lookup, which scans the table and
 * then, for vectors and matrices, a list of aliases. Aliases work in one direction only: an alias
 * finds a row, and that row gives back its own name. Nothing here is written after initialisation,
 * so the functions share no changing state and can be called in any order.
 */
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"

#include <cstring>
#include <iterator>

namespace
{
// The position in this list is the row number, so names can't be reordered or inserted in the
// middle without moving the indices in kVectorAliases too. The array size is fixed by the header's
// count: one name too many doesn't compile, while one too few leaves a null entry at the end that
// Lookup would hand to strcmp.
const char* const kVectorNames[kBuiltinVectorParamCount] = {
    "orvex_LightColor0", "orvex_LightColor1", "orvex_LightColor2", "orvex_LightColor3",
    "orvex_LightColor4", "orvex_LightColor5", "orvex_LightColor6", "orvex_LightColor7",
    "orvex_LightPosition0", "orvex_LightPosition1", "orvex_LightPosition2", "orvex_LightPosition3",
    "orvex_LightPosition4", "orvex_LightPosition5", "orvex_LightPosition6", "orvex_LightPosition7",
    "orvex_SpotDirection0", "orvex_SpotDirection1", "orvex_SpotDirection2", "orvex_SpotDirection3",
    "orvex_SpotDirection4", "orvex_SpotDirection5", "orvex_SpotDirection6", "orvex_SpotDirection7",
    "orvex_LightAtten0", "orvex_LightAtten1", "orvex_LightAtten2", "orvex_LightAtten3",
    "orvex_LightAtten4", "orvex_LightAtten5", "orvex_LightAtten6", "orvex_LightAtten7",
    "orvex_VertexLightParams", "glstate_lightmodel_ambient", "_WorldSpaceLightPos0", "_LightColor0",
    "_WorldSpaceCameraPos", "orvex_WorldTransformParams", "_ProjectionParams", "_ScreenParams",
    "_ZBufferParams", "orvex_OrthoParams", "_LightPositionRange", "orvex_Ambient",
    "orvex_LightmapFade", "_ShadowOffsets0", "_ShadowOffsets1", "_ShadowOffsets2",
    "_ShadowOffsets3", "_LightShadowData", "orvex_LightShadowBias", "_LightSplitsNear",
    "_LightSplitsFar", "orvex_ShadowSplitSpheres0", "orvex_ShadowSplitSpheres1", "orvex_ShadowSplitSpheres2",
    "orvex_ShadowSplitSpheres3", "orvex_ShadowSplitSqRadii", "orvex_ShadowCascadeScales", "orvex_ShadowFadeCenterAndType",
    "orvex_LODFade", "orvex_LightmapST", "orvex_DynamicLightmapST", "orvex_SHAr",
    "orvex_SHAg", "orvex_SHAb", "orvex_SHBr", "orvex_SHBg",
    "orvex_SHBb", "orvex_SHC", "_Time", "_SinTime",
    "_CosTime", "_PiTime", "orvex_DeltaTime", "orvex_4LightPosX0",
    "orvex_4LightPosY0", "orvex_4LightPosZ0", "orvex_4LightAtten0", "orvex_FogStart",
    "orvex_FogEnd", "orvex_FogDensity", "orvex_FogColor", "orvex_FogParams",
    "orvex_ColorSpaceGrey", "orvex_ColorSpaceDouble", "orvex_ColorSpaceLuminance", "orvex_NPOTScale",
    "orvex_CameraWorldClipPlanes0", "orvex_CameraWorldClipPlanes1", "orvex_CameraWorldClipPlanes2", "orvex_CameraWorldClipPlanes3",
    "orvex_CameraWorldClipPlanes4", "orvex_CameraWorldClipPlanes5", "orvex_AmbientSky", "orvex_AmbientEquator",
    "orvex_AmbientGround", "orvex_ColorSpaceDielectricSpec", "_PlanarReflection0", "_PlanarReflection1",
    "_PlanarReflection2", "_PlanarReflectionTangent0", "_PlanarReflectionTangent1", "_PlanarReflectionTangent2",
    "_PlanarReflectionBiTangent0", "_PlanarReflectionBiTangent1", "_PlanarReflectionBiTangent2", "orvex_SpecCube0_HDR",
    "orvex_SpecCube0_BoxMax", "orvex_SpecCube0_BoxMin", "orvex_SpecCube0_ProbePosition", "orvex_SpecCube1_HDR",
    "orvex_SpecCube1_BoxMax", "orvex_SpecCube1_BoxMin", "orvex_SpecCube1_ProbePosition", "orvex_BillboardNormal",
    "orvex_BillboardTangent", "orvex_BillboardCameraParams",
};

// Rows 5 to 8 are the shadow matrices that kMatrixAliases points at. A glstate_ prefix doesn't
// make a name an alias: glstate_matrix_projection is row 1 in its own right.
const char* const kMatrixNames[kBuiltinMatrixParamCount] = {
    "orvex_MatrixV", "glstate_matrix_projection", "orvex_MatrixVP", "_WorldToCamera", "_CameraToWorld",
    "_World2Shadow", "_World2Shadow1", "_World2Shadow2", "_World2Shadow3", "orvex_LightmapMatrix",
    "_Projector", "_ProjectorDistance", "_ProjectorClip", "_GUIClipTextureMatrix", "_LightMatrix0",
    "orvex_CameraProjection", "orvex_CameraInvProjection",
};

// The two spellings are separate rows here, not aliases: "gray" is row 3 and "grey" is row 4, and
// likewise the two ramps are rows 5 and 6. Code that compares indices must expect both.
const char* const kTexNames[kBuiltinTexParamCount] = {
    "white", "black", "red", "gray", "grey", "grayscaleRamp", "greyscaleRamp", "bump",
    "blackCube", "lightmap", "orvex_Lightmap", "orvex_LightmapInd", "orvex_DynamicLightmap",
    "orvex_DynamicDirectionality", "orvex_DynamicNormal", "_DitherMaskLOD", "_DitherMaskLOD2D",
    "orvex_RandomRotation16", "orvex_NHxRoughness", "orvex_SpecCube0", "orvex_SpecCube1",
    "_PlanarReflectionTex0", "_PlanarReflectionTex1", "_PlanarReflectionTex2",
};

// Numbered from 0 independently of kMatrixNames, so an index means nothing without knowing which
// function gave it. "_Object2World" is row 2 here, and IsBuiltinMatrixParam returns false for it.
const char* const kInstanceMatrixNames[kBuiltinInstanceMatrixParamCount] = {
    "glstate_matrix_mvp", "glstate_matrix_modelview0", "_Object2World", "_World2Object",
    "glstate_matrix_transpose_modelview0", "glstate_matrix_invtrans_modelview0",
};

// Pairs an additional spelling with the row it stands for.
struct Alias
{
    const char* name;
    // Row in the name table that is passed to Lookup together with this alias list. It isn't
    // range-checked, so it must be kept in step with that table by hand.
    int index;
};

// Searched after the rows, in this order.
const Alias kVectorAliases[] = {
    {"glstate_light0_diffuse", 0},       {"glstate_light1_diffuse", 1},
    {"glstate_light2_diffuse", 2},       {"glstate_light3_diffuse", 3},
    {"glstate_light0_position", 8},      {"glstate_light1_position", 9},
    {"glstate_light2_position", 10},     {"glstate_light3_position", 11},
    {"glstate_light0_attenuation", 24},  {"glstate_light1_attenuation", 25},
    {"glstate_light2_attenuation", 26},  {"glstate_light3_attenuation", 27},
    {"glstate_light0_spotDirection", 16}, {"glstate_light1_spotDirection", 17},
    {"glstate_light2_spotDirection", 18}, {"glstate_light3_spotDirection", 19},
};

// The name without a number and the one ending in 0 both lead to row 5, "_World2Shadow"; the
// others follow in order up to row 8, "_World2Shadow3".
const Alias kMatrixAliases[] = {
    {"orvex_World2Shadow", 5},  {"orvex_World2Shadow0", 5}, {"orvex_World2Shadow1", 6},
    {"orvex_World2Shadow2", 7}, {"orvex_World2Shadow3", 8},
};

// Both bounds are tested because the index is signed: for the matrix table 16 gives
// "orvex_CameraInvProjection", while 17 and -1 give null.
const char* NameAt(const char* const* names, int count, int index)
{
    return index >= 0 && index < count ? names[index] : nullptr;
}

// Rows first, then aliases; the first exact match wins.
bool Lookup(const char* const* names, int count, const Alias* aliases, int aliasCount, const char* name,
            int* outIndex)
{
    // strcmp must not be given a null pointer, so a null name counts as not found.
    if (name == nullptr)
        return false;
    // Doubles as the result and the stop condition of both loops: rows are never negative, so -1
    // can only mean no match yet.
    int found = -1;
    // A linear scan with string compares: an unknown vector name costs 118 row and 16 alias
    // comparisons, so callers do better to keep the index than to look it up repeatedly.
    for (int i = 0; i < count && found < 0; ++i)
    {
        if (strcmp(names[i], name) == 0)
            found = i;
    }
    // Skipped when a row has matched. Tables without aliases pass null and a count of 0, so the
    // pointer is never read. Example: "glstate_light2_position" matches no vector row, then its
    // alias gives 10, the row of "orvex_LightPosition2".
    for (int i = 0; i < aliasCount && found < 0; ++i)
    {
        if (strcmp(aliases[i].name, name) == 0)
            found = aliases[i].index;
    }
    if (found < 0)
        return false;
    // Written on a match only; after a miss the caller's variable keeps its earlier value.
    if (outIndex != nullptr)
        *outIndex = found;
    return true;
}
}

const char* GetBuiltinVectorParamName(int index) { return NameAt(kVectorNames, kBuiltinVectorParamCount, index); }
const char* GetBuiltinMatrixParamName(int index) { return NameAt(kMatrixNames, kBuiltinMatrixParamCount, index); }
const char* GetBuiltinTexParamName(int index) { return NameAt(kTexNames, kBuiltinTexParamCount, index); }
const char* GetBuiltinInstanceMatrixName(int index)
{
    return NameAt(kInstanceMatrixNames, kBuiltinInstanceMatrixParamCount, index);
}

bool IsBuiltinVectorParam(const char* name, int* outIndex)
{
    return Lookup(kVectorNames, kBuiltinVectorParamCount, kVectorAliases, std::size(kVectorAliases), name, outIndex);
}
bool IsBuiltinMatrixParam(const char* name, int* outIndex)
{
    return Lookup(kMatrixNames, kBuiltinMatrixParamCount, kMatrixAliases, std::size(kMatrixAliases), name, outIndex);
}
bool IsBuiltinTexParam(const char* name, int* outIndex)
{
    return Lookup(kTexNames, kBuiltinTexParamCount, nullptr, 0, name, outIndex);
}
bool IsBuiltinInstanceMatrixParam(const char* name, int* outIndex)
{
    return Lookup(kInstanceMatrixNames, kBuiltinInstanceMatrixParamCount, nullptr, 0, name, outIndex);
}
