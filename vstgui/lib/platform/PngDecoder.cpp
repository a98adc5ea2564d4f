#include "vstgui/lib/platform/PngDecoder.h"

#include <libdeflate.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace VSTGUI
{
namespace
{

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kBytesPerPixel = 4;

std::uint32_t readBigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

bool isType(const std::uint8_t* type, const char (&name)[5])
{
    return std::memcmp(type, name, 4) == 0;
}

// Critical chunks have an upper-case first letter; a reader must not skip one it does not know.
bool isCritical(const std::uint8_t* type)
{
    return (type[0] & 0x20) == 0;
}

struct DecompressorDeleter
{
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

#if defined(__SSE2__)
// One pixel's four bytes as 16-bit lanes, and back.
inline __m128i loadPixel(const std::uint8_t* p)
{
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), _mm_setzero_si128());
}

inline void storePixel(std::uint8_t* p, __m128i lanes)
{
    const std::int32_t v = _mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes));
    std::memcpy(p, &v, 4);
}

inline __m128i absolute(__m128i x)
{
    return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x));
}

inline __m128i select(__m128i mask, __m128i ifSet, __m128i otherwise)
{
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, otherwise));
}

// The Paeth predictor lane by lane: a is the byte to the left, b the one above, c the one above
// left.
inline __m128i paethPredictor(__m128i a, __m128i b, __m128i c)
{
    const __m128i pa = absolute(_mm_sub_epi16(b, c));
    const __m128i pb = absolute(_mm_sub_epi16(a, c));
    const __m128i pc = absolute(_mm_add_epi16(_mm_sub_epi16(b, c), _mm_sub_epi16(a, c)));
    const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
    return select(_mm_cmpeq_epi16(smallest, pa), a, select(_mm_cmpeq_epi16(smallest, pb), b, c));
}

// The Paeth filter a pixel at a time, the four channels side by side (a, b and c are zero outside
// the picture).
void unfilterPaeth(const std::uint8_t* in, const std::uint8_t* prior, std::uint8_t* out, std::size_t length)
{
    const __m128i low = _mm_set1_epi16(0xff);
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    for (std::size_t i = 0; i < length; i += kBytesPerPixel)
    {
        const __m128i b = loadPixel(prior + i);
        a = _mm_and_si128(_mm_add_epi16(loadPixel(in + i), paethPredictor(a, b, c)), low);
        storePixel(out + i, a);
        c = b;
    }
}

// Two rows filtered with Paeth at once, one pixel behind the other: the low lanes undo pixel x of
// the first row, the high lanes pixel x - 1 of the second, whose pixel above is the one the low
// lanes made a step before. Each pixel waits for its left neighbour, so one row alone leaves the
// processor idle most of the time; two chains side by side in one register cost the same.
void unfilterPaethPair(const std::uint8_t* inFirst, const std::uint8_t* inSecond, const std::uint8_t* prior,
                       std::uint8_t* outFirst, std::uint8_t* outSecond, std::size_t width)
{
    const __m128i low = _mm_set1_epi16(0xff);
    const __m128i firstLanes = _mm_set_epi32(0, 0, -1, -1);
    const auto twoPixels = [](const std::uint8_t* p, const std::uint8_t* q)
    {
        std::int32_t u = 0, v = 0;
        if (p)
            std::memcpy(&u, p, 4);
        if (q)
            std::memcpy(&v, q, 4);
        return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(u), _mm_cvtsi32_si128(v)),
                                 _mm_setzero_si128());
    };
    const auto step = [&](__m128i& a, __m128i& b, __m128i& c, __m128i d)
    {
        a = _mm_and_si128(_mm_add_epi16(d, paethPredictor(a, b, c)), low);
        c = b;
    };
    // Pixel 0 of the first row; the second row has nothing to do yet.
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    __m128i b = twoPixels(prior, nullptr);
    step(a, b, c, twoPixels(inFirst, nullptr));
    a = _mm_and_si128(a, firstLanes);
    storePixel(outFirst, a);
    const std::size_t bytes = width * kBytesPerPixel;
    for (std::size_t i = kBytesPerPixel; i < bytes; i += kBytesPerPixel)
    {
        b = _mm_unpacklo_epi64(loadPixel(prior + i), a);
        step(a, b, c, twoPixels(inFirst + i, inSecond + i - kBytesPerPixel));
        const __m128i packed = _mm_packus_epi16(a, a);
        const std::int32_t first = _mm_cvtsi128_si32(packed),
                           second = _mm_cvtsi128_si32(_mm_srli_si128(packed, 4));
        std::memcpy(outFirst + i, &first, 4);
        std::memcpy(outSecond + i - kBytesPerPixel, &second, 4);
    }
    // The last pixel of the second row.
    b = _mm_unpacklo_epi64(_mm_setzero_si128(), a);
    step(a, b, c, twoPixels(nullptr, inSecond + bytes - kBytesPerPixel));
    const std::int32_t second = _mm_cvtsi128_si32(_mm_srli_si128(_mm_packus_epi16(a, a), 4));
    std::memcpy(outSecond + bytes - kBytesPerPixel, &second, 4);
}

// The left filter over the whole groups of four pixels of a row: each pixel adds the one before
// it, so four at a time is a running sum over the lanes (two shifted adds) plus the last pixel of
// the group before.
void unfilterSub(const std::uint8_t* in, std::uint8_t* out, std::size_t length)
{
    __m128i carry = _mm_setzero_si128();
    for (std::size_t i = 0; i + 16 <= length; i += 16)
    {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        v = _mm_add_epi8(v, _mm_slli_si128(v, 4));
        v = _mm_add_epi8(v, _mm_slli_si128(v, 8));
        v = _mm_add_epi8(v, carry);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
        carry = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3));
    }
}

// Four pixels at once: RGBA bytes in, cairo's pixel words (B, G, R, A in memory) out.
inline void premultiplyFour(const std::uint8_t* rgba, std::uint8_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi16(0x80);
    // Lane 3 of each pixel is multiplied by 255, which leaves the alpha as it is.
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i opaqueLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba));
    __m128i halves[2] = {_mm_unpacklo_epi8(pixels, zero), _mm_unpackhi_epi8(pixels, zero)};
    for (__m128i& half : halves)
    {
        __m128i alpha =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(half, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        alpha = _mm_or_si128(_mm_and_si128(alpha, colourLanes), opaqueLane);
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(half, alpha), bias);
        half = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        // R, G, B, A to B, G, R, A.
        half =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(half, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(halves[0], halves[1]));
}
#endif

// Undoes the filter of the row `in` into `out`; `prior` is the row above, already undone (zeros
// for the first row).
bool unfilter(std::uint8_t filter, const std::uint8_t* in, const std::uint8_t* prior, std::uint8_t* out,
              std::size_t length)
{
    constexpr std::size_t bpp = kBytesPerPixel;
    switch (filter)
    {
    case 0:
        std::memcpy(out, in, length);
        return true;
    case 1:
    {
        std::size_t i = 0;
#if defined(__SSE2__)
        unfilterSub(in, out, length);
        i = length - length % (4 * bpp);
        if (i == 0)
#endif
        {
            std::memcpy(out, in, bpp);
            i = bpp;
        }
        for (; i < length; ++i)
            out[i] = static_cast<std::uint8_t>(in[i] + out[i - bpp]);
        return true;
    }
    case 2:
    {
        std::size_t i = 0;
#if defined(__SSE2__)
        for (; i + 16 <= length; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i))));
#endif
        for (; i < length; ++i)
            out[i] = static_cast<std::uint8_t>(in[i] + prior[i]);
        return true;
    }
    case 3:
        for (std::size_t i = 0; i < bpp; ++i)
            out[i] = static_cast<std::uint8_t>(in[i] + (prior[i] >> 1));
        for (std::size_t i = bpp; i < length; ++i)
            out[i] = static_cast<std::uint8_t>(in[i] + ((out[i - bpp] + prior[i]) >> 1));
        return true;
    case 4:
#if defined(__SSE2__)
        unfilterPaeth(in, prior, out, length);
#else
        for (std::size_t i = 0; i < bpp; ++i)
            out[i] = static_cast<std::uint8_t>(in[i] + prior[i]);
        for (std::size_t i = bpp; i < length; ++i)
        {
            const int a = out[i - bpp], b = prior[i], c = prior[i - bpp];
            const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
            const int predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            out[i] = static_cast<std::uint8_t>(in[i] + predictor);
        }
#endif
        return true;
    default:
        return false;
    }
}

// alpha * colour / 255, rounded as cairo rounds it (which also gives 0 at alpha 0 and the colour
// itself at alpha 255, so no pixel needs a branch).
inline std::uint32_t premultiply(std::uint32_t alpha, std::uint32_t colour)
{
    const std::uint32_t t = alpha * colour + 0x80;
    return (t + (t >> 8)) >> 8;
}

void premultiplyRow(const std::uint8_t* rgba, std::uint8_t* out, std::uint32_t width)
{
    std::uint32_t x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= width; x += 4, rgba += 4 * kBytesPerPixel, out += 4 * kBytesPerPixel)
        premultiplyFour(rgba, out);
#endif
    for (; x < width; ++x, rgba += kBytesPerPixel, out += kBytesPerPixel)
    {
        const std::uint32_t alpha = rgba[3];
        const std::uint32_t pixel = (alpha << 24) | (premultiply(alpha, rgba[0]) << 16) |
                                    (premultiply(alpha, rgba[1]) << 8) | premultiply(alpha, rgba[2]);
        std::memcpy(out, &pixel, sizeof pixel);
    }
}

} // namespace

std::size_t PngDecoder::bufferSize(std::uint32_t width, std::uint32_t height)
{
    return (std::size_t{width} * kBytesPerPixel + 1) * height;
}

bool PngDecoder::decode(const std::uint8_t* png, std::size_t size, std::uint32_t width, std::uint32_t height,
                        std::uint8_t* buffer)
{
    if (!png || !buffer || width == 0 || height == 0 || size < 8 || std::memcmp(png, kSignature, 8) != 0)
        return false;

    // Walk the chunks: the header first, the image data in one run of IDAT chunks, then IEND.
    // Data in one chunk is inflated where it lies; data in several is gathered first.
    std::vector<std::uint8_t> compressed;
    const std::uint8_t* firstData = nullptr;
    std::size_t firstLength = 0;
    bool header = false, dataSeen = false, dataEnded = false, end = false;
    for (std::size_t at = 8; !end;)
    {
        if (size - at < 12)
            return false;
        const std::uint32_t length = readBigEndian32(png + at);
        if (length > 0x7fffffffu || size - at - 12 < length)
            return false;
        const std::uint8_t* type = png + at + 4;
        const std::uint8_t* data = type + 4;
        if (isCritical(type) &&
            libdeflate_crc32(0, type, std::size_t{length} + 4) != readBigEndian32(data + length))
            return false;
        if (!header)
        {
            // 8-bit RGBA (colour type 6), deflate, standard filters, not interlaced.
            if (!isType(type, "IHDR") || length != 13 || readBigEndian32(data) != width ||
                readBigEndian32(data + 4) != height || data[8] != 8 || data[9] != 6 || data[10] != 0 ||
                data[11] != 0 || data[12] != 0)
                return false;
            header = true;
        }
        else if (isType(type, "IDAT"))
        {
            if (dataEnded)
                return false;
            if (!dataSeen)
            {
                firstData = data;
                firstLength = length;
            }
            else
            {
                if (compressed.empty())
                    compressed.assign(firstData, firstData + firstLength);
                compressed.insert(compressed.end(), data, data + length);
            }
            dataSeen = true;
        }
        else
        {
            if (dataSeen)
                dataEnded = true;
            if (isType(type, "IEND"))
                end = true;
            else if (isCritical(type) && !isType(type, "PLTE"))
                return false;
        }
        at += std::size_t{length} + 12;
    }
    if (!dataSeen)
        return false;

    // The filtered rows, each a filter byte and then the pixels, inflated at once into the end of
    // the buffer: pixel row y, written below, ends where filtered row y + 1 begins at the earliest.
    const std::size_t rowBytes = std::size_t{width} * kBytesPerPixel;
    const std::size_t filteredSize = bufferSize(width, height);
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(
        libdeflate_alloc_decompressor());
    if (!inflater)
        return false;
    std::size_t consumed = 0;
    const std::uint8_t* stream = compressed.empty() ? firstData : compressed.data();
    const std::size_t streamSize = compressed.empty() ? firstLength : compressed.size();
    if (libdeflate_zlib_decompress_ex(inflater.get(), stream, streamSize, buffer, filteredSize, &consumed,
                                      nullptr) != LIBDEFLATE_SUCCESS ||
        consumed != streamSize)
        return false;

    // Row by row, while the row is still in the cache: undo its filter into a row buffer (beside
    // the one that holds the row above), then premultiply it into its place. Pixel row y ends
    // before filtered row y + 1 begins, so nothing is overwritten before it is read.
    std::vector<std::uint8_t> unfiltered(3 * rowBytes, 0);
    std::uint8_t* prior = unfiltered.data() + 2 * rowBytes; // zeros above the first row
    std::uint8_t* first = unfiltered.data();
    std::uint8_t* second = unfiltered.data() + rowBytes;
    for (std::uint32_t y = 0; y < height;)
    {
        const std::uint8_t* filtered = buffer + y * (rowBytes + 1);
#if defined(__SSE2__)
        if (y + 1 < height && filtered[0] == 4 && filtered[rowBytes + 1] == 4)
        {
            unfilterPaethPair(filtered + 1, filtered + rowBytes + 2, prior, first, second, width);
            premultiplyRow(first, buffer + y * rowBytes, width);
            premultiplyRow(second, buffer + (y + 1) * rowBytes, width);
            std::swap(prior, second);
            y += 2;
            continue;
        }
#endif
        if (!unfilter(filtered[0], filtered + 1, prior, first, rowBytes))
            return false;
        premultiplyRow(first, buffer + y * rowBytes, width);
        std::swap(prior, first);
        ++y;
    }
    return true;
}

} // namespace VSTGUI
