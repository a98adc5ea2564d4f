/*
 * Builds a label whose text a core sets through kSetLabelText messages. draw reapplies
 * textAlignment before each drawing, so any alignment set elsewhere is overridden at the next
 * draw.
 */
#include "pluginkernel/plugingui/CustomTextLabel.h"

#include "customviews/DynamicViewMessage.h"

namespace VSTGUI
{

CustomTextLabel::CustomTextLabel(const CRect& size, UTF8StringPtr initialText, CBitmap* backgroundBitmap,
                                 int32_t labelStyle)
    : CTextLabel(size, initialText, backgroundBitmap, labelStyle)
{
}

void CustomTextLabel::draw(CDrawContext* context)
{
    const auto alignment = static_cast<CHoriTxtAlign>(textAlignment);
    // The alignment is set only when it differs from the current one.
    if (getHoriAlign() != alignment)
        setHoriAlign(alignment);
    CTextLabel::draw(context);
}

void CustomTextLabel::refreshView()
{
    invalid();
}

void CustomTextLabel::pushValue(double) {}

void CustomTextLabel::receiveMessage(void* message)
{
    const auto* dynamic = static_cast<const DynamicViewMessage*>(message);
    // Null messages and other kinds leave the text unchanged.
    if (!dynamic || dynamic->messageKind != DynamicViewMessage::kSetLabelText)
        return;
    setText(dynamic->text);
}

} // namespace VSTGUI
