/*
 * Exercises the VST 3 parameter classes: plain Parameter, RangeParameter, StringListParameter and
 * the ParameterContainer that holds them. Most checks are case tables that pass a normalized value
 * or a string through toPlain, toNormalized, toString or fromString and compare the result.
 * toString is reached through the `text` helper. The tables pin down clamping, stepping, NaN and
 * empty-input behaviour. The first test creates the UpdateHandler instance and attaches a
 * ChangeCounter as a dependent to count change notifications.
 */
#include "sdk/base/UpdateHandler.h"
#include "sdk/vst/ParameterContainer.h"
#include "sdk/vst/RangeParameter.h"
#include "sdk/vst/StringListParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// A quiet NaN is fed to setNormalized and the conversions to pin down what they return for it.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Formats v with the parameter's own toString into a String128 and copies it into a u16string so
// it can be compared.
std::u16string text(const Parameter& p, ParamValue v)
{
    String128 s;
    p.toString(v, s);
    return std::u16string(s);
}

// Counts kChanged notifications of one parameter.
class ChangeCounter : public FObject
{
public:
    // Adds 1 only for kChanged messages; any other update message is ignored.
    void PLUGIN_API update(FUnknown*, int32 message) override { count += message == kChanged; }
    int count = 0;
};

TEST(Parameter, SetNormalizedClampsStoresNanAndNotifiesOnlyOnChange)
{
    UpdateHandler::instance();
    // The default normalized value is 0.5, so the first case sets the same value and expects no
    // change.
    Parameter p(u"Level", 7, u"dB", 0.5);
    ChangeCounter counter;
    p.addDependent(&counter);

    struct Case
    {
        double in;
        double stored;
        bool changed;
    };
    // Inputs are clamped to [0, 1] before comparing: 1.5 changes 0.5 to 1.0, but 2.0 clamps to the
    // already stored 1.0 and reports no change.
    const Case cases[] = {
        {0.5, 0.5, false}, {1.5, 1.0, true}, {2.0, 1.0, false}, {-3.0, 0.0, true}, {0.25, 0.25, true}};
    int expectedNotifications = 0;
    for (const Case& c : cases)
    {
        EXPECT_EQ(p.setNormalized(c.in), c.changed) << c.in;
        EXPECT_EQ(p.getNormalized(), c.stored) << c.in;
        expectedNotifications += c.changed;
    }
    // Only the three changing cases notify, so the expected count is 3.
    EXPECT_EQ(counter.count, expectedNotifications);

    // NaN is not clamped: it is stored as is and reported as a change.
    EXPECT_TRUE(p.setNormalized(kNaN));
    EXPECT_TRUE(std::isnan(p.getNormalized()));
    p.removeDependent(&counter);
}

TEST(Parameter, TextConversions)
{
    Parameter plain(u"Level", 1);
    // Default formatting shows four decimals.
    EXPECT_EQ(text(plain, 0.25), u"0.2500");
    plain.setPrecision(1);
    EXPECT_EQ(text(plain, 0.25), u"0.2"); // printf rounding of 0.25 to one decimal: round-half-even
    // stepCount 1 makes a toggle: 0.5 still shows Off and 0.51 shows On, so the switch point lies
    // above 0.5.
    Parameter toggle(u"Power", 2, nullptr, 0., 1);
    EXPECT_EQ(text(toggle, 0.5), u"Off");
    EXPECT_EQ(text(toggle, 0.51), u"On");

    struct Case
    {
        const char16_t* input;
        bool ok;
        double value;
    };
    // Parsing accepts leading spaces, exponent notation and trailing unit text; on failure the
    // output keeps its prior value 9.0.
    const Case cases[] = {
        {u"0.75", true, 0.75}, {u"  -2e-1 dB", true, -0.2}, {u"abc", false, 9.0}, {u"", false, 9.0}};
    for (const Case& c : cases)
    {
        double v = 9.0;
        EXPECT_EQ(plain.fromString(c.input, v), c.ok);
        EXPECT_DOUBLE_EQ(v, c.value);
    }
    double v = 9.0;
    // A null string fails like an empty one.
    EXPECT_FALSE(plain.fromString(nullptr, v));
    // A plain Parameter maps normalized and plain values one to one.
    EXPECT_EQ(plain.toPlain(0.3), 0.3);
    EXPECT_EQ(plain.toNormalized(0.3), 0.3);
}

TEST(RangeParameter, ContinuousRangeConvertsWithoutClampingButParsesClamped)
{
    // Range -10..10 with default 5 gives the normalized default (5 + 10) / 20 = 0.75.
    RangeParameter gain(u"Gain", 1, u"dB", -10., 10., 5.);
    EXPECT_DOUBLE_EQ(gain.getInfo().defaultNormalizedValue, 0.75);
    EXPECT_DOUBLE_EQ(gain.getNormalized(), 0.75);
    // toPlain computes min + v · (max − min): 0.25 → -10 + 5 = -5.
    EXPECT_DOUBLE_EQ(gain.toPlain(0.25), -5.);
    // Plain values outside the range map outside [0, 1]: 20 → (20 + 10) / 20 = 1.5.
    EXPECT_DOUBLE_EQ(gain.toNormalized(20.), 1.5);
    EXPECT_DOUBLE_EQ(gain.toNormalized(-20.), -0.5);
    EXPECT_EQ(text(gain, 0.25), u"-5.0000");

    double v = 0;
    // fromString returns a normalized value clamped to [0, 1], so 30 gives 1.0 and -30 gives 0.0.
    EXPECT_TRUE(gain.fromString(u"30", v));
    EXPECT_DOUBLE_EQ(v, 1.0);
    EXPECT_TRUE(gain.fromString(u"-30", v));
    EXPECT_DOUBLE_EQ(v, 0.0);
    EXPECT_FALSE(gain.fromString(u"loud", v));

    // With stepCount 1 the text is a toggle's On or Off rather than a number.
    RangeParameter toggle(u"Switch", 2, nullptr, 0., 1., 0., 1);
    EXPECT_EQ(text(toggle, 0.7), u"On");
    EXPECT_EQ(text(toggle, 0.3), u"Off");
}

TEST(RangeParameter, SteppedRange)
{
    // Range 1..5 in 4 steps with default 3 gives the normalized default (3 − 1) / 4 = 0.5.
    RangeParameter steps(u"Mode", 3, nullptr, 1., 5., 3., 4);
    EXPECT_DOUBLE_EQ(steps.getInfo().defaultNormalizedValue, 0.5);
    struct Case
    {
        double normalized;
        double plain;
        const char16_t* shown;
    };
    // The expected plain values follow step = min(4, floor(v · 5)): 0.19 → 0 → 1, 0.2 → 1 → 2, and
    // 0.99 or 1.0 → 4 → 5.
    const Case cases[] = {
        {0.0, 1., u"1"},  {0.19, 1., u"1"}, {0.2, 2., u"2"},  {0.5, 3., u"3"},
        {0.99, 5., u"5"}, {1.0, 5., u"5"},  {kNaN, 1., u"1"}, // NaN selects the first step instead of
                                                              // undefined behaviour
    };
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(steps.toPlain(c.normalized), c.plain) << c.normalized;
        EXPECT_EQ(text(steps, c.normalized), c.shown) << c.normalized;
    }
    EXPECT_DOUBLE_EQ(steps.toNormalized(3.), 0.5);
    double v = 0;
    // 9 parses to (9 − 1) / 4 = 2.0, outside [0, 1].
    EXPECT_TRUE(steps.fromString(u"9", v)); // integers are not clamped
    EXPECT_DOUBLE_EQ(v, 2.0);
    EXPECT_FALSE(steps.fromString(u"x", v));

    // Min and max can be changed after construction.
    steps.setMin(0.);
    steps.setMax(4.);
    EXPECT_EQ(steps.getMin(), 0.);
    EXPECT_EQ(steps.getMax(), 4.);
}

TEST(StringListParameter, ListConversions)
{
    // stepCount tracks entries minus one: -1 for none, 0 for one, 2 for three. With no entries
    // both conversions return 0.
    StringListParameter list(u"Voicing", 4);
    EXPECT_EQ(list.getInfo().stepCount, -1);
    // A string list is automatable and flagged as a list by default.
    EXPECT_EQ(list.getInfo().flags, ParameterInfo::kCanAutomate | ParameterInfo::kIsList);
    EXPECT_EQ(text(list, 0.5), u""); // no entries: empty text, no crash
    EXPECT_EQ(list.toPlain(0.7), 0.);
    EXPECT_EQ(list.toNormalized(3.), 0.);

    list.appendString(u"Guitar");
    EXPECT_EQ(list.getInfo().stepCount, 0); // one entry: hosts see a continuous parameter
    EXPECT_EQ(list.toNormalized(0.), 0.);
    EXPECT_EQ(text(list, 0.9), u"Guitar");

    list.appendString(u"Bass");
    list.appendString(u"Keys");
    EXPECT_EQ(list.getInfo().stepCount, 2);
    struct Case
    {
        double normalized;
        double index;
        const char16_t* shown;
    };
    // The index follows min(2, floor(v · 3)): 0.33 → 0, 0.34 → 1, 0.67 → 2 and 1.0 → 2. NaN falls
    // back to index 0.
    const Case cases[] = {{0.0, 0, u"Guitar"}, {0.33, 0, u"Guitar"}, {0.34, 1, u"Bass"},  {0.5, 1, u"Bass"},
                          {0.67, 2, u"Keys"},  {1.0, 2, u"Keys"},    {kNaN, 0, u"Guitar"}};
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(list.toPlain(c.normalized), c.index) << c.normalized;
        EXPECT_EQ(text(list, c.normalized), c.shown) << c.normalized;
    }
    EXPECT_EQ(text(list, -0.5), u""); // below the range: no entry
    // toNormalized divides the index by stepCount: 1 / 2 = 0.5 and 4 / 2 = 2.0.
    EXPECT_DOUBLE_EQ(list.toNormalized(1.), 0.5);
    EXPECT_DOUBLE_EQ(list.toNormalized(4.), 2.0); // no clamping

    double v = -1;
    // Only an exact, case-sensitive match of a whole entry succeeds; Keys is index 2 of stepCount
    // 2, so it gives 1.0.
    EXPECT_TRUE(list.fromString(u"Keys", v));
    EXPECT_DOUBLE_EQ(v, 1.0);
    EXPECT_FALSE(list.fromString(u"keys", v));
    EXPECT_FALSE(list.fromString(u"Key", v));

    // replaceString accepts only the existing indices 0..2.
    EXPECT_TRUE(list.replaceString(1, u"Baritone"));
    EXPECT_FALSE(list.replaceString(3, u"Nope"));
    EXPECT_FALSE(list.replaceString(-1, u"Nope"));
    EXPECT_EQ(text(list, 0.5), u"Baritone");
}

TEST(ParameterContainer, IndexBoundsAndDuplicateIds)
{
    ParameterContainer container;
    // addParameter returns the pointer it was given, and both parameters use id 5.
    Parameter* first = container.addParameter(new Parameter(u"A", 5));
    Parameter* second = container.addParameter(new Parameter(u"B", 5));
    // This overload builds the parameter from title, units, stepCount, default value, flags and id
    // 9.
    container.addParameter(u"C", nullptr, 0, 0., ParameterInfo::kCanAutomate, 9);
    // A null parameter is refused and not counted, so the count stays at 3.
    EXPECT_EQ(container.addParameter(static_cast<Parameter*>(nullptr)), nullptr);

    EXPECT_EQ(container.getParameterCount(), 3);
    EXPECT_EQ(container.getParameterByIndex(0), first);
    EXPECT_EQ(container.getParameterByIndex(1), second);
    // Indices outside 0..count−1 on either side return null.
    EXPECT_EQ(container.getParameterByIndex(-1), nullptr);
    EXPECT_EQ(container.getParameterByIndex(3), nullptr);
    EXPECT_EQ(container.getParameter(5), second); // the newer one wins the id
    EXPECT_EQ(container.getParameter(9)->getInfo().title, std::u16string(u"C"));
    EXPECT_EQ(container.getParameter(1234), nullptr);

    // removeAll empties both the index order and the id lookup.
    container.removeAll();
    EXPECT_EQ(container.getParameterCount(), 0);
    EXPECT_EQ(container.getParameter(5), nullptr);
}

} // namespace
