/*
 * Test doubles for driving the plug-in editor on the offscreen platform without a plug-in behind
 * it. FakeConnector stands in for the plug-in side, RecordingWindowFrame stands in for the host
 * window, and TestEditor opens a PluginGUI on an offscreen frame with its own run loop. A test
 * builds a FakeConnector from the core's parameter list and passes both to openOffscreen. It then
 * reads the editor's edits, counters and resize requests back from the public fields. Edits are
 * written back into the connector's maps, so the editor's later value queries see what it last
 * reported.
 */
#pragma once

#include "PluginCore.h"
#include "pluginkernel/IGUIPluginConnector.h"
#include "pluginkernel/IGUIWindowFrame.h"
#include "pluginkernel/PluginParameter.h"
#include "pluginkernel/plugingui/PluginGUI.h"
#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/platform/offscreen/OffscreenFrameConfig.h"
#include "vstgui/lib/platform/offscreen/OffscreenPlatformFrame.h"
#include "vstgui/lib/platform/offscreen/OffscreenRunLoop.h"

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The plug-in side of an editor under test: normalized values per id (the processing core's
// defaults to start with), and a record of what the editor reported.
class FakeConnector : public IGUIPluginConnector
{
public:
    struct Edit
    {
        int32_t id;
        double actual;
        double normalized;
    };

    // Each map is keyed by parameter id; a later parameter with the same id overwrites an earlier
    // one.
    explicit FakeConnector(const std::vector<PluginParameter*>& parameters)
    {
        for (const PluginParameter* p : parameters)
        {
            normalized[p->id] = p->normalizedValue(true);
            actual[p->id] = p->value;
            names[p->id] = p->name;
        }
    }

    // Custom view registration always reports failure and keeps nothing.
    bool addCustomView(std::string, ICustomView*) override { return false; }
    bool removeCustomView(ICustomView*) override { return false; }
    // The comma operator counts the call and then returns false; after two ticks, ticks is 2.
    bool guiOpened() override { return ++opened, false; }
    bool guiClosing() override { return ++closing, false; }
    bool guiTimerTick() override { return ++ticks, false; }
    // Storing the edited values means that a later getParameterNormalized(id) returns what the
    // editor last sent.
    void guiParameterEdited(int32_t id, double actualValue, double normalizedValue) override
    {
        edits.push_back({id, actualValue, normalizedValue});
        normalized[id] = normalizedValue;
        actual[id] = actualValue;
    }
    // count is checked before operator[] so that querying an unknown id returns 0.0 without
    // inserting an entry.
    double getParameterNormalized(int32_t id) override { return normalized.count(id) ? normalized[id] : 0.0; }
    double getParameterActual(int32_t id) override { return actual.count(id) ? actual[id] : 0.0; }
    // The host's text for a value: "<value> u", to three places.
    bool getParameterText(int32_t id, double value, std::string& name, std::string& text) override
    {
        // Only ids seen by the constructor get a text, and only those are counted; for value 0.5
        // the text is "0.500 u".
        if (!names.count(id))
            return false;
        ++textQueries;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.3f u", value);
        name = names[id];
        text = buffer;
        return true;
    }

    std::map<int32_t, double> normalized;
    std::map<int32_t, double> actual;
    std::map<int32_t, std::string> names;
    std::vector<Edit> edits;
    int textQueries = 0;
    int opened = 0;
    int closing = 0;
    int ticks = 0;
};

// The window an editor asks for sizes.
class RecordingWindowFrame : public IGUIWindowFrame
{
public:
    // Every request is accepted and kept in order.
    bool resizeWindowFrame(double left, double top, double right, double bottom) override
    {
        requests.push_back({left, top, right, bottom});
        return true;
    }
    // The rect always sits at the origin and takes its size from the last request's right and
    // bottom: after a request of 10, 20, 410, 320 it reports 0, 0, 410, 320, and before any
    // request it reports 0, 0, 0, 0.
    bool getWindowFrameRect(double& left, double& top, double& right, double& bottom) override
    {
        left = top = 0.0;
        right = requests.empty() ? 0.0 : requests.back()[2];
        bottom = requests.empty() ? 0.0 : requests.back()[3];
        return true;
    }
    std::vector<std::array<double, 4>> requests;
};

// The editor on the offscreen platform, with the preset file dialog replaced by a chosen answer.
class TestEditor : public VSTGUI::PluginGUI
{
public:
    TestEditor() : PluginGUI("PluginGUI.uidesc") {}

    // The config is a local, so it is installed only for the call to open and cleared as soon as
    // open returns.
    bool openOffscreen(const std::vector<PluginParameter*>* parameters, IGUIPluginConnector* guiConnector)
    {
        VSTGUI::OffscreenFrameConfig config;
        config.runLoop = runLoop;
        setPlatformFrameConfig(&config);
        const VSTGUI::PlatformType type = VSTGUI::PlatformType::kOffscreen;
        const bool opened = open("Editor", this, parameters, &type, guiConnector);
        setPlatformFrameConfig(nullptr);
        return opened;
    }

    // Null until a frame exists; the cast relies on openOffscreen having asked for the offscreen
    // platform type.
    VSTGUI::OffscreenPlatformFrame* platform() const
    {
        return frame ? static_cast<VSTGUI::OffscreenPlatformFrame*>(frame->getPlatformFrame()) : nullptr;
    }
    VSTGUI::CFrame* getCFrame() const { return frame; }
    const std::map<int32_t, VSTGUI::ControlBinding*>& getBindings() const { return bindings; }
    const std::vector<VSTGUI::CControl*>& getMeterControls() const { return meterControls; }

    std::optional<std::string> presetPath; // the dialog's answer; empty = cancelled
    int dialogs = 0;

    // Each editor owns its own run loop, which reaches the frame through the config in
    // openOffscreen.
    VSTGUI::SharedPointer<VSTGUI::OffscreenRunLoop> runLoop = VSTGUI::makeOwned<VSTGUI::OffscreenRunLoop>();

protected:
    // Every dialog is counted, cancelled or not; a presetPath holding an empty string still
    // answers true with an empty path.
    bool choosePresetFilePath(std::string& path) override
    {
        ++dialogs;
        if (!presetPath)
            return false;
        path = *presetPath;
        return true;
    }
};
