/*
 * Checks how long the library stays mapped into the process and what must be gone once it leaves.
 * The tests load it in several ways, try to unload it while objects are alive, and keep types,
 * literals and exceptions beyond the unload. Small helpers ask the loader whether the library is
 * mapped, look into the table of conversions, and run a short job that needs the library's code to
 * work. All this is state of the whole process, so a test has to release its values and handles
 * before the next one starts.
 */
#include <dlfcn.h>

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <exception>
#include <functional>
#include <optional>

#include "platform/classes/conversion.hpp"
#include "platform/classes/package.hpp"
#include "platform/modeling/builder.hpp"
#include "platform/modeling/meta_registry.hpp"
#include "platform/modeling/serializer.hpp"
#include "platform/scripting/empty_parent_package.hpp"
#include "support/script_fixture.hpp"

namespace {

using hobj::internal::makeInterned;
using host::Module;
using host::Value;
using support::Raises;
namespace meta = wz::zero::meta;

bool isMapped() {
  // RTLD_NOLOAD returns a handle only if the library is mapped already, so the question never
  // loads it.
  void* handle = dlopen(MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
  // The handle counts as one more user. Without this call, asking would itself keep the library
  // mapped.
  if (handle) dlclose(handle);
  return handle != nullptr;
}

// Looks up the conversion from any class to the given target; null means that none is registered.
const hobj::HOBConversion* conversionTo(const std::string& type) {
  return hobj::HOBTypeRepository::getConversion(makeInterned("any"), makeInterned(type));
}

// Covers creation from a structure, an enumeration written as text and a read through a list,
// whose positions start at one. Its values are locals, so nothing is left afterwards that could
// hold the library.
void use() {
  const Value model = host::construct("wz.zero.Model");
  const Value config = host::construct("vnmulticore.MulticoreConfig", model);
  const Value task = config.call("createIntoTasks", host::structure({{"type", u"Init"}}));
  task.set("type", u"Reset");
  EXPECT_EQ(config.get("tasks").call("at", 1).get("type"),
            host::literal("vnmulticore.TaskType", "Reset"));
}

// Each way loads the library, calls `work`, and lets the library go.
using Work = const std::function<void()>&;
constexpr void (*kWaysToLoad[])(Work) = {
    [](Work work) {
      const Module module = Module::load(MODULE_PATH);
      work();
    },
    [](Work work) {
      // Goes around host::Module, so the entry point has to be looked up and called by hand before
      // the work, and dlclose has to balance dlopen.
      void* library = dlopen(MODULE_PATH, RTLD_NOW);
      reinterpret_cast<void (*)()>(dlsym(library, "QNInitialize_vnmulticore_datamodel"))();
      work();
      dlclose(library);
    },
    [](Work work) {
      // Names only the dependent module; the library has to come along with it.
      const Module dependent = Module::load(DEPENDENT_PATH);
      work();
    },
    [](Work work) {
      Module module = Module::load(MODULE_PATH);
      const Module dependent = Module::load(DEPENDENT_PATH);
      // Gives up the direct handle first, so that only the dependent module holds the library
      // during the work.
      module.unload();
      work();
    },
    [](Work work) {
      Module dependent = Module::load(DEPENDENT_PATH);
      Module module = Module::load(MODULE_PATH);
      // The reverse case: the dependent module leaves and the direct handle has to be enough.
      dependent.unload();
      work();
      // A living model makes the explicit unload fail. Locals are destroyed in reverse order, so
      // the model goes before both modules and the library can still leave at the end.
      const Value model = host::construct("wz.zero.Model");
      EXPECT_THAT([&] { module.unload(); }, Raises("ModuleInUse"));
    }};

TEST(Module, IsReallyUnloadedAndLeavesNothingThatPointsIntoIt) {
  using Registrar = wz::zero::bx::EmptyParentPackage::Registrar;
  const auto& serializers = meta::PropertySerializerRegistry::getInstance();
  for (const auto& withLibrary : kWaysToLoad) {
    SCOPED_TRACE(&withLibrary - kWaysToLoad);
    // Declared out here so that the type, the literal and the meta class outlive the library and
    // can be tried without it.
    meta::Type enumeration;
    Value literal, metaClass;
    withLibrary([&] {
      enumeration = meta::MetaRegistry::getInstance().getType(u"vnmulticore.CostMethod");
      EXPECT_NE(Registrar::findTypeMarshaler(enumeration), nullptr);
      EXPECT_NE(serializers.getPropertySerializer(enumeration, "ID"), nullptr);
      use();
      literal = host::literal("vnmulticore.TaskType", "Init");
      metaClass = host::call("vnmulticore.Task", "StaticMetaClass");
    });

    // Each lookup that succeeded inside the callback has to find nothing now, since a pointer left
    // in a registry would lead into unmapped code. The meta type itself survives, but without its
    // collection factory.
    EXPECT_FALSE(isMapped());
    EXPECT_EQ(Registrar::findTypeMarshaler(enumeration), nullptr);
    EXPECT_EQ(serializers.getPropertySerializer(enumeration, "ID"), nullptr);
    EXPECT_EQ(enumeration->getCollectionFactory(), nullptr);
    EXPECT_EQ(conversionTo("vnmulticore.TaskType scalar"), nullptr);
    // The meta class can still be held, but it has lost the builder that lived in the library.
    EXPECT_THAT([&] { support::native<meta::Class>(metaClass)->instantiateBuilder({}); },
                Raises("NoBuilder"));
    EXPECT_THAT([&] { literal.call("getValue"); }, Raises("NoSuchClass"));
  }
}

TEST(Module, StaysWhileAnythingMayNeedItsCode) {
  Module module = Module::load(MODULE_PATH);
  // A refused unload must change nothing, so the library is put to work after each attempt.
  const auto expectInUse = [&] {
    EXPECT_THAT([&] { module.unload(); }, Raises("ModuleInUse"));
    use();
  };
  Value model = host::construct("wz.zero.Model");
  Value task = host::construct("vnmulticore.Task", model);
  Value blocks = task.get("blocks");
  expectInUse();
  // The values go one at a time to show that each is enough by itself: after the task the model
  // still holds the library, and after the model the list alone does.
  task = {};
  expectInUse();
  model = {};
  expectInUse();
  blocks = {};
  module.unload();
  EXPECT_FALSE(isMapped());
}

TEST(Module, OutlastsItsHandleForTheSakeOfObjectsAndExceptions) {
  Value model = host::construct("wz.zero.Model");
  Value task;
  {
    const Module module = Module::load(MODULE_PATH);
    task = host::construct("vnmulticore.Task", model);
  }
  // The handle ended with the block above, but the task still needs the library's code for this
  // write.
  task.set("type", u"Reset");
  task = model = {};

  // The module handle is destroyed while the exception is on its way out, yet the matcher has to
  // read the error afterwards.
  const auto fail = [] {
    const Module module = Module::load(MODULE_PATH);
    host::construct("vnmulticore.Task", 1);
  };
  EXPECT_THAT(fail, Raises("CannotCreateWithoutModel"));

  // Loads are counted: with one of two handles gone the library still works, and it is unmapped
  // with the second.
  std::optional first = Module::load(MODULE_PATH);
  std::optional second = Module::load(MODULE_PATH);
  first.reset();
  use();
  second.reset();
  EXPECT_FALSE(isMapped());
}

TEST(Module, LeavesItsErrorsUsable) {
  using foundation::core::except::IMsgIDException;
  const auto parse = [](const std::u16string& text) {
    const meta::Type type = meta::MetaRegistry::getInstance().getType(u"vnmulticore.TaskType");
    const auto& serializers = meta::PropertySerializerRegistry::getInstance();
    serializers.getPropertySerializer(type, "ID")->parseValue(text, type);
  };
  const auto useDestroyed = [] {
    const Value model = host::construct("wz.zero.Model");
    const Value config = host::construct("vnmulticore.MulticoreConfig", model);
    // Destroys the element behind the script's back, so that the call below meets a dead handle.
    support::native(config)->destroy();
    config.call("createIntoTasks");
  };
  using Call = std::function<void()>;
  // Pairs a call that fails inside the library with the exception that must still be recognisable
  // after the unload.
  const std::pair<Call, testing::Matcher<Call>> cases[] = {
      {[] { host::construct("vnmulticore.Task", 1); }, Raises("CannotCreateWithoutModel")},
      {useDestroyed, Raises("InvalidHandle")},
      {[&] { parse(u"9"); }, testing::Throws<boost::bad_lexical_cast>()},
      {[&] { parse(u"nine"); }, testing::Throws<boost::bad_lexical_cast>()}};

  for (const auto& [call, isExpected] : cases) {
    Module module = Module::load(MODULE_PATH);
    std::exception_ptr kept;
    std::unique_ptr<const boost::exception_detail::clone_base> clone;
    try {
      call();
    } catch (const IMsgIDException& error) {
      kept = std::current_exception();
      // Takes a copy of its own beside the captured exception, because both ways of keeping an
      // error have to survive. Other exceptions have only the captured one.
      clone.reset(error.clone());
    } catch (...) {
      kept = std::current_exception();
    }
    // The kept exceptions must not hold the library, so this unload has to succeed while they are
    // alive.
    module.unload();
    ASSERT_FALSE(isMapped());
    ASSERT_TRUE(kept);
    // Rethrowing and matching need the type information of the exception, and releasing it needs
    // the destructor. None of these may lie in the unmapped library.
    EXPECT_THAT(Call([&] { std::rethrow_exception(kept); }), isExpected);
    if (clone) {
      EXPECT_THAT(Call([&] { clone->rethrow(); }), isExpected);
    }
  }
}

TEST(ModuleDeathTest, MayStillBeLoadedAtExit) {
  const auto run = [] {
    // Exit work runs in reverse order of registration. The model is made first so that it is
    // destroyed last, and the handler below still finds it alive.
    static Value model = host::construct("wz.zero.Model");
    // This runs after the library's own static objects have gone.
    std::atexit([] { host::construct("vnmulticore.Task", model); });
    static const Module module = Module::load(MODULE_PATH);
    host::construct("vnmulticore.Task", model);
    std::exit(0);
  };
  // The function ends its process with std::exit, so it runs in a child whose exit code is
  // checked.
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST(Module, RegistersItsPackageOnceUnlessTheHostIsInTheUsmMode) {
  // Stays loaded throughout, so that each load below is a repeated one.
  const Module module = Module::load(MODULE_PATH);
  // A second registration shows in the conversions, which the package then installs again.
  const auto registersAgain = [] {
    const char* const targets[] = {"vnmulticore.TaskType", "vnmulticore.TaskType property",
                                   "vnmulticore.TaskType scalar", "vnmulticore.CostMethod"};
    // Makes the package install its conversions, so that there are pointers to compare with later.
    hobj::HOBClass::require("vnmulticore.Task");
    std::vector<const hobj::HOBConversion*> before;
    for (const char* target : targets) before.push_back(conversionTo(target));
    EXPECT_THAT(before, testing::Each(testing::NotNull()));
    const Module again = Module::load(MODULE_PATH);
    use();
    // A different pointer for the same target means that the conversion was installed anew.
    return conversionTo(targets[0]) != before[0];
  };
  EXPECT_FALSE(registersAgain());
  ejSetHobjUsingUSM(true);
  EXPECT_TRUE(registersAgain());
  EXPECT_TRUE(registersAgain());
  // The mode outlasts the test unless it is switched back.
  ejSetHobjUsingUSM(false);
}

}  // namespace
