// XmlDocument::parse with XmlLite, the XML reader every Windows installation carries
// (xmllite.dll, loaded on first use). The reader's strings are UTF-16 and last only until it reads
// on, so the tree keeps UTF-8 copies in the document. Document type declarations are refused (the
// reader's default), so no entity is ever expanded from the document itself.
#include "vstgui/uidescription/XmlDocument.h"

#include <windows.h>

#include <objidl.h>
#include <xmllite.h>

#include <algorithm>
#include <vector>

namespace VSTGUI
{
namespace
{

using CreateXmlReaderFunc = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

constexpr LONG_PTR kReaderDepthLimit = 1 << 20;

CreateXmlReaderFunc createXmlReaderFunction()
{
    // Loaded once and kept: the module stays as long as the process.
    static const CreateXmlReaderFunc function = []() -> CreateXmlReaderFunc
    {
        HMODULE module = LoadLibraryExW(L"xmllite.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!module)
            return nullptr;
        return reinterpret_cast<CreateXmlReaderFunc>(
            reinterpret_cast<void*>(GetProcAddress(module, "CreateXmlReader")));
    }();
    return function;
}

template <typename T> class ComRef
{
public:
    ComRef() = default;
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef()
    {
        if (pointer)
            pointer->Release();
    }
    T* operator->() const { return pointer; }
    T* get() const { return pointer; }
    T** out() { return &pointer; }

private:
    T* pointer = nullptr;
};

// A stream over a copy of the text (the reader pulls its input through IStream).
bool makeStream(const std::string& text, ComRef<IStream>& stream)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() ? text.size() : 1);
    if (!memory)
        return false;
    if (void* bytes = GlobalLock(memory))
    {
        if (!text.empty())
            CopyMemory(bytes, text.data(), text.size());
        GlobalUnlock(memory);
    }
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, stream.out())))
    {
        GlobalFree(memory);
        return false;
    }
    ULARGE_INTEGER size;
    size.QuadPart = text.size();
    return SUCCEEDED(stream->SetSize(size));
}

class TreeBuilder
{
public:
    TreeBuilder(IXmlReader& xmlReader, XmlDocument& target) : reader(xmlReader), document(target) {}

    bool run()
    {
        XmlNodeType type;
        HRESULT result;
        while ((result = reader.Read(&type)) == S_OK)
        {
            switch (type)
            {
            case XmlNodeType_Element:
                if (!openElement())
                    return false;
                break;
            case XmlNodeType_EndElement:
                if (skipped > 0)
                    --skipped;
                else if (open.empty())
                    return false;
                else
                    open.pop_back();
                break;
            case XmlNodeType_Text:
            case XmlNodeType_CDATA:
                if (skipped == 0 && !open.empty() && !hasText.back())
                {
                    hasText.back() = true;
                    if (!text(open.back()->text))
                        return false;
                }
                break;
            default:
                break;
            }
        }
        return result == S_FALSE && rootSeen && open.empty();
    }

private:
    bool openElement()
    {
        XmlElement* element = nullptr;
        if (open.empty())
        {
            if (rootSeen)
                return false; // a second root element
            rootSeen = true;
            element = &document.root();
        }
        else if (skipped > 0 || open.size() >= static_cast<std::size_t>(XmlDocument::kMaxDepth))
        {
            if (!reader.IsEmptyElement())
                ++skipped;
            return true;
        }
        else
            element = &open.back()->children.emplace_back();
        if (!name(element->name))
            return false;
        const bool empty = reader.IsEmptyElement();
        for (HRESULT next = reader.MoveToFirstAttribute(); next == S_OK; next = reader.MoveToNextAttribute())
        {
            XmlElement::Attribute attribute;
            if (!name(attribute.name) || !value(attribute.value))
                return false;
            // XML allows an attribute once per element (Wine's reader does not check).
            if (std::any_of(element->attributes.begin(), element->attributes.end(),
                            [&](const auto& seen) { return seen.name == attribute.name; }))
                return false;
            element->attributes.push_back(attribute);
        }
        if (!empty)
        {
            open.push_back(element);
            hasText.resize(open.size());
            hasText.back() = false;
        }
        return true;
    }

    bool name(std::string_view& target)
    {
        const WCHAR* chars = nullptr;
        UINT length = 0;
        return SUCCEEDED(reader.GetQualifiedName(&chars, &length)) && keep(chars, length, target);
    }
    bool value(std::string_view& target)
    {
        const WCHAR* chars = nullptr;
        UINT length = 0;
        return SUCCEEDED(reader.GetValue(&chars, &length)) && keep(chars, length, target);
    }
    bool text(std::string_view& target) { return value(target); }

    bool keep(const WCHAR* chars, UINT length, std::string_view& target)
    {
        if (length == 0)
        {
            target = document.keep({});
            return true;
        }
        const int bytes =
            WideCharToMultiByte(CP_UTF8, 0, chars, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        if (bytes <= 0)
            return false;
        utf8.resize(static_cast<std::size_t>(bytes));
        WideCharToMultiByte(CP_UTF8, 0, chars, static_cast<int>(length), utf8.data(), bytes, nullptr,
                            nullptr);
        target = document.keep(utf8);
        return true;
    }

    IXmlReader& reader;
    XmlDocument& document;
    std::vector<XmlElement*> open;
    std::vector<bool> hasText;
    std::string utf8;
    // Open elements left out of the tree because they lie too deep.
    std::size_t skipped = 0;
    bool rootSeen = false;
};

} // namespace

std::unique_ptr<XmlDocument> XmlDocument::parse(std::string& text)
{
    const auto createReader = createXmlReaderFunction();
    if (!createReader)
        return nullptr;
    ComRef<IXmlReader> reader;
    ComRef<IStream> stream;
    if (FAILED(createReader(__uuidof(IXmlReader), reinterpret_cast<void**>(reader.out()), nullptr)) ||
        !makeStream(text, stream))
        return nullptr;
    reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
    // Deep elements are left out here, as on every platform; the reader's own limit, which would
    // refuse the document, is set far beyond (none at all, 0, makes Wine's reader spin at the end
    // of unfinished text).
    reader->SetProperty(XmlReaderProperty_MaxElementDepth, kReaderDepthLimit);
    if (FAILED(reader->SetInput(stream.get())))
        return nullptr;
    auto document = std::make_unique<XmlDocument>();
    if (!TreeBuilder(*reader.get(), *document).run())
        return nullptr;
    return document;
}

} // namespace VSTGUI
