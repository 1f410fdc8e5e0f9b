/*
 * Renders a sky material into six cube faces and returns them as linear float texels.
 * CaptureSkyboxEnvironment checks the device, opens a frame if none is open, takes a temporary
 * target and saves the device state. DrawAndReadFaces then draws, reads back, flips if needed and
 * converts one face at a time through a single reused buffer. State is put back in reverse order:
 * device state first, then the target, then the frame.
 */
#include "Runtime/Lighting/GI/Realtime/GISkyboxCapture.h"

#include <cstring>

#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"
#include "Runtime/Lighting/GI/Realtime/GIGammaToLinear.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightBuiltinRows.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/SkyboxDrawing.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/RendererScene/DeviceMatrixScope.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

namespace
{
constexpr int kCaptureFaceCount = 6;
constexpr int kLinearColorSpace = 1;
// The six-sided sky's pass for each face, in the faces' order.
constexpr int kSixSidedPassOfFace[kCaptureFaceCount] = {2, 3, 4, 5, 0, 1};

// Each face's view: its right and up axes and its direction (the view looks down -z).
struct FaceBasis
{
    Vector3f right;
    Vector3f up;
    Vector3f direction;
};
const FaceBasis kFaceBases[kCaptureFaceCount] = {
    {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}},  {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
    {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},   {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
};

// The rows are the face's axes, with the direction negated because the view looks down -z. For the
// +X face the point (1, 0, 0) lands at view z = -1, in front of the camera. There is no
// translation, so the camera sits at the origin.
Matrix4x4f FaceView(const FaceBasis& basis)
{
    Matrix4x4f view;
    view.SetIdentity();
    const Vector3f rows[3] = {basis.right, basis.up, -basis.direction};
    for (int row = 0; row < 3; ++row)
    {
        view.Get(row, 0) = rows[row].x;
        view.Get(row, 1) = rows[row].y;
        view.Get(row, 2) = rows[row].z;
    }
    return view;
}

// Returns 0 when the shader, its runtime form or an active subshader is absent, and the sky is
// then drawn as a sphere.
int SixSidedPassCount(Material& sky)
{
    Shader* shader = sky.GetShader();
    Tessarine::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    Tessarine::SubShader* subShader = runtime != nullptr ? runtime->GetActiveSubShader() : nullptr;
    return subShader != nullptr ? subShader->GetPassCount() : 0;
}

// The sun shines from where it points; the sky's shaders take its backward direction and no
// colour, so the capture holds the sky alone.
void SetCaptureLighting(GfxDevice& device, const RenderSettings& settings)
{
    // Used as it stands when there is no sun, or when the sun has no game object or transform.
    Vector3f backward(0.0f, 0.0f, -1.0f);
    if (const Light* sun = settings.GetSun())
    {
        const GameObject* gameObject = sun->GetGameObject();
        const auto* transform =
            gameObject != nullptr ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
        if (transform != nullptr)
            backward = transform->TransformDirection(Vector3f(0.0f, 0.0f, -1.0f));
    }
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const LightBuiltinRows& rows = GetLightBuiltinRows();
    // A w of 0 marks the vector as a direction, not a position.
    values.SetVector(rows.worldSpaceLightPos0, Vector4f(backward.x, backward.y, backward.z, 0.0f));
    values.SetVector(rows.lightColor0, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
}

// Swaps rows from both ends towards the middle, in place. The middle row of an odd count stays
// where it is, and fewer than two rows are left untouched.
void FlipRows(uint8_t* pixels, int32_t rowBytes, int32_t rows)
{
    dynamic_array<uint8_t> row(kMemTempAlloc);
    row.resize(size_t(rowBytes));
    for (int32_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom)
    {
        std::memcpy(row.data(), pixels + size_t(top) * size_t(rowBytes), size_t(rowBytes));
        std::memcpy(pixels + size_t(top) * size_t(rowBytes), pixels + size_t(bottom) * size_t(rowBytes),
                    size_t(rowBytes));
        std::memcpy(pixels + size_t(bottom) * size_t(rowBytes), row.data(), size_t(rowBytes));
    }
}

// One face from an ARGB read-back (bytes or floats) into linear RGBA floats.
void ConvertFace(const uint8_t* pixels, bool floats, int32_t texelCount, float intensity, float* out)
{
    // Only float read-backs in linear colour space need encoding first; byte values are taken as
    // gamma values in either colour space.
    const bool linearSpace = GetEffectiveColorSpace() == kLinearColorSpace;
    for (int32_t i = 0; i < texelCount; ++i, out += 4)
    {
        for (int c = 0; c < 3; ++c)
        {
            float value = 0.0f;
            if (floats)
            {
                // The + 1 skips the alpha that leads each ARGB texel: green (c = 1) of texel 2 is
                // float 2 * 4 + 1 + 1 = 10, at byte 40. The copy avoids reading a float through a
                // byte pointer.
                std::memcpy(&value, pixels + (size_t(i) * 4 + size_t(c) + 1) * sizeof(float), sizeof(float));
                value = linearSpace ? GILinearToGamma(value) : value;
            }
            else
            {
                value = float(pixels[size_t(i) * 4 + size_t(c) + 1]) / 255.0f;
            }
            // Intensity scales the gamma value and the product is then decoded, as with light
            // colours. A gamma value of 0.5 at intensity 2 gives 1.0, which stays 1.0. The curve
            // goes on above 1, so bright results are not clipped.
            out[c] = GIGammaToLinear(intensity * value);
        }
        out[3] = 1.0f;
    }
}

// What the capture changes on the device, put back afterwards; the matrices have their own scope.
struct CaptureDeviceState
{
    explicit CaptureDeviceState(GfxDevice& device)
        : m_Device(device),
          m_Viewport(device.GetViewport()),
          m_ActiveTextureID(RenderTexture::GetActive(0) != nullptr ? RenderTexture::GetActive(0)->GetInstanceID() : 0),
          m_SRGBWrite(device.GetSRGBWrite()),
          m_InvertCulling(device.GetInvertCulling())
    {
    }
    ~CaptureDeviceState()
    {
        // The target that was active may have gone meanwhile: only a live one is made active.
        RenderTexture* active =
            m_ActiveTextureID != 0 ? dynamic_cast<RenderTexture*>(Object::IDToPointer(m_ActiveTextureID)) : nullptr;
        RenderTexture::SetActive(active, 0, -1, 0);
        m_Device.SetViewport(m_Viewport);
        m_Device.SetSRGBWrite(m_SRGBWrite);
        m_Device.SetInvertCulling(m_InvertCulling);
    }
    // A copy would put the device state back a second time from its own destructor.
    CaptureDeviceState(const CaptureDeviceState&) = delete;
    CaptureDeviceState& operator=(const CaptureDeviceState&) = delete;

private:
    GfxDevice& m_Device;
    GfxRect m_Viewport;
    int32_t m_ActiveTextureID;
    bool m_SRGBWrite;
    bool m_InvertCulling;
};

// The flag travels with the texture because it also decides the read-back format, the buffer size
// and the way ConvertFace reads the pixels.
struct CaptureTarget
{
    RenderTexture* texture = nullptr;
    bool floats = false;
};

CaptureTarget TakeCaptureTarget(int32_t resolution)
{
    CaptureTarget target;
    target.floats = GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf];
    // The buffer is borrowed: the caller has to return it with ReleaseTempBuffer. The texture may
    // be null.
    target.texture = GetRenderBufferManager().GetTempBuffer(resolution, resolution, kDepthFormat24,
                                                             target.floats ? kRTFormatARGBHalf : kRTFormatARGB32, 0,
                                                             RenderBufferManager::kReadWriteLinear, 1);
    return target;
}

bool DrawAndReadFaces(GfxDevice& device, const RenderSettings& settings, Material& sky, const CaptureTarget& target,
                      int32_t resolution, float* texels)
{
    // A half-float target is read back as full floats, so a texel takes 4 * 4 = 16 bytes, against
    // 4 bytes for the byte format.
    const int32_t pixelBytes = target.floats ? 16 : 4;
    dynamic_array<uint8_t> face(kMemTempAlloc);
    face.resize(size_t(resolution) * size_t(resolution) * size_t(pixelBytes));
    const bool sixSided = SixSidedPassCount(sky) == kCaptureFaceCount;
    const bool flip = !GetGraphicsCaps().usesOpenGLConventions;
    DeviceMatrixScope matrices(device);
    Matrix4x4f projection;
    // A field of view of 90 degrees at aspect 1 covers exactly one cube face, so the six views
    // meet at their edges without gap or overlap.
    projection.SetPerspective(90.0f, 1.0f, 0.1f, 10.0f);
    device.SetProjectionMatrix(projection);
    SetCaptureLighting(device, settings);
    Matrix4x4f identity;
    identity.SetIdentity();
    bool allRead = true;
    for (int index = 0; index < kCaptureFaceCount; ++index)
    {
        device.SetViewMatrix(FaceView(kFaceBases[index]));
        device.SetWorldMatrix(identity);
        device.Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, ColorRGBAf{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
        if (sixSided)
            DrawSkyboxFace(sky, kSixSidedPassOfFace[index]);
        else
            DrawSkyboxSphere(sky);
        ImageReference image{target.floats ? kTexFormatARGBFloat : kTexFormatARGB32, resolution, resolution,
                             resolution * pixelBytes, face.data()};
        // A failed read does not stop the loop: the remaining faces are still drawn and converted,
        // and the result becomes false. The output is then already written to, so the caller must
        // go by the return value.
        allRead &= device.ReadbackImage(image, 0, 0, resolution, resolution, 0, 0);
        if (flip)
            FlipRows(face.data(), resolution * pixelBytes, resolution);
        // Each face fills resolution * resolution * 4 floats. At resolution 4, face 2 starts at
        // float 2 * 4 * 4 * 4 = 128, and the whole output needs 384.
        ConvertFace(face.data(), target.floats, resolution * resolution, settings.m_AmbientIntensity,
                    texels + size_t(index) * size_t(resolution) * size_t(resolution) * 4);
    }
    return allRead;
}
}  // namespace

bool CaptureSkyboxEnvironment(const RenderSettings& settings, Material& sky, int32_t resolution, float* texels)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr || device->GetRenderer() == kGfxRendererNull ||
        !GetGraphicsCaps().hasRenderToTexture || texels == nullptr || resolution <= 0)
        return false;
    // A frame that was already open belongs to the caller, so only a frame begun here is ended, on
    // each way out.
    const bool beganFrame = !device->IsInsideFrame();
    if (beganFrame)
        device->BeginFrame();
    if (!device->IsValidState())
    {
        if (beganFrame)
            device->EndFrame();
        return false;
    }
    const CaptureTarget target = TakeCaptureTarget(resolution);
    if (target.texture == nullptr)
    {
        if (beganFrame)
            device->EndFrame();
        return false;
    }
    bool read = false;
    {
        // The inner block ends the saved state's life before the target is released, so the
        // temporary texture is no longer active when it goes back to the pool.
        CaptureDeviceState saved(*device);
        RenderTexture::SetActive(target.texture, 0, -1, 0);
        device->SetInvertCulling(true);
        read = DrawAndReadFaces(*device, settings, sky, target, resolution, texels);
    }
    GetRenderBufferManager().ReleaseTempBuffer(target.texture);
    if (beganFrame)
        device->EndFrame();
    return read;
}
