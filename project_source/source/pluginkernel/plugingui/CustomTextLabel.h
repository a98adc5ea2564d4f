#pragma once

#include "pluginkernel/ICustomView.h"
#include "vstgui/lib/controls/CTextLabel.h"

#include <cstdint>

namespace VSTGUI
{

// A text label whose text a core sets at run time (a DynamicViewMessage of kind kSetLabelText sent
// through its proxy). Always drawn with its own alignment, centred unless changed, whatever
// alignment the description gives it.
class CustomTextLabel : public CTextLabel, public ICustomView
{
public:
    CustomTextLabel(const CRect& size, UTF8StringPtr initialText = nullptr,
                    CBitmap* backgroundBitmap = nullptr, int32_t labelStyle = 0);

    void draw(CDrawContext* context) override;

    // ---- ICustomView ----
    void refreshView() override;
    void pushValue(double value) override;
    // `message` points to a DynamicViewMessage; kinds other than kSetLabelText are ignored.
    void receiveMessage(void* message) override;

    int32_t textAlignment = kCenterText;
};

} // namespace VSTGUI
