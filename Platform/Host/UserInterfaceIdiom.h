#pragma once

// The device's `userInterfaceIdiom`: a phone unless a test or the player makes it a tablet.
enum class HostUserInterfaceIdiom
{
    phone = 0,
    pad = 1,
};

HostUserInterfaceIdiom HostGetUserInterfaceIdiom();
void HostSetUserInterfaceIdiom(HostUserInterfaceIdiom idiom);
