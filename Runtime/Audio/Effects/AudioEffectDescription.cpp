/*
 * Builds the record that the units of one effect share and hands it out by reference count.
 * Creation takes a flat copy of the plug-in's definition, fills the kit's description from it and
 * the adapter's callbacks, then swaps the borrowed parameter array and description texts for
 * private copies. The final release frees those copies together with the record.
 */
#include "Runtime/Audio/Effects/AudioEffectDescription.h"

#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
// Null text stays null, and a failed allocation gives null as well, so callers can't tell the two
// apart. The copy takes length + 1 bytes to include the terminator.
char* CopyEffectText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    size_t length = std::strlen(text);
    char* copy = static_cast<char*>(ORVEX_MALLOC(kMemAudio, length + 1));
    if (copy != nullptr)
        std::memcpy(copy, text, length + 1);
    return copy;
}

// The source may fill its field without a terminator, hence strnlen, and the result is cut to fit
// and terminated. With a targetSize of 16, a 20-character source keeps 15 characters and the
// terminator goes to index 15. targetSize must be at least 1.
void CopyFixedText(char* target, size_t targetSize, const char* source, size_t sourceSize)
{
    size_t length = strnlen(source, sourceSize);
    if (length >= targetSize)
        length = targetSize - 1;
    std::memcpy(target, source, length);
    target[length] = '\0';
}

// The plug-in's parameter array and the kit's, both private; false when memory runs out.
bool CopyEffectParameters(AudioEffectDescription& description, const AudioEffectDefinition& definition)
{
    // A null array counts as no parameters, whatever count the plug-in gives.
    uint32_t count = definition.parameterDefinitions != nullptr ? definition.parameterCount : 0;
    description.definition.parameterCount = count;
    // The flat copy still points at the plug-in's array. Clearing it here means a failed return
    // leaves nothing borrowed or half-made in the description.
    description.definition.parameterDefinitions = nullptr;
    description.fmod.numparameters = int(count);
    description.fmod.paramdesc = nullptr;
    if (count == 0)
        return true;
    auto* parameters = static_cast<AudioEffectParameterDefinition*>(
        ORVEX_MALLOC(kMemAudio, sizeof(AudioEffectParameterDefinition) * count));
    auto* kitParameters = static_cast<FMOD_DSP_PARAMETERDESC*>(ORVEX_MALLOC(kMemAudio, sizeof(FMOD_DSP_PARAMETERDESC) * count));
    if (parameters == nullptr || kitParameters == nullptr)
    {
        ORVEX_FREE(kMemAudio, parameters);
        ORVEX_FREE(kMemAudio, kitParameters);
        return false;
    }
    std::memcpy(parameters, definition.parameterDefinitions, sizeof(AudioEffectParameterDefinition) * count);
    std::memset(kitParameters, 0, sizeof(FMOD_DSP_PARAMETERDESC) * count);
    for (uint32_t index = 0; index < count; ++index)
    {
        AudioEffectParameterDefinition& parameter = parameters[index];
        // The memcpy brought over the plug-in's text pointer; this replaces it with an owned copy.
        parameter.description = CopyEffectText(definition.parameterDefinitions[index].description);
        FMOD_DSP_PARAMETERDESC& kit = kitParameters[index];
        kit.min = parameter.minimum;
        kit.max = parameter.maximum;
        kit.defaultval = parameter.defaultValue;
        CopyFixedText(kit.name, sizeof(kit.name), parameter.name, sizeof(parameter.name));
        CopyFixedText(kit.label, sizeof(kit.label), parameter.unit, sizeof(parameter.unit));
        // Both arrays share one text, which FreeEffectDescription frees through the definition's
        // array alone.
        kit.description = parameter.description;
    }
    description.definition.parameterDefinitions = parameters;
    description.fmod.paramdesc = kitParameters;
    return true;
}

void FreeEffectDescription(AudioEffectDescription* description)
{
    // The texts are reached through the array, so they go before it.
    AudioEffectParameterDefinition* parameters = description->definition.parameterDefinitions;
    for (uint32_t index = 0; parameters != nullptr && index < description->definition.parameterCount; ++index)
        ORVEX_FREE(kMemAudio, const_cast<char*>(parameters[index].description));
    ORVEX_FREE(kMemAudio, parameters);
    ORVEX_FREE(kMemAudio, description->fmod.paramdesc);
    DeleteLabeled(description, kMemAudio);
}
}  // namespace

AudioEffectDescription* CreateAudioEffectDescription(const AudioEffectDefinition& definition,
                                                     const AudioEffectAdapterCallbacks& callbacks)
{
    AudioEffectDescription* description = NewLabeled<AudioEffectDescription>(kMemAudio);
    if (description == nullptr)
        return nullptr;
    // Kit fields that are not set below stay zero or null.
    std::memset(&description->fmod, 0, sizeof(description->fmod));
    description->definition = definition;
    description->referenceCount = 1;
    CopyFixedText(description->fmod.name, sizeof(description->fmod.name), definition.name, sizeof(definition.name));
    description->fmod.create = callbacks.create;
    description->fmod.release = callbacks.release;
    description->fmod.reset = callbacks.reset;
    description->fmod.read = callbacks.read;
    description->fmod.setposition = callbacks.setPosition;
    description->fmod.setparameter = callbacks.setParameter;
    description->fmod.getparameter = callbacks.getParameter;
    if (!CopyEffectParameters(*description, definition))
    {
        // CopyEffectParameters has already freed its arrays, so the record is all that is left to
        // delete.
        DeleteLabeled(description, kMemAudio);
        return nullptr;
    }
    return description;
}

void RetainAudioEffectDescription(AudioEffectDescription* description)
{
    if (description != nullptr)
        ++description->referenceCount;
}

void ReleaseAudioEffectDescription(AudioEffectDescription* description)
{
    if (description != nullptr && --description->referenceCount == 0)
        FreeEffectDescription(description);
}
