/*
 * Draws objects with the meta pass of their materials into a temporary render target, reads the
 * pixels back and hands them to the CPU post-processing that fills the caller's buffer. The albedo
 * and emission entry points share one path: RenderGIImage checks the device and size,
 * RenderMetaImage sets up the target and matrices, and DrawGIObjectsMetaPass draws each object
 * slot by slot. A slot whose material has no meta pass is drawn with a default material,
 * remembered between calls by instance ID. The shader globals and the object's lightmap rectangle
 * must be set before the draws that read them.
 */
#include "Runtime/Lighting/GI/GIMetaPass.h"

#include <utility>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"
#include "Runtime/Lighting/GI/GIMetaPostProcess.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/RendererScene/DeviceMatrixScope.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

namespace
{
constexpr uint32_t kMetaMaterialHideFlags = 61;
constexpr int32_t kMetaMeshRendererClassID = 23;
constexpr float kMaxOutputValue = 0.97f;
constexpr uint32_t kEmissionRealtimeBit = 0x1;
constexpr uint32_t kEmissionBakedBit = 0x2;
// This bit overrules the other two: a material carrying it counts as non-emissive whatever else is
// set.
constexpr uint32_t kEmissionNoneBit = 0x4;

// Held as an instance ID rather than a pointer, so each use looks the material up again and a new
// one is made when the lookup finds nothing.
int32_t gDefaultMetaMaterialID = 0;

// A material and the pass index within its active sub-shader. It can be drawn only when the
// material is non-null and the pass is not negative, so the default value means nothing to draw.
struct MetaPassChoice
{
    Material* material = nullptr;
    int32_t pass = -1;
};

// The render flags and the material's own flags use different bits: the baked render flag is 0x4,
// the baked material bit 0x2. With flags 0x4, a material holding 0x2 is selected, one holding 0x1
// is not, and one holding 0x6 is not because of the none bit.
bool SelectedForEmission(const Material& material, uint32_t flags)
{
    return ((flags & kGIMetaRealtimeEmission) != 0 && MaterialHasRealtimeEmission(material)) ||
           ((flags & kGIMetaBakedEmission) != 0 && MaterialHasBakedEmission(material));
}

void SetMetaGlobals(PassGlobals& globals, uint32_t flags, int32_t mode)
{
    // Function-level statics, so the names are constructed on the first call and reused
    // afterwards.
    static const FastPropertyName vertexControl("orvex_MetaVertexControl");
    static const FastPropertyName fragmentControl("orvex_MetaFragmentControl");
    static const FastPropertyName oneOverBoost("orvex_OneOverOutputBoost");
    static const FastPropertyName maxOutput("orvex_MaxOutputValue");
    static const FastPropertyName useLinear("orvex_UseLinearSpace");
    const bool vertexX = (flags & kGIMetaVertexControlX) != 0;
    // Exactly one of x and y is 1: x when the flag is set, y otherwise.
    globals.properties.SetVector(vertexControl, Vector4f(vertexX ? 1.0f : 0.0f, vertexX ? 0.0f : 1.0f, 0.0f, 0.0f), false);
    // Albedo mode turns the albedo output on even if the caller left its flag out, whereas
    // emission output depends on the flags alone.
    const bool albedo = (flags & kGIMetaAlbedo) != 0 || mode == kGIMetaModeAlbedo;
    const bool emission = (flags & (kGIMetaRealtimeEmission | kGIMetaBakedEmission)) != 0;
    globals.properties.SetVector(fragmentControl, Vector4f(albedo ? 1.0f : 0.0f, emission ? 1.0f : 0.0f, 0.0f, 0.0f),
                                 false);
    const LightmapSettings* lightmaps = FindLightmapSettings();
    const float boost = lightmaps != nullptr ? lightmaps->GetGISettings().m_AlbedoBoost : 1.0f;
    // The shader receives the reciprocal, so a boost of 2 is uploaded as 0.5. A boost of 0, or
    // having no lightmap settings, yields 1 and avoids the division by zero.
    globals.properties.SetFloat(oneOverBoost, boost != 0.0f ? 1.0f / boost : 1.0f, false);
    globals.properties.SetFloat(maxOutput, kMaxOutputValue, false);
    globals.properties.SetFloat(useLinear, GetEffectiveColorSpace() == 1 ? 1.0f : 0.0f, false);
}

// Writes the same rectangle under both the static and the dynamic name, so a meta pass may read
// either one. A name that is not a builtin vector is skipped, because row is then not usable.
void SetObjectLightmapST(GfxDevice& device, const Vector4f& scaleOffset)
{
    int row = -1;
    if (IsBuiltinVectorParam("orvex_LightmapST", &row))
        device.GetBuiltinParamValues().SetVector(row, scaleOffset);
    if (IsBuiltinVectorParam("orvex_DynamicLightmapST", &row))
        device.GetBuiltinParamValues().SetVector(row, scaleOffset);
}

// Prefers the material's own meta pass. An empty slot or a material without such a pass gets the
// fallback, which may itself be undrawable, so the caller still has to check the result.
MetaPassChoice ChooseMetaPass(Material* material, const MetaPassChoice& fallback)
{
    if (material != nullptr)
    {
        const int32_t own = FindMetaPass(*material);
        if (own >= 0)
            return MetaPassChoice{material, own};
    }
    return fallback;
}

void DrawObjectMetaPasses(GfxDevice& device, PassGlobals& globals, const GIRenderObject& object, uint32_t flags,
                          int32_t mode, const MetaPassChoice& fallback)
{
    Object* found = Object::IDToPointer(object.rendererInstanceID);
    // The class ID must match exactly, so an ID that resolves to nothing or to another kind of
    // object is skipped without a message.
    auto* meshRenderer = found != nullptr && found->GetClassID() == kMetaMeshRendererClassID
                             ? dynamic_cast<MeshRenderer*>(found)
                             : nullptr;
    if (meshRenderer == nullptr)
        return;
    MeshRenderer& renderer = *meshRenderer;
    Mesh* mesh = PPtr<Mesh>(renderer.GetSharedMeshID()).Dereference();
    if (mesh == nullptr || renderer.GetMaterialCount() == 0)
        return;
    Mesh* additional = renderer.GetAdditionalVertexStreams();
    // Set once per object and ahead of its slots; otherwise the draws would use the rectangle left
    // by the previous object and land in its part of the image.
    SetObjectLightmapST(device, object.lightmapScaleOffset);
    // The slot number selects both the material and the submesh, so skipping a slot leaves only
    // that submesh undrawn.
    for (int32_t slot = 0; slot < renderer.GetMaterialCount(); ++slot)
    {
        const MetaPassChoice choice = ChooseMetaPass(renderer.GetMaterial(slot).Dereference(), fallback);
        if (choice.material == nullptr || choice.pass < 0)
        {
            PrintConsole("GI: material does not have Meta pass, and could not find default material. Object will not be affecting GI.\n");
            continue;
        }
        // The test looks at the material that will be drawn, so a slot that fell back is judged by
        // the default material's emission flags and not by its own.
        if (mode == kGIMetaModeEmission && !SelectedForEmission(*choice.material, flags))
            continue;
        Shader* shader = choice.material->GetShader();
        const VertexInputBindings* bindings =
            choice.material->SetPass(choice.pass, globals, shader != nullptr ? shader->GetActiveSubShaderIndex() : 0);
        // Null bindings mean the pass could not be set up for drawing, so this slot is passed over
        // and the loop carries on.
        if (bindings != nullptr)
            DrawMeshSubsetImmediate(*bindings, mesh->GetDrawableMesh(), slot,
                                    additional != nullptr ? &additional->GetDrawableMesh() : nullptr);
    }
}

// ARGB bytes as read back become RGBA.
void RotateToRGBA(dynamic_array<uint8_t>& image)
{
    // The bytes 255, 10, 20, 30 become 10, 20, 30, 255. Writing the bound as i + 3 < size keeps an
    // empty image from wrapping the unsigned size below zero.
    for (size_t i = 0; i + 3 < image.size(); i += 4)
    {
        const uint8_t alpha = image[i];
        image[i] = image[i + 1];
        image[i + 1] = image[i + 2];
        image[i + 2] = image[i + 3];
        image[i + 3] = alpha;
    }
}

// Produces a width x height x 4 byte RGBA image and returns whether the read-back worked. The
// device settings it changes for the draws are saved first and put back afterwards, so a new early
// return must not skip those steps.
bool RenderMetaImage(GfxDevice& device, int32_t mode, int32_t width, int32_t height, const GIRenderObject* objects,
                     int32_t count, uint32_t flags, dynamic_array<uint8_t>& image)
{
    image.resize(size_t(width) * size_t(height) * 4);
    // Emission is rendered into an sRGB target and albedo into a linear one; the sRGB write state
    // below is then taken from the target itself.
    RenderTexture* target = GetRenderBufferManager().GetTempBuffer(
        width, height, kDepthFormatNone, kRTFormatARGB32, 0,
        mode == kGIMetaModeEmission ? RenderBufferManager::kReadWriteSRGB : RenderBufferManager::kReadWriteLinear, 1);
    if (target == nullptr)
        return false;
    // A frame is opened only if none is running, and only a frame opened here is closed, so a call
    // made in the middle of a frame does not end it for the caller.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();
    const bool savedSRGB = device.GetSRGBWrite();
    device.SetSRGBWrite(target->GetSRGB());
    RenderTexture::SetActive(target, 0, -1, 0);
    // Alpha has to start at 0, since the post-processing takes alpha 0 to mean that no triangle
    // covered the texel.
    device.Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, ColorRGBAf{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
    bool readBack = false;
    {
        DeviceMatrixScope matrices(device);
        Matrix4x4f projection;
        // Maps the unit square onto the whole target, so a lightmap UV of (0.5, 0.5) lands in the
        // centre of the image.
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
        Matrix4x4f identity;
        identity.SetIdentity();
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(identity);
        device.SetWorldMatrix(identity);
        DrawGIObjectsMetaPass(flags, objects, count, mode);
        // A second time as wireframe, so that triangles thinner than a texel still cover it.
        const bool savedWireframe = device.GetWireframe();
        device.SetWireframe(true);
        DrawGIObjectsMetaPass(flags, objects, count, mode);
        device.SetWireframe(savedWireframe);
        // Wraps the image's own memory with tightly packed rows of width * 4 bytes, so the
        // read-back writes straight into it. It has to happen while the target is still active and
        // not yet released.
        ImageReference reference{kTexFormatARGB32, width, height, width * 4, image.data()};
        readBack = device.ReadbackImage(reference, 0, 0, width, height, 0, 0);
    }
    GetRenderBufferManager().ReleaseTempBuffer(target);
    if (beganFrame)
        device.EndFrame();
    RotateToRGBA(image);
    device.SetSRGBWrite(savedSRGB);
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    return readBack;
}

// The final size stays local and is not reported. A 64 x 64 image with post-processing on and 2
// downsample steps leaves 16 x 16 x 4 = 1024 bytes at the start of the destination, so callers
// must work out the reduced size themselves.
bool RenderGIImage(int32_t mode, int32_t width, int32_t height, const GIRenderObject* objects, int32_t count,
                   uint8_t* destination, int32_t downsampleSteps, int32_t dilationPasses, uint32_t flags,
                   bool postProcess, const int32_t* mask)
{
    GfxDevice* device = PeekGfxDevice();
    // Rejecting sizes of zero or less here also keeps negative values out of the size_t
    // multiplications that follow.
    if (device == nullptr || device->GetRenderer() == kGfxRendererNull || width <= 0 || height <= 0)
        return false;
    dynamic_array<uint8_t> image(kMemTempAlloc);
    const bool readBack = RenderMetaImage(*device, mode, width, height, objects, count, flags, image);
    if (image.size() != size_t(width) * size_t(height) * 4)
        return false;
    int32_t finalWidth = width;
    int32_t finalHeight = height;
    PostProcessGIImage(image.data(), finalWidth, finalHeight, downsampleSteps, dilationPasses, postProcess, mask,
                       destination);
    return readBack;
}
}  // namespace

int32_t FindMetaPass(Material& material)
{
    // A material without a shader is examined through the default shader; if no active sub-shader
    // can be reached, the answer is -1.
    Shader* shader = material.GetShader();
    if (shader == nullptr)
        shader = Shader::GetDefault();
    Tessarine::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    Tessarine::SubShader* subShader = runtime != nullptr ? runtime->GetActiveSubShader() : nullptr;
    if (subShader == nullptr)
        return -1;
    // Searching from the end makes the last match win: with meta passes at 1 and 4 the result is
    // 4.
    for (int32_t pass = subShader->GetPassCount() - 1; pass >= 0; --pass)
        if (subShader->GetPass(pass)->GetState().GetLightMode() == Tessarine::kLightModeMeta)
            return pass;
    return -1;
}

// Creates the material on first use and returns the same one for as long as its ID resolves. A
// null result is possible, and DrawGIObjectsMetaPass then keeps an empty fallback.
Material* GetDefaultMetaMaterial()
{
    if (Material* material = PPtr<Material>(gDefaultMetaMaterialID).Dereference())
        return material;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Standard") : nullptr;
    if (shader == nullptr)
        shader = Shader::GetDefault();
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(shader, kMetaMaterialHideFlags);
    // Storing 0 after a failed creation lets the next call try again.
    gDefaultMetaMaterialID = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

void ForgetDefaultMetaMaterial()
{
    // Only the ID is dropped, so the next request for the default material creates a fresh one.
    gDefaultMetaMaterialID = 0;
}

bool MaterialHasRealtimeEmission(const Material& material)
{
    const uint32_t flags = material.GetLightmapFlags();
    // Material flags 0x1 and 0x3 give true, while 0x5 gives false because the none bit is set as
    // well.
    return (flags & kEmissionRealtimeBit) != 0 && (flags & kEmissionNoneBit) == 0;
}

bool MaterialHasBakedEmission(const Material& material)
{
    const uint32_t flags = material.GetLightmapFlags();
    return (flags & kEmissionBakedBit) != 0 && (flags & kEmissionNoneBit) == 0;
}

void DrawGIObjectsMetaPass(uint32_t flags, const GIRenderObject* objects, int32_t count, int32_t mode)
{
    GfxDevice* device = PeekGfxDevice();
    PassGlobals* globals = GetPassGlobals();
    if (device == nullptr || globals == nullptr)
        return;
    // Resolved once per call and shared by all objects, so the default material is not looked up
    // again for every slot.
    MetaPassChoice fallback;
    if (Material* defaultMaterial = GetDefaultMetaMaterial())
        fallback = MetaPassChoice{defaultMaterial, FindMetaPass(*defaultMaterial)};
    // Must precede the loop, because each SetPass is handed these globals.
    SetMetaGlobals(*globals, flags, mode);
    // A null object array draws nothing, though the globals have been set by then.
    for (int32_t i = 0; objects != nullptr && i < count; ++i)
        DrawObjectMetaPasses(*device, *globals, objects[i], flags, mode, fallback);
}

bool RenderGIAlbedo(int32_t width, int32_t height, const GIRenderObject* objects, int32_t count,
                    uint8_t* destination, int32_t downsampleSteps, int32_t dilationPasses, uint32_t flags,
                    bool postProcess, const int32_t* mask)
{
    // Checked here as well as in RenderGIImage only so that albedo can log the error; an invalid
    // size still returns false without a message.
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr || device->GetRenderer() == kGfxRendererNull)
    {
        ErrorString("Error: Global Illumination requires a graphics device to render albedo.");
        return false;
    }
    return RenderGIImage(kGIMetaModeAlbedo, width, height, objects, count, destination, downsampleSteps,
                         dilationPasses, flags, postProcess, mask);
}

bool RenderGIEmission(int32_t width, int32_t height, const GIRenderObject* objects, int32_t count,
                      uint8_t* destination, int32_t downsampleSteps, int32_t dilationPasses, uint32_t flags,
                      bool postProcess, const int32_t* mask)
{
    // Without a device (or on the null device) there is nothing to draw with: false, quietly.
    return RenderGIImage(kGIMetaModeEmission, width, height, objects, count, destination, downsampleSteps,
                         dilationPasses, flags, postProcess, mask);
}
