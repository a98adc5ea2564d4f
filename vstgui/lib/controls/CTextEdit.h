#pragma once

#include "vstgui/lib/controls/CTextLabel.h"

#include <functional>

namespace VSTGUI
{

// A text label the user can edit in place. A click (a double click in double-click style)
// takes the keyboard focus and starts editing inside the view; Return, or the focus moving
// away (a press anywhere else in the frame), commits a changed text with begin edit, set
// text, value changed, end edit; Escape restores the text and ends without a notification.
class CTextEdit : public CTextLabel
{
public:
    // Converts a committed text to the control's value; answer false to leave the value.
    using StringToValueFunction = std::function<bool(UTF8StringPtr text, float& result, CTextEdit* textEdit)>;

    CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr text = nullptr,
              CBitmap* backgroundBitmap = nullptr, int32_t style = 0);
    ~CTextEdit() override;

    void setText(const UTF8String& text) override;
    void setStringToValueFunction(StringToValueFunction function) { stringToValue = std::move(function); }
    void setImmediateTextChange(bool state) { immediateTextChange = state; }
    bool getImmediateTextChange() const { return immediateTextChange; }
    void setSecureStyle(bool state);
    bool getSecureStyle() const { return secureStyle; }
    void setPlaceholderString(const UTF8String& newPlaceholder);
    const UTF8String& getPlaceholderString() const { return placeholder; }

    // Whether the user is typing into the field (not the control's edit gesture).
    bool isTextEditing() const { return editingText; }
    // The text being typed while editing.
    const UTF8String& getEditText() const { return editText; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    void takeFocus() override;
    bool takesKeyboard() const override { return editingText; }
    void looseFocus() override;
    bool removed(CView* parent) override;

protected:
    void startEditing();
    // Commits (when `commit` and changed) and leaves the editing state.
    void stopEditing(bool commit);
    void commitText(const UTF8String& newText);
    UTF8String displayText(const UTF8String& text) const;
    // Gives the focus away (which ends editing through looseFocus).
    void releaseFocus();

    StringToValueFunction stringToValue;
    UTF8String placeholder;
    UTF8String editText;
    UTF8String textBeforeEdit;
    size_t caret{0}; // byte index into editText
    bool editingText{false};
    bool immediateTextChange{false};
    bool secureStyle{false};
};

} // namespace VSTGUI
