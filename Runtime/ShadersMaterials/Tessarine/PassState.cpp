/*
 * Holds the render state and stage programs of a pass and turns state values into cached device
 * objects. BuildDescriptions resolves the slots, literals or property names, against two property
 * sheets, and PrepareDeviceStates stores the objects made from the result under a state key.
 * ComputeStateKey hashes such a key from property values, and CollectStateProperties lists the
 * properties the slots depend on. IsSupported judges the first cached entry, so its blend checks
 * take effect only after one was prepared. Stage programs are reference counted, and the keyword
 * sets they report as unsupported gather here for RemoveUnsupportedVariants.
 */
#include "Runtime/ShadersMaterials/Tessarine/PassState.h"

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/CoreServices/Math/SaturatingConversion.h"
#include "Runtime/CoreServices/Utilities/MurmurHash.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/PropertyValueResolution.h"
#include "Runtime/GraphicsDevice/TessarineProgram.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace Tessarine
{
namespace
{
constexpr uint32_t kStateKeySeed = 0x9747B28Cu;
// Up to 496 values, 1984 bytes of 4-byte floats, are gathered on the stack; a longer list takes
// temporary heap memory.
constexpr size_t kStateKeyStackValues = 496;

constexpr uint8_t kBlendOne = 1;
constexpr uint8_t kBlendZero = 0;
constexpr uint8_t kBlendDstColor = 2;
constexpr uint8_t kBlendSrcColor = 3;
constexpr uint8_t kBlendOneMinusDstColor = 4;
constexpr uint8_t kBlendOneMinusSrcColor = 6;
constexpr int kCompareAlways = 8;

bool IsLiteralSlot(const FloatVal& slot) { return !slot.name.IsValid(); }
bool IsLiteral(const FloatVal& slot, float value) { return IsLiteralSlot(slot) && slot.val == value; }

// A literal slot gives its value, a property slot the property's current value.
float ResolveSlot(const FloatVal& slot, const ShaderPropertySheet* first, const ShaderPropertySheet* second)
{
    return IsLiteralSlot(slot) ? slot.val : ResolveFloatProperty(first, second, slot.name);
}

bool IsAdvancedOperation(int op) { return op >= 21 && op <= 35; }
}  // namespace

// Slots start as literal 0, except the two masks, which let all eight bits through, and the three
// comparisons, which start at Always. IsStencilGroupAtDefaults relies on this: an untouched group
// reads 8, 0, 0, 0 and leaves the stencil off.
PassState::PassState()
{
    for (FloatVal& slot : m_Slots)
        slot = FloatVal::Literal(0.0f);
    m_Slots[kStencilReadMask] = FloatVal::Literal(255.0f);
    m_Slots[kStencilWriteMask] = FloatVal::Literal(255.0f);
    m_Slots[kStencilComp] = FloatVal::Literal(kCompareAlways);
    m_Slots[kStencilCompFront] = FloatVal::Literal(kCompareAlways);
    m_Slots[kStencilCompBack] = FloatVal::Literal(kCompareAlways);
}

PassState::~PassState()
{
    for (Program*& program : m_Programs)
    {
        if (program != nullptr)
            program->Release();
        program = nullptr;
    }
}

void PassState::SetStageProgram(int stage, Program* program)
{
    if (program == nullptr || stage < 0 || stage >= kStageCount)
        return;
    if (!program->HasSubPrograms())
    {
        m_Unsupported = true;
        return;
    }
    const dynamic_array<ShaderKeywordMask>& unsupported = program->GetUnsupportedKeywordSets();
    m_UnsupportedKeywordSets.append(unsupported.begin(), unsupported.end());
    // The new reference is taken before the old one is dropped, so setting the program that
    // already fills the slot cannot destroy it in between.
    program->AddRef();
    if (m_Programs[stage] != nullptr)
        m_Programs[stage]->Release();
    m_Programs[stage] = program;
    program->UpdateShadowKeywordFlag();
}

void PassState::RemoveUnsupportedVariants()
{
    if (m_UnsupportedKeywordSets.empty())
        return;
    const std::vector<ShaderKeywordMask> sets(m_UnsupportedKeywordSets.begin(), m_UnsupportedKeywordSets.end());
    for (Program* program : m_Programs)
    {
        if (program == nullptr)
            continue;
        // Each program gets the sets gathered from all stages, so a set that failed in the
        // fragment stage also leaves the vertex stage. One program left without variants makes the
        // whole pass unsupported.
        program->RemoveSubPrograms(sets);
        if (program->GetSubProgramCount() == 0)
            m_Unsupported = true;
    }
}

bool PassState::UsesShadowKeywords() const
{
    for (const Program* program : m_Programs)
        if (program != nullptr && program->UsesShadowKeywords())
            return true;
    return false;
}

void PassState::CollectStateProperties(const ShaderPropertySheet& shaderSheet, dynamic_array<int32_t>& shaderProperties)
{
    // Blend first with the mask and coverage ahead of the operations, then depth, raster and
    // stencil: the order materials see the properties in.
    static const StateSlot kVisitOrder[] = {
        kSrcBlend,          kDstBlend,        kSrcBlendAlpha,     kDstBlendAlpha,    kColorMask,
        kAlphaToMask,       kBlendOp,         kBlendOpAlpha,      kZWrite,           kZTest,
        kCull,              kOffsetUnits,     kOffsetFactor,      kStencilReadMask,  kStencilWriteMask,
        kStencilComp,       kStencilPass,     kStencilFail,       kStencilZFail,     kStencilCompFront,
        kStencilPassFront,  kStencilFailFront, kStencilZFailFront, kStencilCompBack, kStencilPassBack,
        kStencilFailBack,   kStencilZFailBack,
    };
    static_assert(sizeof(kVisitOrder) / sizeof(kVisitOrder[0]) == kStateSlotCount, "every slot is visited");

    // Starting afresh lets the list be rebuilt after slots change. The caller's shaderProperties
    // is not cleared, so several passes can add to one list.
    m_StateProperties.clear();
    m_DependsOnGlobals = false;
    for (StateSlot slot : kVisitOrder)
    {
        const FastPropertyName name = m_Slots[slot].name;
        if (!name.IsPlain())
            continue;
        bool listed = false;
        for (int32_t id : m_StateProperties)
            listed = listed || id == name.index;
        // Properties stay in order of first appearance. The order matters to ComputeStateKey,
        // which hashes values in list order: 1, 2 and 2, 1 give different input.
        if (!listed)
            m_StateProperties.push_back(name.index);
        if (shaderSheet.FindFloat(name) < 0)
            m_DependsOnGlobals = true;
    }
    for (int32_t id : m_StateProperties)
    {
        bool listed = false;
        for (int32_t existing : shaderProperties)
            listed = listed || existing == id;
        if (!listed)
            shaderProperties.push_back(id);
    }
}

int32_t PassState::ResolveInt(StateSlot slot, const ShaderPropertySheet* first,
                              const ShaderPropertySheet* second) const
{
    return TruncateToInt32(ResolveSlot(m_Slots[slot], first, second));
}

// Values outside the range go to the nearest bound: with maximum 8, 12 gives 8 and -3 gives 0. The
// maximum has to fit the 8-bit result; the largest one passed here is 35.
uint8_t PassState::ResolveClamped(StateSlot slot, int32_t maximum, const ShaderPropertySheet* first,
                                  const ShaderPropertySheet* second) const
{
    const int32_t value = ResolveInt(slot, first, second);
    return static_cast<uint8_t>(value < 0 ? 0 : value > maximum ? maximum : value);
}

// The reference is resolved apart from the slots and enters none of the descriptions, so a change
// of it needs no new device states. It is not clamped or masked here.
int32_t PassState::ResolveStencilReference(const ShaderPropertySheet* first, const ShaderPropertySheet* second) const
{
    return TruncateToInt32(ResolveSlot(m_StencilRef, first, second));
}

// Only literals count as defaults. A comparison slot that names a property fails this test even
// while the property is 8, so WriteStencilFace then enables the stencil.
bool PassState::IsStencilGroupAtDefaults(StateSlot comparison) const
{
    return IsLiteral(m_Slots[comparison], kCompareAlways) && IsLiteral(m_Slots[comparison + 1], 0.0f) &&
           IsLiteral(m_Slots[comparison + 2], 0.0f) && IsLiteral(m_Slots[comparison + 3], 0.0f);
}

void PassState::WriteStencilFace(StateSlot group, bool front, const ShaderPropertySheet* first,
                                 const ShaderPropertySheet* second, StencilStateDescription& stencil) const
{
    // The face keeps the description's own values and enabled is left alone, so a default back
    // group does not switch off what the front group turned on.
    if (IsStencilGroupAtDefaults(group))
        return;
    const uint8_t comparison = ResolveClamped(group, 8, first, second);
    const uint8_t pass = ResolveClamped(static_cast<StateSlot>(group + 1), 7, first, second);
    const uint8_t fail = ResolveClamped(static_cast<StateSlot>(group + 2), 7, first, second);
    const uint8_t zFail = ResolveClamped(static_cast<StateSlot>(group + 3), 7, first, second);
    if (front)
    {
        stencil.frontCompare = comparison;
        stencil.frontPass = pass;
        stencil.frontFail = fail;
        stencil.frontDepthFail = zFail;
    }
    else
    {
        stencil.backCompare = comparison;
        stencil.backPass = pass;
        stencil.backFail = fail;
        stencil.backDepthFail = zFail;
    }
    stencil.enabled = 1;
}

void PassState::BuildDescriptions(const ShaderPropertySheet* first, const ShaderPropertySheet* second,
                                  BlendStateDescription& blend, DepthStateDescription& depth,
                                  RasterStateDescription& raster, StencilStateDescription& stencil) const
{
    blend = BlendStateDescription();
    blend.colorWriteMask = ResolveClamped(kColorMask, 15, first, second);
    blend.sourceColor = ResolveClamped(kSrcBlend, 10, first, second);
    blend.destinationColor = ResolveClamped(kDstBlend, 10, first, second);
    blend.sourceAlpha = ResolveClamped(kSrcBlendAlpha, 10, first, second);
    blend.destinationAlpha = ResolveClamped(kDstBlendAlpha, 10, first, second);
    blend.colorOperation = ResolveClamped(kBlendOp, 35, first, second);
    blend.alphaOperation = ResolveClamped(kBlendOpAlpha, 35, first, second);
    // The value becomes an integer first, so 0.5 counts as off while 1 and -1 count as on. kZWrite
    // follows the same rule.
    blend.alphaToMask = ResolveInt(kAlphaToMask, first, second) != 0 ? 1 : 0;
    // Factors One, Zero with Add pass the source through; min and max ignore the factors.
    const bool identity = blend.sourceColor == kBlendOne && blend.destinationColor == kBlendZero &&
                          blend.sourceAlpha == kBlendOne && blend.destinationAlpha == kBlendZero &&
                          blend.colorOperation == 0 && blend.alphaOperation == 0;
    // Factors 1, 0, 1, 0 with both operations 0 give 0 here. The same factors with operation 3
    // give 1, because that operation still combines source and destination.
    blend.blendEnabled = identity ? 0 : 1;

    depth = DepthStateDescription();
    depth.write = ResolveInt(kZWrite, first, second) != 0 ? 1 : 0;
    depth.compareFunction = static_cast<int8_t>(ResolveClamped(kZTest, 8, first, second));

    raster = RasterStateDescription();
    raster.cullMode = ResolveClamped(kCull, 2, first, second);
    raster.depthBias = ResolveInt(kOffsetUnits, first, second);
    raster.slopeDepthBias = ResolveSlot(m_Slots[kOffsetFactor], first, second);

    stencil = StencilStateDescription();
    // Masks keep their low eight bits instead of being clamped: 256 gives 0 and -1 gives 255.
    stencil.readMask = static_cast<uint8_t>(ResolveInt(kStencilReadMask, first, second) & 0xFF);
    stencil.writeMask = static_cast<uint8_t>(ResolveInt(kStencilWriteMask, first, second) & 0xFF);
    StateSlot frontGroup = kStencilCompFront;
    StateSlot backGroup = kStencilCompBack;
    // The raster description must be filled by now, because its cullMode picks the faces. With
    // mode 1 the both-faces group serves the back and the front keeps its own group; with 2 it is
    // the other way round. With 0 it replaces both separate groups, even if they are set.
    if (!IsStencilGroupAtDefaults(kStencilComp))
    {
        // The both-faces group serves the sides that culling leaves visible.
        if (raster.cullMode == 0)
            frontGroup = backGroup = kStencilComp;
        else if (raster.cullMode == 1)
            backGroup = kStencilComp;
        else
            frontGroup = kStencilComp;
    }
    WriteStencilFace(frontGroup, true, first, second, stencil);
    WriteStencilFace(backGroup, false, first, second, stencil);
}

void PassState::PrepareDeviceStates(int32_t key, const ShaderPropertySheet* first, const ShaderPropertySheet* second)
{
    // A known key returns without a look at the sheets, so the key has to stand for the values
    // they give; other values under the same key would be drawn with the old objects.
    if (FindDeviceStates(key) != nullptr)
        return;
    BlendStateDescription blend;
    DepthStateDescription depth;
    RasterStateDescription raster;
    StencilStateDescription stencil;
    BuildDescriptions(first, second, blend, depth, raster, stencil);
    DeviceStates entry{key, nullptr, nullptr, nullptr, nullptr};
    // Without a device the entry is still stored, with null objects; IsSupported raises no blend
    // objection to a null blend state.
    if (GfxDevice* device = PeekGfxDevice())
    {
        entry.blend = device->CreateBlendState(blend);
        entry.depth = device->CreateDepthState(depth);
        entry.raster = device->CreateRasterState(raster);
        entry.stencil = device->CreateStencilState(stencil);
    }
    m_DeviceStates.push_back(entry);
}

const PassState::DeviceStates* PassState::FindDeviceStates(int32_t key) const
{
    for (const DeviceStates& entry : m_DeviceStates)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

bool PassState::IsSupported(const GraphicsCaps& caps) const
{
    if (m_Unsupported)
        return false;
    if (m_DeviceStates.empty() || m_DeviceStates[0].blend == nullptr)
        return true;
    // Entry 0 is the one ConvertParserStateToPassState prepares under key 0, so blend values that
    // come from properties are judged by what they resolved to at that time.
    const BlendStateDescription& blend = m_DeviceStates[0].blend->description;
    const int op = blend.colorOperation;
    const int opAlpha = blend.alphaOperation;
    // Only a source factor built on the source color, or a destination factor built on the
    // destination color, counts. The usual DstColor as source with Zero as destination needs no
    // such capability.
    const bool usesColorFactors = blend.sourceColor == kBlendSrcColor ||
                                  blend.sourceColor == kBlendOneMinusSrcColor ||
                                  blend.destinationColor == kBlendDstColor ||
                                  blend.destinationColor == kBlendOneMinusDstColor;
    if (usesColorFactors && !caps.hasBlendColorFactors)
        return false;
    if (!caps.hasSeparateAlphaBlend &&
        (blend.sourceAlpha != blend.sourceColor || blend.destinationAlpha != blend.destinationColor || opAlpha != op))
        return false;
    for (int operation : {op, opAlpha})
    {
        if ((operation == 1 || operation == 2) && !caps.hasBlendSub)
            return false;
        if ((operation == 3 || operation == 4) && !caps.hasBlendMinMax)
            return false;
    }
    if (op >= 5 && op <= 20 && !caps.hasBlendLogicOps)
        return false;
    // Advanced operations must be equal for color and alpha: 21 with 21 passes if the device has
    // them, 21 with 0 fails here, and 0 with 21 fails in the next test.
    if (IsAdvancedOperation(op) && (!caps.hasBlendAdvanced || opAlpha != op))
        return false;
    if (IsAdvancedOperation(opAlpha) && opAlpha != op)
        return false;
    return true;
}

int32_t ComputeStateKey(const dynamic_array<int32_t>& properties, const ShaderPropertySheet* first,
                        const ShaderPropertySheet* second)
{
    if (properties.empty())
        return 0;
    float stackValues[kStateKeyStackValues];
    // Declared outside the branch because values may point into it until the hash is taken.
    dynamic_array<float> heapValues(kMemTempAlloc);
    float* values = stackValues;
    if (properties.size() > kStateKeyStackValues)
    {
        heapValues.resize(properties.size());
        values = heapValues.data();
    }
    for (size_t i = 0; i < properties.size(); ++i)
    {
        FastPropertyName name;
        name.index = properties[i];
        values[i] = ResolveFloatProperty(first, second, name);
    }
    // The raw bytes of the floats are hashed, so 0.0 and -0.0 count as different values although
    // they compare equal. The key may be negative; it is only compared for equality.
    return static_cast<int32_t>(MurmurHash2A(values, properties.size() * sizeof(float), kStateKeySeed));
}
}  // namespace Tessarine
