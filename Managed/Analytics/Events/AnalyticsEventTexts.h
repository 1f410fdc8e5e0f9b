#pragma once

// The fixed texts of the event payloads: event types and member names, as the collection
// endpoint reads them. Listed once in the folder's README.
namespace OrvexEngine::Analytics::EventTexts
{
constexpr const char kTypeKey[] = "type";
constexpr const char kTimestampKey[] = "t";

constexpr const char kFirstRunType[] = "appInstall";
constexpr const char kSessionStartType[] = "appStart";
constexpr const char kRunningTimeType[] = "appRunning";
constexpr const char kCustomType[] = "custom";
constexpr const char kDeviceInfoType[] = "deviceInfo";
constexpr const char kUserInfoType[] = "userInfo";
constexpr const char kTransactionType[] = "transaction";

constexpr const char kRunningSecondsKey[] = "duration";
constexpr const char kFirstCounterKey[] = "first_count";
constexpr const char kSecondCounterKey[] = "second_count";
constexpr const char kCustomNameKey[] = "name";
constexpr const char kCustomParametersKey[] = "custom_params";
constexpr const char kUserIdKey[] = "custom_userid";
constexpr const char kGenderKey[] = "sex";
constexpr const char kBirthYearKey[] = "birth_year";
constexpr const char kReceiptKey[] = "receipt";
constexpr const char kReceiptDataKey[] = "data";
constexpr const char kSignatureKey[] = "signature";
constexpr const char kProductIdKey[] = "productid";
constexpr const char kAmountKey[] = "amount";
constexpr const char kCurrencyKey[] = "currency";
constexpr const char kTransactionNumberKey[] = "transactionid";
}  // namespace OrvexEngine::Analytics::EventTexts
