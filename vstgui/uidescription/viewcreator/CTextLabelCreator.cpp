/*
 * Builds static text labels and applies their title and truncation mode. create makes a 100 by 20
 * label at the origin. apply returns false for any view that is not a label, and otherwise changes
 * only the settings whose attributes are present.
 */
#include "vstgui/uidescription/viewcreator/CTextLabelCreator.h"

#include "vstgui/lib/controls/CTextLabel.h"
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

namespace VSTGUI
{

CView* CTextLabelCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CTextLabel(CRect(0, 0, 100, 20));
}

bool CTextLabelCreator::apply(CView* view, const UIAttributes& attributes,
                              const IUIDescription* description) const
{
    auto* label = dynamic_cast<CTextLabel*>(view);
    if (!label)
        return false;
    const ViewCreatorAttributes read(attributes, description);
    if (const auto* title = read.text("title"))
    {
        // The two characters "\n" in a title stand for a line break.
        std::string text = *title;
        // The search resumes at at + 1 because each replacement turns two characters into one
        // newline; e.g. the four characters a, backslash, n, b become three: a, newline, b.
        for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
            text.replace(at, 2, "\n");
        label->setText(text);
    }
    // Only "head" and "tail" select a truncation side; any other text, including an empty one,
    // sets kTruncateNone.
    if (const auto* mode = read.text("truncate-mode"))
        label->setTextTruncateMode(*mode == "head"   ? CTextLabel::kTruncateHead
                                   : *mode == "tail" ? CTextLabel::kTruncateTail
                                                     : CTextLabel::kTruncateNone);
    return true;
}

} // namespace VSTGUI
