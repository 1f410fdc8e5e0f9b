#pragma once

#include <cstdint>
#include <cstring>
#include <set>

#include "Runtime/GraphicsDevice/GLES/DeviceStencilStateGLES.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"

// The GLES device's immutable state objects: the engine's description followed by the GL
// values it translates to. One object per distinct description for the life of the device,
// so callers and the device compare pointers.
struct DeviceBlendStateGLES : DeviceBlendState
{
    enum OperationClass : uint16_t
    {
        kMinMax = 1,
        kAdvanced = 2,
    };
    uint16_t sourceFactor;
    uint16_t destinationFactor;
    uint16_t sourceAlphaFactor;
    uint16_t destinationAlphaFactor;
    uint16_t colorEquation;
    uint16_t alphaEquation;
    uint16_t operationClass;

    // GL's defaults (One, Zero, One, Zero) mean no blending.
    bool IsBlendingOff() const
    {
        return sourceFactor == 1 && destinationFactor == 0 && sourceAlphaFactor == 1 && destinationAlphaFactor == 0;
    }
};

struct DeviceDepthStateGLES : DeviceDepthState
{
    uint16_t compareFunction;  // GL value
};

struct DeviceStencilStateObjectGLES : DeviceStencilState
{
    DeviceStencilStateGLES gl;
};

struct DeviceRasterStateGLES : DeviceRasterState
{
};

// The four ordered sets of state objects; an insert of an equal description returns the
// stored object.
class RenderStateObjectsGLES
{
public:
    const DeviceBlendStateGLES* CreateBlendState(const BlendStateDescription& description);
    const DeviceDepthStateGLES* CreateDepthState(const DepthStateDescription& description);
    const DeviceStencilStateObjectGLES* CreateStencilState(const StencilStateDescription& description);
    const DeviceRasterStateGLES* CreateRasterState(const RasterStateDescription& description);

    size_t BlendStateCount() const { return m_Blend.size(); }

private:
    template <class T>
    struct ByDescriptionBytes
    {
        bool operator()(const T& a, const T& b) const
        {
            return std::memcmp(&a.description, &b.description, sizeof(a.description)) < 0;
        }
    };
    struct RasterOrder
    {
        bool operator()(const DeviceRasterStateGLES& a, const DeviceRasterStateGLES& b) const;
    };
    std::set<DeviceBlendStateGLES, ByDescriptionBytes<DeviceBlendStateGLES>> m_Blend;
    std::set<DeviceDepthStateGLES, ByDescriptionBytes<DeviceDepthStateGLES>> m_Depth;
    std::set<DeviceStencilStateObjectGLES, ByDescriptionBytes<DeviceStencilStateObjectGLES>> m_Stencil;
    std::set<DeviceRasterStateGLES, RasterOrder> m_Raster;
};
