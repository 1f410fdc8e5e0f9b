/*
 * Makes and frees parser states with new and delete; the default one keeps its member defaults and
 * adds only the names of the four fog properties.
 */
#include "Runtime/ShadersMaterials/Tessarine/ParserShaderState.h"

ParserShaderState* CreateDefaultParserShaderState()
{
    ParserShaderState* state = new ParserShaderState();
    ParserRenderState& render = state->renderState;
    render.fogStart.name.Init("orvex_FogStart");
    render.fogEnd.name.Init("orvex_FogEnd");
    render.fogDensity.name.Init("orvex_FogDensity");
    render.fogColor.name.Init("orvex_FogColor");
    return state;
}

void DestroyParserShaderState(ParserShaderState* state)
{
    delete state;
}
