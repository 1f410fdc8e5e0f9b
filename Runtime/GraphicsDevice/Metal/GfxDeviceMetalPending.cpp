// Operations whose Metal bodies are not built yet: they keep the state they are given and
// answer neutrally, so engine code driving the device runs without effect.
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"


// The device keeps this pointer and pipeline building later reads the description through it, so
// m_BlendSet must keep the object alive and in place.
const DeviceBlendState* GfxDeviceMetal::CreateBlendState(const BlendStateDescription& description)
{
    return m_BlendSet.Find(description);
}

const DeviceDepthState* GfxDeviceMetal::CreateDepthState(const DepthStateDescription& description)
{
    return m_DepthSet.Find(description);
}

// The reference value is not part of the description; it reaches the device on its own through
// SetStencilState.
const DeviceStencilState* GfxDeviceMetal::CreateStencilState(const StencilStateDescription& description)
{
    return m_StencilSet.Find(description);
}

const DeviceRasterState* GfxDeviceMetal::CreateRasterState(const RasterStateDescription& description)
{
    return m_RasterSet.Find(description);
}

// Both values are just stored, null included: nothing is dereferenced or sent to an encoder here.
void GfxDeviceMetal::SetStencilState(const DeviceStencilState* state, int32_t stencilRef)
{
    m_Stencil = state;
    m_StencilRef = stencilRef;
}

// The product is worked out afresh on each call. It is built in a copy because operator*= changes
// its left side and m_View must stay as set; view comes first, as matrix products do not commute.
Matrix4x4f GfxDeviceMetal::GetWorldViewMatrix()
{
    Matrix4x4f result = m_View;
    result *= m_World;
    return result;
}

void GfxDeviceMetal::SetTextures(int32_t programType, int32_t count, const GfxTextureBinding* textures)
{
    (void)programType, (void)count, (void)textures;
}

void GfxDeviceMetal::SetShaderPropertiesCopied(const ShaderPropertySheet& properties) { (void)properties; }

void GfxDeviceMetal::SetShadersThreadable(GpuProgram* const programs[kGpuProgramStageCount],
                                          const GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                                          const uint8_t* const parameterStreams[kGpuProgramStageCount])
{
    (void)programs, (void)parameters, (void)parameterStreams;
}

// The answer is false for every index, in range or not, so no bounds check is needed.
bool GfxDeviceMetal::IsShaderActive(int32_t programType) const { return (void)programType, false; }

void GfxDeviceMetal::DestroySubProgram(ShaderSubProgram* subProgram) { (void)subProgram; }

void GfxDeviceMetal::ResolveColorSurface(RenderSurface* source, RenderSurface* destination)
{
    (void)source, (void)destination;
}

// The pointer arrives by reference but is neither cleared nor read, so the caller's surface stays
// as it was.
void GfxDeviceMetal::DiscardContents(RenderSurface*& surface) { (void)surface; }

// False reports that no surface was made; the surface object is left untouched.
bool GfxDeviceMetal::CreateColorSurfacePlatform(RenderSurface* surface, int32_t colorFormat)
{
    return (void)surface, (void)colorFormat, false;
}

bool GfxDeviceMetal::CreateDepthSurfacePlatform(RenderSurface* surface, int32_t depthFormat)
{
    return (void)surface, (void)depthFormat, false;
}

void GfxDeviceMetal::DestroyRenderSurfacePlatform(RenderSurface* surface) { (void)surface; }

void GfxDeviceMetal::SetSurfaceHint(RenderSurface* surface, int32_t first, int32_t second)
{
    (void)surface, (void)first, (void)second;
}

// The image is not written, so the false result is the caller's only sign that it holds no
// requested pixels.
bool GfxDeviceMetal::ReadbackImage(ImageReference& image, int32_t left, int32_t bottom, int32_t width, int32_t height,
                                   int32_t destinationX, int32_t destinationY)
{
    (void)image, (void)left, (void)bottom, (void)width, (void)height, (void)destinationX, (void)destinationY;
    return false;
}

void GfxDeviceMetal::GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int32_t x, int32_t y,
                                           int32_t width, int32_t height)
{
    (void)color, (void)depth, (void)x, (void)y, (void)width, (void)height;
}
