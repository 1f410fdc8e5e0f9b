/*
 * Loads a video by URL and plays it in a view's layer or frame by frame into a texture. LoadVideo
 * fetches the asset's keys off the main thread, and PrepareAsset continues on the main run loop
 * with the item and, if there is none yet, the player. Readiness needs two observer reports, the
 * item's status and the player's current item; before both have come the play calls return false.
 * For texture output PrepareReader opens a reader, and CurFrameTexture, called repeatedly, moves
 * it along with the player's clock. UnloadPlayer takes all of this down again.
 */
#include "Classes/Orvex/VideoPlayer.h"

#include <cmath>

#include "Classes/UI/VideoScaling.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/RunLoop.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"

namespace
{
constexpr uint32_t kPixelFormatBGRA = 0x42475241;  // 'BGRA'
// Process-wide: once any route change was seen, texture players keep themselves playing.
bool gAudioRouteChanged = false;

std::unique_ptr<HostLayer> MakePlayerLayer()
{
    return std::make_unique<HostPlayerLayer>();
}
}  // namespace

VideoPlayerView::VideoPlayerView(double x, double y, double width, double height)
    : HostView(x, y, width, height, MakePlayerLayer)
{
}

VideoPlayerView::~VideoPlayerView()
{
    SetPlayer(nullptr);
}

HostPlayer* VideoPlayerView::Player() const
{
    // The cast holds because the constructor gives the view its layer through MakePlayerLayer.
    return static_cast<HostPlayerLayer*>(Layer())->player;
}

void VideoPlayerView::SetPlayer(HostPlayer* player)
{
    static_cast<HostPlayerLayer*>(Layer())->player = player;
}

// m_Alive is a token for pending loads: they keep a weak reference to it instead of a bare pointer
// to the player.
VideoPlayer::VideoPlayer() : m_Alive(std::make_shared<VideoPlayer*>(this))
{
}

VideoPlayer::~VideoPlayer()
{
    // The token goes first, so a load still waiting on the main run loop finds it expired and does
    // nothing.
    m_Alive.reset();
    UnloadPlayer();
}

bool VideoPlayer::CanPlayToTexture(const std::string& url)
{
    // The asset is made just to examine the URL. This is the same file rule that PrepareReader
    // enforces, so it can be asked before loading.
    std::shared_ptr<HostURLAsset> probe = HostURLAsset::Create(url);
    return probe && probe->IsFileURL();
}

bool VideoPlayer::CheckScalingModeAspectFill(double videoWidth, double videoHeight, double screenWidth, double screenHeight)
{
    // The leading :: is needed: without it the member would call itself without end.
    return ::CheckScalingModeAspectFill(videoWidth, videoHeight, screenWidth, screenHeight);
}

bool VideoPlayer::AudioRouteChanged()
{
    return gAudioRouteChanged;
}

void VideoPlayer::ResetAudioRouteChangedForTest()
{
    gAudioRouteChanged = false;
}

bool VideoPlayer::LoadVideo(const std::string& url)
{
    // True means the load has begun, not that the video can play; later failures go to the
    // delegate.
    std::shared_ptr<HostURLAsset> asset = HostURLAsset::Create(url);
    if (!asset)
        return false;
    // The keys load off the main thread; the asset is prepared back on the main queue.
    asset->LoadValuesAsynchronouslyForKeys({"tracks", "playable"}, [alive = std::weak_ptr<VideoPlayer*>(m_Alive), asset] {
        // The weak token is locked inside the main-loop block, not before it, so a player
        // destroyed in between is noticed.
        HostRunLoop::Main().Perform([alive, asset] {
            if (std::shared_ptr<VideoPlayer*> player = alive.lock())
                (*player)->PrepareAsset(asset);
        });
    });
    return true;
}

void VideoPlayer::PrepareAsset(const std::shared_ptr<HostURLAsset>& asset)
{
    // Failures up to the playable check return before anything is replaced, so an item loaded
    // earlier stays in place.
    for (const char* key : {"tracks", "playable"})
    {
        HostError error;
        if (asset->StatusOfValueForKey(key, &error) == HostKeyValueStatus::failed)
        {
            ReportError(error, "prepareAsset");
            return;
        }
    }
    if (!asset->IsPlayable())
    {
        ReportErrorWithString("Item cannot be played", "prepareAsset");
        return;
    }
    if (m_PlayerItem)
    {
        // Must come before the reset, since the status observer is removed through the item
        // itself.
        StopObservingItem();
        m_PlayerItem.reset();
    }

    // A new load is ready only once its own item is: readiness of an earlier item does not count.
    m_AssetReady = false;
    m_PlayerReady = false;
    m_PlayerItem = HostPlayerItem::Create(asset);
    m_PlayerItem->ObserveStatus([this](HostPlayerItem* item, HostPlayerItemStatus status) { ObservedStatus(item, status); });
    // The notification is not tied to one item, so the handler compares its object with the
    // current item and ignores the end of others.
    HostAddObserver(this, kPlayerItemDidPlayToEndTimeNotification, [this](void* object) {
        if (object == m_PlayerItem.get() && delegate != nullptr)
            delegate->OnPlayerDidFinishPlayingVideo();
    });

    if (!m_Player)
    {
        m_Player = std::make_unique<HostPlayer>(m_PlayerItem);
        m_Player->ObserveCurrentItem([this](HostPlayerItem* item) { ObservedCurrentItem(item); });
        m_Player->allowsExternalPlayback = false;
        HostAudioSession::SharedInstance().SetActive(true);
        // The handler touches only the process-wide flag, so a change seen by one player counts
        // for all of them.
        HostAddObserver(this, kAudioSessionRouteChangeNotification, [](void*) { gAudioRouteChanged = true; });
    }

    if (m_Player->CurrentItem() != m_PlayerItem.get())
    {
        // The player announces its new current item when it takes it.
        m_ItemReady = false;
        // m_ItemReady is cleared before this call because the announcement may come from within
        // it; clearing it afterwards could wipe that out.
        m_Player->ReplaceCurrentItemWithPlayerItem(m_PlayerItem);
    }
    else
    {
        m_Player->SeekToTime(kMediaTimeZero);
    }
}

void VideoPlayer::ObservedCurrentItem(HostPlayerItem* item)
{
    // Only this load's item counts: an earlier replacement may still be announced.
    if (item == nullptr || item != m_PlayerItem.get())
        return;
    m_ItemReady = true;
    MarkReadyWhenBothAre();
}

void VideoPlayer::ObservedStatus(HostPlayerItem* item, HostPlayerItemStatus status)
{
    // A late report from a replaced item must not make the new load look ready.
    if (item != m_PlayerItem.get())
        return;
    if (status == HostPlayerItemStatus::readyToPlay)
    {
        const std::vector<HostAssetTrack> tracks = item->Asset()->TracksWithMediaType("vide");
        if (!tracks.empty())
        {
            m_VideoWidth = tracks[0].naturalWidth;
            m_VideoHeight = tracks[0].naturalHeight;
        }
        // Size and duration are filled in before readiness is announced, so the delegate can read
        // them in OnPlayerReady.
        m_Duration = item->Duration();
        m_AssetReady = true;
        MarkReadyWhenBothAre();
    }
    else if (status == HostPlayerItemStatus::failed)
    {
        ReportError(item->Error(), "prepareAsset");
    }
}

void VideoPlayer::MarkReadyWhenBothAre()
{
    // The two reports may come in either order. If the status comes first, m_AssetReady is true
    // but m_ItemReady is false and this returns; the current-item report then passes. The
    // m_PlayerReady test keeps repeated reports from announcing the same load twice.
    if (!m_AssetReady || !m_ItemReady || m_PlayerReady)
        return;
    // Set before the call, so the delegate may start playback from inside OnPlayerReady.
    m_PlayerReady = true;
    if (delegate != nullptr)
        delegate->OnPlayerReady();
}

void VideoPlayer::StopObservingItem()
{
    if (m_PlayerItem)
        m_PlayerItem->RemoveStatusObserver();
    // Removed by name, which leaves the audio route observer registered for the next item.
    HostRemoveObserver(this, kPlayerItemDidPlayToEndTimeNotification);
}

bool VideoPlayer::PlayWithPrepareBlock(const std::function<bool()>& prepare)
{
    if (!m_PlayerReady)
        return false;
    // Preparation runs before the player starts, and its failure leaves the player as it was. An
    // empty function means there is nothing to prepare.
    if (prepare && !prepare())
        return false;
    m_CurFrameTimestamp = m_LastFrameTimestamp = kMediaTimeZero;
    m_Player->Play();
    return true;
}

bool VideoPlayer::PlayToView(VideoPlayerView* view)
{
    // A null view still starts playback, just without attaching the player to a layer.
    return PlayWithPrepareBlock([this, view] {
        if (view != nullptr)
            view->SetPlayer(m_Player.get());
        return true;
    });
}

bool VideoPlayer::PlayToTexture()
{
    return PlayWithPrepareBlock([this] { return PrepareReader(); });
}

bool VideoPlayer::PlayVideoPlayer()
{
    return PlayWithPrepareBlock(nullptr);
}

bool VideoPlayer::PrepareReader()
{
    if (!m_PlayerReady)
        return false;
    // Each texture playback gets a new reader starting at time zero; the old one is cancelled
    // first.
    if (m_Reader)
        m_Reader->CancelReading();
    // The reader was given the output as a bare pointer, so it is destroyed before the output.
    m_Reader.reset();
    m_VideoOut.reset();

    const std::shared_ptr<HostURLAsset>& asset = m_PlayerItem->SharedAsset();
    if (!asset->IsFileURL())
    {
        ReportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return false;
    }
    HostError error;
    m_Reader = HostAssetReader::Create(asset, &error);
    if (!m_Reader)
        ReportError(error, "prepareReader");
    if (m_Reader)
    {
        m_Reader->timeRangeStart = kMediaTimeZero;
        m_Reader->timeRangeDuration = m_Duration;
    }

    const std::vector<HostAssetTrack> tracks = asset->TracksWithMediaType("vide");
    m_VideoOut = std::make_unique<HostAssetReaderTrackOutput>(tracks.empty() ? nullptr : &tracks[0], kPixelFormatBGRA);
    m_VideoOut->alwaysCopiesSampleData = false;
    // Without a reader (or a video track) nothing can take the output.
    if (!m_Reader || !m_Reader->CanAddOutput(m_VideoOut.get()))
    {
        ReportErrorWithString("canAddOutput returned false", "prepareReader");
        return false;
    }
    m_Reader->AddOutput(m_VideoOut.get());
    if (!m_Reader->StartReading())
    {
        ReportError(m_Reader->Error(), "prepareReader");
        return false;
    }
    ReleaseSample();
    CMVideoSamplingUninitialize(&m_VideoSampling);
    CMVideoSamplingInitialize(&m_VideoSampling);
    return true;
}

bool VideoPlayer::IsPlaying() const
{
    // m_PlayerReady is tested first because it also implies that m_Player exists.
    return m_PlayerReady && m_Player->Rate() != 0;
}

void VideoPlayer::Pause()
{
    if (m_PlayerReady && m_Player->Rate() != 0)
        m_Player->Pause();
}

void VideoPlayer::Resume()
{
    if (m_PlayerReady && m_Player->Rate() == 0)
        m_Player->Play();
}

void VideoPlayer::Rewind()
{
    SeekToTimestamp(kMediaTimeZero);
}

void VideoPlayer::SeekTo(float seconds)
{
    // Managed code may pass anything; a time that is not a number moves nothing.
    if (!std::isfinite(seconds))
        return;
    // The target is a whole number of seconds, with halves rounded away from zero: 2.4 becomes 2
    // and 2.5 becomes 3.
    SeekToTimestamp(MediaTime{int64_t(std::llround(double(seconds))), 1});
}

void VideoPlayer::SeekToTimestamp(MediaTime time)
{
    if (m_Player)
        m_Player->SeekToTime(time);
    m_CurFrameTimestamp = m_LastFrameTimestamp = time;
}

void VideoPlayer::ReleaseSample()
{
    if (m_CMSampleBuffer != nullptr)
        CVRelease(m_CMSampleBuffer);
    // Nulling the field lets this be called again without releasing the buffer twice.
    m_CMSampleBuffer = nullptr;
}

intptr_t VideoPlayer::CurFrameTexture()
{
    if (!m_Reader)
        return 0;
    intptr_t result = CMVideoSamplingLastSampledTexture(&m_VideoSampling);
    const MediaTime now = m_Player ? m_Player->CurrentTime() : kMediaTimeZero;

    // A route change (headphones out) pauses the player; texture playback carries on.
    if (gAudioRouteChanged && m_Player && m_Player->Rate() == 0)
        m_Player->SetRate(1);

    // With the clock unmoved, as in a pause, or the reader no longer reading, there is no new
    // frame to fetch.
    if (MediaTimeCompare(now, m_CurTime) == 0 || m_Reader->Status() != HostAssetReaderStatus::reading)
        return result;

    m_CurTime = now;
    while (m_Reader->Status() == HostAssetReaderStatus::reading)
    {
        if (MediaTimeCompare(m_CurFrameTimestamp, m_CurTime) > 0)
            break;
        // The previous sample is let go before the field is overwritten; frames the clock has
        // passed are dropped here without being uploaded.
        ReleaseSample();
        m_CMSampleBuffer = m_VideoOut->CopyNextSampleBuffer();
        if (m_CMSampleBuffer == nullptr)
        {
            // The reader ran out: texture output ends here, without an error.
            ReleaseSample();
            CMVideoSamplingUninitialize(&m_VideoSampling);
            return 0;
        }
        m_CurFrameTimestamp = CMSampleBufferGetPresentationTimeStamp(m_CMSampleBuffer);
    }
    // The current frame is not newer than the one last uploaded, so its texture still stands.
    if (MediaTimeCompare(m_LastFrameTimestamp, m_CurFrameTimestamp) >= 0)
        return result;

    m_LastFrameTimestamp = m_CurFrameTimestamp;
    size_t width = 0, height = 0;
    result = CMVideoSamplingSampleBuffer(&m_VideoSampling, m_CMSampleBuffer, &width, &height);
    // The size of the decoded frame replaces the natural size taken from the track.
    m_VideoWidth = double(width);
    m_VideoHeight = double(height);
    return result;
}

bool VideoPlayer::SetAudioVolume(float volume)
{
    if (!m_PlayerReady)
        return false;
    // The mix is built anew with one entry per sound track, starting at time zero, and replaces
    // the item's earlier mix as a whole.
    auto mix = std::make_shared<HostAudioMix>();
    for (const HostAssetTrack& track : m_PlayerItem->Asset()->TracksWithMediaType("soun"))
        mix->inputParameters.push_back({track.trackID, volume, kMediaTimeZero});
    m_PlayerItem->audioMix = mix;
    return true;
}

float VideoPlayer::DurationSeconds() const
{
    // An invalid duration is reported as zero.
    return m_Duration.IsValid() ? float(m_Duration.Seconds()) : 0.0f;
}

void VideoPlayer::UnloadPlayer()
{
    ReleaseSample();
    CMVideoSamplingUninitialize(&m_VideoSampling);
    if (m_Reader)
        m_Reader->CancelReading();
    m_Reader.reset();
    m_VideoOut.reset();
    if (m_Player)
    {
        HostRemoveObserver(this, kAudioSessionRouteChangeNotification);
        // The observers capture this player, so they are removed before it is paused and
        // destroyed, and no report arrives halfway through.
        if (m_PlayerItem)
            m_PlayerItem->RemoveStatusObserver();
        m_Player->RemoveCurrentItemObserver();
        m_Player->Pause();
        m_Player.reset();
    }
    if (m_PlayerItem)
    {
        StopObservingItem();
        m_PlayerItem.reset();
    }
    m_VideoWidth = m_VideoHeight = 0;
    m_Duration = m_CurTime = m_CurFrameTimestamp = m_LastFrameTimestamp = kMediaTimeZero;
    // With the flags down, the play, pause and volume calls do nothing until another load is
    // ready. The delegate stays set.
    m_PlayerReady = m_AssetReady = m_ItemReady = false;
}

void VideoPlayer::ReportError(const HostError& error, const char* category)
{
    // A copy: the delegate may unload this player, and with it the error's owner.
    const HostError reported = error;
    PrintConsole("[%s]Error: %s\n", category, reported.localizedDescription.c_str());
    if (!reported.localizedFailureReason.empty())
        PrintConsole("%s\n", reported.localizedFailureReason.c_str());
    // The pointer refers to the local copy, so the delegate must not keep it after the call.
    if (delegate != nullptr)
        delegate->OnPlayerError(&reported);
}

void VideoPlayer::ReportErrorWithString(const char* error, const char* category)
{
    PrintConsole("[%s]Error: %s\n", category, error);
    // Null tells the delegate that no platform error object exists; the text goes to the console
    // alone.
    if (delegate != nullptr)
        delegate->OnPlayerError(nullptr);
}
