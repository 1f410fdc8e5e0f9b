#include "Runtime/CameraRendering/RenderLoops/DepthPass.h"

#include "Runtime/CameraRendering/RenderLoops/RenderNodeMap.h"

bool DepthDrawStateEqual(const DepthDrawState&, const DepthDrawState&) { return false; }
DepthPass::DepthPass() = default;
DepthPass::~DepthPass() = default;
void DepthPass::BeginPreparation(size_t) {}
void DepthPass::AddDraw(Material&, int32_t, const VisibleNode&, const ReplacementSettings&, RenderNodeMap&, float) {}
void DepthPass::Schedule(DepthPass* pass, const PassGlobals&) { pass->Release(); }
void DepthPass::Draw(void*) {}
DepthPass* DepthPass::Create() { return nullptr; }
void RenderDepthFromNodes(const dynamic_array<VisibleNode>&, const ReplacementSettings&, bool, const PassGlobals&) {}
void RenderDepthFromObjects(const dynamic_array<RenderObjectData>&, const ReplacementSettings&, bool, const PassGlobals&) {}
