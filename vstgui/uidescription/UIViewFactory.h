#pragma once

#include "vstgui/lib/vstguifwd.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VSTGUI
{

class IUIDescription;
class IViewCreator;
class UIAttributes;

/** The view creators of every class the toolkit offers, by class name. */
class UIViewFactory
{
public:
    /** The factory with every built-in creator (made on first use). */
    static const UIViewFactory& instance();

    /** A view of the attributes' "class" (missing: "CViewContainer"; unknown: a view container) with
        all attributes applied, carrying one reference. */
    CView* createView(const UIAttributes& attributes, const IUIDescription* description) const;
    /** Applies the attributes with the creator chain of `className` (empty or unknown:
        "CViewContainer"); false when the first creator refused the view. */
    bool applyAttributes(CView* view, std::string_view className, const UIAttributes& attributes,
                         const IUIDescription* description) const;
    const IViewCreator* getCreator(std::string_view className) const;
    std::vector<std::string> getClassNames() const;

private:
    UIViewFactory();
    void add(std::unique_ptr<IViewCreator> creator);

    std::map<std::string, std::unique_ptr<IViewCreator>, std::less<>> creators;
};

} // namespace VSTGUI
