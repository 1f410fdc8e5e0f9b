#pragma once

// Rows of the device built-in values that the light set-up writes, looked up once: the set-up
// runs per object and per light, too often for name look-ups.
struct LightBuiltinRows
{
    int worldSpaceLightPos0;
    int lightColor0;
    int lightMatrix0;
    int vertexLightColor[8];
    int vertexLightPosition[8];
    int vertexSpotDirection[8];
    int vertexLightAtten[8];
    int vertexLightParams;
    int fourLightPosX;
    int fourLightPosY;
    int fourLightPosZ;
    int fourLightAtten;
};

const LightBuiltinRows& GetLightBuiltinRows();
