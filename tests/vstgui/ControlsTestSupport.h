// Helpers for the control tests: pictures made here, a listener that records what a control
// reports, an editor interface with a chosen knob mode, and a frame with one control in it.
#pragma once

#include "TestEnvironment.h"
#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/VSTGUIEditorInterface.h"
#include "vstgui/lib/controls/CControl.h"
#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"

#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/platform/IPlatformBitmap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ControlsTest
{

using namespace VSTGUI;

// The picture in `image` as a bitmap, made through PNG bytes as a description carries it.
inline SharedPointer<CBitmap> bitmapFromImage(const PlatformBitmapPtr& image)
{
    const std::vector<uint8_t> bytes = image->encodePNG();
    return owned(new CBitmap(bytes.data(), bytes.size()));
}

// A bitmap of width × height pixels coloured by color(x, y), made through PNG bytes.
inline SharedPointer<CBitmap> makeBitmap(int width, int height, const std::function<CColor(int, int)>& color)
{
    auto image = IPlatformBitmap::createBlank(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->setPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y), color(x, y));
    return bitmapFromImage(image);
}

// A bitmap of width × height pixels painted by `paint` through the toolkit on a transparent
// picture (antialiased, not aligned to pixels).
inline SharedPointer<CBitmap> paintBitmap(int width, int height,
                                          const std::function<void(CDrawContext&)>& paint)
{
    auto image = IPlatformBitmap::createBlank(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    {
        auto context = CDrawContext::createForBitmap(image);
        context->setDrawMode(CDrawMode(kAntiAliasing, kNonIntegralMode));
        paint(*context);
    }
    return bitmapFromImage(image);
}

// A vertical strip of `frames` images of w × h, image i filled with stripColor(i).
inline CColor stripColor(int i)
{
    return CColor(static_cast<uint8_t>(10 + 4 * i), static_cast<uint8_t>(200 - 3 * i), 77, 255);
}

inline SharedPointer<CBitmap> makeStrip(int w, int h, int frames)
{
    return makeBitmap(w, h * frames, [h](int, int y) { return stripColor(y / h); });
}

inline bool near(const CColor& a, const CColor& b, int tolerance = 3)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

inline std::string describe(const CColor& c)
{
    return "(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "," +
           std::to_string(c.alpha) + ")";
}

inline std::string outputPath(const std::string& name)
{
    return testsupport::TestEnvironment::outputDir() + "/" + name;
}

// Records what a control reports, as text: "begin", "changed 0.5", "end".
class RecordingListener : public IControlListener
{
public:
    void valueChanged(CControl* control) override { log.push_back("changed " + format(control->getValue())); }
    void controlBeginEdit(CControl*) override { log.push_back("begin"); }
    void controlEndEdit(CControl*) override { log.push_back("end"); }
    int32_t controlModifierClicked(CControl*, CButtonState) override { return swallowModifierClicks ? 1 : 0; }

    static std::string format(float v)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(v));
        return buffer;
    }
    std::vector<std::string> take()
    {
        auto result = std::move(log);
        log.clear();
        return result;
    }

    std::vector<std::string> log;
    bool swallowModifierClicks{false};
};

// The editor side of a frame: a knob mode and the edits forwarded by the frame.
class TestEditor : public VSTGUIEditorInterface
{
public:
    explicit TestEditor(int32_t mode = -1) : knobMode(mode) {}
    int32 getKnobMode() const override { return knobMode; }
    void beginEdit(int32 tag) override { edits.push_back("begin " + std::to_string(tag)); }
    void endEdit(int32 tag) override { edits.push_back("end " + std::to_string(tag)); }

    int32_t knobMode;
    std::vector<std::string> edits;
};

// An offscreen frame of `size` holding `control` (whose listener becomes `listener`).
template <typename T> struct Harness
{
    Harness(T* c, const CRect& size = CRect(0, 0, 200, 200), int32_t knobMode = -1)
        : editor(std::make_unique<TestEditor>(knobMode)),
          window(std::make_unique<OffscreenFrame>(size, 1., editor.get())), control(c)
    {
        control->setListener(&listener);
        window->frame()->addView(control);
        window->renderAll();
    }

    CColor pixel(double x, double y) const { return window->pixel(static_cast<int>(x), static_cast<int>(y)); }

    // Declared first so it outlives the frame (closing it still reports to the listener).
    RecordingListener listener;
    std::unique_ptr<TestEditor> editor;
    std::unique_ptr<OffscreenFrame> window;
    T* control; // owned by the frame
};

using Log = std::vector<std::string>;

} // namespace ControlsTest
