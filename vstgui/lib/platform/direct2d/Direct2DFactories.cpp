/*
 * Holds one set of Direct2D, DirectWrite and WIC factories for the module in a function-local
 * static, created on the first call of any accessor. The Direct2D and DirectWrite factories are
 * made in the constructor. The WIC factory is made on the first wic() call once COM is ready on
 * that thread, and the module font collection whenever ModuleFonts reports a new generation. The
 * struct's mutex guards these lazily made members, and everything is released when the static is
 * destroyed.
 */
#include "vstgui/lib/platform/direct2d/Direct2DFactories.h"

#include "vstgui/lib/platform/ModuleFonts.h"
#include "vstgui/lib/platform/direct2d/ComInitializer.h"

#include <d2d1.h>
#include <dwrite_3.h>
#include <wincodec.h>

#include <mutex>

namespace VSTGUI
{
namespace
{

// Releases and nulls; does nothing on null.
template <typename T> void release(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

struct Factories
{
    // Failures are not reported: the member stays null and its accessor returns null.
    Factories()
    {
        // A multi-threaded factory, so render targets on different threads can share it.
        D2D1CreateFactory(D2D1_FACTORY_TYPE_MULTI_THREADED, __uuidof(ID2D1Factory), nullptr,
                          reinterpret_cast<void**>(&d2d));
        DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                            reinterpret_cast<IUnknown**>(&dwrite));
    }
    ~Factories()
    {
        // The collection is released before the DirectWrite factory that built it.
        release(fonts);
        release(wic);
        release(dwrite);
        release(d2d);
    }
    ID2D1Factory* d2d{nullptr};
    IDWriteFactory* dwrite{nullptr};
    IWICImagingFactory* wic{nullptr};
    IDWriteFontCollection* fonts{nullptr};
    unsigned fontsGeneration{0};
    std::mutex lock;
};

Factories& factories()
{
    // Made on first use; C++ guarantees a single initialisation even with concurrent first calls.
    static Factories f;
    return f;
}

// Builds a collection of the module's faces through the in-memory font loader of DirectWrite 5.
IDWriteFontCollection* buildCollection(IDWriteFactory* base)
{
    // Without IDWriteFactory5 there is no collection, and Direct2DFont then looks in the system
    // collection.
    IDWriteFactory5* dwrite = nullptr;
    if (!base || FAILED(base->QueryInterface(__uuidof(IDWriteFactory5), reinterpret_cast<void**>(&dwrite))))
        return nullptr;
    IDWriteInMemoryFontFileLoader* loader = nullptr;
    IDWriteFontSetBuilder1* builder = nullptr;
    IDWriteFontSet* set = nullptr;
    IDWriteFontCollection1* collection = nullptr;
    // Set when at least one face was added; with none, no set or collection is made and null is
    // returned.
    bool any = false;
    if (SUCCEEDED(dwrite->CreateInMemoryFontFileLoader(&loader)) &&
        SUCCEEDED(dwrite->RegisterFontFileLoader(loader)) &&
        SUCCEEDED(dwrite->CreateFontSetBuilder(&builder)))
    {
        for (const ModuleFonts::File& file : ModuleFonts::get())
        {
            IDWriteFontFile* fontFile = nullptr;
            // The bytes live as long as the module: no copy, no owner.
            if (SUCCEEDED(loader->CreateInMemoryFontFileReference(
                    dwrite, file.data, static_cast<UINT32>(file.size), nullptr, &fontFile)))
            {
                if (SUCCEEDED(builder->AddFontFile(fontFile)))
                    any = true;
                // The builder holds its own reference, so this one can go.
                fontFile->Release();
            }
        }
        if (any && SUCCEEDED(builder->CreateFontSet(&set)))
            dwrite->CreateFontCollectionFromFontSet(set, &collection);
    }
    release(set);
    release(builder);
    // The loader stays registered: the collection's files read through it.
    release(loader);
    release(dwrite);
    return collection;
}

} // namespace

ID2D1Factory* Direct2DFactories::d2d()
{
    return factories().d2d;
}

IDWriteFactory* Direct2DFactories::dwrite()
{
    return factories().dwrite;
}

IWICImagingFactory* Direct2DFactories::wic()
{
    // CoCreateInstance needs COM on the calling thread; without it there is no factory.
    if (!ComInitializer::ensureForThisThread())
        return nullptr;
    Factories& f = factories();
    std::lock_guard<std::mutex> guard(f.lock);
    // Created under the lock so concurrent first calls make only one factory; a failed creation is
    // tried again on the next call.
    if (!f.wic)
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                         reinterpret_cast<void**>(&f.wic));
    return f.wic;
}

IDWriteFontCollection* Direct2DFactories::moduleFonts()
{
    Factories& f = factories();
    std::lock_guard<std::mutex> guard(f.lock);
    const unsigned generation = ModuleFonts::getGeneration();
    // Rebuilds only when the generation changed since the last build, releasing the old collection
    // first.
    if (generation != f.fontsGeneration)
    {
        release(f.fonts);
        f.fonts = buildCollection(f.dwrite);
        f.fontsGeneration = generation;
    }
    return f.fonts;
}

} // namespace VSTGUI
