#include "Runtime/CameraRendering/RenderLoops/ReplacementPass.h"

#include "Runtime/CameraRendering/RenderLoops/RenderNodeMap.h"

uint32_t MakeReplacementSortKey(int32_t, int32_t, float, int32_t) { return 0; }
ReplacementPass::ReplacementPass() = default;
ReplacementPass::~ReplacementPass() = default;
void ReplacementPass::AddDraw(Material&, int32_t, const VisibleNode&, Shader&, int32_t, RenderNodeMap&, float) {}
void ReplacementPass::Schedule(ReplacementPass* pass, const PassGlobals&) { pass->Release(); }
void ReplacementPass::Draw(void*) {}
void ReplacementPass::BeginPreparation(size_t) {}
ReplacementPass* ReplacementPass::Create() { return nullptr; }
void RenderReplacementFromNodes(const dynamic_array<VisibleNode>&, Shader&, const char*, const PassGlobals&) {}
void RenderReplacementFromObjects(const dynamic_array<RenderObjectData>&, Shader&, const char*, const PassGlobals&) {}
