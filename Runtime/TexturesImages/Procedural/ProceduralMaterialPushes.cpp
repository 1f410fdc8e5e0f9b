/*
 * Turns a block's inputs and outputs into engine calls, each in a pass 0 for values and a pass 1
 * for hints. ApplyInputs collects the package UIDs of the altered outputs in `dirtyOutputs`, and
 * ApplyTextureOutputs filters these down to what the engine must compute. The input marks live
 * through pass 0 and are cleared in pass 1, so both passes have to run, in that order.
 */
#include <cmath>
#include <vector>

#include "Platform/Substance/SubstanceEngine.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterialData.h"
#include "Runtime/TexturesImages/Procedural/SubstanceHandleRecord.h"

namespace
{
int32_t TruncatedInputComponent(float value)
{
    // NaN and the infinities become 0 rather than being clamped.
    if (!std::isfinite(value))
        return 0;
    // Converting a float outside the int32 range is undefined in C++. 2147483520 is the largest
    // float below 2^31, as 2147483647 would round up to 2^31. So 3.9 gives 3, -3.9 gives -3 and
    // 3e9 gives 2147483520.
    return static_cast<int32_t>(std::fmax(std::fmin(value, 2147483520.0f), -2147483520.0f));
}

bool IsUnsupportedInputType(int32_t internalType)
{
    return internalType == 6 || internalType == 7 || internalType < 0 || internalType > 10;
}

// The value push of pass 0; false when the kit refused it or the input cannot be pushed
// (reported here).
void PushInputValue(SubstanceHandle* engine, const SubstanceInput& input, const SubstanceInputImage* image, int32_t materialID,
                    SubstanceErrorReport report)
{
    if (IsUnsupportedInputType(input.internalType))
    {
        report("Unsupported substance input type", materialID, 0);
        return;
    }
    int32_t result = 0;
    if (input.internalType == kSubstanceInternalTypeImage)
    {
        if (image == nullptr)
        {
            report("Failed to apply substance input image", materialID, 0);
            return;
        }
        // An image not filled yet clears the kit's copy rather than handing it an empty descriptor.
        const void* value = image->descriptor.pixels != nullptr ? &image->descriptor : nullptr;
        result = substanceHandleSetInput(engine, 0, input.internalIndex, uint32_t(input.internalType), value, 0);
    }
    else if (input.IsIntegerType())
    {
        // Values are stored as floats, but the kit reads integer types as int32, so the components
        // are converted and not just passed on.
        int32_t value[4];
        for (int i = 0; i < 4; ++i)
            value[i] = TruncatedInputComponent(input.value.scalar[i]);
        result = substanceHandleSetInput(engine, 0, input.internalIndex, uint32_t(input.internalType), value, 0);
    }
    else
    {
        result = substanceHandleSetInput(engine, 0, input.internalIndex, uint32_t(input.internalType), input.value.scalar, 0);
    }
    if (result != 0)
        report("Failed to apply substance input", materialID, 0);
}
}  // namespace

void ProceduralMaterialData::ApplyInputs(bool& changed, int pass, std::set<uint32_t>& dirtyOutputs, SubstanceErrorReport report)
{
    SubstanceHandle* engine = m_HandleRecord != nullptr ? m_HandleRecord->engineHandle : nullptr;
    if (engine == nullptr)
        return;
    size_t imageIndex = 0;
    for (SubstanceInput& input : m_Inputs)
    {
        // A fixed built-in has its value in the linked data, so it is passed over unless it is
        // dirty.
        bool builtIn = HasFlag(kProceduralFixedBuiltIns) && input.IsBuiltInLinkInput();
        bool dirty = (input.flags & kSubstanceInputDirty) != 0;
        if (dirty)
            changed = true;
        else if (builtIn)
            continue;

        if (pass == 1)
        {
            if (input.flags & (kSubstanceInputChanged | kSubstanceInputAlwaysHint))
            {
                if (!(input.flags & kSubstanceInputNeverHint))
                {
                    // A hint names the input without a value, hence the null pointer.
                    int32_t result = substanceHandleSetInput(engine, kSubstanceSetInputHint, input.internalIndex,
                                                             uint32_t(input.internalType), nullptr, 0);
                    if (result != 0)
                        report("Failed to apply substance input as hint", materialInstanceID, uint32_t(result));
                }
                // Counts as a change even for an input that never sends a hint.
                changed = true;
                input.flags &= ~uint32_t(kSubstanceInputChanged);
            }
            input.flags &= ~uint32_t(kSubstanceInputDirty);
            continue;
        }

        bool isImage = input.internalType == kSubstanceInternalTypeImage;
        // Image inputs are pushed in each pass 0 and make their outputs dirty, but do not set
        // `changed`, so an untouched image alone starts no computation.
        if (dirty || (input.flags & kSubstanceInputChanged) || isImage)
        {
            // A dirty fixed built-in sends no value, yet its outputs still have to be generated.
            if (!builtIn)
                PushInputValue(engine, input, imageIndex < inputImages.size() ? &inputImages[imageIndex] : nullptr, materialInstanceID,
                               report);
            dirtyOutputs.insert(input.alteredTexturesUID.begin(), input.alteredTexturesUID.end());
        }
        // Images pair with image inputs by position: the third image input takes inputImages[2].
        if (isImage)
            ++imageIndex;
    }
}

void ProceduralMaterialData::ApplyTextureOutputs(bool& changed, int pass, std::set<uint32_t>& dirtyOutputs,
                                                 const std::set<uint32_t>& fromCache, std::map<uint32_t, SubstanceOutputRecord>& computing,
                                                 SubstanceErrorReport report)
{
    if (pass == 0)
        for (const SubstanceOutputRecord& record : outputRecords)
            if (record.outputKey != 0 && !record.hasUploadedSize)
            {
                dirtyOutputs.insert(SubstanceOutputRecord::PackageHalf(record.m_SubstanceTextureUID));
                changed = true;
            }
    computing.clear();
    std::vector<uint32_t> pushed;
    for (const SubstanceOutputRecord& record : outputRecords)
    {
        // The two halves serve different sides: dirty and cached outputs are tracked by package
        // UID, while the engine and `computing` use the linked UID.
        uint32_t packageUID = SubstanceOutputRecord::PackageHalf(record.m_SubstanceTextureUID);
        if (record.outputKey == 0 || dirtyOutputs.count(packageUID) == 0 || fromCache.count(packageUID) != 0)
            continue;
        uint32_t linkedUID = SubstanceOutputRecord::LinkedHalf(record.m_SubstanceTextureUID);
        computing[linkedUID] = record;
        pushed.push_back(linkedUID);
    }
    // This can undo a change seen earlier. If an input alters only package UID 7 and 7 came from
    // the cache, nothing is left to push, so `changed` goes back to false and the engine is not
    // started.
    if (pushed.empty())
    {
        dirtyOutputs.clear();
        changed = false;
        return;
    }
    SubstanceHandle* engine = m_HandleRecord != nullptr ? m_HandleRecord->engineHandle : nullptr;
    uint32_t flags = pass == 0 ? kSubstancePushOutputs : kSubstancePushOutputsAsHints;
    // A missing engine takes the same error path as a refused push.
    int32_t result = engine != nullptr ? substanceHandlePushOutputs(engine, flags, pushed.data(), uint32_t(pushed.size()), 0)
                                       : kSubstanceInvalidState;
    if (result != 0)
        report("Failed to apply substance texture outputs", materialInstanceID, uint32_t(result));
}
