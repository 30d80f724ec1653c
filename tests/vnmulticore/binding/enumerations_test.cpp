/*
 * Checks the package's two enumerations as scripts see them, and the marshaler that carries their
 * values between script arrays and model values. The first three tests work mostly through host
 * calls: literals and constructors, methods called with odd objects, and writes to a task's type.
 * The Marshalers tests find the marshaler by its meta type and call it directly. Conversions from
 * text exist only once the package has installed them, so a test that expects text to convert
 * calls installConversions first, while the last test depends on their absence.
 */
#include "platform/classes/class.hpp"
#include "platform/modeling/meta_registry.hpp"
#include "platform/scripting/empty_parent_package.hpp"
#include "support/script_fixture.hpp"

namespace {

using namespace support;
using host::Value;
using testing::ElementsAre;
using testing::IsEmpty;
namespace meta = wz::zero::meta;

constexpr const char* kTaskType = "vnmulticore.TaskType";
constexpr const char* kCostMethod = "vnmulticore.CostMethod";

using Enumerations = ScriptTest;

TEST_F(Enumerations, HaveLiteralsThatKnowTheirValueAndName) {
  const std::pair<const char*, std::vector<std::string>> enumerations[] = {
      {kTaskType, {"Periodic", "Init", "Terminate", "Reset"}},
      {kCostMethod, {"Estimation", "Profiling", "User"}}};
  for (const auto& [className, names] : enumerations) {
    int number = 0;
    for (const std::string& name : names) {
      const Value literal = host::literal(className, name);
      const Value text = bq::i18n::utf8_to_ustring(name);
      // Literals are numbered from one in the order listed. The increment happens in this check,
      // so it must stay the first of the round: Periodic gets 1 and Reset gets 4, and the checks
      // below use the same number.
      EXPECT_EQ(literal, enumObjects(className, {++number}));
      EXPECT_EQ(literal.call("getValue"), Value(number));
      EXPECT_EQ(literal.call("getLiteral"), text);
      EXPECT_EQ(literal.call("getPublicIdentifier"), text);
      // The constructor takes the name, the number as an integer or as a double, or the literal
      // itself, and ends at the same literal each time.
      for (const Value& given : {text, Value(number), Value(1.0 * number), literal}) {
        EXPECT_EQ(host::construct(className, given), literal);
      }
    }
  }
  hobj::HOBEnumInfo& reset = hobj::HOBClass::require(kTaskType).getLiteral("Reset");
  const jxArray* object = reset.getLiteralObject();
  // Compares addresses, not contents: a second request has to hand out the same array.
  EXPECT_EQ(reset.getLiteralObject(), object);
}

TEST_F(Enumerations, HaveHiddenMethodsThatRaiseNothing) {
  // An empty value, a plain number and a literal of the other enumeration all count as 0. An
  // object of the right class gives back its own number, here -7, although no literal has it and
  // the names stay empty.
  const std::pair<Value, int> selves[] = {
      {{}, 0}, {2, 0}, {host::literal(kCostMethod, "User"), 0}, {enumObjects(kTaskType, {-7}), -7}};
  for (const auto& [self, number] : selves) {
    EXPECT_EQ(host::call(kTaskType, "getValue", self), Value(number));
    EXPECT_EQ(host::call(kTaskType, "getLiteral", self), Value(u""));
    EXPECT_EQ(host::call(kTaskType, "getPublicIdentifier", self), Value(u""));
  }
}

TEST_F(Enumerations, AreWrittenAsTextOrNumbersThatNameALiteral) {
  const Value task = make("Task");
  task.set("type", u"Reset");
  EXPECT_EQ(task.get("type"), host::literal(kTaskType, "Reset"));
  // Numbers count from one, so 2 reads back as the second literal.
  task.set("type", 2);
  EXPECT_EQ(task.get("type"), host::literal(kTaskType, "Init"));

  // Names match only in their exact case, 0 and 5 lie just outside the range 1 to 4, and an object
  // of the right class is still checked for its number.
  for (const Value& none : {Value(u"reset"), Value(0), Value(5), enumObjects(kTaskType, {7})}) {
    expectRefused([&] { task.set("type", none); }, Raises("NoSuchLiteral"));
    EXPECT_THAT([&] { host::construct(kTaskType, none); }, Raises("NoSuchLiteral"));
  }
  // Empty text is a failed search for the constructor but an incompatible type for the property,
  // as the list of foreign values below shows.
  EXPECT_THAT([&] { host::construct(kTaskType, u""); }, Raises("NoSuchLiteral"));
  // Construction from nothing yields an empty array without an error, while assigning nothing to
  // the property is refused.
  EXPECT_TRUE(host::construct(kTaskType, Value()).empty());
  for (const Value& foreign :
       {Value(), Value(u""), Value(true), task, host::literal(kCostMethod, "User")}) {
    expectRefused([&] { task.set("type", foreign); },
                  Raises("CannotCastIncompatibleTypes", kTaskType));
  }
  // Both names are valid, but the property holds one value and takes no cell of two.
  expectRefused([&] { task.set("type", host::cell({u"Init", u"Reset"})); }, Raises("WrongClass"));
  EXPECT_THAT([&] { task.set("type", u"Often"); },
              Raises("NoSuchLiteral", "Often", kTaskType, u"Periodic, Init, Terminate, Reset"));
}

class Marshalers : public ScriptTest {
 protected:
  // Looking the class up is what makes the package install its conversions; the class that comes
  // back is not needed.
  static void installConversions() { hobj::HOBClass::require(kTaskType); }

  // Turns the raw array that a marshaler returns into a Value, so that tests can compare it and
  // ask for its class.
  static Value owned(jxArray* array) { return Value(*matrix::from_keldar(array)); }
  // Unpacks the numbers in their order and with their repeats, so that a comparison shows both.
  static std::vector<std::uint64_t> numbers(const std::vector<wz::zero::Value>& values) {
    std::vector<std::uint64_t> all;
    for (const auto& value : values) all.push_back(value.getValue<std::uint64_t>());
    return all;
  }
  wz::zero::Value scalar(const Value& value) const {
    return m_marshaler.scalarFromArray(&value.array());
  }
  std::vector<wz::zero::Value> several(const Value& value) const {
    return m_marshaler.toValueVector(&value.array());
  }

  // Must stay above the marshaler: members are initialised in the order of their declaration, and
  // the lookup below uses this type.
  const meta::Type m_type = meta::MetaRegistry::getInstance().getType(u"vnmulticore.TaskType");
  // The result of the lookup is dereferenced at once, so the package has to be registered before
  // the fixture's members are built.
  const wz::zero::bx::ValueMarshaler& m_marshaler =
      *wz::zero::bx::EmptyParentPackage::Registrar::findTypeMarshaler(m_type);
};

TEST_F(Marshalers, ConvertOneValueOrNone) {
  installConversions();
  const Value terminate = enumObjects(kTaskType, {3});
  // Four forms of one value: object, text, cell and string array. The way back gives the
  // enumeration object for each, so the form of the input is not kept.
  for (const Value& given : {terminate, Value(u"Terminate"), host::cell({u"Terminate"}),
                             arrayOf(matrix::Strings{u"Terminate"})}) {
    EXPECT_EQ(scalar(given).getType(), m_type);
    EXPECT_EQ(owned(m_marshaler.scalarToArray(scalar(given))), terminate);
  }
  // An empty array stands for an absent value. On the way back it is empty again but still carries
  // the class of the enumeration.
  EXPECT_EQ(scalar({}).getKind(), wz::zero::Value::kEmptyOptional);
  const Value none = owned(m_marshaler.scalarToArray(scalar({})));
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.className(), kTaskType);

  // A bare number is refused here, though a property accepts one. So are two values at once, even
  // if both are valid literals.
  for (const Value& wrong :
       {Value(3), enumObjects(kCostMethod, {3}), enumObjects(kTaskType, {1, 2}),
        arrayOf(matrix::Numbers<double>{1, 2}), host::cell({u"Init", u"Reset"})}) {
    EXPECT_THAT([&] { scalar(wrong); }, Raises("CannotCastIncompatibleTypes", kTaskType));
  }
}

TEST_F(Marshalers, ConvertSeveralValues) {
  installConversions();
  const Value given = enumObjects(kTaskType, {3, 1, 3});
  // The order of the cell is kept: Reset is 4 and Init is 2.
  EXPECT_THAT(numbers(several(host::cell({u"Reset", u"Init"}))), ElementsAre(4, 2));
  // A single text counts as a list of one.
  EXPECT_THAT(numbers(several(u"Reset")), ElementsAre(4));
  EXPECT_THAT(several(host::cell({})), IsEmpty());
  EXPECT_EQ(owned(m_marshaler.fromValueVector(several(given))), given);
  EXPECT_TRUE(owned(m_marshaler.fromValueVector({})).empty());

  const wz::zero::Value sequence = m_marshaler.toUnmanagedSequenceValue(&given.array());
  const wz::zero::Value set = m_marshaler.toUnmanagedSetValue(&given.array());
  EXPECT_EQ(owned(m_marshaler.toJxArray(sequence)), given);
  // The input 3, 1, 3 comes back from the set without its repeat and in ascending order, while the
  // sequence above returns all three as given.
  EXPECT_EQ(owned(m_marshaler.toJxArray(set)), enumObjects(kTaskType, {1, 3}));
  // A value that holds a whole sequence cannot pass as a scalar.
  EXPECT_THAT([&] { m_marshaler.scalarToArray(sequence); },
              Raises("CannotCastIncompatibleTypes", u"vnmulticore.TaskType"));
  EXPECT_THAT([&] { several(1.0); }, Raises("CannotCastIncompatibleTypes", kTaskType));
  EXPECT_THAT([&] { m_marshaler.toValueVector(nullptr); },
              Raises("CannotCastIncompatibleTypes", kTaskType));
}

TEST_F(Marshalers, ConvertCollectionsInTheirOrder) {
  // Made by hand so that the loop can switch its ordering before the factory builds a collection
  // for it.
  const auto property =
      meta::create<meta::Property>(nativeModel(), {}, u"types", meta::ValueFlags::Many, false);
  property->setType(m_type);
  for (const bool ordered : {true, false}) {
    property->setIsOrdered(ordered);
    const std::unique_ptr<wz::zero::AbstractOwnedCollection> made(
        m_type->getCollectionFactory()({}, property));
    auto& collection = dynamic_cast<wz::zero::AbstractPrimitiveCollection&>(*made);
    EXPECT_TRUE(owned(m_marshaler.fromCollection(collection)).empty());
    for (const auto& value : several(enumObjects(kTaskType, {3, 1}))) collection.genericAdd(value);
    // Added as 3 and then 1, the values keep that order only in the ordered collection; the other
    // gives them in ascending order.
    EXPECT_EQ(owned(m_marshaler.toJxArray({property, collection})),
              ordered ? enumObjects(kTaskType, {3, 1}) : enumObjects(kTaskType, {1, 3}));
  }
}

TEST_F(Marshalers, RefuseTextUntilThePackageHasInstalledItsConversions) {
  // Leaves out installConversions on purpose, and relies on no earlier test having left
  // conversions behind.
  for (const Value& text : {Value(u"Init"), Value(u"2")}) {
    EXPECT_THAT([&] { scalar(text); }, Raises("CannotCastIncompatibleTypes", kTaskType));
    EXPECT_THAT([&] { several(text); }, Raises("CannotCastIncompatibleTypes", kTaskType));
  }
}

}  // namespace
