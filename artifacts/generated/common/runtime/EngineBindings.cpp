/*
 * Keeps a constant table of functions, one per group of bindings, and calls them one after another
 * in table order, so the text group runs before the canvas group. The functions return nothing, so
 * no result is checked between them.
 */
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <iterator>

namespace
{
// A new group of bindings adds its function here.
void (*const kBindingGroups[])() = {
    &AddMeshBindings,
    &AddRendererBindings,
    &AddSpriteBindings,
    &AddMaterialBindings,
    &AddTextureBindings,
    &AddCameraBindings,
    &AddPhysics2DBindings,
    &AddPhysicsBindings,
    &AddPlatformServiceBindings,
    &AddTextBindings,
    &AddCanvasBindings,
    &AddGUILayerBindings,
    &AddCloudServiceBindings,
    &AddIMGUIBindings,
    &AddAudioBindings,
    &AddNetworkBindings,
    &AddPlayableBindings,
    &AddAnimatorBindings,
    &AddParticleSystemBindings,
};
}  // namespace

void RegisterEngineBindings()
{
    for (void (*addGroup)() : kBindingGroups)
        addGroup();
}
