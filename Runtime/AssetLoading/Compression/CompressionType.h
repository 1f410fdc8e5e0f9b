#pragma once

// Compression types of archive blocks and block-info sections.
enum CompressionType : int
{
    kCompressionNone = 0,
    kCompressionLzma = 1,
    kCompressionLz4 = 2,
    kCompressionLz4HC = 3,  // made by LZ4's high-compression coder; decoded like kCompressionLz4
};
