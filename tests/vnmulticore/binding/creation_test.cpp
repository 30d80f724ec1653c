/*
 * Checks how scripts create elements, either by constructing a class with a model or by calling a
 * creation method on an owner. Arguments are built as script values and passed through the host or
 * straight to the class layer; the results are read back through script properties, or through
 * native() where the element behind the object matters. Refusals go through expectRefused, which
 * compares the model's whole text before and after the call, so elements needed by a refused call
 * have to be made beforehand.
 */
#include "platform/classes/dispatch.hpp"
#include "support/script_fixture.hpp"

namespace {

using namespace support;
using host::structure;
using host::Value;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

using Creation = ScriptTest;

Value structures(std::initializer_list<Value> each) {
  matrix::Structures all;
  // Only the first structure of each value is taken, so none of them may be empty. An empty list
  // gives an array with no structures, unlike `structure({})`, which is one structure without
  // fields.
  for (const Value& one : each) all.push_back(one.array().as<matrix::Structures>()->front());
  return arrayOf(std::move(all));
}

std::vector<const jxArray*> inputs(const Value& first, const std::vector<Value>& rest) {
  // The pointers are borrowed, so the values must outlive the call that uses them.
  std::vector<const jxArray*> all{&first.array()};
  for (const Value& value : rest) all.push_back(&value.array());
  return all;
}

TEST_F(Creation, TakesAStructureAndAnIdentifierInTheAcceptedForms) {
  const Value s = structure({{"name", u"given"}});
  const Value u = u"0b22dec6-e503-3015-afad-3e948a4000a4";
  const Value several = structures({s, structure({{"name", u"second"}})});
  // The accepted outcomes are bits: 3 & kNamed is 1 and 3 & kIdentified is 2, so kBoth expects the
  // given name and the given identifier. kRefused is -1 and has every bit set, so it must be dealt
  // with before any bit is tested.
  enum Outcome { kRefused = -1, kPlain, kNamed = 1, kIdentified = 2, kBoth = 3 };
  // The constructor takes structure and identifier in either order but refuses an array of two
  // structures. The creation method wants the structure first, and of two structures it uses the
  // first, which is why `several` still yields the name "given". An input after both is ignored,
  // whereas an empty value is refused and does not count as left out.
  const struct {
    std::vector<Value> arguments;
    Outcome constructed, createdInto;
  } forms[] = {
      {{}, kPlain, kPlain},
      {{s}, kNamed, kNamed},
      {{u}, kIdentified, kIdentified},
      {{s, u}, kBoth, kBoth},
      {{s, u, 7}, kBoth, kBoth},
      {{u, s}, kBoth, kRefused},
      {{several}, kRefused, kNamed},
      {{several, u}, kRefused, kBoth},
      {{structures({})}, kRefused, kRefused},
      {{s, s}, kRefused, kRefused},
      {{u, u}, kRefused, kRefused},
      {{s, 7}, kRefused, kRefused},
      {{u"no identifier"}, kRefused, kRefused},
      {{Value()}, kRefused, kRefused},
  };

  const Value config = make("MulticoreConfig");
  const auto expect = [&](Outcome outcome, const Value& container, const auto& create) {
    if (outcome == kRefused) return expectRefused(create, Raises("InvalidValue"));
    const Value task(create());
    EXPECT_EQ(task.get("name"), Value(outcome & kNamed ? u"given" : u""));
    EXPECT_EQ(task.get("uuid") == u, (outcome & kIdentified) != 0);
    EXPECT_EQ(native(task)->getContainer(), native(container));
    // Later forms give the same identifier again, which would be refused as in use if this element
    // were still there.
    native(task)->destroy();
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(&form - forms);
    expect(form.constructed, {}, [&] {
      return hobj::construct(hobj::HOBClass::require("vnmulticore.Task"), nullptr,
                             inputs(m_model, form.arguments));
    });
    expect(form.createdInto, config, [&] {
      return hobj::callMethodOfFirst("createIntoTasks", inputs(config, form.arguments));
    });
  }
}

TEST_F(Creation, PlacesTheElementLastInItsOwner) {
  const Value config = make("MulticoreConfig");
  const Value path = make("CriticalPath");
  const struct {
    const Value& owner;
    const char *method, *property, *created;
  } lists[] = {
      {config, "createIntoTasks", "tasks", "vnmulticore.Task"},
      {config, "createIntoBlocks", "blocks", "vnmulticore.Block"},
      {config, "createIntoRegions", "regions", "vnmulticore.Region"},
      {config, "createIntoCriticalPaths", "criticalPaths", "vnmulticore.CriticalPath"},
      {path, "createIntoNodes", "nodes", "vnmulticore.CriticalPathNode"},
  };
  for (const auto& [owner, method, property, created] : lists) {
    const Value first = owner.call(method);
    const Value second = owner.call(method);
    EXPECT_EQ(first.className(), created);
    EXPECT_THAT(entriesOf(owner.get(property)), ElementsAre(first, second));
  }

  // This property holds a single element, so the second creation takes the place of the first,
  // which is left without a container.
  const Value replaced = config.call("createIntoConstraint");
  const Value limits = config.call("createIntoConstraint");
  EXPECT_EQ(config.get("constraint"), limits);
  EXPECT_FALSE(native(replaced)->getContainer());
  EXPECT_TRUE(linksAgree(nativeModel()));
}

TEST_F(Creation, NeedsAModelOrAnOwner) {
  // The Block is a valid element, but neither a model nor a MulticoreConfig, so it shows that the
  // kind of object is checked and not just its presence.
  for (const Value& wrong : {Value(), Value(1), make("Block")}) {
    expectRefused([&] { host::construct("vnmulticore.Task", wrong); },
                  Raises("CannotCreateWithoutModel"));
    expectRefused([&] { host::call("vnmulticore.MulticoreConfig", "createIntoTasks", wrong); },
                  Raises("InvalidHandle"));
    expectRefused([&] { host::call("vnmulticore.MulticoreConfig", "getMulticoreConfig", wrong); },
                  Raises("InvalidValue"));
  }
  // The arguments are the name, the one input required and the none given.
  expectRefused([] { host::construct("vnmulticore.Task"); },
                Raises("TooFewArguments", "Task", 1, 0));
}

TEST_F(Creation, LeavesNoTraceWhenItFails) {
  // The block already belongs to a task. Had a failing call moved it first, its changed task would
  // show in the compared text.
  const Value block = make("Block", structure({{"task", make("Task")}}));
  const Value takesTheBlock = structure({{"blocks", block}});
  const Value proxy = makeProxy("MulticoreConfig");
  expectRefused([&] { proxy.call("createIntoTasks", takesTheBlock); }, Raises("CannotModifyProxy"));
  expectRefused([&] { proxy.call("createIntoConstraint"); }, Raises("CannotModifyProxy"));
  expectRefused([&] { make("Task", takesTheBlock, block.get("uuid")); }, Raises("IdentifierInUse"));
}

TEST_F(Creation, BuildsATreeFromNestedStructures) {
  // Nested structures are accepted as an array of structures, as a cell of them or as a single
  // one, and all three forms occur here. An empty value gives no element, no reference or an empty
  // list, depending on the property.
  const Value nodes = structures({structure({{"ports", arrayOf(matrix::Numbers<double>{3, 1, 3})}}),
                                  structure({{"ports", {}}, {"block", {}}})});
  const Value config =
      make("MulticoreConfig",
           structure(
               {{"constraint", {}},
                {"tasks", host::cell({structure({{"type", u"Init"}}), structure({{"taskId", 9}})})},
                {"criticalPaths", structure({{"nodes", nodes}})}}));
  EXPECT_TRUE(config.get("constraint").empty());
  EXPECT_EQ(config.get("tasks").call("at", 1).get("type"),
            host::literal("vnmulticore.TaskType", "Init"));
  EXPECT_EQ(config.get("tasks").call("at", 2).get("taskId").as<int>(), 9);
  const auto created = entriesOf(config.get("criticalPaths").call("at", 1).get("nodes"));
  // Stops the test here if the count is wrong, since the next lines index both entries.
  ASSERT_EQ(created.size(), 2U);
  // The doubles come back as unsigned integers, with their order and the repeated 3 kept.
  EXPECT_THAT(entriesOf(created[0].get("ports")), ElementsAre(Value(3U), Value(1U), Value(3U)));
  EXPECT_THAT(entriesOf(created[1].get("ports")), ElementsAre());
}

TEST_F(Creation, NamesTheFieldThatIsAtFault) {
  // Destroying the element leaves the script object in place, so it can still be passed as a
  // value.
  const Value destroyed = make("Task");
  native(destroyed)->destroy();
  const struct {
    const char *className, *field;
    Value value;
    const char* reason;
  } cases[] = {
      {"Block", "colour", 1, "is no property"},
      {"Block", "cost", u"high", "one number"},
      {"Block", "cost", -1, "does not fit"},
      {"Block", "path", 1, "one text"},
      {"Block", "task", make("Region"), "vnmulticore.Task"},
      {"Block", "task", destroyed, "destroyed"},
      {"Task", "type", u"Often", "names no literal"},
      {"Task", "type", 2, "vnmulticore.TaskType"},
      {"Task", "type", {}, "vnmulticore.TaskType"},
      {"Task", "blocks", host::cell({make("Block"), 1}), "vnmulticore.Block"},
      {"MulticoreConfig", "tasks", make("Task"), "one structure"},
      {"MulticoreConfig", "constraint", structures({structure({}), structure({})}),
       "one structure"},
      {"MulticoreConfig", "tasks", host::cell({structure({}), structure({{"cost", 0.5}})}),
       "'cost'"},
  };
  // Each message must name the outer field and contain the reason. In the last case the outer
  // field is 'tasks' and the reason is the name of the field inside the second structure, 'cost'.
  for (const auto& bad : cases) {
    expectRefused(
        [&] { make(bad.className, structure({{bad.field, bad.value}})); },
        ThrowsMessage<std::exception>(
            AllOf(HasSubstr(std::string("field '") + bad.field + '\''), HasSubstr(bad.reason))));
  }
}

TEST_F(Creation, IsFoundAgainByTheLookup) {
  const auto lookUp = [&] {
    return host::call("vnmulticore.MulticoreConfig", "getMulticoreConfig", m_model);
  };
  EXPECT_TRUE(lookUp().empty());
  // The result is empty but still has the class, so a script can tell what was looked for.
  EXPECT_EQ(lookUp().className(), "vnmulticore.MulticoreConfig");
  const Value config = make("MulticoreConfig");
  EXPECT_EQ(lookUp(), config);
  EXPECT_EQ(config.call("StaticMetaClass").get("name"), Value(u"MulticoreConfig"));
  EXPECT_EQ(host::call("vnmulticore.Task", "StaticMetaClass").get("qualifiedName"),
            Value(u"vnmulticore.Task"));
}

TEST_F(Creation, ReportsItsOutputsAsTheCallingConventionHasIt) {
  const Value config = make("MulticoreConfig");
  // Returns what the call makes of the output count, which goes in as the number asked for.
  // Without `wanted` no place for an output is given. An output that is delivered belongs to the
  // caller and is destroyed here.
  const auto countAfter = [&](const char* method, int count, const Value& input,
                              bool wanted = true) {
    const jxArray* const given[] = {&input.array()};
    jxArray* output = nullptr;
    hobj::HOBClass::require(config.className())
        .getMethod(method)
        .invoke(nullptr, &count, wanted ? &output : nullptr, 1, given);
    jxDestroyArray(output);
    return count;
  };
  EXPECT_EQ(countAfter("createIntoTasks", 3, config), 1);
  EXPECT_EQ(countAfter("createIntoTasks", 0, config, false), 1);
  // Both calls created a task, even the one whose result was not wanted.
  EXPECT_EQ(config.get("tasks").call("size").as<int>(), 2);
  EXPECT_EQ(countAfter("getMulticoreConfig", 3, m_model, false), 1);
  EXPECT_EQ(countAfter("StaticMetaClass", 0, {}), 1);
  // Unlike the calls above, this one does not lower a count of 3 to 1; it only raises 0 to 1.
  EXPECT_EQ(countAfter("StaticMetaClass", 3, {}), 3);
}

}  // namespace
