#pragma once

#include <string>

// Registers the cloud web services manager (301), the analytics manager (303) and the connect
// settings (310).
void RegisterCloudServiceClasses();

// The three optional modules of the cloud services register empty lifecycle callbacks in their
// places of the module order (cloud web services, analytics, connect settings).
void RegisterCloudWebServicesModule();
void RegisterAnalyticsModule();
void RegisterConnectSettingsModule();

// The device identity the analytics calls answer with: the shell's answers unless a test puts
// others in their place; empty texts and false where the shell has none.
struct CloudDeviceIdentity
{
    // The enabled flag of the ads settings manager (manager slot 17), which the ads module owns.
    bool (*adsSettingsEnabled)(const class Object& adsSettings) = nullptr;
    std::string (*advertisingIdentifier)() = nullptr;
    bool (*advertisingTrackingEnabled)() = nullptr;
    std::string (*vendorIdentifier)() = nullptr;
};
CloudDeviceIdentity& GetCloudDeviceIdentity();
// The ads settings manager is loaded and enabled.
bool AdsSettingsEnabled();
std::string CloudAdvertisingIdentifier();
bool CloudAdvertisingTrackingEnabled();
std::string CloudVendorIdentifier();
