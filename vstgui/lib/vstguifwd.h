// Common types, enumerations and forward declarations of the toolkit.
#pragma once

#include <cstdint>
#include <string>

namespace VSTGUI
{

using CCoord = double;
using int8 = int8_t;
using uint8 = uint8_t;
using int16 = int16_t;
using uint16 = uint16_t;
using int32 = int32_t;
using uint32 = uint32_t;
using int64 = int64_t;
using uint64 = uint64_t;

using IdStringPtr = const char*;
using UTF8StringPtr = const char*;
using UTF8String = std::string;
using CViewAttributeID = uint32;

// Answer of CBaseObject::notify.
enum CMessageResult
{
    kMessageUnknown = 0,
    kMessageNotified = 1
};

// Answers of the mouse handlers.
enum CMouseEventResult
{
    kMouseEventNotImplemented = 0,
    kMouseEventHandled,
    kMouseEventNotHandled,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents,
    kMouseMoveEventHandledButDontNeedMoreEvents
};

enum CMouseWheelAxis
{
    kMouseWheelAxisX = 0,
    kMouseWheelAxisY
};

// How rectangles, ellipses and the container background are drawn.
enum CDrawStyle
{
    kDrawStroked = 0,
    kDrawFilled,
    kDrawFilledAndStroked
};

enum CHoriTxtAlign
{
    kLeftText = 0,
    kCenterText,
    kRightText
};

// Font style bits.
enum CTxtFace : int32
{
    kNormalFace = 0,
    kBoldFace = 1 << 1,
    kItalicFace = 1 << 2,
    kUnderlineFace = 1 << 3,
    kStrikethroughFace = 1 << 4
};

// Which edges of a view follow the size of its parent (CViewContainer autosizing).
enum CViewAutosizing : int32
{
    kAutosizeNone = 0,
    kAutosizeLeft = 1 << 0,
    kAutosizeTop = 1 << 1,
    kAutosizeRight = 1 << 2,
    kAutosizeBottom = 1 << 3,
    kAutosizeColumn = 1 << 4,
    kAutosizeRow = 1 << 5,
    kAutosizeAll = kAutosizeLeft | kAutosizeTop | kAutosizeRight | kAutosizeBottom
};

// Knob drag modes of the editor interface.
enum CKnobMode : int32
{
    kCircularMode = 0,
    kRelativCircularMode = 1,
    kLinearMode = 2
};

enum class BitmapInterpolationQuality
{
    kDefault = 0,
    kLow,
    kMedium,
    kHigh
};

// The kinds of parent window a frame can open in. Values follow the VST 3 platform strings
// where one exists; kOffscreen renders into an image (headless tests).
enum class PlatformType : int32
{
    kHWND = 0,          // Windows: a child window of the given HWND (Direct2D drawing)
    kWindowRef,         // reserved
    kNSView,            // reserved
    kUIView,            // reserved
    kHWNDTopLevel,      // Windows: draw into the given window itself; not built yet
    kX11EmbedWindowID,  // Linux: a child window of the given X11 window id
    kOffscreen = 100,   // an image in memory; see platform/offscreen/OffscreenFrame.h
    kDefaultNative = -1 // the platform's own kind (Linux: kX11EmbedWindowID, Windows: kHWND)
};

class CBaseObject;
class CBitmap;
class CButtonState;
class CColor;
class CDrawContext;
class CFontDesc;
class CFrame;
class CGradient;
class CGraphicsPath;
class CGraphicsTransform;
class CLineStyle;
class CPoint;
class CRect;
class CView;
class CViewContainer;
class CVSTGUITimer;
class IKeyboardHook;
class IMouseObserver;
class IPlatformFrame;
class IPlatformFrameCallback;
class IPlatformFrameConfig;
class IViewAddedRemovedObserver;
class VSTGUIEditorInterface;
struct VstKeyCode;

using CFontRef = CFontDesc*;

} // namespace VSTGUI
