#pragma once

// A message from a core to a custom view (CustomKnobView): a transparency change or a presence
// query. Plain standard types only, so a core can build it without the GUI toolkit. The view
// queues a copy of the whole record.

#include <cstdint>
#include <string>
#include <string_view>

struct CustomViewMessage
{
    // messageCode values.
    static constexpr uint32_t kSetAlpha = 2;      // messageValue is the new alpha value, 0...1
    static constexpr uint32_t kPresenceQuery = 3; // queryText carries kPresenceGreeting

    // The greeting a core sends with kPresenceQuery and the reply the view writes back. The view
    // answers only a query whose text is exactly the greeting (same length, same bytes).
    static constexpr std::string_view kPresenceGreeting = "Hello, view?";
    static constexpr std::string_view kPresenceReply = "View here!";

    uint32_t messageCode = 1;
    // Carried along with the record for the core's own use; views neither read nor change them.
    bool userFlag1 = true;
    bool userFlag2 = false;
    double messageValue = 1.0;
    std::string queryText;
    std::string replyText;
    void* replyView = nullptr; // the answering view's own address
};

static_assert(CustomViewMessage::kPresenceGreeting.size() == 12);
static_assert(CustomViewMessage::kPresenceReply.size() == 10);
