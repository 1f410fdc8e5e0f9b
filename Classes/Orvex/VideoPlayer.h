#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes/Orvex/CMVideoSampling.h"
#include "Platform/Host/View.h"
#include "Platform/Media/AssetReader.h"
#include "Platform/Media/MediaPlayer.h"

// What a VideoPlayer tells its owner: ready (once per load), finished, failed (the error, or
// null for a failure described only by text).
class VideoPlayerDelegate
{
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void OnPlayerReady() = 0;
    virtual void OnPlayerDidFinishPlayingVideo() = 0;
    virtual void OnPlayerError(const HostError* error) = 0;
};

// A view whose layer shows a player.
class VideoPlayerView : public HostView
{
public:
    VideoPlayerView(double x, double y, double width, double height);
    ~VideoPlayerView() override;
    HostPlayer* Player() const;
    void SetPlayer(HostPlayer* player);
};

// Plays one video asset, into a view or frame by frame into a texture of the selected
// rendering API. Loading is asynchronous; the player is ready once both its item is ready to
// play and it has taken the item as its current one, in either order. Texture frames are read
// from an asset reader in step with the player's clock. Main thread only.
class VideoPlayer
{
public:
    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Only file URLs can be read frame by frame.
    static bool CanPlayToTexture(const std::string& url);
    static bool CheckScalingModeAspectFill(double videoWidth, double videoHeight, double screenWidth, double screenHeight);

    VideoPlayerDelegate* delegate = nullptr;

    // True when an asset could be made for the URL; loading goes on asynchronously.
    bool LoadVideo(const std::string& url);
    bool PlayToView(VideoPlayerView* view);
    bool PlayToTexture();
    // Plays without a target: the caller shows the player itself.
    bool PlayVideoPlayer();
    bool PlayWithPrepareBlock(const std::function<bool()>& prepare);

    bool IsPlaying() const;
    void Pause();
    void Resume();
    void Rewind();
    void SeekTo(float seconds);
    void SeekToTimestamp(MediaTime time);
    // Called once per rendered frame with the texture cache's context current: the texture
    // of the frame at the player's time, 0 when there is none.
    intptr_t CurFrameTexture();
    bool SetAudioVolume(float volume);

    bool ReadyToPlay() const { return m_PlayerReady; }
    double VideoWidth() const { return m_VideoWidth; }
    double VideoHeight() const { return m_VideoHeight; }
    MediaTime Duration() const { return m_Duration; }
    float DurationSeconds() const;
    void UnloadPlayer();
    HostPlayer* Player() const { return m_Player.get(); }
    // The reader's video output while playing to a texture, else null.
    const HostAssetReaderTrackOutput* VideoOutput() const { return m_VideoOut.get(); }

    void ReportError(const HostError& error, const char* category);
    void ReportErrorWithString(const char* error, const char* category);

    // Whether any player has seen an audio route change in this process.
    static bool AudioRouteChanged();
    static void ResetAudioRouteChangedForTest();

private:
    void PrepareAsset(const std::shared_ptr<HostURLAsset>& asset);
    bool PrepareReader();
    void ObservedStatus(HostPlayerItem* item, HostPlayerItemStatus status);
    void ObservedCurrentItem(HostPlayerItem* item);
    void MarkReadyWhenBothAre();
    void StopObservingItem();
    void ReleaseSample();

    std::shared_ptr<HostPlayerItem> m_PlayerItem;
    std::unique_ptr<HostPlayer> m_Player;
    std::unique_ptr<HostAssetReader> m_Reader;
    std::unique_ptr<HostAssetReaderTrackOutput> m_VideoOut;
    CMSampleBuffer* m_CMSampleBuffer = nullptr;
    CMVideoSampling m_VideoSampling;
    MediaTime m_Duration = kMediaTimeZero;
    MediaTime m_CurTime = kMediaTimeZero;
    MediaTime m_CurFrameTimestamp = kMediaTimeZero;
    MediaTime m_LastFrameTimestamp = kMediaTimeZero;
    double m_VideoWidth = 0, m_VideoHeight = 0;
    bool m_PlayerReady = false;
    bool m_AssetReady = false;
    bool m_ItemReady = false;
    // Completions queued on the run loop find this empty once the player is gone.
    std::shared_ptr<VideoPlayer*> m_Alive;
};
