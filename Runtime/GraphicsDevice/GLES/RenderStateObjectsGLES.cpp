/*
 * Translates engine state descriptions into GL values and keeps one stored object for each
 * distinct description. Each Create method fills a temporary state, then inserts it into the set
 * for its kind, which hands back the element already there if the description is known. The sets
 * order by description and ignore the GL values, so two descriptions that translate to the same GL
 * state can still be two objects. Values outside the tables are replaced by fallbacks, so they
 * never index past an array.
 */
#include "Runtime/GraphicsDevice/GLES/RenderStateObjectsGLES.h"

#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/GraphicsDevice/GLES/GLIncludes.h"

namespace
{
// Indexed by the engine's blend factor, so the order of the entries must follow the engine's
// numbering.
const uint16_t kBlendFactors[11] = {GL_ZERO,
                                    GL_ONE,
                                    GL_DST_COLOR,
                                    GL_SRC_COLOR,
                                    GL_ONE_MINUS_DST_COLOR,
                                    GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_COLOR,
                                    GL_DST_ALPHA,
                                    GL_ONE_MINUS_DST_ALPHA,
                                    GL_SRC_ALPHA_SATURATE,
                                    GL_ONE_MINUS_SRC_ALPHA};
// Advanced equations 21 to 35, in the engine's order.
const uint16_t kAdvancedEquations[15] = {0x9294, 0x9295, 0x9296, 0x9297, 0x9298, 0x9299, 0x929A, 0x929B,
                                         0x929C, 0x929E, 0x92A0, 0x92AD, 0x92AE, 0x92AF, 0x92B0};
constexpr int kFirstAdvancedOperation = 21;
constexpr int kLastAdvancedOperation = 35;

// A factor outside the table (only bad data gives one) falls back to GL_ONE for sources and
// GL_ZERO for destinations, which is plain drawing.
uint16_t BlendFactor(uint8_t factor, uint16_t fallback) { return factor < 11 ? kBlendFactors[factor] : fallback; }

// Logical operations (5 to 20) have no equation at these levels: they draw as Add.
uint16_t BlendEquation(uint8_t operation)
{
    static const uint16_t kPlain[5] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
    if (operation < 5)
        return kPlain[operation];
    // The GL values have gaps, so they are looked up and not computed: operation 30 is entry 9,
    // 0x929E, and operation 31 is entry 10, 0x92A0.
    if (operation >= kFirstAdvancedOperation && operation <= kLastAdvancedOperation)
        return kAdvancedEquations[operation - kFirstAdvancedOperation];
    return GL_FUNC_ADD;
}

// The results are bits, since colour and alpha are classified separately and then combined: Min
// for colour (1) with operation 21 for alpha (2) gives 3. Add, the subtractions and the logical
// operations give 0.
uint16_t OperationClassOf(uint8_t operation)
{
    if (operation == 3 || operation == 4)
        return DeviceBlendStateGLES::kMinMax;
    if (operation >= kFirstAdvancedOperation && operation <= kLastAdvancedOperation)
        return DeviceBlendStateGLES::kAdvanced;
    return 0;
}

uint32_t CompareFunction(int compare)
{
    // The argument is signed, so both ends are checked; the unsigned stencil operation below needs
    // only the upper one.
    return compare >= 0 && compare < 9 ? TranslateGLES::kCompareFunctions[compare] : GL_ALWAYS;
}
uint32_t StencilOperation(uint8_t operation)
{
    return operation < 8 ? TranslateGLES::kStencilOperations[operation] : GL_KEEP;
}
}  // namespace

const DeviceBlendStateGLES* RenderStateObjectsGLES::CreateBlendState(const BlendStateDescription& description)
{
    DeviceBlendStateGLES state{};
    state.description = description;
    if (description.blendEnabled != 0)
    {
        state.sourceFactor = BlendFactor(description.sourceColor, GL_ONE);
        state.destinationFactor = BlendFactor(description.destinationColor, GL_ZERO);
        state.sourceAlphaFactor = BlendFactor(description.sourceAlpha, GL_ONE);
        state.destinationAlphaFactor = BlendFactor(description.destinationAlpha, GL_ZERO);
    }
    else
    {
        // These are the values that IsBlendingOff tests for. The description keeps its own
        // factors, so two disabled states with different factors remain separate objects.
        state.sourceFactor = GL_ONE;
        state.destinationFactor = GL_ZERO;
        state.sourceAlphaFactor = GL_ONE;
        state.destinationAlphaFactor = GL_ZERO;
    }
    // The equations and the class are set from the description even when blending is disabled.
    state.colorEquation = BlendEquation(description.colorOperation);
    state.alphaEquation = BlendEquation(description.alphaOperation);
    state.operationClass =
        static_cast<uint16_t>(OperationClassOf(description.colorOperation) | OperationClassOf(description.alphaOperation));
    // Elements of a std::set do not move when others are inserted, so the returned address stays
    // valid as the set grows.
    return &*m_Blend.insert(state).first;
}

const DeviceDepthStateGLES* RenderStateObjectsGLES::CreateDepthState(const DepthStateDescription& description)
{
    DeviceDepthStateGLES state{};
    state.description = description;
    // Corrected in the stored description before the insert, so bad values share an object with 0:
    // -1 and 12 both give the state for compare function 0 if the other fields match.
    if (state.description.compareFunction < 0 || state.description.compareFunction > 8)
        state.description.compareFunction = 0;
    state.compareFunction = static_cast<uint16_t>(CompareFunction(state.description.compareFunction));
    return &*m_Depth.insert(state).first;
}

const DeviceStencilStateObjectGLES* RenderStateObjectsGLES::CreateStencilState(
    const StencilStateDescription& description)
{
    DeviceStencilStateObjectGLES state{};
    // The description is stored as given and is the key. A compare function or operation outside
    // its table changes only the GL value, to GL_ALWAYS or GL_KEEP.
    state.description = description;
    DeviceStencilStateGLES& gl = state.gl;
    gl.enabled = description.enabled;
    gl.readMask = description.readMask;
    gl.writeMask = description.writeMask;
    gl.frontFunction = CompareFunction(description.frontCompare);
    gl.frontPass = StencilOperation(description.frontPass);
    gl.frontFail = StencilOperation(description.frontFail);
    gl.frontDepthFail = StencilOperation(description.frontDepthFail);
    gl.backFunction = CompareFunction(description.backCompare);
    gl.backPass = StencilOperation(description.backPass);
    gl.backFail = StencilOperation(description.backFail);
    gl.backDepthFail = StencilOperation(description.backDepthFail);
    return &*m_Stencil.insert(state).first;
}

// Orders by cull mode, then depth bias, then slope bias, comparing values where the other sets
// compare bytes. States equal in all three count as one, so a new field that tells states apart
// has to be compared here too.
bool RenderStateObjectsGLES::RasterOrder::operator()(const DeviceRasterStateGLES& a,
                                                     const DeviceRasterStateGLES& b) const
{
    const RasterStateDescription& x = a.description;
    const RasterStateDescription& y = b.description;
    if (x.cullMode != y.cullMode)
        return x.cullMode < y.cullMode;
    if (x.depthBias != y.depthBias)
        return x.depthBias < y.depthBias;
    return x.slopeDepthBias < y.slopeDepthBias;
}

const DeviceRasterStateGLES* RenderStateObjectsGLES::CreateRasterState(const RasterStateDescription& description)
{
    DeviceRasterStateGLES state{};
    state.description = description;
    // Done before the insert, so cull modes such as -1 and 7 find the same object as 2 when the
    // biases are equal.
    if (state.description.cullMode < 0 || state.description.cullMode > 2)
        state.description.cullMode = 2;
    return &*m_Raster.insert(state).first;
}
