// The factories of Direct2D, DirectWrite and WIC, made once per module on first use and shared by
// every render target, font and picture; and the font collection of the faces the module carries.
#pragma once

struct ID2D1Factory;
struct IDWriteFactory;
struct IDWriteFontCollection;
struct IWICImagingFactory;

namespace VSTGUI
{

class Direct2DFactories
{
public:
    // Null when the system lacks the component.
    static ID2D1Factory* d2d();
    static IDWriteFactory* dwrite();
    // Also makes sure COM is usable on the calling thread (see ComInitializer).
    static IWICImagingFactory* wic();
    // The faces of ModuleFonts as one collection (null when there are none or the system's
    // DirectWrite cannot load fonts from memory). Rebuilt when a face is added.
    static IDWriteFontCollection* moduleFonts();
};

} // namespace VSTGUI
