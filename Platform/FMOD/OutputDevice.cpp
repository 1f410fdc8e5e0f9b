/*
 * Delivers the system's mixed blocks in real time, either to a thread that drops them or to an SDL
 * playback device. Both outputs call MixBlock under the system's m_Lock, so the block length and
 * channel count they read match the block they mix. The thread paces itself by the steady clock;
 * the SDL device pulls through a callback and keeps the unread rest of a block for the next call.
 * Stop ends the mixing, and the destructors call it again, so it must tolerate repetition.
 */
#include "Platform/FMOD/OutputDevice.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "Platform/FMOD/FMODSystem.h"

namespace FMOD
{
namespace
{
class NoSoundOutput : public OutputDevice
{
public:
    explicit NoSoundOutput(System* system) : m_System(system)
    {
        // Started in the body, when the other members are already initialised, because Run reads
        // m_Running at once.
        m_Thread = std::thread([this] { Run(); });
    }
    ~NoSoundOutput() override { Stop(); }

    void Stop() override
    {
        // The join waits for the block in progress, which needs the system's lock, so the calling
        // thread must not hold that lock here.
        m_Running.store(false);
        if (m_Thread.joinable())
            m_Thread.join();
    }

private:
    void Run()
    {
        std::vector<float> block;
        auto next = std::chrono::steady_clock::now();
        while (m_Running.load())
        {
            int rate = 44100;
            unsigned int length = 1024;
            {
                std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
                rate = m_System->m_SampleRate;
                length = m_System->m_BlockLength;
                block.resize(size_t(length) * m_System->OutputChannels());
                m_System->MixBlock(block.data());
            }
            // Counted from the previous deadline, not from now, so late wake-ups do not add up.
            // 1024 frames at 44100 Hz advance it by 23219 microseconds.
            next += std::chrono::microseconds(int64_t(length) * 1000000 / rate);
            auto now = std::chrono::steady_clock::now();
            if (next < now - std::chrono::milliseconds(200))
                next = now;  // fell far behind (a debugger, a loaded machine): do not catch up in a burst
            // Sleeps at most 5 ms at a time, so Stop never waits for a whole long block.
            while (m_Running.load() && std::chrono::steady_clock::now() < next)
                std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(next - std::chrono::steady_clock::now(),
                                                                                          std::chrono::milliseconds(5)));
        }
    }

    System* m_System;
    std::atomic<bool> m_Running{true};
    std::thread m_Thread;
};

bool InitAudioLibrary()
{
    return (SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

class PlaybackDevice : public OutputDevice
{
public:
    PlaybackDevice(System* system, SDL_AudioDeviceID device) : m_Device(device), m_System(system) {}
    ~PlaybackDevice() override { Stop(); }

    void Stop() override
    {
        // SDL waits for a running callback before it closes the device, so Fill cannot touch this
        // object afterwards. The zero makes a second Stop do nothing.
        if (m_Device != 0)
            SDL_CloseAudioDevice(m_Device);
        m_Device = 0;
    }

    static void Fill(void* userData, Uint8* stream, int length)
    {
        static_cast<PlaybackDevice*>(userData)->FillBytes(reinterpret_cast<float*>(stream), size_t(length) / sizeof(float));
    }

    SDL_AudioDeviceID m_Device;

private:
    void FillBytes(float* out, size_t count)
    {
        std::lock_guard<std::recursive_mutex> lock(m_System->m_Lock);
        while (count > 0)
        {
            // The request need not match the block length. With 2048 floats per block, a request
            // for 3000 takes one whole block and 952 floats of the next; the other 1096 wait in
            // m_Pending for the next callback.
            if (m_Pending.empty())
            {
                m_Pending.resize(size_t(m_System->m_BlockLength) * m_System->OutputChannels());
                m_System->MixBlock(m_Pending.data());
                m_Read = 0;
            }
            size_t taken = std::min(count, m_Pending.size() - m_Read);
            std::memcpy(out, m_Pending.data() + m_Read, taken * sizeof(float));
            out += taken;
            count -= taken;
            m_Read += taken;
            if (m_Read == m_Pending.size())
                m_Pending.clear();
        }
    }

    System* m_System;
    std::vector<float> m_Pending;
    size_t m_Read = 0;
};
}  // namespace

OutputDevice* StartNoSoundOutput(System* system) { return new NoSoundOutput(system); }

OutputDevice* StartPlaybackDevice(System* system, const std::string& deviceName)
{
    if (!InitAudioLibrary())
        return nullptr;
    // Created before the device is opened, since the callback needs its address as user data.
    PlaybackDevice* output = new PlaybackDevice(system, 0);
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = system->m_SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(system->OutputChannels());
    wanted.samples = static_cast<Uint16>(system->m_BlockLength);
    wanted.callback = &PlaybackDevice::Fill;
    wanted.userdata = output;
    SDL_AudioSpec obtained;
    output->m_Device = SDL_OpenAudioDevice(deviceName.empty() ? nullptr : deviceName.c_str(), 0, &wanted, &obtained, 0);
    if (output->m_Device == 0)
    {
        delete output;
        return nullptr;
    }
    // SDL opens devices paused; the callback runs only from here on.
    SDL_PauseAudioDevice(output->m_Device, 0);
    return output;
}

FMOD_GUID GuidFromName(const std::string& name)
{
    // Two 64-bit FNV-1a hashes with different seeds fill the 16 bytes.
    uint64_t first = 0xcbf29ce484222325ull;
    uint64_t second = 0x84222325cbf29ce4ull;
    for (unsigned char c : name)
    {
        first = (first ^ c) * 0x100000001b3ull;
        second = (second ^ c) * 0x100000001b3ull;
    }
    FMOD_GUID guid;
    std::memcpy(&guid, &first, 8);
    std::memcpy(reinterpret_cast<uint8_t*>(&guid) + 8, &second, 8);
    return guid;
}

std::vector<PlaybackDriver> ListPlaybackDrivers()
{
    std::vector<PlaybackDriver> drivers;
    if (!InitAudioLibrary())
        return drivers;
    int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i)
    {
        const char* name = SDL_GetAudioDeviceName(i, 0);
        std::string text = name != nullptr ? name : "";
        // A device without a name is still listed, so positions here equal SDL's device indices.
        drivers.push_back({text, GuidFromName(text)});
    }
    return drivers;
}
}  // namespace FMOD
