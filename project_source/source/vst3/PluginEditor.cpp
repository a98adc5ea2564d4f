/*
 * Hosts the toolkit editor as a VST 3 plug-in view. attached readies the platform, opens the
 * editor in the host's window and then hangs a VST3UpdateHandler on each controller parameter that
 * has a control binding, plus a ZoomFollower on Scale GUI, so host-side changes reach the controls
 * and the zoom. removed and the destructor undo this in reverse order: handlers, then close, then
 * platform release. The host may not resize the view. Sizes come from the editor through
 * resizeWindowFrame and requestHostResize, which merges requests made while the host is resizing.
 */
#include "vst3/PluginEditor.h"

#include "pluginkernel/PluginBase.h"
#include "pluginkernel/PluginParameter.h"
#include "pluginkernel/plugingui/ControlBinding.h"
#include "sdk/vst/Parameter.h"
#include "vst3/EditorHostPlatform.h"
#include "vst3/VST3Plugin.h"
#include "vst3/VST3UpdateHandler.h"
#include "vst3/ZoomFollower.h"

#include <cstring>
#include <memory>
#include <vector>

namespace Steinberg::Vst::Quillon
{

PluginEditor::PluginEditor(const char* resourceName, PluginBase* pluginCore,
                           IGUIPluginConnector* editorConnector, VST3Plugin* editController)
    : CPluginView(nullptr), VSTGUI::PluginGUI(resourceName ? resourceName : ""), core(pluginCore),
      guiConnector(editorConnector), controller(editController), platform(EditorHostPlatform::create())
{
    prepareToOpen(guiConnector);
}

PluginEditor::~PluginEditor()
{
    // A host that drops an attached view without removing it must not leave handlers on the
    // controller's parameters that point into this editor's bindings, nor anything on its run loop.
    removeUpdateHandlers();
    // removed may already have closed the editor, and a view may never have opened.
    if (isOpen())
        close();
    platform->release();
}

tresult PLUGIN_API PluginEditor::isPlatformTypeSupported(FIDString type)
{
    // Only this build's single platform type string is accepted, and null is refused.
    return type && std::strcmp(type, platform->nativeType()) == 0 ? kResultOk : kInvalidArgument;
}

tresult PLUGIN_API PluginEditor::attached(void* parent, FIDString)
{
    // A second attached while open, or one without a core, reports success but opens nothing.
    if (isOpen() || !core)
        return kResultOk;

    VSTGUI::IPlatformFrameConfig* config = nullptr;
    // When the host lacks what the frame needs, the view stays closed yet still reports success.
    if (!platform->prepare(hostFrame, config))
        return kResultOk;

    // copies owns the parameter objects until attached returns, and the raw pointers passed to
    // open point into it.
    const std::vector<std::unique_ptr<PluginParameter>> copies = core->copyParameterList(true);
    std::vector<PluginParameter*> parameters;
    parameters.reserve(copies.size());
    for (const auto& copy : copies)
        parameters.push_back(copy.get());

    // The frame config is set for this open only and cleared right after, whether or not the open
    // succeeded.
    setPlatformFrameConfig(config);
    const VSTGUI::PlatformType platformType = VSTGUI::PlatformType::kDefaultNative;
    const bool opened = open("Editor", parent, &parameters, &platformType, guiConnector);
    setPlatformFrameConfig(nullptr);
    if (!opened)
    {
        // A failed open takes back what prepare registered with the host.
        platform->release();
        return kResultOk;
    }

    if (controller)
    {
        // Each controller parameter is checked by id, and only ids with a binding in the opened
        // editor get a handler.
        const int32 count = controller->getParameterCount();
        for (int32 index = 0; index < count; ++index)
        {
            ParameterInfo info{};
            if (controller->getParameterInfo(index, info) != kResultOk)
                continue;
            if (VSTGUI::ControlBinding* binding = findBinding(static_cast<int32>(info.id)))
                addUpdateHandler(info.id, binding);
        }
    }
    // Set after the loop, so bindingCreated adds handlers only for pages shown after opening.
    // removeUpdateHandlers clears it.
    followingParameters = true;
    if (Parameter* scale = controller ? controller->getParameterObject(VSTGUI::SCALE_GUI_SIZE) : nullptr)
    {
        zoomFollower = new ZoomFollower([this] { followZoomParameter(); });
        // This reference and the dependent are both dropped in removeUpdateHandlers.
        scale->addRef();
        scale->addDependent(zoomFollower);
    }

    attachWindowFrame(this);
    // The frame's size after opening becomes the view rect, and the host is then asked to match
    // it.
    const VSTGUI::CRect size = frame->getViewSize();
    rect = ViewRect(0, 0, static_cast<int32>(size.getWidth()), static_cast<int32>(size.getHeight()));
    requestHostResize();
    return kResultOk;
}

void PluginEditor::followZoomParameter()
{
    const Parameter* scale = controller ? controller->getParameterObject(VSTGUI::SCALE_GUI_SIZE) : nullptr;
    if (!scale || !isOpen())
        return;
    // The plain value of Scale GUI, truncated to a size index.
    const auto sizeIndex = static_cast<int32_t>(scale->toPlain(scale->getNormalized()));
    // The editor's own size menu has scaled it already before the edit came back here.
    if (zoomFactorForSize(sizeIndex) != getZoomFactor())
        scaleEditor(sizeIndex);
}

void PluginEditor::bindingCreated(VSTGUI::ControlBinding& binding)
{
    // A page shown after opening brings controls of ids that had none: follow those too.
    if (followingParameters)
        addUpdateHandler(static_cast<ParamID>(binding.id), &binding);
}

void PluginEditor::addUpdateHandler(ParamID id, VSTGUI::ControlBinding* binding)
{
    // One handler per id: a binding created again for an id already followed adds nothing.
    if (!controller || updateHandlers.count(static_cast<int32>(id)))
        return;
    Parameter* parameter = controller->getParameterObject(id);
    if (!parameter)
        return;
    auto* handler = new VST3UpdateHandler(binding, controller);
    updateHandlers[static_cast<int32>(id)] = handler;
    // This addRef pairs with the release in removeUpdateHandlers and keeps the parameter alive
    // while the handler depends on it.
    parameter->addRef();
    parameter->addDependent(handler);
}

void PluginEditor::removeUpdateHandlers()
{
    // Cleared first, so a binding created during close adds no handler after the map is emptied.
    followingParameters = false;
    for (auto& [id, handler] : updateHandlers)
    {
        // When the parameter is no longer found, its dependent cannot be removed, but the
        // handler's own reference is still dropped.
        if (Parameter* parameter =
                controller ? controller->getParameterObject(static_cast<ParamID>(id)) : nullptr)
        {
            parameter->removeDependent(handler);
            parameter->release();
        }
        // Drops the reference taken by new.
        handler->release();
    }
    updateHandlers.clear();
    if (zoomFollower)
    {
        if (Parameter* scale = controller ? controller->getParameterObject(VSTGUI::SCALE_GUI_SIZE) : nullptr)
        {
            scale->removeDependent(zoomFollower);
            scale->release();
        }
        zoomFollower->release();
        zoomFollower = nullptr;
    }
}

tresult PLUGIN_API PluginEditor::removed()
{
    removeUpdateHandlers();
    close();
    platform->release();
    return kResultOk;
}

tresult PLUGIN_API PluginEditor::getSize(ViewRect* size)
{
    if (!size)
        return kInvalidArgument;
    // An empty rect before the first opening is replaced by openingSize. Once set by opening or by
    // onSize, rect is returned as it is.
    if (!isOpen() && rect.right == rect.left && rect.bottom == rect.top)
        rect = openingSize();
    *size = rect;
    return kResultOk;
}

// Hosts size their window from getSize before they attach the view (Ardour does), so before the
// first opening the view answers the size it will open at: the "Editor" template at the zoom
// stored in the "Scale GUI" parameter.
ViewRect PluginEditor::openingSize()
{
    double width = 0.0;
    double height = 0.0;
    if (!getEditorTemplateSize(width, height))
        return {};
    // Used when the controller has no Scale GUI parameter.
    int32_t sizeIndex = 3;
    if (const Parameter* scale =
            controller ? controller->getParameterObject(VSTGUI::SCALE_GUI_SIZE) : nullptr)
        sizeIndex = static_cast<int32_t>(scale->toPlain(scale->getNormalized()));
    const double factor = zoomFactorForSize(sizeIndex);
    // For example, an 800 x 600 template at a factor of 1.5 gives 1200 x 900. Results are
    // truncated to whole pixels.
    return ViewRect(0, 0, static_cast<int32>(static_cast<float>(width) * factor),
                    static_cast<int32>(static_cast<float>(height) * factor));
}

tresult PLUGIN_API PluginEditor::onSize(ViewRect* newSize)
{
    if (!newSize)
        return kResultOk;
    // Before attached there is no frame, but rect still records the host's size.
    if (frame)
        frame->setSize(static_cast<double>(newSize->right - newSize->left),
                       static_cast<double>(newSize->bottom - newSize->top));
    rect = *newSize;
    return kResultOk;
}

tresult PLUGIN_API PluginEditor::setFrame(IPlugFrame* newFrame)
{
    hostFrame = newFrame;
    return kResultOk;
}

tresult PLUGIN_API PluginEditor::canResize()
{
    // The host may not resize the view. checkSizeConstraint snaps any proposal back to the current
    // right and bottom.
    return kResultFalse;
}

tresult PLUGIN_API PluginEditor::checkSizeConstraint(ViewRect* proposed)
{
    if (proposed)
    {
        proposed->right = rect.right;
        proposed->bottom = rect.bottom;
    }
    return kResultFalse;
}

bool PluginEditor::resizeWindowFrame(double, double, double right, double bottom)
{
    // Editor-driven sizes, such as zoom changes, are measured from the origin, and left and top
    // are ignored.
    rect = ViewRect(0, 0, static_cast<int32>(right), static_cast<int32>(bottom));
    requestHostResize();
    return true;
}

void PluginEditor::requestHostResize()
{
    // wantedRect always holds the newest request, so a nested request replaces the one being sent.
    wantedRect = rect;
    if (!hostFrame)
        return;
    if (hostResizing)
    {
        // Asked from inside the host's resizeView (its onSize, or a parameter change made
        // meanwhile): the host hears of it when that call returns, with the size wanted then.
        resizePending = true;
        return;
    }
    hostResizing = true;
    // Repeats while a request arrived during resizeView, each time with the newest wantedRect. A
    // copy is handed over so that wantedRect keeps the request.
    do
    {
        resizePending = false;
        ViewRect wanted = wantedRect;
        hostFrame->resizeView(this, &wanted);
    } while (resizePending);
    hostResizing = false;
}

bool PluginEditor::getWindowFrameRect(double& left, double& top, double& right, double& bottom)
{
    left = 0.0;
    top = 0.0;
    // Reports only the size, with the origin at 0,0.
    right = static_cast<double>(rect.right - rect.left);
    bottom = static_cast<double>(rect.bottom - rect.top);
    return true;
}

} // namespace Steinberg::Vst::Quillon
