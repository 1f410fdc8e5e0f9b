#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Media/MediaTime.h"
#include "Platform/Media/MovieDescription.h"

// Stand-in for URL assets and their tracks. A file URL ("file://" and a path) names a movie
// description file (MovieDescription.h); any other URL with a scheme names a movie a test
// registered for it (there is no network). Keys load asynchronously: the completion runs on a
// later pass of the main run loop. Main thread only.
struct HostError
{
    long code = 0;
    std::string localizedDescription;
    std::string localizedFailureReason;  // may be empty
};

enum class HostKeyValueStatus
{
    unknown = 0,
    loading = 1,
    loaded = 2,
    failed = 3,
    cancelled = 4,
};

struct HostAssetTrack
{
    std::string mediaType;  // "vide" or "soun"
    int32_t trackID = 0;    // 1 for the first track
    double naturalWidth = 0, naturalHeight = 0;
};

class HostURLAsset : public std::enable_shared_from_this<HostURLAsset>
{
public:
    // Null for a text that is no URL (empty, or without "scheme://").
    static std::shared_ptr<HostURLAsset> Create(const std::string& url);
    explicit HostURLAsset(std::string url) : m_URL(std::move(url)) {}

    const std::string& URL() const { return m_URL; }
    bool IsFileURL() const;

    // Loads the movie once, then runs the completion on a later main run-loop pass.
    void LoadValuesAsynchronouslyForKeys(const std::vector<std::string>& keys, std::function<void()> completion);
    // loaded or failed (with the error) once loading ran; unknown before, and for keys other
    // than "tracks", "playable" and "duration".
    HostKeyValueStatus StatusOfValueForKey(const std::string& key, HostError* error) const;

    // Answers from the loaded description (empty, false and invalid before loading).
    bool IsPlayable() const { return m_Loaded && m_Description.playable; }
    MediaTime Duration() const { return m_Loaded ? m_Description.Duration() : MediaTime{}; }
    std::vector<HostAssetTrack> TracksWithMediaType(const std::string& mediaType) const;
    const MovieDescription& Description() const { return m_Description; }
    bool IsLoaded() const { return m_Loaded; }

private:
    void Load();

    std::string m_URL;
    bool m_Loaded = false;
    bool m_Failed = false;
    HostError m_Error;
    MovieDescription m_Description;
};

// The movie text a non-file URL answers; unregistered URLs fail to load.
void HostRegisterNetworkMovie(const std::string& url, const std::string& description);
void HostClearNetworkMovies();
