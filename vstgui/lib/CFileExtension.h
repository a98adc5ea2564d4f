// A file type offered by a file selector: a description and an extension without the dot.
#pragma once

#include "vstgui/lib/vstguifwd.h"

namespace VSTGUI
{

class CFileExtension
{
public:
    CFileExtension(const UTF8String& fileDescription = {}, const UTF8String& fileExtension = {},
                   const UTF8String& fileMimeType = {})
        : description(fileDescription), extension(fileExtension), mimeType(fileMimeType)
    {
    }

    const UTF8String& getDescription() const { return description; }
    const UTF8String& getExtension() const { return extension; }
    const UTF8String& getMimeType() const { return mimeType; }

    bool operator==(const CFileExtension& other) const = default;

private:
    UTF8String description;
    UTF8String extension;
    UTF8String mimeType;
};

} // namespace VSTGUI
