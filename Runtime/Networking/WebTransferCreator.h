#pragma once

#include <cstdint>

#include "Runtime/Networking/WWW.h"

// How engine code below the platform layer makes a web transfer: the platform installs its
// WWW::Create here when it installs its connection. Code that only reads transfers never
// needs the platform's definition to link.
using WebTransferCreator = WWW* (*)(const char* url, const void* body, int32_t length,
                                    const WWW::RequestHeaders& headers, bool cached, uint64_t cacheKeyLow,
                                    uint64_t cacheKeyHigh, uint32_t expectedCrc);

void SetWebTransferCreator(WebTransferCreator creator);
// Null, with an error logged, when no platform transfer is installed.
WWW* CreateWebTransfer(const char* url, const void* body, int32_t length, const WWW::RequestHeaders& headers);
