/*
 * Forwards an audio reader's calls to a WWW, while the adapter counts its own references
 * separately and deletes itself when they run out.
 */
#include "Runtime/Audio/Clips/WWWAudioDownload.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Networking/WWW.h"

WWWAudioDownload* WWWAudioDownload::Create(WWW* download)
{
    return download != nullptr ? NewLabeled<WWWAudioDownload>(kMemAudio, download) : nullptr;
}

WWWAudioDownload::WWWAudioDownload(WWW* download) : m_Download(download)
{
    m_Download->Retain();
}

WWWAudioDownload::~WWWAudioDownload()
{
    m_Download->Release();
}

void WWWAudioDownload::LockPartialData()
{
    m_Download->LockPartialData();
}

void WWWAudioDownload::UnlockPartialData()
{
    m_Download->UnlockPartialData();
}

size_t WWWAudioDownload::GetBytesReceived()
{
    return m_Download->GetDataLength();
}

const uint8_t* WWWAudioDownload::GetBytes()
{
    return m_Download->GetData();
}

float WWWAudioDownload::GetProgress()
{
    // A finished download reports exactly 1, whatever its own progress figure says.
    return m_Download->IsDownloadComplete() ? 1.0f : m_Download->GetProgress();
}

std::string WWWAudioDownload::GetUrl()
{
    return m_Download->GetUrl();
}

void WWWAudioDownload::Release()
{
    // fetch_sub returns the count before the decrement, so 1 marks the last holder; the destructor
    // then gives back the WWW reference.
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
        DeleteLabeled(this, kMemAudio);
}
