/*
 * Registers four checks on the module's plug-in factory: its maker information, the completeness
 * and uniqueness of its class table, the refusal of an unknown class id and an unknown interface,
 * and the presence in the factory of the component's controller class. Each check is a lambda
 * given to context.check with a name and a purpose. It records failures, warnings, notes and skips
 * on its CheckOutcome, and uses the bool that expect returns to stop early where later steps need
 * an earlier answer.
 */
#include "FactoryChecks.h"

#include "ValidationContext.h"

#include "ClassId.h"
#include "ResultName.h"

#include <set>

namespace vst3validate
{

using namespace vst3host;
using namespace Steinberg;

void FactoryChecks::run(ValidationContext& context)
{
    // Taken once and captured by reference in every check below.
    const PluginFactory& factory = context.module().factory();

    context.check("factory.info", "the factory describes its maker",
                  [&](CheckOutcome& out)
                  {
                      const auto& info = factory.info();
                      // Without factory information the check ends after this failure; an empty
                      // vendor is only a warning.
                      if (!out.expect(info.has_value(), "getFactoryInfo did not answer kResultOk"))
                          return;
                      if (info->vendor.empty())
                          out.warn("getFactoryInfo gave an empty vendor");
                      out.note("vendor '" + info->vendor + "', flags " + std::to_string(info->flags));
                  });

    context.check(
        "factory.classes", "class information is complete, consistent and ids are unique",
        [&](CheckOutcome& out)
        {
            const auto& classes = factory.classes();
            // A count that differs from the classes actually read fails, but the loop still checks
            // every class that could be read.
            const int32 count = factory.factory()->countClasses();
            out.expect(static_cast<int32>(classes.size()) == count,
                       "countClasses answered " + std::to_string(count) + " but " +
                           std::to_string(classes.size()) + " classes could be read");
            std::set<std::string> ids;
            bool effect = false;
            for (const auto& c : classes)
            {
                const std::string who = "class " + std::to_string(c.index) + " '" + c.name + "'";
                out.expect(!c.cid.isZero(), who + " has a zero class id");
                // insert's second member is false for an id already seen, so every class after the
                // first with that id fails once.
                out.expect(ids.insert(c.cid.toString()).second,
                           who + " repeats class id " + c.cid.toString());
                // Only the index is used here, since who would quote the empty name.
                out.expect(!c.name.empty(), "class " + std::to_string(c.index) + " has no name");
                out.expect(!c.category.empty(), who + " has no category");
                out.expect(c.hasClassInfo || c.hasClassInfoUnicode,
                           who + ": neither getClassInfo nor getClassInfoUnicode answers");

                // Every getter that answers must describe the same class.
                PClassInfo info{};
                // getClassInfo is called twice so the category from the second call can be
                // compared with the first; the id is compared with the one in the factory's class
                // list.
                if (factory.factory()->getClassInfo(c.index, &info) == kResultOk)
                {
                    PClassInfo again{};
                    factory.factory()->getClassInfo(c.index, &again);
                    out.expect(ClassId(info.cid) == c.cid,
                               who + ": getClassInfo gives another id than the richer getters");
                    out.expect(
                        std::string(info.category, strnlen(info.category, sizeof info.category)) ==
                            std::string(again.category, strnlen(again.category, sizeof again.category)),
                        who + ": getClassInfo answers differently on a second call");
                }
                // A class without PClassInfo2 or Unicode information gets one warning; otherwise
                // each missing field gets its own warning.
                if (c.isAudioEffect())
                {
                    effect = true;
                    if (c.hasClassInfo2 || c.hasClassInfoUnicode)
                    {
                        if (c.subCategories.empty())
                            out.warn(who + " has no sub-categories (hosts file it nowhere)");
                        if (c.version.empty())
                            out.warn(who + " has no version");
                        if (c.sdkVersion.empty())
                            out.warn(who + " names no SDK version");
                    }
                    else
                        out.warn(who + " offers no PClassInfo2 (no sub-categories, vendor or version)");
                    if (c.cardinality != PClassInfo::kManyInstances)
                        out.warn(who + " has cardinality " + std::to_string(c.cardinality) +
                                 ", not kManyInstances");
                }
            }
            // At least one audio effect class is required.
            out.expect(effect, "no class of category \"Audio Module Class\"");
            out.note(std::to_string(classes.size()) + " classes");
        });

    context.check("factory.unknown-class", "createInstance refuses unknown class and interface ids",
                  [&](CheckOutcome& out)
                  {
                      // All 16 bytes are drawn from context.random(), keeping only the low byte of
                      // each draw.
                      TUID unknown{};
                      for (auto& byte : unknown)
                          byte = static_cast<char>(context.random()() & 0xff);
                      const ClassId unknownId(unknown);
                      if (factory.findClass(unknownId.toString()))
                          return; // astronomically unlikely
                      tresult result = kResultOk;
                      // The check fails unless there is no object and the result is not kResultOk.
                      auto object = factory.createInstance<FUnknown>(unknownId, &result);
                      out.expect(!object && result != kResultOk, "createInstance(" + unknownId.toString() +
                                                                     ") answered " + resultName(result) +
                                                                     (object ? " with an object" : ""));

                      // A real class asked for an interface it does not have.
                      void* raw = nullptr;
                      // This fixed id is used as an interface the audio class does not offer.
                      const TUID foreignInterface =
                          SMTG_INLINE_UID(0x0badc0de, 0x12345678, 0x9abcdef0, 0x0fedcba9);
                      result = factory.factory()->createInstance(
                          reinterpret_cast<FIDString>(context.description().cid.bytes()),
                          reinterpret_cast<FIDString>(foreignInterface), &raw);
                      // A returned object is released so it does not outlive the check, and the
                      // check still fails.
                      if (raw != nullptr)
                          static_cast<FUnknown*>(raw)->release();
                      out.expect(result != kResultOk && raw == nullptr,
                                 "createInstance(audio class, unknown interface) answered " +
                                     resultName(result) + (raw ? " with an object" : ""));
                  });

    context.check("factory.controller-class", "the component names a controller class the factory offers",
                  [&](CheckOutcome& out)
                  {
                      auto instance = context.createInstance();
                      if (instance->isSingleComponent())
                      {
                          out.skip("single-component plug-in: the component is its own controller");
                          return;
                      }
                      if (!instance->controller())
                      {
                          out.skip("the component names no controller class: nothing to check");
                          return;
                      }
                      // The class id goes through its string form so it can be looked up with
                      // findClass.
                      TUID cid{};
                      out.expect(instance->component()->getControllerClassId(cid) == kResultOk,
                                 "getControllerClassId refused");
                      const auto controller = factory.findClass(ClassId(cid).toString());
                      // The category is compared only when the class was found.
                      if (out.expect(controller.has_value(), "controller class " + ClassId(cid).toString() +
                                                                 " is not in the factory"))
                          out.expect(controller->category == ClassDescription::kControllerCategory,
                                     "controller class has category '" + controller->category + "'");
                  });
}

} // namespace vst3validate
