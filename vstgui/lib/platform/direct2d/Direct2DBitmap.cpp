/*
 * Keeps a picture as a premultiplied BGRA WIC bitmap, decoded lazily from PNG bytes or a loader,
 * and hands out Direct2D copies of it and of a copy resampled for a zoom scale. getWicBitmap
 * decodes once and then drops the bytes. makeScaled reuses those pixels or decodes a throwaway
 * copy. The device copies are cached by device id and pixel version, and the scaled one also by
 * scale. Writes (setPixel, handing out the render target) bump the version and drop the resampled
 * copy, so the next draw rebuilds them. `lock` guards the decoded and cached state, and methods
 * that call getWicBitmap take it only afterwards because the mutex is not recursive.
 */
#include "vstgui/lib/platform/direct2d/Direct2DBitmap.h"

#include "vstgui/lib/platform/direct2d/Direct2DFactories.h"

#include <d2d1.h>
#include <wincodec.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace VSTGUI
{
namespace
{

// Counts the Direct2D bitmaps that makeDeviceBitmap has created, across all pictures and threads;
// nothing here decrements it.
std::atomic<uint64> deviceBitmapCount{0};

// Releases a COM pointer and nulls it, so calling it on null or twice does nothing; the cleanup
// paths below rely on that to release only what was made before a failure.
template <typename T> void release(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

// Premultiplies as cairo's PNG reader does, so both platforms hold the same bits.
uint8 premultiply(uint8 color, uint8 alpha)
{
    // Computes color × alpha / 255 rounded, without a division. For color 128 and alpha 128, t =
    // 16512 and (64 + 16512) >> 8 = 64, which is 16384 / 255 ≈ 64.25 rounded; 255 with 255 gives
    // 255.
    const unsigned t = unsigned{color} * alpha + 0x80;
    return static_cast<uint8>(((t >> 8) + t) >> 8);
}

// Reads the image through WIC as straight BGRA and premultiplies it; null when the bytes do not
// decode to width × height.
IWICBitmap* decodePng(const std::vector<unsigned char>& bytes, uint32 width, uint32 height)
{
    IWICImagingFactory* wic = Direct2DFactories::wic();
    // No factory or no bytes gives null before any COM object is made.
    if (!wic || bytes.empty())
        return nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    IWICBitmap* result = nullptr;
    UINT w = 0, h = 0;
    // Each step runs only if the previous one succeeded; a frame whose size differs from the
    // expected width and height stops the chain, so the result stays null.
    if (SUCCEEDED(wic->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                               static_cast<DWORD>(bytes.size()))) &&
        SUCCEEDED(wic->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&w, &h)) && w == width &&
        h == height && SUCCEEDED(wic->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr,
                                        0., WICBitmapPaletteTypeCustom)))
    {
        // Tightly packed rows of four bytes per pixel, so the stride passed to WIC is width × 4.
        std::vector<BYTE> pixels(size_t{width} * height * 4);
        if (SUCCEEDED(
                converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.size()), pixels.data())))
        {
            for (size_t i = 0; i < pixels.size(); i += 4)
            {
                const uint8 a = pixels[i + 3];
                pixels[i] = premultiply(pixels[i], a);
                pixels[i + 1] = premultiply(pixels[i + 1], a);
                pixels[i + 2] = premultiply(pixels[i + 2], a);
            }
            // The buffer is tagged as premultiplied BGRA, so later uploads take it as is.
            if (FAILED(wic->CreateBitmapFromMemory(width, height, GUID_WICPixelFormat32bppPBGRA, width * 4,
                                                   static_cast<UINT>(pixels.size()), pixels.data(), &result)))
                result = nullptr;
        }
    }
    // Released in every outcome, in reverse order of creation; release skips those never made.
    release(converter);
    release(frame);
    release(decoder);
    release(stream);
    return result;
}

// Resamples premultiplied pixels by `scale` the way the cairo back end does, so that zoomed
// pictures look alike on every platform (WIC's scalers differ between systems): bilinear from
// half size up, each source pixel's area averaged below half size; edges padded.
void resample(const BYTE* src, UINT stride, uint32 sw, uint32 sh, double scale, BYTE* dst, uint32 dw,
              uint32 dh)
{
    // One source index and its weight for one target pixel along one axis.
    struct Tap
    {
        uint32 index;
        double weight;
    };
    // Builds, for each target index along one axis, the source pixels it reads and their weights;
    // rows and columns use the same rule.
    auto taps = [scale](uint32 sourceSize, uint32 targetSize)
    {
        std::vector<std::vector<Tap>> all(targetSize);
        for (uint32 i = 0; i < targetSize; ++i)
        {
            if (scale >= 0.5)
            {
                // Bilinear case: maps the target pixel centre back into source space. For scale 2
                // and i = 1, at = 0.25, so source 0 gets 0.75 and source 1 gets 0.25; for i = 0,
                // at = -0.25 and both taps clamp to source 0 (0.25 + 0.75), which pads the edge.
                const double at = (i + 0.5) / scale - 0.5;
                const double f = std::floor(at);
                const double t = at - f;
                auto clampIndex = [&](double v)
                { return static_cast<uint32>(std::clamp(v, 0., static_cast<double>(sourceSize - 1))); };
                all[i] = {{clampIndex(f), 1. - t}, {clampIndex(f + 1.), t}};
            }
            else
            {
                // Area case: the target pixel covers the source span from i / scale to (i + 1) /
                // scale, cut at the image end, and each source pixel weighs its overlap times
                // scale. For scale 0.25 and i = 0, sources 0 to 3 each get 0.25.
                const double from = i / scale,
                             to = std::min((i + 1) / scale, static_cast<double>(sourceSize));
                for (uint32 j = static_cast<uint32>(from); j < sourceSize && j < to; ++j)
                {
                    const double overlap = std::min(to, j + 1.) - std::max(from, static_cast<double>(j));
                    if (overlap > 0.)
                        all[i].push_back({j, overlap * scale});
                }
            }
        }
        return all;
    };
    const auto columns = taps(sw, dw);
    const auto rows = taps(sh, dh);
    // One target row is accumulated in doubles before rounding, so small weights are not lost to
    // byte truncation.
    std::vector<double> line(size_t{dw} * 4);
    for (uint32 y = 0; y < dh; ++y)
    {
        std::fill(line.begin(), line.end(), 0.);
        // Applies both axes in one pass: every row tap is combined with every column tap, the
        // weight being their product.
        for (const Tap& row : rows[y])
        {
            const BYTE* srcRow = src + size_t{row.index} * stride;
            for (uint32 x = 0; x < dw; ++x)
                for (const Tap& column : columns[x])
                {
                    const BYTE* p = srcRow + size_t{column.index} * 4;
                    const double weight = row.weight * column.weight;
                    for (int c = 0; c < 4; ++c)
                        line[x * 4 + c] += p[c] * weight;
                }
        }
        // Destination rows are tightly packed (dw × 4), unlike the source, which uses the lock's
        // stride.
        BYTE* out = dst + size_t{y} * dw * 4;
        // Rounds to nearest and clamps to 0..255.
        for (size_t i = 0; i < line.size(); ++i)
            out[i] = static_cast<BYTE>(std::clamp(std::lround(line[i]), 0l, 255l));
    }
}

// Uploads a WIC bitmap to `target` as premultiplied BGRA at 96 DPI, so one pixel maps to one
// device-independent unit. It returns null when either pointer is missing or creation fails, and
// counts only successes.
ID2D1Bitmap* makeDeviceBitmap(ID2D1RenderTarget* target, IWICBitmap* source)
{
    if (!target || !source)
        return nullptr;
    const D2D1_BITMAP_PROPERTIES props = D2D1::BitmapProperties(
        D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96.f, 96.f);
    ID2D1Bitmap* bitmap = nullptr;
    if (FAILED(target->CreateBitmapFromWicBitmap(source, &props, &bitmap)))
        return nullptr;
    ++deviceBitmapCount;
    return bitmap;
}

// Runs `use(data, stride)` on the locked pixels; false when they cannot be locked.
template <typename Use> bool withPixels(IWICBitmap* bitmap, DWORD flags, const Use& use)
{
    // Locks the whole bitmap and unlocks before returning, so `use` must not keep `data`.
    if (!bitmap)
        return false;
    UINT w = 0, h = 0;
    bitmap->GetSize(&w, &h);
    const WICRect all{0, 0, static_cast<INT>(w), static_cast<INT>(h)};
    IWICBitmapLock* locked = nullptr;
    if (FAILED(bitmap->Lock(&all, flags, &locked)))
        return false;
    UINT size = 0, stride = 0;
    BYTE* data = nullptr;
    // A lock that yields no data pointer counts as failure, and then `use` is not run.
    const bool ok =
        SUCCEEDED(locked->GetDataPointer(&size, &data)) && SUCCEEDED(locked->GetStride(&stride)) && data;
    if (ok)
        use(data, stride);
    locked->Release();
    return ok;
}

} // namespace

// Keeps only the bytes or the loader; nothing is decoded until getWicBitmap or prepare asks for
// it.
Direct2DBitmap::Direct2DBitmap(uint32 w, uint32 h, double scale, std::vector<unsigned char> png,
                               PngLoader loader)
    : pngData(std::move(png)), loadPng(std::move(loader)), width(w), height(h), scaleFactor(scale)
{
}

// Creates the pixels at once. Width and height are set only after the bitmap exists, so a failure
// leaves a 0 × 0 picture with no pixels and nothing to decode.
Direct2DBitmap::Direct2DBitmap(uint32 w, uint32 h, double scale) : scaleFactor(scale)
{
    IWICImagingFactory* wic = Direct2DFactories::wic();
    if (!wic ||
        FAILED(wic->CreateBitmap(w, h, GUID_WICPixelFormat32bppPBGRA, WICBitmapCacheOnLoad, &wicBitmap)))
    {
        wicBitmap = nullptr;
        return;
    }
    // WIC does not promise zeroed memory.
    withPixels(wicBitmap, WICBitmapLockWrite,
               [&](BYTE* data, UINT stride)
               {
                   // Clears width × 4 bytes of each row; any padding up to the stride is left as
                   // is.
                   for (uint32 y = 0; y < h; ++y)
                       std::memset(data + size_t{y} * stride, 0, size_t{w} * 4);
               });
    width = w;
    height = h;
}

// Drops this object's reference to the render target before releasing the pixels it draws into,
// then the device and resampled copies.
Direct2DBitmap::~Direct2DBitmap()
{
    renderTarget = nullptr;
    release(deviceCopy.bitmap);
    release(scaledDeviceCopy.bitmap);
    release(scaledWic);
    release(wicBitmap);
}

bool Direct2DBitmap::isDecoded() const
{
    // Locked because another thread may be decoding through prepare.
    std::lock_guard<std::mutex> guard(lock);
    return wicBitmap != nullptr;
}

// Callers hold `lock`. Decodes the stored bytes, or the loader's bytes when none are stored, and
// stores nothing itself; keeping the result is the caller's job.
IWICBitmap* Direct2DBitmap::decode()
{
    std::vector<unsigned char> loaded;
    // The loader is asked only when no bytes are held, and its bytes are not kept, so a throwaway
    // decode in makeScaled leaves it to be called again.
    if (pngData.empty() && loadPng)
        loaded = loadPng();
    const std::vector<unsigned char>& bytes = loaded.empty() ? pngData : loaded;
    // Nothing to decode: the loader is dropped, so getWicBitmap returns null from then on without
    // trying again.
    if (bytes.empty())
    {
        loadPng = nullptr;
        return nullptr;
    }
    IWICBitmap* decoded = decodePng(bytes, width, height);
    countDecode();
    if (!decoded)
    {
        // Undecodable: never tried again; the size stays, nothing is drawn.
        pngData.clear();
        pngData.shrink_to_fit();
        loadPng = nullptr;
    }
    return decoded;
}

IWICBitmap* Direct2DBitmap::getWicBitmap()
{
    std::lock_guard<std::mutex> guard(lock);
    // Returns at once when the picture is already decoded or has nothing left to decode (empty or
    // undecodable).
    if (wicBitmap || (pngData.empty() && !loadPng))
        return wicBitmap;
    wicBitmap = decode();
    // The bytes are not needed once decoding has been tried; on failure decode has already dropped
    // the loader too.
    pngData.clear();
    pngData.shrink_to_fit();
    return wicBitmap;
}

CPoint Direct2DBitmap::getScaledSize(double scale) const
{
    // Rounds up so the copy covers the whole zoomed area: 10 × 7 at scale 1.5 gives 15 × 11.
    return {std::ceil(width * scale), std::ceil(height * scale)};
}

// Both callers hold `lock`. One resampled copy is cached at a time, matched to the scale exactly.
IWICBitmap* Direct2DBitmap::makeScaled(double scale)
{
    if (scaledWic && scaledFor == scale)
        return scaledWic;
    if (scale <= 0.)
        return nullptr;
    const CPoint size = getScaledSize(scale);
    // Rejects more than twice kMaxDimension on a side or four times kMaxPixels in all, and any
    // size under one pixel.
    if (size.x > kMaxDimension * 2. || size.y > kMaxDimension * 2. ||
        size.x * size.y > static_cast<double>(kMaxPixels) * 4. || size.x < 1. || size.y < 1.)
        return nullptr;
    IWICImagingFactory* wic = Direct2DFactories::wic();
    IWICBitmap* source = wicBitmap;
    // When the full-size pixels are not decoded yet, a throwaway decode is used and released
    // below. Only the scaled copy stays in memory, and the bytes remain for a later full decode.
    const bool transient = !source;
    if (transient)
        source = decode();
    if (!source || !wic)
    {
        if (transient)
            release(source);
        return nullptr;
    }
    IWICBitmap* scaled = nullptr;
    const uint32 w = static_cast<uint32>(size.x), h = static_cast<uint32>(size.y);
    std::vector<BYTE> pixels(size_t{w} * h * 4);
    // The source size passed is the picture's own width and height, not the scaled size.
    const bool resampled = withPixels(source, WICBitmapLockRead,
                                      [&](BYTE* data, UINT stride)
                                      { resample(data, stride, width, height, scale, pixels.data(), w, h); });
    if (!resampled ||
        FAILED(wic->CreateBitmapFromMemory(w, h, GUID_WICPixelFormat32bppPBGRA, w * 4,
                                           static_cast<UINT>(pixels.size()), pixels.data(), &scaled)))
        scaled = nullptr;
    if (transient)
        release(source);
    if (!scaled)
        return nullptr;
    // The old copy is replaced only once the new one exists; a failure leaves it in place.
    release(scaledWic);
    scaledWic = scaled;
    scaledFor = scale;
    return scaledWic;
}

ID2D1Bitmap* Direct2DBitmap::getDeviceBitmap(ID2D1RenderTarget* target, unsigned long long deviceId)
{
    // Decodes before taking `lock`, because getWicBitmap takes it itself and the mutex is not
    // recursive.
    IWICBitmap* pixels = getWicBitmap();
    if (!pixels)
        return nullptr;
    std::lock_guard<std::mutex> guard(lock);
    // Reused while the device id and the pixel version are unchanged; a failed creation stores
    // null, so the next call tries again.
    if (deviceCopy.bitmap && deviceCopy.deviceId == deviceId && deviceCopy.version == version)
        return deviceCopy.bitmap;
    release(deviceCopy.bitmap);
    deviceCopy.bitmap = makeDeviceBitmap(target, pixels);
    deviceCopy.deviceId = deviceId;
    deviceCopy.version = version;
    return deviceCopy.bitmap;
}

ID2D1Bitmap* Direct2DBitmap::getScaledDeviceBitmap(ID2D1RenderTarget* target, unsigned long long deviceId,
                                                   double scale)
{
    // Held across makeScaled, which may decode and resample.
    std::lock_guard<std::mutex> guard(lock);
    if (scaledDeviceCopy.bitmap && scaledDeviceCopy.deviceId == deviceId &&
        scaledDeviceCopy.version == version && scaledDeviceCopy.scale == scale)
        return scaledDeviceCopy.bitmap;
    release(scaledDeviceCopy.bitmap);
    // A failed makeScaled gives null here, and the copy is then attempted again on the next call.
    scaledDeviceCopy.bitmap = makeDeviceBitmap(target, makeScaled(scale));
    scaledDeviceCopy.deviceId = deviceId;
    scaledDeviceCopy.version = version;
    scaledDeviceCopy.scale = scale;
    return scaledDeviceCopy.bitmap;
}

void Direct2DBitmap::prepare(double scale)
{
    // A scale of 1 within rounding needs the full-size decode. Any other scale builds only the
    // resampled copy, leaving the full-size pixels undecoded unless they already were.
    if (std::abs(scale - 1.) <= 1e-9)
    {
        getWicBitmap();
        return;
    }
    std::lock_guard<std::mutex> guard(lock);
    makeScaled(scale);
}

void Direct2DBitmap::pixelsChanged()
{
    std::lock_guard<std::mutex> guard(lock);
    // A new version makes both device copies stale; their bitmaps are released when next
    // requested, not here.
    ++version;
    release(scaledWic);
    // Zero never matches a scale makeScaled accepts, so the next request resamples again.
    scaledFor = 0.;
}

SharedPointer<Direct2DRenderTarget> Direct2DBitmap::getRenderTarget()
{
    IWICBitmap* pixels = getWicBitmap();
    if (!pixels)
        return nullptr;
    // Made once and reused; the factory captures the pixel pointer, which this object releases
    // only in its destructor.
    if (!renderTarget)
    {
        renderTarget = makeOwned<Direct2DRenderTarget>(
            [pixels]() -> ID2D1RenderTarget*
            {
                ID2D1Factory* d2d = Direct2DFactories::d2d();
                const D2D1_RENDER_TARGET_PROPERTIES props = D2D1::RenderTargetProperties(
                    D2D1_RENDER_TARGET_TYPE_DEFAULT,
                    D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96.f, 96.f);
                ID2D1RenderTarget* target = nullptr;
                if (!d2d || FAILED(d2d->CreateWicBitmapRenderTarget(pixels, &props, &target)))
                    return nullptr;
                return target;
            });
    }
    // Whatever is drawn now changes the pixels the copies were made from.
    pixelsChanged();
    return renderTarget;
}

void Direct2DBitmap::flush()
{
    // Ends only a frame that is in progress; until then, what was drawn may not have reached the
    // WIC pixels.
    if (renderTarget && renderTarget->isDrawing())
        renderTarget->endDraw();
}

CColor Direct2DBitmap::getPixel(uint32 x, uint32 y)
{
    // Flushes before reading so that pixels drawn through the render target are seen.
    flush();
    IWICBitmap* pixels = getWicBitmap();
    CColor result(0, 0, 0, 0);
    if (!pixels || x >= width || y >= height)
        return result;
    withPixels(pixels, WICBitmapLockRead,
               [&](BYTE* data, UINT stride)
               {
                   const BYTE* p = data + size_t{y} * stride + size_t{x} * 4;
                   const uint8 a = p[3];
                   // Fully transparent pixels read as transparent black, because their colour is
                   // lost in premultiplication.
                   if (a == 0)
                       return;
                   // Undoes premultiplication with rounding: alpha 128 and stored 64 give (16320 +
                   // 64) / 128 = 128.
                   auto channel = [a](unsigned value)
                   { return static_cast<uint8>((value * 255 + a / 2) / a); };
                   // Stored byte order is B, G, R, A.
                   result = CColor(channel(p[2]), channel(p[1]), channel(p[0]), a);
               });
    return result;
}

bool Direct2DBitmap::setPixel(uint32 x, uint32 y, const CColor& color)
{
    flush();
    IWICBitmap* pixels = getWicBitmap();
    if (!pixels || x >= width || y >= height)
        return false;
    // Marked changed before writing, even if the lock then fails.
    pixelsChanged();
    return withPixels(pixels, WICBitmapLockWrite,
                      [&](BYTE* data, UINT stride)
                      {
                          BYTE* p = data + size_t{y} * stride + size_t{x} * 4;
                          // Premultiplies rounding down: 255 at alpha 128 stores 128, and 1 at
                          // alpha 128 stores 0, which differs from the rounding premultiply()
                          // applies.
                          auto pre = [&](uint8 v)
                          { return static_cast<BYTE>(unsigned{v} * color.alpha / 255); };
                          p[0] = pre(color.blue);
                          p[1] = pre(color.green);
                          p[2] = pre(color.red);
                          p[3] = color.alpha;
                      });
}

// Returns an empty vector on any failure: no pixels, no factory, a failed lock or a failed
// encoding step.
std::vector<unsigned char> Direct2DBitmap::encodePNG()
{
    flush();
    std::vector<unsigned char> bytes;
    IWICBitmap* pixels = getWicBitmap();
    IWICImagingFactory* wic = Direct2DFactories::wic();
    if (!pixels || !wic)
        return bytes;
    // Straight (not premultiplied) colours, rounded as cairo's writer rounds them.
    std::vector<BYTE> straight(size_t{width} * height * 4);
    if (!withPixels(pixels, WICBitmapLockRead,
                    [&](BYTE* data, UINT stride)
                    {
                        for (uint32 y = 0; y < height; ++y)
                            for (uint32 x = 0; x < width; ++x)
                            {
                                const BYTE* p = data + size_t{y} * stride + size_t{x} * 4;
                                // The output buffer is tightly packed at width × 4 bytes per row.
                                BYTE* q = straight.data() + (size_t{y} * width + x) * 4;
                                const unsigned a = p[3];
                                for (int c = 0; c < 3; ++c)
                                    q[c] = a == 0 ? 0 : static_cast<BYTE>((p[c] * 255u + a / 2) / a);
                                q[3] = static_cast<BYTE>(a);
                            }
                    }))
        return bytes;
    IWICBitmap* source = nullptr;
    IStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    // Wraps the straight buffer in a bitmap and encodes it as one PNG frame into a growable memory
    // stream that is freed with the stream.
    bool ok = SUCCEEDED(wic->CreateBitmapFromMemory(width, height, GUID_WICPixelFormat32bppBGRA, width * 4,
                                                    static_cast<UINT>(straight.size()), straight.data(),
                                                    &source)) &&
              SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) &&
              SUCCEEDED(wic->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
              SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
              SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
              SUCCEEDED(frame->SetSize(width, height));
    // Asks for straight BGRA; WIC may replace it in `format` with the nearest format the encoder
    // supports and converts while writing.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    ok = ok && SUCCEEDED(frame->SetPixelFormat(&format)) && SUCCEEDED(frame->WriteSource(source, nullptr)) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    if (ok)
    {
        // After the commit the stream's position is at its end, so its size is read, then it is
        // rewound and read back whole; a short read empties the result.
        STATSTG stat{};
        ok = SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME));
        const LARGE_INTEGER zero{};
        ok = ok && SUCCEEDED(stream->Seek(zero, STREAM_SEEK_SET, nullptr));
        if (ok)
        {
            bytes.resize(static_cast<size_t>(stat.cbSize.QuadPart));
            ULONG read = 0;
            if (FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) ||
                read != bytes.size())
                bytes.clear();
        }
    }
    release(frame);
    release(encoder);
    release(stream);
    release(source);
    return bytes;
}

// Reads the shared counter of created device bitmaps.
uint64 Direct2DBitmap::getDeviceBitmapCount()
{
    return deviceBitmapCount;
}

} // namespace VSTGUI
