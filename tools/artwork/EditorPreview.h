#pragma once

#include "Raster.h"

#include <memory>

namespace artwork
{

// A picture of the editor's "Main" page as the editor lays it out (741 x 700): the page
// background, the four knobs at chosen frames, the lit lamp, the labels and the page buttons.
// Used for the README and for reviewing the artwork without a running editor.
class EditorPreview
{
public:
    static std::unique_ptr<Raster> render(const Raster& page, const Raster& knobs, const Raster& lamp);
};

} // namespace artwork
