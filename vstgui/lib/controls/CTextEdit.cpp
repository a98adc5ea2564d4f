/*
 * Lets the user type into a label in place, keeping the typed text in editText, apart from the
 * label text, until it is committed. A click or the focus arriving copies the label text into
 * editText with the caret at its end. Keys then edit editText at a byte caret that always moves by
 * whole UTF-8 characters. Return or losing the focus commits a changed text through commitText,
 * which notifies the listener; Escape or removal restores the earlier text. In immediate mode
 * every keystroke that changes the text is pushed to the label and notified at once.
 */
#include "vstgui/lib/controls/CTextEdit.h"

#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/CFrame.h"

#include <cmath>

namespace VSTGUI
{

namespace
{
bool isContinuationByte(char c)
{
    // Continuation bytes have the bit pattern 10xxxxxx; every other byte starts a character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t previousCharacter(const UTF8String& s, size_t pos)
{
    if (pos == 0)
        return 0;
    --pos;
    // From byte 3 of "aé" (bytes a, C3, A9): pos becomes 2, a continuation byte, then 1, so the
    // caret lands before the é. At 0 it stays 0.
    while (pos > 0 && isContinuationByte(s[pos]))
        --pos;
    return pos;
}

size_t nextCharacter(const UTF8String& s, size_t pos)
{
    if (pos >= s.size())
        return s.size();
    ++pos;
    while (pos < s.size() && isContinuationByte(s[pos]))
        ++pos;
    return pos;
}

void appendUtf8(UTF8String& out, uint32_t cp)
{
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800)
    {
        // Example: 0xE9 gives 0xC3 (0xC0 | 3) then 0xA9 (0x80 | 0x29). Callers pass only code
        // points up to 0x10FFFF outside the surrogate range.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
} // namespace

CTextEdit::CTextEdit(const CRect& size, IControlListener* l, int32_t t, UTF8StringPtr txt,
                     CBitmap* backgroundBitmap, int32_t s)
    : CTextLabel(size, txt, backgroundBitmap, s)
{
    // The label base takes no listener or tag, so they are set here; wanting focus lets the frame
    // hand this view the keyboard.
    setListener(l);
    tag = t;
    setWantsFocus(true);
}

CTextEdit::~CTextEdit() = default;

void CTextEdit::setText(const UTF8String& newText)
{
    CTextLabel::setText(newText);
    // textBeforeEdit is updated too, so a later commit compares against the new text. In immediate
    // mode the typed text is left untouched.
    if (editingText && !immediateTextChange)
    {
        // A programmatic change while typing replaces what is being typed.
        editText = newText;
        caret = editText.size();
        textBeforeEdit = newText;
    }
}

void CTextEdit::setSecureStyle(bool state)
{
    secureStyle = state;
    setDirty();
}

void CTextEdit::setPlaceholderString(const UTF8String& newPlaceholder)
{
    placeholder = newPlaceholder;
    setDirty();
}

UTF8String CTextEdit::displayText(const UTF8String& t) const
{
    if (!secureStyle)
        return t;
    UTF8String bullets;
    // One bullet is added per UTF-8 character, not per byte, so a two-byte character still shows a
    // single bullet.
    for (size_t i = 0; i < t.size(); i = nextCharacter(t, i))
        bullets += "\xE2\x80\xA2";
    return bullets;
}

bool CTextEdit::removed(CView* parent)
{
    // Leaving without commit restores the label if immediate mode had already changed it, and
    // sends no notification.
    stopEditing(false);
    return CTextLabel::removed(parent);
}

CMouseEventResult CTextEdit::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    if (editingText)
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    // In double-click style a single click is passed on unhandled.
    if ((style & kDoubleClickStyle) && !buttons.isDoubleClick())
        return kMouseEventNotHandled;
    if (CFrame* owner = getFrame())
        owner->setFocusView(this);
    // If the focus change already started editing, the guard in startEditing turns this call into
    // a no-op.
    startEditing();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CTextEdit::takeFocus()
{
    startEditing();
}

void CTextEdit::looseFocus()
{
    stopEditing(true);
}

void CTextEdit::startEditing()
{
    if (editingText)
        return;
    editingText = true;
    textBeforeEdit = text;
    editText = text;
    caret = editText.size();
    invalid();
}

void CTextEdit::stopEditing(bool commit)
{
    if (!editingText)
        return;
    // The flag is cleared first, so the looseFocus that follows releaseFocus finds editing over
    // and cannot commit a second time.
    editingText = false;
    if (commit)
    {
        if (editText != textBeforeEdit)
            commitText(editText);
    }
    else if (text != textBeforeEdit)
        CTextLabel::setText(textBeforeEdit); // Escape: back to the text before editing
    invalid();
}

void CTextEdit::commitText(const UTF8String& newText)
{
    beginEdit();
    CTextLabel::setText(newText);
    float result = 0.f;
    // The value changes only when a converter exists and accepts the text; the listener is
    // notified either way.
    if (stringToValue && stringToValue(newText.c_str(), result, this))
        setValue(result);
    valueChanged();
    endEdit();
}

void CTextEdit::releaseFocus()
{
    if (CFrame* owner = getFrame(); owner && owner->getFocusView() == this)
        owner->setFocusView(nullptr);
}

int32_t CTextEdit::onKeyDown(VstKeyCode& keyCode)
{
    if (!editingText)
        return -1;
    // Holds a reference so the view outlives this call even if a notification made during it drops
    // the other references.
    SharedPointer<CTextEdit> self(this);
    switch (keyCode.virt)
    {
    case VKEY_RETURN:
    case VKEY_ENTER:
        stopEditing(true);
        releaseFocus();
        return 1;
    case VKEY_ESCAPE:
        stopEditing(false);
        releaseFocus();
        return 1;
    case VKEY_BACK:
        // With editText "aé" and caret 3, from is 1, so both bytes of é are erased and the caret
        // becomes 1.
        if (caret > 0)
        {
            const size_t from = previousCharacter(editText, caret);
            editText.erase(from, caret - from);
            caret = from;
        }
        break;
    case VKEY_DELETE:
        if (caret < editText.size())
            editText.erase(caret, nextCharacter(editText, caret) - caret);
        break;
    case VKEY_LEFT:
        caret = previousCharacter(editText, caret);
        break;
    case VKEY_RIGHT:
        caret = nextCharacter(editText, caret);
        break;
    case VKEY_HOME:
        caret = 0;
        break;
    case VKEY_END:
        caret = editText.size();
        break;
    case VKEY_TAB:
        return -1; // the frame moves the focus, which commits
    case VKEY_SPACE:
        editText.insert(caret, " ");
        ++caret;
        break;
    default:
    {
        // Only plain characters without Command or Control are typed; shortcuts and unhandled
        // virtual keys return -1 to the caller.
        if (keyCode.virt != 0 || keyCode.character <= 0 ||
            (keyCode.modifier & (MODIFIER_COMMAND | MODIFIER_CONTROL)))
            return -1;
        const auto cp = static_cast<uint32_t>(keyCode.character);
        if (cp < 0x20 || cp == 0x7F || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return 1; // control characters and invalid code points are not typed
        UTF8String encoded;
        appendUtf8(encoded, cp);
        editText.insert(caret, encoded);
        caret += encoded.size();
        break;
    }
    }
    // Caret moves leave the text equal to the label, so they send no notification.
    if (immediateTextChange && text != editText)
    {
        beginEdit();
        CTextLabel::setText(editText);
        valueChanged();
        endEdit();
    }
    invalid();
    return 1;
}

void CTextEdit::draw(CDrawContext* context)
{
    if (style & kNoDrawStyle)
    {
        setDirty(false);
        return;
    }
    drawBack(context);
    if (!editingText)
    {
        if (text.empty() && !placeholder.empty())
        {
            const CColor saved = fontColor;
            // The placeholder is drawn at half the font colour's alpha, and the colour is restored
            // afterwards so normal text is unaffected.
            fontColor.alpha = static_cast<uint8_t>(fontColor.alpha / 2);
            drawPlatformText(context, placeholder);
            fontColor = saved;
        }
        else
        {
            const UTF8String shown = displayText(text);
            if (textTruncateMode != kTruncateNone)
            {
                context->saveGlobalState();
                context->setFont(font);
                truncatedText =
                    truncate(context, shown, textTruncateMode, getViewSize().getWidth() - 2. * textInset.x);
                context->restoreGlobalState();
            }
            else
                truncatedText = shown;
            drawPlatformText(context, truncatedText);
        }
        setDirty(false);
        return;
    }

    const UTF8String shown = displayText(editText);
    drawPlatformText(context, shown);

    // The caret after the typed text before it.
    CRect textRect = getViewSize();
    textRect.inset(textInset);
    context->saveGlobalState();
    context->setFont(font);
    const CCoord width = context->getStringWidth(shown);
    // The width up to the caret is measured on the displayed form, so in secure style it counts
    // bullets, not the hidden characters.
    const CCoord before = context->getStringWidth(displayText(editText.substr(0, caret)));
    CCoord x = textRect.left;
    if (horiTxtAlign == kCenterText)
        x = textRect.getCenter().x - width / 2.;
    else if (horiTxtAlign == kRightText)
        x = textRect.right - width;
    // Snaps the 1-pixel line to a pixel centre: x 10.3 plus before 20.4 gives floor(30.7) + 0.5 =
    // 30.5.
    x = std::floor(x + before) + 0.5;
    // The caret is as tall as the font size, or 12 without a font, and is centred vertically in
    // the inset rectangle.
    const CCoord half = (font ? font->getSize() : 12.) / 2.;
    const CCoord cy = textRect.getCenter().y;
    context->setDrawMode(kAliasing);
    context->setLineWidth(1);
    context->setLineStyle(kLineSolid);
    context->setFrameColor(fontColor);
    context->drawLine(CPoint(x, cy - half), CPoint(x, cy + half));
    context->restoreGlobalState();
    setDirty(false);
}

} // namespace VSTGUI
