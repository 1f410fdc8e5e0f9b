// Links: CameraRendering Lighting ObjectModel CoreServices
#include <cstddef>
#include <cstdint>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// Reads the same bytes as quality, camera and graphics settings, first with the plain stream
// reader and then with the byte-swapping one. ReadAndRepair creates an object, lets ReadStored
// fill it, uses it and deletes it before the next one starts. Quality and camera go through
// CheckConsistency between the read and the checks, because raw stored values may be out of range
// until then.
template <class Reader, class T>
void ReadStored(const uint8_t* data, size_t size, T& object, const char* className)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    MemoryCacheReader source(bytes);
    Reader transfer(0);
    transfer.GetStream().Init(source, 0, size);
    transfer.TransferRoot(object, className);
}

template <class T>
T* NewObject()
{
    return NewLabeled<T>(kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
}

template <class Reader>
void ReadAndRepair(const uint8_t* data, size_t size)
{
    // Whatever the stored levels said, the repaired list has a current level and every value
    // in its range.
    QualitySettings* quality = NewObject<QualitySettings>();
    ReadStored<Reader>(data, size, *quality, "QualitySettings");
    quality->CheckConsistency();
    const QualitySetting& current = quality->GetCurrent();
    // The lodBias test is negated so that NaN traps too: NaN >= 0 is false and the negation is
    // true, whereas lodBias < 0 would let NaN pass.
    if (current.antiAliasing > 8 || current.shadowCascades < 1 || current.vSyncCount > 2 || !(current.lodBias >= 0.0f))
        __builtin_trap();
    quality->SetShadowDistance(current.shadowDistance);
    DeleteLabeled(quality, kMemBaseObject);

    // Stored planes and paths become ones the camera can render with or rejects.
    Camera* camera = NewObject<Camera>();
    ReadStored<Reader>(data, size, *camera, "Camera");
    camera->CheckConsistency();
    // Rendering paths -1 to 3 pass, both ends included, so a stored 7 that survived the repair
    // would trap here.
    if (camera->GetStoredRenderingPath() < -1 || camera->GetStoredRenderingPath() > 3 || camera->GetTargetDisplay() < 0)
        __builtin_trap();
    camera->IsValidToRender();
    camera->GetProjectionMatrix();
    camera->GetSkyboxProjectionMatrix(camera->GetNear());
    DeleteLabeled(camera, kMemBaseObject);

    GraphicsSettings* graphics = NewObject<GraphicsSettings>();
    ReadStored<Reader>(data, size, *graphics, "GraphicsSettings");
    for (int index = 0; index < 3; ++index)
        graphics->GetBuiltinShaderSettings(index);
    DeleteLabeled(graphics, kMemBaseObject);
}
}  // namespace

// Camera, graphics and quality settings come from scene and global-manager files.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The comma expression gives the static a value of true, and a function-local static is
    // initialised once, so the runtime starts on the first input and later inputs skip it.
    static const bool started = (StartQuietRuntimeForFuzzing(), true);
    (void)started;
    ReadAndRepair<StreamReadTransfer>(data, size);
    ReadAndRepair<SwappedStreamReadTransfer>(data, size);
    return 0;
}
