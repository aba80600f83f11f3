#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace platform {

// The URL- and file-name-safe Base64 alphabet ("-" and "_"), RFC 4648 section 5.
// Decoding is strict: only that alphabet, padding (when present) complete and at the end, unused
// bits zero. Unpadded input is accepted.
class Base64Url
{
public:
    static QByteArray encode(QByteArrayView bytes, bool padded = true);
    static std::optional<QByteArray> decode(QByteArrayView text);
};

} // namespace platform
