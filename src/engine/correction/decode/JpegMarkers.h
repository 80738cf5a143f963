#pragma once

namespace Arvo::Decode::Jpeg {

/// A marker is this byte and its code; within the data a stuffed zero follows a byte of this value.
constexpr int kMarkerByte = 0xff;
constexpr int kStuffedZero = 0;

constexpr int kStartOfImage = 0xd8;
constexpr int kEndOfImage = 0xd9;
constexpr int kLosslessFrame = 0xc3;
constexpr int kHuffmanTables = 0xc4;
constexpr int kStartOfScan = 0xda;
constexpr int kRestartInterval = 0xdd;
/// The restart markers count from this one through so many, then begin again.
constexpr int kFirstRestart = 0xd0;
constexpr int kRestartCodes = 8;

/// The two bytes of a marker read as one number, high first.
constexpr int word(int code)
{
    return kMarkerByte << 8 | code;
}

constexpr bool isRestart(int code)
{
    return code >= kFirstRestart && code < kFirstRestart + kRestartCodes;
}

} // namespace Arvo::Decode::Jpeg
