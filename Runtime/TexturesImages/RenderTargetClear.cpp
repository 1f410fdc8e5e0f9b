/*
 * Clears the viewport of the active render target, either with the device's own clear or by
 * drawing a quad. ClearCurrentTarget decides between the two; ClearWithShader takes a pass from
 * the current ClearShaderSource, draws a unit quad under temporary matrices and puts the pass mode
 * and matrices back. The source is a global pointer that SetClearShaderSource keeps from becoming
 * null, so the drawing code uses it unchecked.
 */
#include "Runtime/TexturesImages/RenderTargetClear.h"

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"

namespace
{
// One pass per combination of the three clear flags.
constexpr int32_t kClearShaderPassCount = 8;
// The quad lies on the far plane of the clear's projection, so a depth clear writes the far depth.
constexpr float kClearNear = -1.0f;
constexpr float kClearFar = 100.0f;
constexpr float kClearQuadDepth = -100.0f;

class BuiltinClearShader : public ClearShaderSource
{
public:
    int32_t GetPassCount() override
    {
        Tessarine::SubShader* subShader = ActiveSubShader();
        return subShader != nullptr ? subShader->GetPassCount() : 0;
    }
    bool ApplyPass(int32_t pass, const ShaderPropertySheet* properties, const VertexInputBindings*& channels) override
    {
        Tessarine::SubShader* subShader = ActiveSubShader();
        PassGlobals* globals = GetPassGlobals();
        if (subShader == nullptr || globals == nullptr || pass < 0 || pass >= subShader->GetPassCount())
            return false;
        channels = subShader->GetPass(pass)->ApplyPass(0, properties, *globals, Shader::GetClearShader());
        return true;
    }

private:
    // Resolved on each call instead of being cached, so a clear shader that becomes available
    // later is picked up.
    static Tessarine::SubShader* ActiveSubShader()
    {
        Shader* shader = Shader::GetClearShader();
        Tessarine::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
        return runtime != nullptr ? runtime->GetActiveSubShader() : nullptr;
    }
};

BuiltinClearShader gBuiltinClearShader;
ClearShaderSource* gClearShaderSource = &gBuiltinClearShader;
}  // namespace

void SetClearShaderSource(ClearShaderSource* source)
{
    gClearShaderSource = source != nullptr ? source : &gBuiltinClearShader;
}

void ClearCurrentTarget(uint32_t flags, const ColorRGBAf& color, float depth, int32_t stencil,
                        const ShaderPropertySheet* properties)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    const GfxRect viewport = device->GetViewport();
    // A 512x512 viewport on a 1024x1024 target is not the whole target: a device clear that
    // ignores the viewport would also wipe the pixels around it, so the quad is drawn instead.
    const bool wholeTarget = viewport.x == 0 && viewport.y == 0 &&
                             viewport.width == device->GetActiveRenderTargetWidth() &&
                             viewport.height == device->GetActiveRenderTargetHeight();
    if (GetGraphicsCaps().clearRespectsViewport || wholeTarget)
    {
        device->Clear(flags, color, depth, stencil);
        return;
    }
    ClearWithShader(flags, color, properties);
}

void ClearWithShader(uint32_t flags, const ColorRGBAf& color, const ShaderPropertySheet* properties)
{
    GfxDevice* device = PeekGfxDevice();
    // The flags serve directly as the pass index, so a shader with another number of passes could
    // not be matched to them and nothing is drawn.
    if (device == nullptr || gClearShaderSource->GetPassCount() != kClearShaderPassCount)
        return;
    const VertexInputBindings* channels = nullptr;
    // Higher bits are masked off: flags 3, colour and depth, select pass 3. This comes before the
    // pass mode and matrices are changed, so a failure can return with none of them to restore.
    if (!gClearShaderSource->ApplyPass(int32_t(flags & 7u), properties, channels))
        return;

    const int32_t passMode = device->GetPassMode();
    device->SetPassMode(0);
    const Matrix4x4f world = device->GetWorldMatrix();
    const Matrix4x4f view = device->GetViewMatrix();
    const Matrix4x4f projection = device->GetProjectionMatrix();
    Matrix4x4f ortho;
    // Maps x and y from 0 to 1 onto the full viewport, whatever its pixel size; with identity view
    // and world matrices the quad's corners reach this projection unchanged.
    ortho.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, kClearNear, kClearFar);
    device->SetProjectionMatrix(ortho);
    Matrix4x4f identity;
    identity.SetIdentity();
    device->SetViewMatrix(identity);
    device->SetWorldMatrix(identity);

    device->ImmediateBegin(kPrimitiveQuads, channels);
    device->ImmediateColor(color.r, color.g, color.b, color.a);
    device->ImmediateVertex(0.0f, 0.0f, kClearQuadDepth);
    device->ImmediateVertex(0.0f, 1.0f, kClearQuadDepth);
    device->ImmediateVertex(1.0f, 1.0f, kClearQuadDepth);
    device->ImmediateVertex(1.0f, 0.0f, kClearQuadDepth);
    device->ImmediateEnd();

    device->SetPassMode(passMode);
    device->SetWorldMatrix(world);
    device->SetViewMatrix(view);
    device->SetProjectionMatrix(projection);
}
