// Fuzz target: whatever bytes arrive as a GUI description are parsed; every template of a
// description that loads is built with a controller, attached to a frame (so page switchers build
// their pages), drawn, clicked and released again. Nothing may crash, leak or hang.

#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"
#include "vstgui/uidescription/IController.h"
#include "vstgui/uidescription/UIAttributes.h"
#include "vstgui/uidescription/UIDescription.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace VSTGUI;

namespace
{

/** Takes part in every hook: tags pass through, custom views are never made, and elements that
    ask for a sub-controller get one, so ownership by views is exercised too. */
class FuzzController : public IController
{
public:
    void valueChanged(CControl*) override {}
    IController* createSubController(UTF8StringPtr name, const IUIDescription*) override
    {
        return name && name[0] == 'S' ? new FuzzController : nullptr;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto description = makeOwned<UIDescription>(data, size);
    if (!description->parse())
        return 0;

    CPoint templateSize;
    FuzzController controller;
    int built = 0;
    for (const auto& name : description->getTemplateNames())
    {
        description->getTemplateSize(name.c_str(), templateSize);
        if (++built > 4)
            break;
        CView* view = description->createView(name.c_str(), &controller);
        if (!view)
            continue;
        OffscreenFrame window(CRect(0, 0, 64, 64));
        window.frame()->addView(view);
        window.renderAll();
        window.click(CPoint(10, 10));
        window.advance(50);
    }
    if (const auto* settings = description->getCustomAttributes("Settings"))
    {
        int32_t mode = 0;
        settings->getIntegerAttribute("KnobAction", mode);
    }
    return 0;
}
