/*
 * Lets a test run the mixer without a sound device: stop the output, begin a capture, mix a number
 * of blocks, take the samples and write them to a WAV file. The functions reach straight into the
 * system's public state, and the capture calls take its lock.
 */
#include "Platform/FMOD/FMODTesting.h"

#include <sndfile.h>

#include <cstring>

#include "Platform/FMOD/FMODSystem.h"
#include "Platform/FMOD/OutputDevice.h"

namespace FMOD
{
void Test_StopOutput(System* system)
{
    if (system == nullptr || system->m_Device == nullptr)
        return;
    // Stop comes before the delete so the device is not destroyed while running. The lock is not
    // held here: the mixer takes it for each block, so waiting for a mixing thread with it held
    // could deadlock.
    system->m_Device->Stop();
    delete system->m_Device;
    // A second call now returns early instead of deleting twice.
    system->m_Device = nullptr;
}

void Test_MixBlocks(System* system, int blocks)
{
    if (system == nullptr)
        return;
    std::vector<float> block;
    for (int i = 0; i < blocks; ++i)
    {
        // Locked per block, so other threads can get in between blocks; the buffer is resized each
        // time in case the block length changed meanwhile.
        std::lock_guard<std::recursive_mutex> lock(system->m_Lock);
        block.resize(size_t(system->m_BlockLength) * size_t(system->OutputChannels()));
        system->MixBlock(block.data());
    }
}

void Test_BeginCapture(System* system)
{
    std::lock_guard<std::recursive_mutex> lock(system->m_Lock);
    system->m_Capture.clear();
    system->m_Capturing = true;
}

std::vector<float> Test_TakeCapture(System* system)
{
    std::lock_guard<std::recursive_mutex> lock(system->m_Lock);
    system->m_Capturing = false;
    std::vector<float> capture;
    // Hands the samples over without copying and leaves m_Capture empty.
    capture.swap(system->m_Capture);
    return capture;
}

bool Test_WriteCaptureWAV(const std::vector<float>& capture, int sampleRate, const std::string& path, int bitsPerSample)
{
    if (bitsPerSample != 16 && bitsPerSample != 32)
        return false;
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    info.samplerate = sampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | (bitsPerSample == 16 ? SF_FORMAT_PCM_16 : SF_FORMAT_FLOAT);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return false;
    // A mix louder than full scale is clipped rather than wrapped around.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // Two floats make a frame, so an odd last float is dropped: 5 floats give 2 frames.
    sf_count_t frames = static_cast<sf_count_t>(capture.size() / 2);
    bool written = sf_writef_float(file, capture.data(), frames) == frames;
    // The close comes first in the test so that the file is closed even after a short write.
    return sf_close(file) == 0 && written;
}

void Test_SignalDeviceListChanged(System* system)
{
    std::lock_guard<std::recursive_mutex> lock(system->m_Lock);
    system->m_DeviceListChanged = true;
}
}  // namespace FMOD
