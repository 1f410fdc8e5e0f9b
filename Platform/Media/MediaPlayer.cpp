/*
 * Drives player items and a player whose clock is moved by hand. Item readiness and item
 * replacement are queued on the main run loop, while seeks and clock steps act at once. The player
 * keeps no time of its own: it reads and writes the current item's, in whole milliseconds.
 * Observers are called directly from the change they report.
 */
#include "Platform/Media/MediaPlayer.h"

#include <cmath>

#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/RunLoop.h"

std::shared_ptr<HostPlayerItem> HostPlayerItem::Create(std::shared_ptr<HostURLAsset> asset)
{
    if (!asset)
        return nullptr;
    auto item = std::make_shared<HostPlayerItem>(std::move(asset));
    // The weak pointer lets an item be dropped before its turn. The asset should be loaded by
    // then, since IsPlayable is false for an unloaded one and the item fails.
    HostRunLoop::Main().Perform([weak = std::weak_ptr<HostPlayerItem>(item)] {
        std::shared_ptr<HostPlayerItem> ready = weak.lock();
        if (!ready)
            return;
        if (ready->m_Asset->IsPlayable())
            ready->SetStatus(HostPlayerItemStatus::readyToPlay);
        else
            ready->SetStatus(HostPlayerItemStatus::failed, {-11829, "Cannot Open", "This media may be damaged."});
    });
    return item;
}

void HostPlayerItem::ObserveStatus(StatusObserver observer)
{
    m_StatusObserver = std::move(observer);
    if (m_StatusObserver)
        m_StatusObserver(this, m_Status);
}

void HostPlayerItem::SetStatus(HostPlayerItemStatus status, const HostError& error)
{
    m_Status = status;
    // Callers that pass no error clear the previous one.
    m_Error = error;
    // A copy: the observer may remove itself.
    StatusObserver observer = m_StatusObserver;
    if (observer)
        observer(this, status);
}

void HostPlayer::ReplaceCurrentItemWithPlayerItem(std::shared_ptr<HostPlayerItem> item)
{
    // The queued call holds a raw this. m_Alive dies with the player, so its expired weak pointer
    // stops the call from touching a destroyed one.
    HostRunLoop::Main().Perform([this, alive = std::weak_ptr<bool>(m_Alive), item] {
        if (alive.expired())
            return;
        m_Item = item;
        CurrentItemObserver observer = m_CurrentItemObserver;
        if (observer)
            observer(m_Item.get());
    });
}

void HostPlayer::ObserveCurrentItem(CurrentItemObserver observer)
{
    m_CurrentItemObserver = std::move(observer);
    if (m_CurrentItemObserver)
        m_CurrentItemObserver(m_Item.get());
}

void HostPlayer::SeekToTime(MediaTime time)
{
    if (m_Item)
        m_Item->SetTime(time.IsValid() ? MediaTime{int64_t(std::llround(time.Seconds() * 1000)), 1000} : kMediaTimeZero);
}

void HostPlayer::StepClockForTest(double seconds)
{
    // Written as a negation so that NaN is turned away as well as zero and negative steps.
    if (!m_Item || m_Rate == 0 || !(seconds > 0))
        return;
    const MediaTime end = m_Item->Duration();
    const int64_t now = std::llround(m_Item->CurrentTime().Seconds() * 1000);
    // From 1.000 s, a step of 0.5 s at rate 2 gives 1000 + 1000 = 2000 ms.
    int64_t next = now + std::llround(seconds * m_Rate * 1000);
    // An item that is not ready has an invalid duration, so its clock runs on without an end.
    const bool reachedEnd = end.IsValid() && MediaTimeCompare(MediaTime{next, 1000}, end) >= 0;
    if (reachedEnd)
        next = std::llround(end.Seconds() * 1000);
    m_Item->SetTime(MediaTime{next, 1000});
    if (reachedEnd)
    {
        // Stopped before the post, so a rate set by an observer during it is not overwritten.
        m_Rate = 0;
        HostPostNotification(kPlayerItemDidPlayToEndTimeNotification, m_Item.get());
    }
}

HostAudioSession& HostAudioSession::SharedInstance()
{
    static HostAudioSession session;
    return session;
}

void HostAudioSession::PostRouteChangeForTest()
{
    HostPostNotification(kAudioSessionRouteChangeNotification, nullptr);
}
