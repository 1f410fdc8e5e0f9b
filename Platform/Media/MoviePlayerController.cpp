/*
 * Creates a player for a content URL, or gives null when the URL is empty.
 */
#include "Platform/Media/MoviePlayerController.h"

std::unique_ptr<HostMoviePlayerController> HostMoviePlayerController::InitWithContentURL(const std::string& url)
{
    if (url.empty())
        return nullptr;
    return std::make_unique<HostMoviePlayerController>(url);
}
