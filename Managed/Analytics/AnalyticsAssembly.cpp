#include "Managed/Analytics/AnalyticsAssembly.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/AnalyticsResultCode.h"
#include "Managed/Analytics/Client/AnalyticsClient.h"
#include "Managed/Analytics/CloudService.h"
#include "Managed/Analytics/CloudServiceBridge.h"
#include "Managed/Analytics/CloudServiceConfig.h"
#include "Managed/Analytics/DictionaryStore.h"
#include "Managed/Analytics/Events/AnalyticsEvent.h"
#include "Managed/Analytics/Events/AnalyticsEventKinds.h"
#include "Managed/Analytics/ICloudServiceBridge.h"
#include "Managed/Analytics/OrvexAnalyticsManager.h"
#include "Managed/Analytics/OrvexAnalyticsSettings.h"
#include "Managed/Analytics/Platform/IPlatformInfo.h"
#include "Managed/Analytics/Platform/PlatformInfo.h"
#include "Managed/Analytics/Session/AnalyticsActivityTracker.h"
#include "Managed/Analytics/Session/AnalyticsConfig.h"
#include "Managed/Analytics/Session/AnalyticsSession.h"
#include "Managed/Analytics/Session/IAnalyticsSession.h"
#include "Managed/Analytics/Session/IAppEventListener.h"
#include "Managed/Analytics/Session/SessionHeader.h"
#include "Managed/Analytics/Session/UnsupportedPlatformSession.h"
#include "Managed/Analytics/UserGender.h"
#include "Platform/Xelcor/Runtime.h"

void RegisterAnalyticsAssembly()
{
    using namespace OrvexEngine::Cloud::Service;
    xelcor::RegisterAssembly(OrvexEngine::kAnalyticsImageName,
                             {
                                 &xelcor::TypeTraits<CloudServiceType>::Class,
                                 &xelcor::TypeTraits<CloudEventFlags>::Class,
                                 &CloudServiceConfig::Class,
                                 &CloudService::Class,
                                 &ICloudServiceBridge::Class,
                                 &CloudServiceBridge::Class,
                                 &OrvexEngine::Connect::OrvexAnalyticsSettings::Class,
                                 &OrvexEngine::Analytics::OrvexAnalyticsManager::Class,
                                 &xelcor::TypeTraits<OrvexEngine::Analytics::AnalyticsResultCode>::Class,
                                 &xelcor::TypeTraits<OrvexEngine::Analytics::UserGender>::Class,
                                 &OrvexEngine::Analytics::DictionaryStore::Class,
                                 &OrvexEngine::Analytics::IPlatformInfo::Class,
                                 &OrvexEngine::Analytics::PlatformInfo::Class,
                                 &OrvexEngine::Analytics::AnalyticsEvent::Class,
                                 &OrvexEngine::Analytics::FirstRunEvent::Class,
                                 &OrvexEngine::Analytics::SessionStartEvent::Class,
                                 &OrvexEngine::Analytics::RunningTimeEvent::Class,
                                 &OrvexEngine::Analytics::CustomEvent::Class,
                                 &OrvexEngine::Analytics::DeviceInfoEvent::Class,
                                 &OrvexEngine::Analytics::UserInfoEvent::Class,
                                 &OrvexEngine::Analytics::TransactionEvent::Class,
                                 &OrvexEngine::Analytics::IAppEventListener::Class,
                                 &OrvexEngine::Analytics::AnalyticsActivityTracker::Class,
                                 &OrvexEngine::Analytics::IAnalyticsSession::Class,
                                 &OrvexEngine::Analytics::UnsupportedPlatformSession::Class,
                                 &OrvexEngine::Analytics::AnalyticsConfig::Class,
                                 &OrvexEngine::Analytics::SessionHeader::Class,
                                 &OrvexEngine::Analytics::AnalyticsSession::Class,
                                 &OrvexEngine::Analytics::AnalyticsSession::ConfigFetchedCallback::Class,
                                 &OrvexEngine::Analytics::AnalyticsClient::Class,
                             });
}
