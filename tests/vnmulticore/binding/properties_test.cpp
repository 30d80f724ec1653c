/*
 * Checks how scripts read and write the properties of model elements, and how the objects for
 * elements and lists behave when they are shared, destroyed or given unfit values. Two general
 * tests walk the meta classes, so they follow the model itself and need only a fitting sample
 * value for each type. The other tests pick single properties for conversions, refusals and
 * references. Where the script level would convert or check a value first, a test fetches the
 * property's description and calls its getter or setter directly on the element's interface
 * pointer.
 */
#include <limits>

#include "platform/classes/class.hpp"
#include "platform/classes/factory.hpp"
#include "support/script_fixture.hpp"

namespace {

using namespace support;
using host::Value;
using testing::ElementsAre;
using testing::IsEmpty;

class Properties : public ScriptTest {
 protected:
  // A value of the property's type that no new element has. Numbers use their whole width.
  Value sample(const wz::zero::meta::Property& property) const {
    const std::u16string& type = property->getType()->getName();
    // Contains a letter outside ASCII and a character that takes two UTF-16 units, so a lossy text
    // conversion shows.
    if (type == u"String") return u"caf\u00e9 \U0001F697";
    // The opposite of the default, because a new element already holds the default.
    if (type == u"Boolean") return property->getDefaultValue() != std::u16string(u"true");
    // One below the maximum has no exact double, so a detour through floating point would change
    // it.
    if (type == u"UInteger64") return std::numeric_limits<std::uint64_t>::max() - 1;
    if (type == u"UnlimitedNatural") return std::numeric_limits<std::uint32_t>::max();
    if (type == u"UInteger8") return std::uint8_t{255};
    if (type == u"Real") return 0.1;
    if (type == u"TaskType") return host::literal("vnmulticore.TaskType", "Reset");
    if (type == u"CostMethod") return host::literal("vnmulticore.CostMethod", "User");
    // Any other type name is taken for the name of a class, and a new element of it serves as the
    // value.
    return make(bq::i18n::ustring_to_utf8(type));
  }

  template <class Visitor>
  void forEachProperty(Visitor visit) const {
    int count = 0;
    for (const char* className : {"Block", "Constraints", "CriticalPath", "CriticalPathNode",
                                  "MulticoreConfig", "Region", "Task"}) {
      // Scripts can ask an element for its meta class, so one element of each class is made just
      // for that.
      const auto metaClass = native<wz::zero::meta::Class>(make(className).call("StaticMetaClass"));
      for (const auto& property : metaClass->getProperties()) {
        const std::string name = bq::i18n::ustring_to_utf8(property->getName());
        SCOPED_TRACE(className + ('.' + name));
        visit(className, name, property);
        ++count;
      }
    }
    // Guards against a walk that visits too little and so passes without checking. The number has
    // to follow when the model gains or loses a property.
    EXPECT_EQ(count, 42);
  }

  // Gives the description behind a property, with its raw getter and setter. The cast is to a
  // reference, so a description of another kind throws instead of yielding null.
  static const hobj::factory::impl::PropertyImpl& describe(const Value& object, const char* name) {
    return dynamic_cast<const hobj::factory::impl::PropertyImpl&>(
        hobj::HOBClass::require(object.className()).getProperty(name));
  }
};

TEST_F(Properties, AreAllReadAndWrittenByName) {
  forEachProperty([&](const char* className, const std::string& name, const auto& property) {
    const Value element = make(className);
    const Value value = sample(property);
    // Starts after the element and the sample exist, so their creation is not among the recorded
    // notices.
    NoticeLog notices(nativeModel());
    if (property->isMany()) {
      const Value list = element.get(name);
      // A list cannot be replaced as a whole; it changes only through its own methods.
      EXPECT_THAT([&] { element.set(name, value); }, Raises("ReadOnlyProperty", name));
      list.call("add", value);
      // Reads the list through a second request, while the check after the removal uses the first
      // object: both have to show the same contents.
      EXPECT_THAT(entriesOf(element.get(name)), ElementsAre(value));
      list.call("removeAt", 1);
      EXPECT_THAT(entriesOf(list), IsEmpty());
    } else {
      // If the sample were equal to the present value, the write below would prove nothing.
      EXPECT_NE(element.get(name), value);
      element.set(name, value);
      EXPECT_EQ(element.get(name), value);
    }
    EXPECT_THAT(notices.take(), testing::Contains(className + ('.' + name)));
  });
  // The loop has linked many elements by now, so both ends of each link are compared once for the
  // whole model.
  EXPECT_TRUE(linksAgree(nativeModel()));
}

TEST_F(Properties, AreAllTakenFromStructures) {
  forEachProperty([&](const char* className, const std::string& name, const auto& property) {
    // A containment takes a nested structure and creates the element from it. No value is known
    // beforehand to compare with, so the check asks which property contains the result.
    const Value value = property->isComposite() ? host::structure({}) : sample(property);
    Value read = make(className, host::structure({{name, value}})).get(name);
    if (property->isMany()) read = read.call("at", 1);
    if (property->isComposite()) {
      EXPECT_EQ(native(read)->getContainingProperty(), property);
    } else {
      EXPECT_EQ(read, value);
    }
  });
}

TEST_F(Properties, ConvertWhatFitsAndRefuseTheRest) {
  const Value limits = make("Constraints");
  const Value task = make("Task");
  // A double is accepted when it is a whole number in range: 8.0 is stored as the 8-bit number 8.
  limits.set("numCores", 8.0);
  EXPECT_EQ(limits.get("numCores"), Value(std::uint8_t{8}));
  // An array with a single string passes as that string.
  task.set("name", arrayOf(matrix::Strings{u"fast"}));
  EXPECT_EQ(task.get("name"), Value(u"fast"));

  // Holds the element by reference, so the elements above must outlive the table. The property is
  // eight bits wide, so 300, -1 and 1.5 have a fitting class but no fitting value. Text, two
  // numbers or an empty array are already of the wrong class, and text is not parsed even if it
  // spells a number.
  const struct {
    const Value& element;
    const char* property;
    Value value;
    const char* error;
  } cases[] = {
      {limits, "numCores", 300, "DoesNotFit"},
      {limits, "numCores", -1, "DoesNotFit"},
      {limits, "numCores", 1.5, "DoesNotFit"},
      {limits, "numCores", u"4", "WrongClass"},
      {limits, "numCores", arrayOf(matrix::Numbers<double>{1, 2}), "WrongClass"},
      {limits, "numCores", {}, "WrongClass"},
      {limits, "autoNumCores", 2, "DoesNotFit"},
      {limits, "cores", 2, "NoSuchMember"},
      {task, "name", 65, "WrongClass"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.property);
    expectRefused([&] { bad.element.set(bad.property, bad.value); }, Raises(bad.error));
  }
}

TEST_F(Properties, KeepAReferenceUnlessTheyAreGivenAnEmptyArray) {
  const Value region = make("Region");
  // Setting the region here also enters the block in the region's own list.
  const Value block = make("Block", host::structure({{"region", region}}));
  for (const Value& foreign : {make("Task"), Value(1), Value(u"fuel"), m_model,
                               host::literal("vnmulticore.TaskType", "Init")}) {
    expectRefused([&] { block.set("region", foreign); },
                  Raises("CannotCastIncompatibleTypes", "vnmulticore.Region"));
  }
  // The refused writes must have left the link whole, seen from the other end.
  EXPECT_THAT(entriesOf(region.get("blocks")), ElementsAre(block));

  // An empty array is the one foreign value that is accepted: it clears the reference at both
  // ends, and the property then reads as an empty array that still has the class of the region.
  block.set("region", {});
  EXPECT_TRUE(block.get("region").empty());
  EXPECT_EQ(block.get("region").className(), "vnmulticore.Region");
  EXPECT_THAT(entriesOf(region.get("blocks")), IsEmpty());
}

TEST_F(Properties, HaveAdaptersThatKeepTheLowBitsOfAConvertedWord) {
  const Value limits = make("Constraints", host::structure({{"autoNumCores", false}}));
  const hobj::HOBInterfacePtr self = ejGetArrayElement(&limits.array(), 0);
  // Hands the adapter a word that is too wide. Of 0x1FF, which is 511, only the low eight bits
  // stay, and 255 is read back.
  describe(limits, "numCores").getSetter()->set(self.get(), 0x1FF);
  // The low byte of this word is zero, yet 1 is read back: a boolean is true if any bit of the
  // word is set.
  describe(limits, "autoNumCores").getSetter()->set(self.get(), 0x100);
  EXPECT_EQ(describe(limits, "numCores").getGetter().get(self.get()), 0xFFU);
  EXPECT_EQ(describe(limits, "autoNumCores").getGetter().get(self.get()), 1U);
}

TEST_F(Properties, HaveAdaptersThatRefuseWhatIsNoValueOfTheirEnumeration) {
  const Value task = make("Task");
  const hobj::HOBInterfacePtr self = ejGetArrayElement(&task.array(), 0);
  for (const Value& foreign :
       {Value(), Value(2), host::literal("vnmulticore.CostMethod", "User")}) {
    expectRefused(
        [&] {
          // The word carries the address of an array, so the adapter must check the class itself.
          // Even the number 2 is refused here, although a write by name accepts it, because that
          // conversion comes before the adapter.
          describe(task, "type").getSetter()->set(self.get(), hobj::toWord(&foreign.array()));
        },
        Raises("CannotCastIncompatibleTypes", "vnmulticore.TaskType"));
  }
}

TEST_F(Properties, OfAProxyAreNotWrittenAndItsListsOfElementsNotRead) {
  const Value task = makeProxy("Task");
  const hobj::HOBInterfacePtr self = ejGetArrayElement(&task.array(), 0);
  // A proxy only stands for an element, so a write has nowhere to go.
  EXPECT_THAT([&] { task.set("cost", 1); }, Raises("CannotModifyProxy"));
  // Reading a list of elements is refused like a write, both by name and through the adapter
  // below.
  EXPECT_THAT([&] { task.get("blocks"); }, Raises("CannotModifyProxy"));
  EXPECT_THAT([&] { describe(task, "blocks").getInterfaces(self.get()); },
              Raises("CannotModifyProxy"));
  // A single reference is readable on a proxy and is just empty, and so is the list of plain
  // numbers in the next check.
  EXPECT_EQ(describe(task, "region").getInterfaces(self.get()).nextElement(), nullptr);
  EXPECT_THAT(entriesOf(makeProxy("CriticalPathNode").get("ports")), IsEmpty());
}

using Objects = ScriptTest;

TEST_F(Objects, HoldOneReferenceEachAndGiveItBack) {
  const Value block = make("Block", host::structure({{"task", make("Task")}}));
  const auto task = native(block.get("task"));
  const auto metaClass = task->getMetaClass();
  const auto counts = [&] { return std::pair(task->getRefCount(), metaClass->getRefCount()); };
  // Taken while the block holds the task and before any script object for it is kept, as the base
  // for the comparisons below.
  const auto [ofTask, ofClass] = counts();
  {
    const Value objects[] = {block.get("task"), block.get("task")};
    EXPECT_EQ(objects[0], objects[1]);
    // Two objects for one element are equal and together add a single reference.
    EXPECT_EQ(counts(), std::pair(ofTask + 1, ofClass));
    const Value more[] = {objects[0].get("blocks"), objects[0].get("blocks"),
                          objects[0].call("StaticMetaClass"), objects[0].call("StaticMetaClass")};
    EXPECT_EQ(more[0], more[1]);
    EXPECT_EQ(more[2], more[3]);
    // The two list objects share one more reference to the task, and the two meta class objects
    // share one to the meta class. The task is thus at two above its base: one for the element,
    // one for its list.
    EXPECT_EQ(counts(), std::pair(ofTask + 2, ofClass + 1));
  }
  // With the script objects gone, both counts have to be back exactly at their base.
  EXPECT_EQ(counts(), std::pair(ofTask, ofClass));
}

TEST_F(Objects, OfDestroyedElementsAndOfTheirListsAreInvalid) {
  const Value path = make("CriticalPath");
  // The objects for the lists are fetched before the element is destroyed, since they have to
  // notice it afterwards. The ports belong to a node inside the path, which is destroyed along
  // with it.
  const Value nodes = path.get("nodes");
  const Value ports = path.call("createIntoNodes").get("ports");
  const Value block = make("Block");
  native(path)->destroy();
  expectRefused([&] { path.get("cost"); }, Raises("InvalidHandle"));
  expectRefused([&] { path.get("uuid"); }, Raises("InvalidHandle"));
  expectRefused([&] { path.set("cost", 1); }, Raises("InvalidHandle"));
  expectRefused([&] { path.call("createIntoNodes"); }, Raises("InvalidHandle"));
  expectRefused([&] { nodes.call("size"); }, Raises("InvalidHandle"));
  expectRefused([&] { ports.call("add", 1); }, Raises("InvalidHandle"));
  // An unset reference reads as an empty array without an error; only the read from that empty
  // array is refused.
  expectRefused([&] { block.get("task").get("name"); }, Raises("InvalidHandle"));

  // Holding an element does not keep its model usable: after the model is let go, the block is
  // invalid too.
  m_model = {};
  EXPECT_THAT([&] { block.get("path"); }, Raises("InvalidHandle"));
}

TEST_F(Objects, OfSequencesCountFromOneAndRefuseWhatTheyCannotHold) {
  const Value first = make("Block"), second = make("Block"), destroyed = make("Block");
  native(destroyed)->destroy();
  const Value blocks =
      make("Task", host::structure({{"blocks", host::cell({first, second})}})).get("blocks");
  const Value ports =
      make("CriticalPathNode", host::structure({{"ports", host::cell({5, 6})}})).get("ports");
  EXPECT_EQ(blocks.className(), "wz.zero.Sequence");
  EXPECT_EQ(ports.className(), "wz.zero.PrimitiveSequence");

  // Both lists hold two entries, so the valid positions are 1 and 2. The error names the position
  // asked for and the size.
  for (const Value& list : {blocks, ports}) {
    expectRefused([&] { list.call("at", 0); }, Raises("IndexOutOfRange", 0, 2));
    expectRefused([&] { list.call("removeAt", 3); }, Raises("IndexOutOfRange", 3, 2));
    expectRefused([&] { list.call("at"); }, Raises("TooFewArguments"));
  }
  // The error depends on the kind of misfit: a number is no element at all, an empty or destroyed
  // element has no valid handle, and a task is a valid element of the wrong class.
  expectRefused([&] { blocks.call("add", 1); }, Raises("CannotCastIncompatibleTypes"));
  expectRefused([&] { blocks.call("add", Value()); }, Raises("InvalidHandle"));
  expectRefused([&] { blocks.call("add", destroyed); }, Raises("InvalidHandle"));
  // The task is fetched in the capture, before the check starts, so that only the call to add runs
  // inside it.
  expectRefused([&, task = first.get("task")] { blocks.call("add", task); },
                Raises("CannotAddIncompatibleTypes"));
  expectRefused([&] { ports.call("add", -1); }, Raises("DoesNotFit"));
  // The two list classes are separate, so a method of one does not take an object of the other.
  expectRefused([&] { host::call("wz.zero.Sequence", "size", ports); }, Raises("InvalidHandle"));

  blocks.call("removeAt", 1);
  ports.call("removeAt", 2);
  EXPECT_THAT(entriesOf(blocks), ElementsAre(second));
  // Removing the first block from the list has also cleared its reference to the task.
  EXPECT_TRUE(first.get("task").empty());
  EXPECT_THAT(entriesOf(ports), ElementsAre(Value(5U)));
}

}  // namespace
