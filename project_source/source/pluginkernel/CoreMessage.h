#pragma once

#include <cstdint>
#include <string>

// Message codes carried by CoreMessage::code.
enum CoreMessageCode : uint32_t
{
    msgGuiOpened = 0,           // the editor has opened
    msgGuiClosing = 1,          // the editor is about to close
    msgGuiTimerTick = 2,        // the editor's timer fired
    msgCustomViewAdded = 3,     // a custom view was registered (inData: its ICustomView proxy)
    msgCustomViewRemoved = 4,   // a custom view was unregistered
    msgSubControllerAdded = 5,  // a sub-controller was registered (inData: its ICustomView proxy)
    msgSubControllerRemoved = 6 // a sub-controller was unregistered
};

// The argument of PluginBase::handleMessage: editor life-cycle and registration messages.
struct CoreMessage
{
    uint32_t code = msgGuiOpened;
    void* inData = nullptr;  // message input; for registrations the ICustomView proxy
    void* outData = nullptr; // message output; null as sent by the editor connector
    std::string inText;      // message input text; for registrations the view name
    std::string outText;     // message output text; empty as sent by the editor connector
};
