/*
 * Finds the orientation tag and turns pixels by it. Read walks JPEG segments and ReadPng walks PNG
 * chunks; both pass the embedded TIFF block to ReadTiff, which looks through its first directory.
 * Each walk checks a length against the bytes left before using it, and gives Upright when
 * something does not fit. Apply works separately, on pixels already decoded.
 */
#include "Platform/Image/ExifOrientation.h"

#include <cstring>

namespace Platform {

namespace {

constexpr uint16_t OrientationTag = 0x0112;
constexpr uint16_t ShortType = 3;
// A JPEG puts its APP segments first; past this many the main image has begun.
constexpr int MaxSegments = 64;

// The caller must have checked that at + 1 is inside the span. Bytes 01 12 read as 0x0112
// big-endian and 0x1201 little-endian.
uint16_t Read16(std::span<const uint8_t> b, size_t at, bool bigEndian)
{
    return bigEndian ? uint16_t(b[at] << 8 | b[at + 1]) : uint16_t(b[at + 1] << 8 | b[at]);
}

uint32_t Read32(std::span<const uint8_t> b, size_t at, bool bigEndian)
{
    return bigEndian ? uint32_t(Read16(b, at, true)) << 16 | Read16(b, at + 2, true)
                     : uint32_t(Read16(b, at + 2, false)) << 16 | Read16(b, at, false);
}

}

int ExifOrientation::Read(std::span<const uint8_t> jpeg)
{
    if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8)
        return Upright;
    size_t at = 2;
    for (int segment = 0; segment < MaxSegments && at + 4 <= jpeg.size(); ++segment) {
        if (jpeg[at] != 0xFF)
            return Upright;
        const uint8_t marker = jpeg[at + 1];
        // Each fill byte also uses up one of the MaxSegments rounds.
        if (marker == 0xFF) { // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // start of scan or end: no more metadata
            return Upright;
        // The length counts its own two bytes but not the marker. With at = 2 and length 16, the
        // body is the 14 bytes from 6 to 19 and the next marker is at 20.
        const size_t length = size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (length < 2 || at + 2 + length > jpeg.size())
            return Upright;
        const auto body = jpeg.subspan(at + 4, length - 2);
        static constexpr uint8_t ExifHeader[] = { 'E', 'x', 'i', 'f', 0, 0 };
        if (marker == 0xE1 && body.size() >= sizeof ExifHeader && std::memcmp(body.data(), ExifHeader, sizeof ExifHeader) == 0)
            return ReadTiff(body.subspan(sizeof ExifHeader));
        at += 2 + length;
    }
    return Upright;
}

int ExifOrientation::ReadPng(std::span<const uint8_t> png)
{
    static constexpr uint8_t Signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (png.size() < sizeof Signature || std::memcmp(png.data(), Signature, sizeof Signature) != 0)
        return Upright;
    // Each chunk: length, type, data, CRC. The walk ends at IEND or at the first chunk that overruns the file.
    size_t at = sizeof Signature;
    while (at + 12 <= png.size()) {
        const size_t length = Read32(png, at, true);
        // Compared by subtraction, which cannot wrap because the loop condition holds at + 12
        // within the size.
        if (length > png.size() - at - 12)
            return Upright;
        const auto type = png.subspan(at + 4, 4);
        if (std::memcmp(type.data(), "eXIf", 4) == 0)
            return ReadTiff(png.subspan(at + 8, length));
        if (std::memcmp(type.data(), "IEND", 4) == 0)
            return Upright;
        at += 12 + length;
    }
    return Upright;
}

int ExifOrientation::ReadTiff(std::span<const uint8_t> tiff)
{
    if (tiff.size() < 8)
        return Upright;
    bool bigEndian;
    if (tiff[0] == 'M' && tiff[1] == 'M')
        bigEndian = true;
    else if (tiff[0] == 'I' && tiff[1] == 'I')
        bigEndian = false;
    else
        return Upright;
    if (Read16(tiff, 2, bigEndian) != 42)
        return Upright;
    const size_t ifd = Read32(tiff, 4, bigEndian);
    // The size is at least 8 here, so the subtraction cannot wrap, and passing it means the
    // two-byte entry count can be read.
    if (ifd > tiff.size() - 2)
        return Upright;
    const size_t count = Read16(tiff, ifd, bigEndian);
    for (size_t i = 0; i < count; ++i) {
        // The entries of 12 bytes follow the count: tag (2), type (2), value count (4), value (4).
        const size_t entry = ifd + 2 + i * 12;
        if (entry + 12 > tiff.size())
            return Upright;
        if (Read16(tiff, entry, bigEndian) != OrientationTag)
            continue;
        if (Read16(tiff, entry + 2, bigEndian) != ShortType || Read32(tiff, entry + 4, bigEndian) != 1)
            return Upright;
        // A single SHORT sits in the first two of the four value bytes in either byte order.
        const int value = Read16(tiff, entry + 8, bigEndian);
        return value >= 1 && value <= 8 ? value : Upright;
    }
    return Upright;
}

// Expects rgba to hold width * height * 4 bytes. Swapping the axes keeps the pixel count, so the
// output buffer has the same size.
DecodedImage ExifOrientation::Apply(const DecodedImage& topDown, int orientation, RowOrder order)
{
    if (orientation < 1 || orientation > 8)
        orientation = Upright;
    const int w = topDown.width, h = topDown.height;
    DecodedImage out;
    out.width = SwapsAxes(orientation) ? h : w;
    out.height = SwapsAxes(orientation) ? w : h;
    out.rgba.resize(topDown.rgba.size());
    const uint8_t* src = topDown.rgba.data();
    uint8_t* dst = out.rgba.data();
    for (int y = 0; y < out.height; ++y) {
        // The upright row y from the top, stored where `order` puts it.
        uint8_t* row = dst + size_t(order == RowOrder::BottomUp ? out.height - 1 - y : y) * out.width * 4;
        for (int x = 0; x < out.width; ++x) {
            // Works backwards from each output pixel to its source, so every output pixel is
            // written once. For orientation 6 and a source 3 wide and 2 high, the output is 2 wide
            // and 3 high: its (0, 0) comes from source (0, 1) and its (1, 2) from source (2, 0), a
            // quarter turn clockwise.
            int sx = x, sy = y;
            switch (orientation) {
            case 2: sx = w - 1 - x; break;
            case 3: sx = w - 1 - x; sy = h - 1 - y; break;
            case 4: sy = h - 1 - y; break;
            case 5: sx = y; sy = x; break;
            case 6: sx = y; sy = h - 1 - x; break;
            case 7: sx = w - 1 - y; sy = h - 1 - x; break;
            case 8: sx = w - 1 - y; sy = x; break;
            default: break;
            }
            std::memcpy(row + size_t(x) * 4, src + (size_t(sy) * w + sx) * 4, 4);
        }
    }
    return out;
}

}
