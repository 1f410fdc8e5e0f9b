/*
 * Hashes in one OpenSSL call; on failure the digest becomes sixteen zero bytes.
 */
#include "Platform/Host/Digest.h"

#include <cstring>

#include <openssl/evp.h>

void HostComputeMD5(const void* data, size_t length, uint8_t digest[16])
{
    unsigned int size = 0;
    if (EVP_Digest(data, length, digest, &size, EVP_md5(), nullptr) != 1 || size != 16)
        memset(digest, 0, 16);
}
