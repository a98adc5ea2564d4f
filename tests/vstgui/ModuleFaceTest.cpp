// Text on a machine without the face: this program runs with a fontconfig configuration that has
// no font at all (no-system-fonts.conf), so every letter it draws comes from the DejaVu Sans the
// toolkit carries in the module, and measures and draws as on a machine that has it.
#include "CoreTestSupport.h"

#include "vstgui/lib/CFontDesc.h"
#include "vstgui/lib/platform/IPlatformFont.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <climits>

namespace CoreTest
{
namespace
{

TEST(ModuleFace, TextIsDrawnInTheCarriedFaceWhenTheSystemHasNoFonts)
{
    // The system really offers nothing here.
    FcFontSet* system = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    ASSERT_TRUE(system == nullptr || system->nfont == 0) << "the test's fontconfig still lists system fonts";

    // Widths of DejaVu Sans (regular and bold), glyphs on whole pixels as Pango places them.
    auto regular = makeOwned<CFontDesc>("DejaVu Sans", 12);
    auto bold = makeOwned<CFontDesc>("DejaVu Sans", 12, kBoldFace);
    EXPECT_DOUBLE_EQ(regular->getPlatformFont().getStringWidth("Drive 12 dB"), 71.);
    EXPECT_DOUBLE_EQ(bold->getPlatformFont().getStringWidth("Bright"), 43.);
    EXPECT_NEAR(regular->getPlatformFont().getCapHeight(), 12. * 1493. / 2048., 0.5);

    OffscreenFrame window(CRect(0, 0, 100, 30));
    window.frame()->setTransparency(true);
    window.frame()->addView(new FunctionView(CRect(0, 0, 100, 30),
                                             [&](CDrawContext* c, const CRect&)
                                             {
                                                 c->setFont(regular);
                                                 c->setFontColor(kBlackCColor);
                                                 c->drawString("Drive 12 dB", CRect(0, 0, 100, 30),
                                                               kLeftText);
                                             }));
    window.renderAll();
    window.writePNG(outputPath("module-face-text.png"));
    int left = INT_MAX, right = INT_MIN, inked = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            if (window.pixel(x, y).alpha > 128)
            {
                ++inked;
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
    // The letters, not boxes or nothing: ink from the "D" to the "B" of the measured width.
    EXPECT_GT(inked, 60);
    EXPECT_NEAR(left, 1, 1);
    EXPECT_NEAR(right, 70, 1);
}

} // namespace
} // namespace CoreTest
