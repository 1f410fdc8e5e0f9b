// Links: ObjectModel AssetLoading CoreServices
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Color/BakedGradient.h"
#include "Runtime/CoreServices/Color/Gradient.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"

namespace
{
template <class Reader>
void ReadEvaluateAndBake(const uint8_t* data, size_t size)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    MemoryCacheReader source(bytes);
    Reader transfer(0);
    transfer.GetStream().Init(source, 0, size);
    Gradient gradient;
    transfer.TransferRoot(gradient, "GradientNEW");
    // Whatever the stored counts said, evaluation and baking stay inside the key arrays.
    for (float t : {-1.0f, 0.0f, 0.37f, 1.0f, 2.0f})
        gradient.Evaluate(t);
    BakedGradient baked;
    BakedGradient::Bake(gradient, baked);
}
}  // namespace

// Stored gradients come from data files.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadEvaluateAndBake<StreamReadTransfer>(data, size);
    ReadEvaluateAndBake<SwappedStreamReadTransfer>(data, size);
    return 0;
}
