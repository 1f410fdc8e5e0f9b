#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Host/Layer.h"
#include "Platform/Media/MediaAsset.h"

// Stand-in for player items, the player, audio mixes, the player layer and the shared audio
// session. Nothing is decoded: a player's clock moves only when a test steps it, by the step
// times the rate, and stops at the end of its item, which posts the end-of-play notification.
// Key-value observations are plain callbacks, told at once when registered (the "initial"
// option) and on every change. Main thread only.
constexpr const char* kPlayerItemDidPlayToEndTimeNotification = "AVPlayerItemDidPlayToEndTimeNotification";
constexpr const char* kAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";

struct HostAudioMixInputParameters
{
    int32_t trackID = 0;
    float volume = 1;
    MediaTime atTime;
};
struct HostAudioMix
{
    std::vector<HostAudioMixInputParameters> inputParameters;
};

enum class HostPlayerItemStatus
{
    unknown = 0,
    readyToPlay = 1,
    failed = 2,
};

class HostPlayerItem : public std::enable_shared_from_this<HostPlayerItem>
{
public:
    // The item becomes ready to play (or fails, for an asset that is not playable) on a later
    // pass of the main run loop.
    static std::shared_ptr<HostPlayerItem> Create(std::shared_ptr<HostURLAsset> asset);
    explicit HostPlayerItem(std::shared_ptr<HostURLAsset> asset) : m_Asset(std::move(asset)) {}

    HostURLAsset* Asset() const { return m_Asset.get(); }
    const std::shared_ptr<HostURLAsset>& SharedAsset() const { return m_Asset; }
    HostPlayerItemStatus Status() const { return m_Status; }
    const HostError& Error() const { return m_Error; }
    MediaTime Duration() const { return m_Status == HostPlayerItemStatus::readyToPlay ? m_Asset->Duration() : MediaTime{}; }
    MediaTime CurrentTime() const { return m_Time; }

    using StatusObserver = std::function<void(HostPlayerItem*, HostPlayerItemStatus)>;
    void ObserveStatus(StatusObserver observer);
    void RemoveStatusObserver() { m_StatusObserver = nullptr; }
    bool IsStatusObserved() const { return static_cast<bool>(m_StatusObserver); }

    std::shared_ptr<HostAudioMix> audioMix;

    // The player's side.
    void SetTime(MediaTime time) { m_Time = time; }
    void SetStatus(HostPlayerItemStatus status, const HostError& error = {});

private:
    std::shared_ptr<HostURLAsset> m_Asset;
    HostPlayerItemStatus m_Status = HostPlayerItemStatus::unknown;
    HostError m_Error;
    MediaTime m_Time = kMediaTimeZero;
    StatusObserver m_StatusObserver;
};

class HostPlayer
{
public:
    explicit HostPlayer(std::shared_ptr<HostPlayerItem> item) : m_Item(std::move(item)) {}

    HostPlayerItem* CurrentItem() const { return m_Item.get(); }
    // The new item is taken on the player's next main run-loop pass, and announced then.
    void ReplaceCurrentItemWithPlayerItem(std::shared_ptr<HostPlayerItem> item);

    using CurrentItemObserver = std::function<void(HostPlayerItem*)>;
    void ObserveCurrentItem(CurrentItemObserver observer);
    void RemoveCurrentItemObserver() { m_CurrentItemObserver = nullptr; }
    bool IsCurrentItemObserved() const { return static_cast<bool>(m_CurrentItemObserver); }

    float Rate() const { return m_Rate; }
    void SetRate(float rate) { m_Rate = rate; }
    void Play() { m_Rate = 1; }
    void Pause() { m_Rate = 0; }
    MediaTime CurrentTime() const { return m_Item ? m_Item->CurrentTime() : kMediaTimeZero; }
    void SeekToTime(MediaTime time);
    bool allowsExternalPlayback = true;
    float volume = 1;

    // Moves the clock by seconds x rate (whole milliseconds), up to the end of the item.
    void StepClockForTest(double seconds);

private:
    std::shared_ptr<HostPlayerItem> m_Item;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    CurrentItemObserver m_CurrentItemObserver;
    float m_Rate = 0;
};

// The player layer a player view shows.
class HostPlayerLayer : public HostLayer
{
public:
    HostPlayer* player = nullptr;
};

// The shared audio session; a route change (headphones out, say) is posted as
// kAudioSessionRouteChangeNotification with no object.
class HostAudioSession
{
public:
    static HostAudioSession& SharedInstance();
    void SetActive(bool active) { m_Active = active; }
    bool IsActive() const { return m_Active; }
    static void PostRouteChangeForTest();

private:
    bool m_Active = false;
};
