#pragma once

#include "vstgui/lib/controls/CParamDisplay.h"

#include <string>

namespace VSTGUI
{

// A parameter display that shows its own text instead of the value; a text too wide for
// the view can be shortened at its head or tail.
class CTextLabel : public CParamDisplay
{
public:
    enum TextTruncateMode
    {
        kTruncateNone = 0,
        kTruncateHead,
        kTruncateTail
    };

    CTextLabel(const CRect& size, UTF8StringPtr text = nullptr, CBitmap* backgroundBitmap = nullptr,
               int32_t style = 0);

    // Marks the label dirty; the redraw comes with the next idle.
    virtual void setText(const UTF8String& text);
    const UTF8String& getText() const { return text; }

    virtual void setTextTruncateMode(TextTruncateMode mode);
    TextTruncateMode getTextTruncateMode() const { return textTruncateMode; }
    // The text as last drawn (shortened when truncation applied).
    const UTF8String& getTruncatedText() const { return truncatedText; }

    // Shortens `text` with ".." at the head or tail until it and twice the horizontal inset
    // fit `width`; measured in the context's current font.
    static UTF8String truncate(CDrawContext* context, const UTF8String& text, TextTruncateMode mode,
                               CCoord width);

    void draw(CDrawContext* context) override;

protected:
    UTF8String text;
    UTF8String truncatedText;
    TextTruncateMode textTruncateMode{kTruncateNone};
};

} // namespace VSTGUI
