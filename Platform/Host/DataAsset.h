#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Stand-in for the data assets of the application's asset catalog. The catalog is one folder of
// the bundle ("<bundle>/Assets" unless set); an asset is a regular file in it, named by its path
// relative to the folder ("sounds/intro.bytes"). Names that would leave the folder (absolute,
// "..", ".", empty components) name no asset. The class exists from emulated system 9.0 on.
class HostDataAsset
{
public:
    // Whether the platform has the data-asset class at all.
    static bool ClassExists();
    // The asset, or null when the class is missing, the name is not an asset's, or the file
    // cannot be read. Each call maps the file anew.
    static std::shared_ptr<HostDataAsset> WithName(const std::string& name);

    ~HostDataAsset();
    HostDataAsset(const HostDataAsset&) = delete;
    HostDataAsset& operator=(const HostDataAsset&) = delete;

    // The bytes stay valid as long as the asset lives.
    const uint8_t* Data() const { return m_Bytes; }
    uint64_t Length() const { return m_Length; }

private:
    HostDataAsset(const uint8_t* bytes, uint64_t length, bool mapped);

    const uint8_t* m_Bytes;
    uint64_t m_Length;
    bool m_Mapped;
};

void HostSetDataAssetFolder(const std::string& folder);
// The folder set, else "<main bundle>/Assets".
std::string HostGetDataAssetFolder();
