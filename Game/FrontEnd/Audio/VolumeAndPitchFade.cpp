/*
 * Moves a source's volume and pitch one eased step toward their targets.
 */
#include "Game/FrontEnd/Audio/VolumeAndPitchFade.h"

#include "Game/FrontEnd/FrameEasing.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Math/Mathf.h"

namespace Game
{
void StepVolumeAndPitch(OrvexEngine::AudioSource* source, float volume, float pitch, float rate)
{
    // One factor for both: at 0.25 toward 0, volume 0.8 becomes 0.6 and pitch 1 becomes 0.75.
    const float t = EaseFactor(rate);
    source->set_volume(OrvexEngine::Mathf::Lerp(source->get_volume(), volume, t));
    source->set_pitch(OrvexEngine::Mathf::Lerp(source->get_pitch(), pitch, t));
}
}
