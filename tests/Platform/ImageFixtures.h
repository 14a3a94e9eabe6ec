#pragma once
// Small pictures made in the test: RGBA pixels encoded as PNG or JPEG, and the edits that damage them.

#include "Platform/Jpeg/JpegEncoder.h"

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Tests {

struct Rgba {
    uint8_t r, g, b, a;
};

// `pixels` holds rows from the top.
inline std::vector<uint8_t> MakeRgba(int width, int height, Rgba (*colorAt)(int x, int y))
{
    std::vector<uint8_t> out;
    out.reserve(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = colorAt(x, y);
            out.insert(out.end(), { c.r, c.g, c.b, c.a });
        }
    return out;
}

inline std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& topDownRgba, int width, int height)
{
    auto jpeg = Platform::JpegEncoder::EncodeRgba(topDownRgba, width, height, Platform::RowOrder::TopDown, 95);
    return jpeg ? std::vector<uint8_t>(jpeg->begin(), jpeg->end()) : std::vector<uint8_t> {};
}

// `format` is a libpng simplified format (PNG_FORMAT_RGBA, PNG_FORMAT_GRAY, ...), rows from the top.
inline std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& pixels, int width, int height, png_uint_32 format)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = format;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
        return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr))
        return {};
    out.resize(size);
    return out;
}

inline void Put16(std::vector<uint8_t>& b, size_t at, unsigned v)
{
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}

inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    Put16(b, at, v >> 16);
    Put16(b, at + 2, v & 0xffff);
}

// The PNG chunk checksum (CRC-32, bit by bit: fixtures are tiny).
inline uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Rewrites the size in the PNG's IHDR and its checksum, so only the size is wrong.
inline void DeclarePngSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height)
{
    Put32(png, 16, width);
    Put32(png, 20, height);
    Put32(png, 29, Crc32(png.data() + 12, 17));
}

// Rewrites the size in the JPEG's baseline frame header.
inline void DeclareJpegSize(std::vector<uint8_t>& jpeg, unsigned width, unsigned height)
{
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            Put16(jpeg, i + 5, height);
            Put16(jpeg, i + 7, width);
            return;
        }
}

// An APP1 Exif segment right after the start marker, holding IFD0 with the given entries.
struct ExifEntry {
    uint16_t tag = 0x0112;
    uint16_t type = 3;
    uint32_t count = 1;
    uint32_t value = 1;
};

inline std::vector<uint8_t> WithExif(const std::vector<uint8_t>& jpeg, const std::vector<ExifEntry>& entries, bool bigEndian = true,
    uint32_t ifdOffset = 8)
{
    std::vector<uint8_t> tiff;
    auto put16 = [&](unsigned v) {
        if (bigEndian)
            tiff.insert(tiff.end(), { uint8_t(v >> 8), uint8_t(v) });
        else
            tiff.insert(tiff.end(), { uint8_t(v), uint8_t(v >> 8) });
    };
    auto put32 = [&](uint32_t v) {
        if (bigEndian) {
            put16(v >> 16);
            put16(v & 0xffff);
        } else {
            put16(v & 0xffff);
            put16(v >> 16);
        }
    };
    tiff.insert(tiff.end(), bigEndian ? std::initializer_list<uint8_t> { 'M', 'M' } : std::initializer_list<uint8_t> { 'I', 'I' });
    put16(42);
    put32(ifdOffset);
    put16(unsigned(entries.size()));
    for (const auto& e : entries) {
        put16(e.tag);
        put16(e.type);
        put32(e.count);
        if (e.type == 3) { // a SHORT sits in the first two bytes of the value field
            put16(e.value);
            put16(0);
        } else {
            put32(e.value);
        }
    }
    put32(0);
    std::vector<uint8_t> segment { 0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0 };
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    Put16(segment, 2, unsigned(segment.size() - 2));
    std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), segment.begin(), segment.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

}
