#pragma once

// How the internet can be reached right now; asked anew on every call.
enum InternetReachability
{
    kNotReachable = 0,
    kReachableViaCarrierDataNetwork = 1,
    kReachableViaLocalAreaNetwork = 2,
};

InternetReachability GetInternetReachability();
