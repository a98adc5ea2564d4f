/*
 * Checks picture sizes against the limits and builds platform bitmaps through the factory. Bad
 * input gives an image of size 0 rather than null. The file also writes an encoded image to a file
 * and keeps a process-wide count of decodings.
 */
#include "vstgui/lib/platform/IPlatformBitmap.h"

#include "vstgui/lib/platform/IPlatformFactory.h"

#include <atomic>
#include <cstring>
#include <fstream>

namespace VSTGUI
{
namespace
{

// Atomic, because countDecode may run on a thread other than the drawing one.
std::atomic<uint64> decodeCount{0};

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32 readBigEndian32(const unsigned char* p)
{
    // Reads the most significant byte first: bytes 0, 0, 1, 0 read as 256.
    return (uint32{p[0]} << 24) | (uint32{p[1]} << 16) | (uint32{p[2]} << 8) | uint32{p[3]};
}

double validScale(double scaleFactor)
{
    // Zero, negative and NaN scales become 1.
    return scaleFactor > 0. ? scaleFactor : 1.;
}

} // namespace

bool IPlatformBitmap::isAcceptedSize(uint32 width, uint32 height)
{
    // The product is taken in 64 bits so it cannot wrap. 8192 × 8192 is exactly the area limit,
    // while 16384 × 16384 passes each dimension check but exceeds the area.
    return width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension &&
           uint64{width} * height <= kMaxPixels;
}

SharedPointer<IPlatformBitmap> IPlatformBitmap::createFromPNG(const void* data, size_t size,
                                                              double scaleFactor)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    const IPlatformFactory& factory = getPlatformFactory();
    // Signature, then the IHDR chunk: length, type, width, height.
    if (!bytes || size < 33 || std::memcmp(bytes, kPngSignature, 8) != 0 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return factory.createBitmap(0, 0, validScale(scaleFactor), {}, nullptr);
    // 33 bytes cover the 8-byte signature and the whole IHDR chunk (length, type, 13 data bytes,
    // checksum); width and height sit at offsets 16 and 20.
    const uint32 width = readBigEndian32(bytes + 16);
    const uint32 height = readBigEndian32(bytes + 20);
    if (!isAcceptedSize(width, height))
        return factory.createBitmap(0, 0, validScale(scaleFactor), {}, nullptr);
    // The bytes are copied into the vector, so the caller's buffer need not outlive the call.
    return factory.createBitmap(width, height, validScale(scaleFactor),
                                std::vector<unsigned char>(bytes, bytes + size), nullptr);
}

SharedPointer<IPlatformBitmap> IPlatformBitmap::createLazy(uint32 width, uint32 height, double scaleFactor,
                                                           PngLoader loadPng)
{
    if (!loadPng || !isAcceptedSize(width, height))
        return getPlatformFactory().createBitmap(0, 0, validScale(scaleFactor), {}, nullptr);
    return getPlatformFactory().createBitmap(width, height, validScale(scaleFactor), {}, std::move(loadPng));
}

SharedPointer<IPlatformBitmap> IPlatformBitmap::createBlank(uint32 width, uint32 height, double scaleFactor)
{
    if (!isAcceptedSize(width, height))
        return getPlatformFactory().createBitmap(0, 0, validScale(scaleFactor), {}, nullptr);
    return getPlatformFactory().createBlankBitmap(width, height, validScale(scaleFactor));
}

void IPlatformBitmap::prepareAll(
    const std::vector<std::pair<SharedPointer<IPlatformBitmap>, double>>& pictures)
{
    getPlatformFactory().preparePictures(pictures);
}

bool IPlatformBitmap::writePNG(const std::string& path)
{
    const std::vector<unsigned char> bytes = encodePNG();
    if (bytes.empty())
        return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // An empty encoding fails before any file is created; otherwise the stream state reports an
    // open or write failure.
    return static_cast<bool>(out);
}

uint64 IPlatformBitmap::getDecodeCount()
{
    return decodeCount;
}

void IPlatformBitmap::countDecode()
{
    ++decodeCount;
}

} // namespace VSTGUI
