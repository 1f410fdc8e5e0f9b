/*
 * Loads a movie description from a file or from the table of registered network movies and answers
 * questions about its tracks. Loading is queued on the main run loop by
 * LoadValuesAsynchronouslyForKeys; Load then fetches the text, parses it and settles the asset as
 * either loaded or failed. StatusOfValueForKey and TracksWithMediaType only report that outcome
 * and never start a load. The network table is shared by the whole process, so movies stay
 * registered until they are cleared.
 */
#include "Platform/Media/MediaAsset.h"

#include <cstdio>

#include "Platform/Host/RunLoop.h"

namespace
{
constexpr const char* kFileScheme = "file://";
constexpr long kErrorFileUnreadable = -11828;
constexpr long kErrorNoServer = -1003;

std::map<std::string, std::string>& NetworkMovies()
{
    static std::map<std::string, std::string> movies;
    return movies;
}

// At most one byte more than a description may hold, so a longer file is recognised as such
// without reading all of it.
bool ReadFilePrefix(const std::string& path, std::string& out)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    out.resize(kMaxMovieDescriptionBytes + 1);
    const size_t read = std::fread(out.data(), 1, out.size(), file);
    // A short read is normal for a small file, so only the stream's error flag tells a failure. It
    // must be read before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    out.resize(read);
    return !failed;
}
}  // namespace

std::shared_ptr<HostURLAsset> HostURLAsset::Create(const std::string& url)
{
    const size_t scheme = url.find("://");
    if (url.empty() || scheme == std::string::npos || scheme == 0)
        return nullptr;
    return std::make_shared<HostURLAsset>(url);
}

bool HostURLAsset::IsFileURL() const
{
    return m_URL.rfind(kFileScheme, 0) == 0;
}

void HostURLAsset::Load()
{
    // The outcome is final. After a failure, registering the movie does not help this asset; a new
    // one is needed.
    if (m_Loaded || m_Failed)
        return;
    std::string text;
    bool found = false;
    if (IsFileURL())
    {
        found = ReadFilePrefix(m_URL.substr(std::string(kFileScheme).size()), text);
        if (!found)
            m_Error = {kErrorFileUnreadable, "The movie file cannot be opened", "No file at " + m_URL};
    }
    else
    {
        auto registered = NetworkMovies().find(m_URL);
        found = registered != NetworkMovies().end();
        if (found)
            text = registered->second;
        else
            m_Error = {kErrorNoServer, "A server with the specified hostname could not be found.", ""};
    }
    std::string reason;
    if (found && !ParseMovieDescription(text, m_Description, reason))
    {
        found = false;
        // The parser fills its result as it goes, so a failed parse can leave some fields set.
        // They are cleared to keep Description() from showing half a movie.
        m_Description = MovieDescription{};
        m_Error = {kErrorFileUnreadable, "The movie file cannot be read", "Malformed movie description: " + reason};
    }
    m_Loaded = found;
    m_Failed = !found;
}

void HostURLAsset::LoadValuesAsynchronouslyForKeys(const std::vector<std::string>&, std::function<void()> completion)
{
    // A weak pointer keeps the queued call from extending the asset's life. The completion runs
    // even if the asset is gone by then. The asset must be held by a shared_ptr, as Create
    // arranges, or the lock fails and nothing loads.
    std::weak_ptr<HostURLAsset> weak = weak_from_this();
    HostRunLoop::Main().Perform([weak, completion = std::move(completion)] {
        if (std::shared_ptr<HostURLAsset> asset = weak.lock())
            asset->Load();
        if (completion)
            completion();
    });
}

HostKeyValueStatus HostURLAsset::StatusOfValueForKey(const std::string& key, HostError* error) const
{
    if (key != "tracks" && key != "playable" && key != "duration")
        return HostKeyValueStatus::unknown;
    if (m_Failed)
    {
        if (error != nullptr)
            *error = m_Error;
        return HostKeyValueStatus::failed;
    }
    return m_Loaded ? HostKeyValueStatus::loaded : HostKeyValueStatus::unknown;
}

std::vector<HostAssetTrack> HostURLAsset::TracksWithMediaType(const std::string& mediaType) const
{
    std::vector<HostAssetTrack> found;
    if (!m_Loaded)
        return found;
    for (size_t i = 0; i < m_Description.tracks.size(); ++i)
    {
        const bool video = m_Description.tracks[i] == "video";
        if ((video ? "vide" : "soun") != mediaType)
            continue;
        // The ID is the position among all tracks, not among those of the asked type: for "video
        // audio", asking for "soun" gives ID 2.
        HostAssetTrack track{mediaType, int32_t(i + 1), 0, 0};
        if (video)
        {
            track.naturalWidth = m_Description.width;
            track.naturalHeight = m_Description.height;
        }
        found.push_back(track);
    }
    return found;
}

void HostRegisterNetworkMovie(const std::string& url, const std::string& description)
{
    NetworkMovies()[url] = description;
}

void HostClearNetworkMovies()
{
    NetworkMovies().clear();
}
