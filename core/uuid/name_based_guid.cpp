/*
 * Hashes a namespace GUID and a name as one message, cuts the digest to 16 bytes and stamps the
 * version and variant bits into it. The hash is a template parameter, so both versions share the
 * same steps.
 */
#include "uuid/name_based_guid.h"

#include <algorithm>

#include "forms/guid_bytes.h"
#include "uuid/md5.h"
#include "uuid/sha1.h"

namespace morvik {

namespace {

template <typename Hash>
GuidBytes HashOfNamespaceAndName(const GUID& nameSpace, std::string_view name) {
    const GuidBytes nameSpaceBytes = GuidToBytes(nameSpace);
    Hash hash;
    hash.Update(nameSpaceBytes.data(), nameSpaceBytes.size());
    hash.Update(name);
    const typename Hash::Digest digest = hash.Finish();
    GuidBytes bytes;
    // A SHA-1 digest has 20 bytes, so its last 4 are dropped; an MD5 digest fits exactly.
    std::copy_n(digest.begin(), bytes.size(), bytes.begin());
    return bytes;
}

struct NamedNamespace {
    std::string_view name;
    GUID nameSpace;
};

constexpr NamedNamespace kWellKnownNamespaces[] = {
    {"@dns", kNamespaceDns},
    {"@url", kNamespaceUrl},
    {"@oid", kNamespaceOid},
    {"@x500", kNamespaceX500},
};

}  // namespace

GUID NameBasedGuid(const GUID& nameSpace, std::string_view name, NameHash hash) {
    const bool sha1 = hash == NameHash::kSha1;
    GuidBytes bytes = sha1 ? HashOfNamespaceAndName<Sha1>(nameSpace, name)
                           : HashOfNamespaceAndName<Md5>(nameSpace, name);
    const int version = sha1 ? 5 : 3;
    // The low four bits stay from the hash: with version 5, 0xAB becomes 0x5B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | version << 4);
    // The top two bits become 10, so 0xFF turns into 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return GuidFromBytes(bytes);
}

std::optional<GUID> WellKnownNamespace(std::string_view name) {
    for (const NamedNamespace& known : kWellKnownNamespaces) {
        if (known.name == name) return known.nameSpace;
    }
    return std::nullopt;
}

}  // namespace morvik
