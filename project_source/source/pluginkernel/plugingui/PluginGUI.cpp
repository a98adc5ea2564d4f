/*
 * Runs the plug-in editor on VSTGUI: it opens a frame from a shared UI description, builds the
 * custom views the description names, and binds each tagged control to a ControlBinding for its
 * parameter, so control moves reach the plug-in through the connector and plug-in values come back
 * to the controls. open makes per-editor parameter copies plus a preset-write switch, and
 * releaseFrame deletes them. Gestures are counted per tag across controls, so the host hears one
 * begin and one end per parameter. A timer polls meters, the readout and detached custom views,
 * and frame observer callbacks unbind and unregister removed views.
 */
#include "pluginkernel/plugingui/PluginGUI.h"

#include "customviews/CAnimKnobEx.h"
#include "customviews/CHorizontalSliderEx.h"
#include "customviews/CKickButtonEx.h"
#include "customviews/CVerticalSliderEx.h"
#include "customviews/CVuMeterEx.h"
#include "customviews/CXYPadEx.h"
#include "customviews/CustomKnobView.h"
#include "customviews/TextButtonEx.h"
#include "customviews/WaveView.h"
#include "pluginkernel/ICustomView.h"
#include "pluginkernel/IGUIPluginConnector.h"
#include "pluginkernel/IGUIWindowFrame.h"
#include "pluginkernel/PluginParameter.h"
#include "pluginkernel/plugingui/ControlBinding.h"
#include "pluginkernel/plugingui/CustomOptionMenu.h"
#include "pluginkernel/plugingui/CustomTextLabel.h"
#include "pluginkernel/plugingui/CustomViewAttributes.h"
#include "pluginkernel/plugingui/EmbeddedResource.h"
#include "pluginkernel/plugingui/KnobLinkController.h"
#include "pluginkernel/plugingui/PresetFileWriter.h"
#include "pluginkernel/plugingui/SharedDescription.h"
#include "pluginkernel/plugingui/ValueReadout.h"
#include "pluginkernel/plugingui/XYPadValue.h"
#include "vstgui/lib/CGraphicsTransform.h"
#include "vstgui/lib/CNewFileSelector.h"
#include "vstgui/lib/CVSTGUITimer.h"
#include "vstgui/lib/controls/CTextLabel.h"
#include "vstgui/lib/vstguiinit.h"
#include "vstgui/uidescription/UIAttributes.h"
#include "vstgui/uidescription/UIDescription.h"
#include "vstgui/uidescription/UIDescriptionLimits.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace VSTGUI
{

namespace
{

// Live editors of this library; the first starts the toolkit, the last ends it.
int liveEditors = 0;

// Passed to VSTGUI::init by the first live editor; on platforms other than Linux it is null.
void* libraryHandle()
{
#if defined(__linux__)
    // The handle of the library this code is in. It stays loaded while any of its code runs, so
    // the reference that RTLD_NOLOAD takes is given back at once.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryHandle), &info) == 0 || !info.dli_fname)
        return nullptr;
    void* handle = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle;
#else
    return nullptr;
#endif
}

// The zoom percentages of the six "Scale GUI" entries.
constexpr int zoomPercent[] = {65, 75, 85, 100, 125, 150};

// The number at the start of `text` as a formatted float extraction reads it (white space skipped,
// optional sign, digits, point, exponent). Empty when there is none or it is beyond float's range.
std::optional<float> leadingNumber(const std::string& text)
{
    std::size_t i = 0;
    // A space and the characters from '\t' through '\r' are the six that isspace treats as white
    // space in the C locale.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Requiring a digit, or a point and then a digit, keeps out words such as "inf" and "nan" that
    // from_chars would parse; for example " -.5x" gives -0.5, while ".x" gives nothing.
    const bool digitFollows =
        i < text.size() &&
        (std::isdigit(static_cast<unsigned char>(text[i])) ||
         (text[i] == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))));
    if (!digitFollows)
        return std::nullopt;
    float number = 0.0f;
    const auto result =
        std::from_chars(text.data() + i, text.data() + text.size(), number, std::chars_format::general);
    // A number beyond float's range yields result_out_of_range, so it gives nothing rather than an
    // infinity.
    if (result.ec != std::errc())
        return std::nullopt;
    return negative ? -number : number;
}

} // namespace

PluginGUI::PluginGUI(std::string name) : descriptionName(std::move(name))
{
    // The post-increment tests the count from before this editor, so only the first live editor
    // calls init; the destructor mirrors this with a pre-decrement.
    if (liveEditors++ == 0)
        VSTGUI::init(libraryHandle());
    // The timer is made stopped; open sets its period to 50 ms and starts it, and releaseFrame
    // stops it again.
    timer = new CVSTGUITimer(this, 100, false);
}

PluginGUI::~PluginGUI()
{
    // close ends open gestures and tells the connector before the frame goes.
    if (frame)
        close();
    deleteParameterCopies();
    unregisterDetachedViews();
    // This editor's description reference is given up before the last editor releases all shared
    // descriptions and ends the toolkit.
    if (uiDescription)
        uiDescription->forget();
    timer->stop();
    timer->forget();
    if (--liveEditors == 0)
    {
        SharedDescription::releaseAll();
        VSTGUI::exit();
    }
}

// The description is parsed once per process and shared by the editors (with its pictures); an
// editor takes it when it is first asked for it.
bool PluginGUI::loadDescription()
{
    // Only the first call tries: a failed acquire is not tried again, and every later call returns
    // false.
    if (!descriptionTried)
    {
        descriptionTried = true;
        uiDescription = SharedDescription::acquire(descriptionName);
    }
    return uiDescription != nullptr;
}

void PluginGUI::prepareToOpen(IGUIPluginConnector* guiConnector)
{
    // Preparing matters only before this editor takes the description, because loadDescription
    // acquires at most once.
    if (descriptionTried || !guiConnector)
        return;
    // The actual value of SCALE_GUI_SIZE is the size index that zoomFactorForSize turns into a
    // zoom; index 4, for example, gives 1.25.
    const auto sizeIndex = static_cast<int32_t>(guiConnector->getParameterActual(SCALE_GUI_SIZE));
    // The values that choose the pages shown: those of the core's parameters (the controls' tags).
    std::map<int32_t, float> values;
    for (int32_t tag = 0; tag < 256; ++tag)
        values[tag] = static_cast<float>(guiConnector->getParameterNormalized(tag));
    SharedDescription::prepare(descriptionName, "Editor", zoomFactorForSize(sizeIndex), std::move(values));
}

void PluginGUI::deleteParameterCopies()
{
    for (PluginParameter* copy : parameterCopies)
        delete copy;
    parameterCopies.clear();
}

bool PluginGUI::open(const char* name, void* parentWindow, const std::vector<PluginParameter*>* parameters,
                     const PlatformType* platformType, IGUIPluginConnector* guiConnector, void*)
{
    // The connector and template name are kept even when opening fails below.
    connector = guiConnector;
    templateName = name ? name : "";
    // A second open while a frame exists is refused, so one editor never holds two frames.
    if (!parameters || !loadDescription() || frame)
        return false;

    // The copies belong to this editor and are freed by deleteParameterCopies; a null entry in the
    // host's list stays a null copy, which findParameterCopy skips.
    deleteParameterCopies();
    parameterCopies.reserve(parameters->size() + 1);
    for (const PluginParameter* parameter : *parameters)
        parameterCopies.push_back(parameter ? new PluginParameter(*parameter) : nullptr);
    // The extra switch gives WRITE_PRESET_FILE a parameter copy, so controls with that tag bind
    // like others; valueChanged treats the tag as a command.
    parameterCopies.push_back(
        new PluginParameter(WRITE_PRESET_FILE, "Preset", "SWITCH_OFF,SWITCH_ON", "SWITCH_OFF"));

    int32_t knobAction = 0;
    if (const UIAttributes* settings = uiDescription->getCustomAttributes("Settings", true))
        settings->getIntegerAttribute("KnobAction", knobAction);
    // knobMode keeps the raw setting; getKnobMode folds any value other than 0 or 1 into 2.
    knobMode = knobAction;

    // Open at the size the plug-in holds now. It may have changed while the editor was closed (the
    // host's edit, a restored state), and the size control that would bring it in may sit on a
    // page that is not shown.
    if (connector && findParameterCopy(SCALE_GUI_SIZE))
        zoomFactor = zoomFactorForSize(static_cast<int32_t>(connector->getParameterActual(SCALE_GUI_SIZE)));

    CPoint templateSize;
    // editorWidth and editorHeight hold the unscaled template size that scaleEditor multiplies;
    // they keep whatever they held when the template has no size.
    if (uiDescription->getTemplateSize("Editor", templateSize))
    {
        editorWidth = static_cast<float>(templateSize.x);
        editorHeight = static_cast<float>(templateSize.y);
    }

    frame = new CFrame(CRect(), this);
    if (!frame->open(parentWindow, platformType ? *platformType : PlatformType::kDefaultNative,
                     platformConfig))
    {
        // On failure the frame reference is given back and the copies removed, leaving only
        // connector and templateName changed.
        frame->forget();
        frame = nullptr;
        deleteParameterCopies();
        return false;
    }
    frame->setTransparency(true);
    frame->registerMouseObserver(this);
    frame->setViewAddedRemovedObserver(this);
    frame->enableTooltips(true, 1000);

    if (!createEditorView())
    {
        // releaseFrame also deletes any bindings made while the view was being built, and stops
        // the timer.
        releaseFrame();
        return false;
    }

    timer->setFireTime(50);
    timer->start();
    if (connector)
        connector->guiOpened();
    return true;
}

bool PluginGUI::createEditorView()
{
    if (!frame)
        return false;
    // Clearing readout first keeps onViewRemoved from calling into the old readout while removeAll
    // takes it and the other views away.
    readout = nullptr;
    frame->removeAll(true);

    CView* view = uiDescription ? uiDescription->createView(templateName.c_str(), this) : nullptr;
    if (!view)
        return false;

    // The frame is sized in scaled pixels while the views keep template coordinates and the
    // transform scales the drawing; a 400 by 300 view at zoom 0.75 gives a 300 by 225 frame.
    const double width = view->getWidth() * zoomFactor;
    const double height = view->getHeight() * zoomFactor;
    frame->setSize(width, height);
    frame->addView(view);
    // The readout covers the whole unscaled view and is added last, so it lies above the editor
    // view.
    readout = new ValueReadout(connector, CRect(0.0, 0.0, view->getWidth(), view->getHeight()));
    frame->addView(readout);
    frame->setTransform(CGraphicsTransform().scale(zoomFactor, zoomFactor));
    frame->invalid();

    if (windowFrame)
    {
        windowFrame->resizeWindowFrame(0.0, 0.0, width, height);
        windowFrame->setDesignerShown(false);
    }
    frame->setFocusDrawingEnabled(false);
    // Custom views of the old tree that are no longer attached are unregistered now instead of at
    // the next timer tick.
    unregisterDetachedViews();
    return true;
}

void PluginGUI::close()
{
    // Gestures are ended before guiClosing, so no begun edit outlives the editor.
    endAllGestures();
    if (connector)
        connector->guiClosing();
    // Without a frame, only the gestures and the connector notice are handled.
    if (!frame)
        return;
    frame->unregisterMouseObserver(this);
    releaseFrame();
}

void PluginGUI::releaseFrame()
{
    for (auto& entry : bindings)
        delete entry.second;
    bindings.clear();
    // Each meter control holds one reference taken in bindControl; it is given back here.
    for (CControl* control : meterControls)
        control->forget();
    meterControls.clear();
    deleteParameterCopies();
    timer->stop();

    // Closing removes every view; the views are no longer bound, so nothing is told but the
    // connector about custom views.
    CFrame* closing = frame;
    // frame is cleared before close, so timer notices and other calls that test frame treat the
    // editor as closed while its views are removed.
    frame = nullptr;
    readout = nullptr;
    closing->close();
    // The registered custom views are now detached, so each is taken from the connector and its
    // reference dropped.
    unregisterDetachedViews();
}

ControlBinding* PluginGUI::findBinding(int32_t tag) const
{
    // -1 marks an untagged control and never has a binding.
    if (tag == -1)
        return nullptr;
    const auto it = bindings.find(tag);
    return it == bindings.end() ? nullptr : it->second;
}

// ======== binding ========

void PluginGUI::controlTagDidChange(CControl* control)
{
    // Only controls whose listener is this editor are bound; KnobLinkController swaps itself out
    // for this call.
    if (!control || control->getTag() == -1 || control->getListener() != this)
        return;
    // A pad tagged XY_TRACKPAD is bound under each axis tag it carries instead of its own tag, so
    // one pad can sit in two bindings.
    if (control->getTag() == XY_TRACKPAD)
    {
        if (auto* pad = dynamic_cast<CXYPadEx*>(control))
        {
            if (pad->tagX != -1)
                bindControl(control, pad->tagX);
            if (pad->tagY != -1)
                bindControl(control, pad->tagY);
            return;
        }
    }
    bindControl(control, control->getTag());
}

void PluginGUI::bindControl(CControl* control, int32_t tag)
{
    const PluginParameter* parameter = findParameterCopy(tag);

    // A meter control is referenced only once, even when it is bound under more than one tag.
    if (parameter && parameter->isMeter &&
        std::find(meterControls.begin(), meterControls.end(), control) == meterControls.end())
    {
        control->remember();
        meterControls.push_back(control);
    }

    if (ControlBinding* binding = findBinding(tag))
    {
        binding->addControl(control);
    }
    else
    {
        // A binding is made even when no parameter copy has that tag, in which case parameter is
        // null here.
        auto* created = new ControlBinding(parameter, tag);
        created->addControl(control);
        bindings[tag] = created;
        bindingCreated(*created);
    }
    // Each newly bound control is brought to the plug-in's current value at once.
    syncControlsFromPlugin(tag);
}

const PluginParameter* PluginGUI::findParameterCopy(int32_t tag) const
{
    const auto copy = std::find_if(parameterCopies.begin(), parameterCopies.end(),
                                   [tag](const PluginParameter* p) { return p && p->id == tag; });
    return copy == parameterCopies.end() ? nullptr : *copy;
}

void PluginGUI::syncControlsFromPlugin(int32_t tag)
{
    if (connector)
    {
        // The plug-in's normalized value is turned into actual units by the binding and pushed to
        // its controls.
        const double normalized = connector->getParameterNormalized(tag);
        if (ControlBinding* binding = findBinding(tag))
            binding->updateControls(binding->toActual(normalized), nullptr);
    }
    // Binding a size control also rescales the editor to the held size, taking the binding's value
    // truncated to an index.
    if (tag == SCALE_GUI_SIZE)
        if (ControlBinding* binding = findBinding(tag))
            scaleEditor(static_cast<int32_t>(binding->value));
}

void PluginGUI::controlTagWillChange(CControl* control)
{
    if (!control || control->getTag() == -1 || control->getListener() != this)
        return;
    // A control that changes tag mid-gesture has its gesture closed under the old tags first.
    endGesture(control);
    // A pad is unbound by axis only while its tag is XY_TRACKPAD, matching the way
    // controlTagDidChange bound it.
    if (auto* pad = dynamic_cast<CXYPadEx*>(control); pad && pad->getTag() == XY_TRACKPAD)
    {
        unbindControl(control, pad->tagX);
        unbindControl(control, pad->tagY);
    }
    else
    {
        unbindControl(control, control->getTag());
    }
    removeMeterControl(control);
}

void PluginGUI::unbindControl(CControl* control, int32_t tag)
{
    if (ControlBinding* binding = findBinding(tag))
        binding->removeControl(control);
}

void PluginGUI::removeMeterControl(CControl* control)
{
    const auto it = std::find(meterControls.begin(), meterControls.end(), control);
    if (it == meterControls.end())
        return;
    meterControls.erase(it);
    control->forget();
}

void PluginGUI::onViewAdded(CFrame*, CView*) {}

// Every removed view, tagged or not, is passed to the readout and dropped from the custom-view
// registry.
void PluginGUI::onViewRemoved(CFrame*, CView* view)
{
    if (readout)
        readout->viewRemoved(view);
    if (auto* customView = dynamic_cast<ICustomView*>(view); customView && connector)
        connector->removeCustomView(customView);
    unregisterCustomView(view);

    auto* control = dynamic_cast<CControl*>(view);
    if (!control)
        return;
    // A control that goes in the middle of a gesture never ends it itself.
    endGesture(control);
    if (control->getTag() == -1)
        return;
    if (auto* pad = dynamic_cast<CXYPadEx*>(control))
    {
        unbindControl(control, pad->tagX);
        unbindControl(control, pad->tagY);
    }
    else
    {
        unbindControl(control, control->getTag());
    }
    removeMeterControl(control);
}

// ======== edits ========

void PluginGUI::reportEdit(int32_t tag, double actualValue, double normalizedValue)
{
    if (!connector)
        return;
    // When a control already holds a gesture on this tag, the edit is reported inside it;
    // otherwise it gets its own begin and end, as with a typed value.
    const bool ownGesture = !inGesture(tag);
    if (ownGesture)
        connector->guiParameterBeginEdit(tag);
    connector->guiParameterEdited(tag, actualValue, normalizedValue);
    if (ownGesture)
        connector->guiParameterEndEdit(tag);
}

bool PluginGUI::inGesture(int32_t tag) const
{
    // Every control's tag list is scanned, so two controls sharing a tag share one host gesture.
    return std::any_of(
        gestures.begin(), gestures.end(),
        [tag](const auto& entry)
        { return std::find(entry.second.begin(), entry.second.end(), tag) != entry.second.end(); });
}

void PluginGUI::beginGesture(CControl* control)
{
    // A control already in a gesture is not begun twice.
    if (!control || gestures.count(control))
        return;
    std::vector<int32_t> tags;
    auto* pad = dynamic_cast<CXYPadEx*>(control);
    if (pad && pad->getTag() == XY_TRACKPAD)
        tags = {pad->tagX, pad->tagY};
    else
        tags = {control->getTag()};
    // Tags that never report an edit hold no gesture.
    std::erase_if(tags, [](int32_t tag) { return tag == -1 || tag == WRITE_PRESET_FILE; });
    if (tags.empty())
        return;
    // Begin is sent only for tags no other control holds; the check runs before this control is
    // added, so the host hears one begin per tag.
    for (int32_t tag : tags)
        if (!inGesture(tag) && connector)
            connector->guiParameterBeginEdit(tag);
    gestures.emplace(control, std::move(tags));
}

void PluginGUI::endGesture(CControl* control)
{
    const auto it = gestures.find(control);
    if (it == gestures.end())
        return;
    // The entry is erased before the checks, so inGesture sees only other controls and end goes
    // out once the tag's last holder lets go.
    const std::vector<int32_t> tags = std::move(it->second);
    gestures.erase(it);
    for (int32_t tag : tags)
        if (!inGesture(tag) && connector)
            connector->guiParameterEndEdit(tag);
}

void PluginGUI::endAllGestures()
{
    // endGesture erases the entry it ends, so taking begin() each time empties the map.
    while (!gestures.empty())
        endGesture(gestures.begin()->first);
}

void PluginGUI::valueChanged(CControl* control)
{
    if (!control)
        return;
    const int32_t tag = control->getTag();
    const float normalized = control->getValueNormalized();
    // The readout is refreshed first, even when the connector intercepts the change.
    if (readout && control == readout->shownControl())
        readout->refresh();
    // A change the connector intercepts reaches no binding and is not reported as an edit.
    if (connector && connector->interceptControlChange(tag, normalized))
        return;

    ControlBinding* binding = findBinding(tag);
    if (tag == SCALE_GUI_SIZE)
    {
        // The control's plain value is the size index; the editor is rescaled before the other
        // size controls follow.
        scaleEditor(static_cast<int32_t>(control->getValue()));
        if (binding)
        {
            binding->updateControlsNormalized(normalized, control);
            reportEdit(tag, binding->toActual(normalized), normalized);
        }
        return;
    }
    if (tag == WRITE_PRESET_FILE)
    {
        // The switch acts as a command: it writes the file and springs back to off without
        // reporting an edit.
        writePresetFile();
        control->setValue(0.0f);
        control->invalid();
        return;
    }
    if (auto* pad = dynamic_cast<CXYPadEx*>(control))
    {
        float x = 0.0f;
        float padY = 0.0f;
        // The pad value packs both axes; y is inverted, so a pad y of 0.2 reports 0.8 for tagY.
        XYPadValue::unpack(pad->getValue(), x, padY);
        const float y = 1.0f - padY;
        for (const auto& [axisTag, axisValue] : {std::pair{pad->tagX, x}, std::pair{pad->tagY, y}})
        {
            double actual = 0.0;
            if (ControlBinding* axis = findBinding(axisTag))
            {
                axis->updateControlsNormalized(axisValue, pad);
                actual = axis->toActual(axisValue);
            }
            // Each axis is reported even without a binding, then with an actual value of 0.
            reportEdit(axisTag, actual, axisValue);
        }
        return;
    }
    if (binding)
    {
        // A bound text label carries typed text rather than a position, so it goes through
        // textEdited.
        if (auto* label = dynamic_cast<CTextLabel*>(control))
        {
            textEdited(label, *binding);
            return;
        }
        binding->updateControlsNormalized(normalized, control);
        reportEdit(tag, binding->toActual(normalized), normalized);
        return;
    }
    // An unbound tag is still reported, with an actual value of 0 and the control's normalized
    // value.
    reportEdit(tag, 0.0, normalized);
}

// Text typed into a bound text edit: a number sets the parameter (clamped to its range), anything
// else puts the current value text back.
void PluginGUI::textEdited(CTextLabel* label, ControlBinding& binding)
{
    const std::string text = label->getText();
    const std::optional<float> number = leadingNumber(text);
    // A zero read from text that does not start with '0' counts as no number; ".5" gives 0.5 and
    // is kept, while "-0" or " 0" is put back.
    if (!number || (*number == 0.0f && (text.empty() || text.front() != '0')))
    {
        label->setText(binding.valueText());
        label->invalid();
        return;
    }
    // The number is clamped in double against the binding's range; 150 typed for a 0 to 100 range
    // sets 100.
    const auto clamped =
        static_cast<float>(std::clamp(static_cast<double>(*number), binding.minimum, binding.maximum));
    binding.updateControls(clamped, label);
    label->setText(binding.valueText());
    label->invalid();
    // The edit is reported after the label shows the binding's formatted value, with the
    // normalized value read back from the binding.
    reportEdit(label->getTag(), clamped, binding.normalizedValue(true));
}

int32_t PluginGUI::controlModifierClicked(CControl*, CButtonState)
{
    return 0;
}

void PluginGUI::controlBeginEdit(CControl* control)
{
    beginGesture(control);
    if (readout)
        readout->editBegan(control);
}

void PluginGUI::controlEndEdit(CControl* control)
{
    endGesture(control);
    if (readout)
        readout->editEnded(control);
}

// ======== zoom ========

double PluginGUI::zoomFactorForSize(int32_t sizeIndex)
{
    // Any index outside 0 to 5 falls back to 100 percent; the product is formed in float, so index
    // 0 gives 0.65 as a float widened to double.
    const int percent = sizeIndex >= 0 && sizeIndex < 6 ? zoomPercent[sizeIndex] : 100;
    return static_cast<double>(static_cast<float>(percent) * 0.01f);
}

bool PluginGUI::getEditorTemplateSize(double& width, double& height)
{
    CPoint size;
    // This can load the description before open, so the size can be asked for before the editor is
    // shown.
    if (!loadDescription() || !uiDescription->getTemplateSize("Editor", size))
        return false;
    width = size.x;
    height = size.y;
    return true;
}

void PluginGUI::scaleEditor(int32_t sizeIndex)
{
    // The zoom is stored even without a frame, so the next createEditorView uses it.
    zoomFactor = zoomFactorForSize(sizeIndex);
    if (!frame)
        return;
    // Sizes come from the template size kept by open, not the current view; at index 5 a 600 by
    // 400 template becomes 900 by 600.
    const double width = editorWidth * zoomFactor;
    const double height = editorHeight * zoomFactor;
    frame->setSize(width, height);
    frame->setTransform(CGraphicsTransform().scale(zoomFactor, zoomFactor));
    frame->invalid();
    if (windowFrame)
        windowFrame->resizeWindowFrame(0.0, 0.0, width, height);
}

// ======== timer ========

CMessageResult PluginGUI::notify(CBaseObject*, IdStringPtr message)
{
    // Ticks that arrive after the frame is released are ignored.
    if (message == CVSTGUITimer::kMsgTimer && frame)
        timerUpdate();
    return kMessageNotified;
}

void PluginGUI::timerUpdate()
{
    // Each tick first drops custom views that have left the frame since the last tick.
    unregisterDetachedViews();
    if (connector)
        connector->guiTimerTick();
    for (CControl* meter : meterControls)
    {
        // Meters are polled from the plug-in on each tick; without a connector they fall to 0.
        meter->setValue(connector ? static_cast<float>(connector->getParameterNormalized(meter->getTag()))
                                  : 0.0f);
        meter->invalid();
    }
    if (readout)
        readout->refresh(); // the host may move the knob shown
    if (frame)
        frame->idle();
}

// ======== preset file ========

void PluginGUI::writePresetFile()
{
    if (!connector)
        return;
    std::string path;
    // A cancelled dialog or an empty path writes nothing.
    if (!choosePresetFilePath(path) || path.empty())
        return;
    PresetFileWriter::write(path, parameterCopies, *connector);
}

bool PluginGUI::choosePresetFilePath(std::string& path)
{
    CNewFileSelector* selector = CNewFileSelector::create(frame, CNewFileSelector::kSelectSaveFile);
    if (!selector)
        return false;
    selector->setTitle("Save Preset File");
    selector->setDefaultSaveName(std::string("Preset_X") + ".txt");
    // The dialog runs modally, only the first selected file is used, and the selector reference is
    // dropped either way.
    const bool chosen = selector->runModal() && selector->getNumSelectedFiles() > 0;
    if (chosen)
        path = selector->getSelectedFile(0);
    selector->forget();
    return chosen;
}

// ======== view factory ========

namespace
{

bool contains(const std::string& name, std::string_view part)
{
    return name.find(part) != std::string::npos;
}

// The notification mode a button's name asks for: "…DU" press and release, "…D" press only,
// "…U" or no suffix release only.
int32_t notifyModeFor(const std::string& name)
{
    // For example, CustomKickButtonD notifies on press, while CustomKickButton and
    // CustomKickButtonU notify on release.
    if (name.ends_with("DU"))
        return CKickButtonEx::kNotifyPressAndRelease;
    if (name.ends_with("D"))
        return CKickButtonEx::kNotifyPress;
    return CKickButtonEx::kNotifyRelease;
}

// The number after `marker` in `name` up to the end (the first number read from there), or nothing
// when the marker is missing.
std::optional<double> numberAfter(const std::string& name, std::string_view marker, std::size_t end)
{
    // The marker's first occurrence is used; in "AnalogMeterView_H40_Z3", "_H" with end at "_Z"
    // reads "40", and "_Z" up to the end reads "3".
    const std::size_t at = name.find(marker);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t begin = at + marker.size();
    const double number = CustomViewAttributes::leadingNumber(
        std::string_view(name).substr(begin, end > begin ? end - begin : 0));
    // The value is clamped to the description's coordinate limit in either sign.
    return std::clamp(number, -UIDescriptionLimits::maxCoordinate, UIDescriptionLimits::maxCoordinate);
}

} // namespace

void PluginGUI::registerCustomView(const std::string& name, CView* view)
{
    // A view is registered only when it implements ICustomView and a connector is present; each
    // registration holds one reference to the view.
    auto* customView = dynamic_cast<ICustomView*>(view);
    if (!customView || !connector)
        return;
    connector->addCustomView(name, customView);
    view->remember();
    registeredViews.push_back({view, customView});
}

void PluginGUI::unregisterCustomView(CView* view)
{
    const auto it = std::find_if(registeredViews.begin(), registeredViews.end(),
                                 [view](const RegisteredView& entry) { return entry.view == view; });
    if (it == registeredViews.end())
        return;
    registeredViews.erase(it);
    view->forget();
}

void PluginGUI::unregisterDetachedViews()
{
    // Detaching may release the last reference of a view whose children are registered too; work on
    // a copy so that nothing is released while the list is walked.
    std::vector<RegisteredView> detached;
    std::erase_if(registeredViews,
                  [&detached](const RegisteredView& entry)
                  {
                      if (entry.view->isAttached())
                          return false;
                      detached.push_back(entry);
                      return true;
                  });
    // Each detached view is taken from the connector before its reference is dropped, since the
    // view may go with that reference.
    for (const RegisteredView& entry : detached)
    {
        if (connector)
            connector->removeCustomView(entry.customView);
        entry.view->forget();
    }
}

void PluginGUI::finishMeter(CVuMeterEx* meter, const PluginParameter& parameter) const
{
    // The detector takes its attack, release, mode and decibel setting from the meter's parameter
    // copy.
    meter->initDetector(20.0f, static_cast<float>(parameter.meterAttackMs),
                        static_cast<float>(parameter.meterReleaseMs), true, parameter.meterDetectorMode,
                        parameter.meterInDecibels);
}

CView* PluginGUI::createView(const UIAttributes& uiAttributes, const IUIDescription* description)
{
    // Only elements that name a custom view are built here; a null return leaves the element to
    // the description's own view creation.
    const std::string* nameValue = uiAttributes.getAttributeValue("custom-view-name");
    if (!nameValue || nameValue->empty())
        return nullptr;
    const std::string& name = *nameValue;
    const CustomViewAttributes attributes(uiAttributes, description);
    IControlListener* listener = this;

    // Views a core may address: registered with the connector under their full name.
    if (attributes.has({"origin", "size"}))
    {
        const CRect rect = attributes.rect();
        const int32_t tag = attributes.tag(listener, this);
        CView* view = nullptr;
        if (name == "CustomWaveView" || name == "CustomSpectrumView")
            view = new WaveView(rect, listener, tag);
        else if (contains(name, "Quillon_DynamicMenu"))
            view = new CustomOptionMenu(rect, listener, tag);
        else if (contains(name, "Quillon_DynamicLabel"))
            view = new CustomTextLabel(rect);
        // Names other than these three kinds leave view null and go on to the checks below.
        if (view)
        {
            registerCustomView(name, view);
            return view;
        }
    }

    if (name == "CustomKnobView")
    {
        if (!attributes.has(
                {"origin", "size", "control-tag", "bitmap", "height-of-one-image", "sub-pixmaps"}))
            return nullptr;
        const int32_t tag = attributes.tag(listener, this);
        CBitmap* bitmap = attributes.bitmap("bitmap");
        // A knob whose tag has no parameter copy is not made.
        if (!bitmap || !findParameterCopy(tag))
            return nullptr;
        auto* knob =
            new CustomKnobView(attributes.rect(), listener, tag, attributes.countAttribute("sub-pixmaps"),
                               attributes.lengthAttribute("height-of-one-image"), bitmap,
                               attributes.pointAttribute("background-offset"));
        registerCustomView(name, knob);
        return knob;
    }

    if (contains(name, "TrackPad_"))
    {
        if (!attributes.has({"origin", "size"}))
            return nullptr;
        // The first "_X" and "_Y" are used; with Y before X nothing is made here and the name goes
        // on to the later checks.
        const std::size_t x = name.find("_X");
        const std::size_t y = name.find("_Y");
        if (x == std::string::npos || y == std::string::npos)
            return nullptr;
        if (x < y)
        {
            // An axis whose part of the name has no number stays unbound.
            auto* pad = new CXYPadEx(attributes.rect());
            // In "TrackPad_X3_Y7", tagX is read from "3" and tagY from "7".
            pad->tagX = CustomViewAttributes::tagNumber(std::string_view(name).substr(x + 2, y - (x + 2)));
            pad->tagY = CustomViewAttributes::tagNumber(std::string_view(name).substr(y + 2));
            return pad;
        }
    }

    if (name == "CustomKickButton" || name == "CustomKickButtonDU" || name == "CustomKickButtonU" ||
        name == "CustomKickButtonD")
    {
        if (!attributes.has({"origin", "size", "bitmap", "control-tag"}))
            return nullptr;
        const int32_t tag = attributes.tag(listener, this);
        CBitmap* bitmap = attributes.bitmap("bitmap");
        if (!bitmap)
            return nullptr;
        auto* button = new CKickButtonEx(attributes.rect(), listener, tag, bitmap,
                                         attributes.pointAttribute("background-offset"));
        button->notifyMode = notifyModeFor(name);
        return button;
    }

    if (name == "CustomTextButton" || name == "CustomTextButtonDU" || name == "CustomTextButtonU" ||
        name == "CustomTextButtonD")
    {
        if (!attributes.has({"origin", "size", "control-tag", "title"}))
            return nullptr;
        const int32_t tag = attributes.tag(listener, this);
        auto* button = new TextButtonEx(attributes.rect(), listener, tag, attributes.text("title")->c_str(),
                                        CTextButton::kKickStyle);
        button->notifyMode = notifyModeFor(name);
        return button;
    }

    if (name == "KnobSwitchView" || name == "UniversalAPIKnob")
    {
        if (!attributes.has(
                {"origin", "size", "bitmap", "control-tag", "height-of-one-image", "sub-pixmaps"}))
            return nullptr;
        const int32_t tag = attributes.tag(listener, this);
        CBitmap* bitmap = attributes.bitmap("bitmap");
        const PluginParameter* parameter = findParameterCopy(tag);
        if (!bitmap || !parameter)
            return nullptr;
        // In switch mode the steps come from the parameter's maximum, so a maximum of 3 gives
        // switchSteps 3.
        const bool switchMode = name == "KnobSwitchView";
        auto* knob =
            new CAnimKnobEx(attributes.rect(), listener, tag, attributes.countAttribute("sub-pixmaps"),
                            attributes.lengthAttribute("height-of-one-image"), bitmap,
                            attributes.pointAttribute("background-offset"), switchMode);
        if (switchMode)
            knob->switchSteps = static_cast<float>(parameter->maximum);
        return knob;
    }

    if (name == "UniversalAPISlider")
    {
        if (!attributes.has({"origin", "size", "bitmap", "handle-bitmap", "control-tag", "orientation"}))
            return nullptr;
        const int32_t tag = attributes.tag(listener, this);
        CBitmap* background = attributes.bitmap("bitmap");
        CBitmap* handle = attributes.bitmap("handle-bitmap");
        if (!background || !handle || !findParameterCopy(tag))
            return nullptr;
        const CPoint offset = attributes.pointAttribute("handle-offset");
        // Any orientation other than "vertical" makes a horizontal slider.
        if (*attributes.text("orientation") == "vertical")
            return new CVerticalSliderEx(attributes.rect(), listener, tag, 0, 1, handle, background, offset,
                                         kBottom);
        return new CHorizontalSliderEx(attributes.rect(), listener, tag, 0, 1, handle, background, offset,
                                       kLeft);
    }

    const bool analog = contains(name, "AnalogMeterView");
    if (analog || name == "InvertedMeterView" || name == "MeterView")
    {
        if (!attributes.has({"origin", "size", "bitmap", "off-bitmap", "num-led", "control-tag"}))
            return nullptr;
        const int32_t tag = attributes.tag(listener, this);
        CBitmap* on = attributes.bitmap("bitmap");
        CBitmap* off = attributes.bitmap("off-bitmap");
        const PluginParameter* parameter = findParameterCopy(tag);
        if (!on || !off || !parameter)
            return nullptr;
        const int32_t leds = attributes.countAttribute("num-led");
        // An analog meter is inverted when its name contains InvertedAnalogMeterView, an LED meter
        // only when its name is exactly InvertedMeterView.
        const bool inverted =
            analog ? contains(name, "InvertedAnalogMeterView") : name == "InvertedMeterView";
        auto* meter = new CVuMeterEx(attributes.rect(), on, off, leds, inverted, analog, kVertical);
        if (analog)
        {
            // "…_H<frame height>_Z<zero frame>"; a name without one of them keeps the defaults.
            const std::size_t z = name.find("_Z");
            const std::optional<double> height = numberAfter(name, "_H", z);
            const std::optional<double> zero = numberAfter(name, "_Z", std::string::npos);
            if (height && zero)
            {
                meter->frameHeight = *height;
                meter->zeroFrame = *zero;
            }
            // An analog meter uses num-led as its frame count.
            meter->frameCount = leds;
        }
        finishMeter(meter, *parameter);
        return meter;
    }

    return nullptr;
}

IController* PluginGUI::createSubController(UTF8StringPtr name, const IUIDescription*)
{
    // Any sub-controller name that contains KnobLinkController gets one; every other name gets
    // none.
    if (!name || std::string_view(name).find("KnobLinkController") == std::string_view::npos)
        return nullptr;
    return new KnobLinkController(this);
}

// ======== remaining answers ========

int32_t PluginGUI::getKnobMode() const
{
    // 0 and 1 pass through, and any other setting reports 2.
    return knobMode == 0 || knobMode == 1 ? knobMode : 2;
}

void PluginGUI::onMouseEntered(CView* view, CFrame*)
{
    if (readout)
        readout->pointerEntered(view);
}

void PluginGUI::onMouseExited(CView* view, CFrame*)
{
    if (readout)
        readout->pointerLeft(view);
}

CMouseEventResult PluginGUI::onMouseMoved(CFrame*, const CPoint&, const CButtonState&)
{
    // Mouse and key events are never consumed here, so they reach the views as usual.
    return kMouseEventNotHandled;
}

CMouseEventResult PluginGUI::onMouseDown(CFrame*, const CPoint&, const CButtonState&)
{
    return kMouseEventNotHandled;
}

int32_t PluginGUI::onKeyDown(const VstKeyCode&, CFrame*)
{
    return -1;
}

int32_t PluginGUI::onKeyUp(const VstKeyCode&, CFrame*)
{
    return -1;
}

void PluginGUI::attachWindowFrame(IGUIWindowFrame* newWindowFrame)
{
    // The window frame is borrowed; createEditorView and scaleEditor resize it whenever it is set.
    windowFrame = newWindowFrame;
}

} // namespace VSTGUI
