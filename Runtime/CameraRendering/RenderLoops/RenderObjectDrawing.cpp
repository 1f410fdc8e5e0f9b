/*
 * Small helpers that hand one prepared object to the batcher and look up the lighting values that
 * go with it. Both draw helpers choose their route by nodeIndex: zero or more names a queued
 * render node, a negative value goes through the visible node's renderer. The probe and harmonics
 * helpers fall back to shared defaults when the object has no value of its own.
 */
#include "Runtime/CameraRendering/RenderLoops/RenderObjectDrawing.h"

#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/Lighting/ForwardLights.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/RendererScene/VisibleNode.h"

ProbeBlendRecord DefaultProbeRecord()
{
    return GetDefaultProbeBlend();
}

ProbeBlendRecord ObjectProbeRecord(const RenderObjectData& object, const ProbeBlendRecord& defaultRecord)
{
    // Starting from the default gives an object without a node or renderer a filled record.
    ProbeBlendRecord record = defaultRecord;
    if (object.node != nullptr && object.node->renderer != nullptr)
        GetReflectionProbeBlend(*object.node->renderer, object.node->transformInfo.worldAABB, defaultRecord, record);
    return record;
}

void DrawObjectDirect(DrawBatcher& batcher, const RenderObjectData& object, const VertexInputBindings* bindings)
{
    if (bindings == nullptr)
        return;
    // With a negative nodeIndex, object.node and its renderer are dereferenced, so both must be
    // set.
    if (object.nodeIndex >= 0)
        batcher.DrawCustom(object.nodeIndex, object.subMeshIndex, bindings);
    else
        batcher.DrawDirect(*object.node->renderer, *object.node, object.subMeshIndex, bindings);
}

void AddObjectToBatch(DrawBatcher& batcher, const RenderObjectData& object, const VertexInputBindings* bindings)
{
    if (bindings == nullptr)
        return;
    if (object.nodeIndex >= 0)
        batcher.AddCustom(object.nodeIndex, object.subMeshIndex, bindings);
    else
        batcher.Add(*object.node->renderer, *object.node, object.subMeshIndex, bindings);
}

SphericalHarmonicsL2 GetRendererSH(const VisibleNode& node, const LightmapSettings* lightmapSettings)
{
    SphericalHarmonicsL2 sh;
    // A false result from the evaluation discards whatever it left in sh, and the ambient probe is
    // tried next.
    if (lightmapSettings != nullptr && lightmapSettings->HasLightProbes() && EvaluateRendererLightProbes(node, sh))
        return sh;
    if (const RenderSettings* renderSettings = FindRenderSettings())
        return renderSettings->GetFinalAmbientProbe();
    sh.SetZero();
    return sh;
}
