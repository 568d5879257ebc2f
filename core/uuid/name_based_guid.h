// RFC 9562's name-based GUIDs: the same name in the same namespace always gives the same GUID,
// so that a GUID can be derived from something that already names a thing uniquely (a domain
// name, a URL, an object identifier) without keeping a table of the GUIDs handed out.
#pragma once

#include <optional>
#include <string_view>

#include "forms/guid_forms.h"

namespace morvik {

// Version 5 hashes with SHA-1, version 3 with MD5; RFC 9562 prefers version 5.
enum class NameHash { kSha1, kMd5 };

// The first 16 bytes of the hash of the namespace's 16 bytes, in the order the text shows them,
// followed by the name's bytes as they stand (no character set is assumed), with the version
// (5 or 3) and the RFC's variant written over their bits.
GUID NameBasedGuid(const GUID& nameSpace, std::string_view name, NameHash hash);

// The namespaces RFC 9562 defines for names of these kinds.
// A fully qualified domain name: 6ba7b810-9dad-11d1-80b4-00c04fd430c8.
constexpr GUID kNamespaceDns = {
    0x6ba7b810, 0x9dad, 0x11d1, {0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8}};
// A URL: 6ba7b811-9dad-11d1-80b4-00c04fd430c8.
constexpr GUID kNamespaceUrl = {
    0x6ba7b811, 0x9dad, 0x11d1, {0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8}};
// An ISO object identifier: 6ba7b812-9dad-11d1-80b4-00c04fd430c8.
constexpr GUID kNamespaceOid = {
    0x6ba7b812, 0x9dad, 0x11d1, {0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8}};
// An X.500 distinguished name: 6ba7b814-9dad-11d1-80b4-00c04fd430c8.
constexpr GUID kNamespaceX500 = {
    0x6ba7b814, 0x9dad, 0x11d1, {0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8}};

// The namespace that "@dns", "@url", "@oid" or "@x500" stands for (lower-case, as written here);
// nothing for any other text.
std::optional<GUID> WellKnownNamespace(std::string_view name);

}  // namespace morvik
