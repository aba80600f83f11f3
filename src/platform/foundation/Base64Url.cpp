/*
 * Converts between bytes and URL-safe Base64 text, three bytes to four characters. Both directions
 * collect bits in an integer and cut it into pieces of the other size; decode checks length and
 * padding first, then the characters.
 */
#include "platform/foundation/Base64Url.h"

namespace platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Gives -1 for a character outside the alphabet, including "+", "/" and a "=" in the middle.
int valueOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '-')
        return 62;
    if (c == '_')
        return 63;
    return -1;
}

} // namespace

QByteArray Base64Url::encode(QByteArrayView bytes, bool padded)
{
    QByteArray out;
    // Rounds up to whole groups: 4 bytes reserve 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    qsizetype i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The bytes 4D 61 6E form 0x4D616E, which is cut into 19, 22, 5 and 46: "TWFu".
        const uint n = (uint(uchar(bytes[i])) << 16) | (uint(uchar(bytes[i + 1])) << 8) | uint(uchar(bytes[i + 2]));
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const qsizetype rest = bytes.size() - i;
    if (rest == 1) {
        // One byte fills two characters, the second with four zero bits at its end: 4D gives "TQ",
        // or "TQ==" padded.
        const uint n = uint(uchar(bytes[i])) << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        if (padded)
            out += "==";
    } else if (rest == 2) {
        const uint n = (uint(uchar(bytes[i])) << 16) | (uint(uchar(bytes[i + 1])) << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        if (padded)
            out += '=';
    }
    return out;
}

std::optional<QByteArray> Base64Url::decode(QByteArrayView text)
{
    qsizetype length = text.size();
    qsizetype padding = 0;
    while (length > 0 && text[length - 1] == '=') {
        --length;
        ++padding;
    }
    if (padding > 2)
        return std::nullopt;
    if (padding > 0 && (length + padding) % 4 != 0)
        return std::nullopt;
    // A single character left over holds 6 bits, too few for a byte.
    if (length % 4 == 1)
        return std::nullopt;
    if (padding > 0 && padding != (4 - length % 4) % 4)
        return std::nullopt;

    QByteArray out;
    out.reserve(length * 3 / 4);
    // Older bits are shifted out at the top, which does no harm since just the lowest ones are
    // read. For "TQ", 19 and 16 make 0x4D0: the upper 8 of its 12 bits are the byte 4D, the lower
    // 4 are left over. "TR" would leave a 1 there and is refused.
    uint buffer = 0;
    int bits = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const int v = valueOf(text[i]);
        if (v < 0)
            return std::nullopt;
        buffer = (buffer << 6) | uint(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((buffer >> bits) & 0xFF);
        }
    }
    // Leftover bits must be zero, so that every text has one meaning.
    if (bits > 0 && (buffer & ((1u << bits) - 1)) != 0)
        return std::nullopt;
    return out;
}

} // namespace platform
