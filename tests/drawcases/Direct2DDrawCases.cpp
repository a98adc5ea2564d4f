// The drawing cases on Direct2D, offscreen, in one process (Wine starts slowly): each case's
// picture goes to <folder>/<case>.png, and the checks only Windows can make are printed, one line
// each, as "check <name> ok|FAILED <detail>"; the Linux test compares and reads them.
//
//   d2d_drawcases.exe <folder>
#include "DrawCases.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CFontDesc.h"
#include "vstgui/lib/CView.h"
#include "vstgui/lib/platform/IPlatformFactory.h"
#include "vstgui/lib/platform/direct2d/ComInitializer.h"
#include "vstgui/lib/platform/direct2d/Direct2DBitmap.h"
#include "vstgui/lib/platform/direct2d/Direct2DFont.h"
#include "vstgui/lib/platform/direct2d/Direct2DRenderTarget.h"
#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"

#include <d2d1.h>
#include <objbase.h>
#include <winerror.h>

#include <cstdio>
#include <string>
#include <thread>

using namespace VSTGUI;

namespace
{

int failures = 0;

void check(const std::string& name, bool ok, const std::string& detail)
{
    std::printf("check %s %s %s\n", name.c_str(), ok ? "ok" : "FAILED", detail.c_str());
    std::fflush(stdout);
    failures += ok ? 0 : 1;
}

class FunctionView : public CView
{
public:
    FunctionView(const CRect& size, std::function<void(CDrawContext*)> f) : CView(size), func(std::move(f)) {}
    void draw(CDrawContext* context) override
    {
        func(context);
        setDirty(false);
    }

private:
    std::function<void(CDrawContext*)> func;
};

// A frame whose first drawing is all magenta and is lost (the device goes away as EndDraw
// answers), then draws the case again: the second picture must be the case, drawn on a new
// target with the pictures' copies made anew.
void lostDevice(const drawcases::DrawCase& drawCase, const std::string& folder)
{
    OffscreenFrame window(CRect(0, 0, drawCase.width, drawCase.height), drawCase.zoom);
    window.frame()->setTransparency(true);
    bool first = true;
    window.frame()->addView(new FunctionView(CRect(0, 0, drawCase.width, drawCase.height),
                                             [&](CDrawContext* c)
                                             {
                                                 if (!first)
                                                     return drawCase.draw(c);
                                                 c->setFillColor(CColor(255, 0, 255, 255));
                                                 c->drawRect(CRect(0, 0, drawCase.width, drawCase.height),
                                                             kDrawFilled);
                                                 drawCase.draw(c);
                                             }));
    window.renderAll();
    first = false;
    auto* image = dynamic_cast<Direct2DBitmap*>(window.platform()->getImage().get());
    if (!image)
        return check("lost_device_" + drawCase.name, false, "the frame's image is not a Direct2D picture");
    auto target = image->getRenderTarget();
    const unsigned long long deviceBefore = target->getDeviceId();
    const unsigned lostBefore = target->getLostCount();
    // The next frame's EndDraw reports the lost device: the magenta frame is thrown away.
    Direct2DRenderTarget::failNextEndDraw(D2DERR_RECREATE_TARGET);
    window.renderAll();
    const uint64 copiesBefore = Direct2DBitmap::getDeviceBitmapCount();
    window.renderAll();
    const bool rebuilt = target->getLostCount() == lostBefore + 1 && target->getDeviceId() != deviceBefore;
    check("lost_device_" + drawCase.name + "_target_rebuilt", rebuilt,
          "lost " + std::to_string(target->getLostCount() - lostBefore) + " time(s), device " +
              std::to_string(deviceBefore) + " -> " + std::to_string(target->getDeviceId()));
    if (drawCase.rule == drawcases::Rule::kPicture)
        check("lost_device_" + drawCase.name + "_pictures_copied_again",
              Direct2DBitmap::getDeviceBitmapCount() > copiesBefore,
              std::to_string(Direct2DBitmap::getDeviceBitmapCount() - copiesBefore) + " picture copies made");
    window.writePNG(folder + "/lost_device_" + drawCase.name + ".png");
    std::printf("case lost_device_%s\n", drawCase.name.c_str());
}

void comChecks()
{
    struct Case
    {
        const char* name;
        HRESULT hr;
        bool usable, balance;
    };
    const Case cases[] = {
        {"S_OK", S_OK, true, true},
        {"S_FALSE", S_FALSE, true, true},
        {"RPC_E_CHANGED_MODE", RPC_E_CHANGED_MODE, true, false},
        {"E_OUTOFMEMORY", E_OUTOFMEMORY, false, false},
    };
    for (const Case& c : cases)
    {
        const auto d = ComInitializer::decide(c.hr);
        check(std::string("com_answer_") + c.name, d.usable == c.usable && d.balance == c.balance,
              std::string("usable ") + (d.usable ? "yes" : "no") + ", balanced " +
                  (d.balance ? "yes" : "no"));
    }
    // A thread whose host chose the multithreaded model: COM stays usable, WIC decodes, and our
    // initialisation is not balanced (the host's CoUninitialize then ends COM there).
    std::thread host(
        []
        {
            const HRESULT hostInit = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            bool usable = false, owns = true;
            {
                ComInitializer com;
                usable = com.isUsable();
                owns = com.ownsInitialization();
            }
            auto image = IPlatformBitmap::createBlank(4, 4);
            image->setPixel(1, 1, CColor(10, 20, 30, 255));
            const auto bytes = image->encodePNG();
            auto decoded = IPlatformBitmap::createFromPNG(bytes.data(), bytes.size());
            const CColor c = decoded->getPixel(1, 1);
            check("com_in_host_multithreaded_thread", usable && !owns && c == CColor(10, 20, 30, 255),
                  std::string("usable ") + (usable ? "yes" : "no") + ", ours to undo " +
                      (owns ? "yes" : "no") + ", picture read back " +
                      (c == CColor(10, 20, 30, 255) ? "right" : "wrong"));
            if (SUCCEEDED(hostInit))
                CoUninitialize();
        });
    host.join();
    // A thread without COM: pictures still decode (COM is set up for the thread, ours to undo).
    std::thread worker(
        []
        {
            APTTYPE type;
            APTTYPEQUALIFIER qualifier;
            const bool before = SUCCEEDED(CoGetApartmentType(&type, &qualifier));
            auto image = IPlatformBitmap::createBlank(2, 2);
            image->setPixel(0, 1, CColor(200, 100, 50, 255));
            const auto bytes = image->encodePNG();
            auto decoded = IPlatformBitmap::createFromPNG(bytes.data(), bytes.size());
            const CColor c = decoded->getPixel(0, 1);
            check("com_in_thread_without_com", !before && c == CColor(200, 100, 50, 255),
                  std::string("COM before: ") + (before ? "yes" : "no") + ", picture read back " +
                      (c == CColor(200, 100, 50, 255) ? "right" : "wrong"));
        });
    worker.join();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: d2d_drawcases.exe <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];

    for (const auto& drawCase : drawcases::allCases())
    {
        auto image = drawcases::render(drawCase);
        const bool written = image && image->writePNG(folder + "/" + drawCase.name + ".png");
        if (!written)
            check("case_" + drawCase.name + "_written", false, "no picture");
        std::printf("case %s\n", drawCase.name.c_str());
        std::fflush(stdout);
    }
    for (const auto& drawCase : drawcases::allCases())
        if (drawCase.name == "picture_zoom_150" || drawCase.name == "ellipse_and_round_rect" ||
            drawCase.name == "text_sizes")
            lostDevice(drawCase, folder);

    // Text widths, for the Linux side to compare with its own.
    for (const auto& [size, style, text] : drawcases::measuredTexts())
        std::printf("width %g %d %s|%.4f\n", size, style, text.c_str(),
                    Direct2DFont("DejaVu Sans", size, style).getStringWidth(text));
    const Direct2DFont face("DejaVu Sans", 12, 0), bold("DejaVu Sans", 12, kBoldFace);
    check("face_from_module",
          face.isModuleFace() && bold.isModuleFace() && face.getStringWidth("Drive") > 10.,
          std::string("regular ") + (face.isModuleFace() ? "module" : "system") + ", bold " +
              (bold.isModuleFace() ? "module" : "system") + ", width of Drive " +
              std::to_string(face.getStringWidth("Drive")));
    comChecks();
    std::printf("done %d failure(s)\n", failures);
    return failures == 0 ? 0 : 1;
}
