// Links: ObjectModel AssetLoading CoreServices
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Color/BakedGradient.h"
#include "Runtime/CoreServices/Color/Gradient.h"
#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"

namespace
{
template <class Reader, class T>
void ReadStored(const uint8_t* data, size_t size, T& value)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    MemoryCacheReader source(bytes);
    Reader transfer(0);
    transfer.GetStream().Init(source, 0, size);
    transfer.TransferRoot(value, T::GetTypeString());
}

template <class Reader>
void ReadEvaluateAndBake(const uint8_t* data, size_t size)
{
    Gradient gradient;
    ReadStored<Reader>(data, size, gradient);
    // Whatever the stored counts said, evaluation and baking stay inside the key arrays.
    for (float t : {-1.0f, 0.0f, 0.37f, 1.0f, 2.0f})
        gradient.Evaluate(t);
    BakedGradient baked;
    BakedGradient::Bake(gradient, baked);

    // Stored keys may be unsorted, infinite or NaN; evaluation must stay inside the keys.
    AnimationCurve curve;
    ReadStored<Reader>(data, size, curve);
    for (float t : {-3.0f, 0.0f, 0.5f, 7.0f})
    {
        curve.Evaluate(t);
        curve.EvaluateWithoutCache(t);
    }
}
}  // namespace

// Stored gradients and curves come from data files.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadEvaluateAndBake<StreamReadTransfer>(data, size);
    ReadEvaluateAndBake<SwappedStreamReadTransfer>(data, size);
    return 0;
}
