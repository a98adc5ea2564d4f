/*
 * Holds the text a label shows and draws it over the parameter display's background. When a
 * truncate mode is set, each draw remeasures the text in the label font and shortens it to the
 * view width less both insets. The result is kept in truncatedText.
 */
#include "vstgui/lib/controls/CTextLabel.h"

#include "vstgui/lib/CDrawContext.h"

namespace VSTGUI
{

namespace
{
bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Removes one whole UTF-8 character at the front or back.
void dropFront(UTF8String& s)
{
    // n starts at 1 so the lead byte goes too, along with any continuation bytes after it.
    size_t n = 1;
    while (n < s.size() && isContinuationByte(s[n]))
        ++n;
    s.erase(0, n);
}

void dropBack(UTF8String& s)
{
    size_t n = s.size();
    // For "aé" (a, C3, A9), n stops at 2 after the trailing A9; erase(1) then also removes C3,
    // leaving "a".
    while (n > 0 && isContinuationByte(s[n - 1]))
        --n;
    s.erase(n > 0 ? n - 1 : 0);
}
} // namespace

CTextLabel::CTextLabel(const CRect& size, UTF8StringPtr t, CBitmap* backgroundBitmap, int32_t s)
    : CParamDisplay(size, backgroundBitmap, s)
{
    if (t)
        text = t;
}

void CTextLabel::setText(const UTF8String& newText)
{
    if (text == newText)
        return;
    text = newText;
    setDirty();
}

void CTextLabel::setTextTruncateMode(TextTruncateMode mode)
{
    textTruncateMode = mode;
    setDirty();
}

UTF8String CTextLabel::truncate(CDrawContext* context, const UTF8String& original, TextTruncateMode mode,
                                CCoord width)
{
    if (mode == kTruncateNone || context->getStringWidth(original) <= width)
        return original;
    UTF8String core = original;
    // One character is removed per pass and the candidate is remeasured each time. If even an
    // empty core with ".." is too wide, ".." alone is returned.
    while (!core.empty())
    {
        if (mode == kTruncateHead)
            dropFront(core);
        else
            dropBack(core);
        UTF8String candidate = mode == kTruncateHead ? ".." + core : core + "..";
        if (context->getStringWidth(candidate) <= width)
            return candidate;
    }
    return "..";
}

void CTextLabel::draw(CDrawContext* context)
{
    if (style & kNoDrawStyle)
    {
        setDirty(false);
        return;
    }
    drawBack(context);
    if (textTruncateMode != kTruncateNone)
    {
        context->saveGlobalState();
        context->setFont(font);
        truncatedText =
            truncate(context, text, textTruncateMode, getViewSize().getWidth() - 2. * textInset.x);
        context->restoreGlobalState();
    }
    else
        truncatedText = text;
    drawPlatformText(context, truncatedText);
    setDirty(false);
}

} // namespace VSTGUI
