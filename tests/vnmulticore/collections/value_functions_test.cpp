/*
 * Puts Value through creation, copying, comparison, hashing, typed reads and splitting. Two
 * helpers do the repetitive work: expectCarried leads one C++ representation through all of these
 * but splitting, and readersOf reports which representations a given value can be read as. The
 * tests after them pin down single rules, such as how NaN compares or what an empty handle gives.
 * The fixture finds its types in the registry by dotted name and supplies the model in which
 * elements are created.
 */
#include "vnmulticore/collections/value_functions.hpp"

#include <gmock/gmock.h>

#include <cmath>

#include "platform/foundation/unicode.hpp"
#include "support/raises.hpp"
#include "vnmulticore/registry_sandbox.hpp"
#include "vnmulticore/vnmulticore.hpp"

namespace {

using namespace std::string_literals;
using namespace vnmulticore;
using namespace wz::zero;
using enum TaskType;
using support::Raises;
using support::registeredType;
using testing::ElementsAre;
using testing::IsEmpty;

class Values : public testing::Test {
 protected:
  const meta::Type taskType = registeredType(u"vnmulticore.TaskType");
  const meta::Type real = registeredType(u"Real");
  const meta::Property regionProperty = Task::metaClass()->getProperty(u"region");
  Model model = Model::create();
};

// `one` and `other` differ.
template <class T>
void expectCarried(std::u16string_view typeName, const T& one, const T& other, std::uint64_t hash) {
  SCOPED_TRACE(bq::i18n::ustring_to_utf8(typeName));
  const meta::Type type = registeredType(typeName);
  Value value = Value::create(type, one);
  // The copy is made before value is overwritten, so the checks below fail if the two share a
  // payload instead of holding one each.
  const Value copy = value;
  EXPECT_EQ(copy, value);
  value = Value::create(type, other);

  EXPECT_NE(copy, value);
  EXPECT_EQ(copy.getType(), type);
  EXPECT_TRUE(copy.getValue<T>() == one);
  EXPECT_TRUE(value.getValue<T>() == other);
  EXPECT_EQ(copy.hash(), hash);

  // Slicing to ValueMeta keeps the type and kind but drops the payload. Such a value reads as T{},
  // yet it must differ from a value that really holds T{}, so equality has to take the presence of
  // a payload into account.
  const Value withoutPayload(static_cast<const ValueMeta&>(copy));
  EXPECT_TRUE(withoutPayload.getValue<T>() == T{});
  EXPECT_NE(withoutPayload, Value::create(type, T{}));
}

TEST_F(Values, EveryRepresentationIsCopiedComparedHashedAndRead) {
  // The s suffix keeps the embedded null. The first 24 characters end just before it, so the two
  // strings differ only from the null onwards, and a comparison that stopped at a null would call
  // them equal.
  const std::u16string text = u"long enough for the heap\0 and on"s;
  expectCarried(u"String", text, text.substr(0, 24), std::hash<std::u16string>{}(text));
  expectCarried(u"Boolean", true, false, 1);
  expectCarried(u"Real", 0.25, -0.25, std::hash<double>{}(0.25));
  expectCarried<std::uint8_t>(u"UInteger8", 0xFF, 0x7F, 0xFF);
  // The two numbers share their low 16 bits, and those of the next case their low 32, so a payload
  // cut to a narrower type would make them look equal.
  expectCarried<std::uint32_t>(u"UnlimitedNatural", 0xFFFF'FFFF, 0xFFFF, 0xFFFF'FFFF);
  expectCarried<std::uint64_t>(u"UInteger64", UINT64_MAX, 0xFFFF'FFFF, UINT64_MAX);
  expectCarried(u"vnmulticore.CostMethod", CostMethod::User, CostMethod::Profiling, 3);
  // The hash shows that an enumerator is widened with its sign: -1 becomes 64 one bits, not
  // 0xFFFF'FFFF.
  expectCarried(u"vnmulticore.TaskType", TaskType{-1}, Reset, UINT64_MAX);

  using Sequence = std::vector<TaskType>;
  // The order of a sequence enters its hash: the same two literals the other way round, in the
  // next case, give another number.
  expectCarried(u"vnmulticore.TaskType", Sequence{Init, Periodic}, {Periodic, Init},
                0x22eb7962ec6d3ef4);
  expectCarried(u"vnmulticore.TaskType", Sequence{Periodic, Init}, {Periodic}, 0x2ec71ff6f0486f3c);
  // A set is walked in ascending order, Periodic (1) before Init (2), so it hashes like the
  // sequence {Periodic, Init}. The kind therefore does not enter the hash, although it does make
  // two values unequal.
  expectCarried(u"vnmulticore.TaskType", std::set{Init, Periodic}, {Init}, 0x2ec71ff6f0486f3c);
  expectCarried(u"vnmulticore.TaskType", Sequence{TaskType{-1}}, {}, 0x0e94074ef0199f19);
  expectCarried(u"vnmulticore.TaskType", Sequence{}, {Init}, 0);

  // Two blocks created alike are still different elements. The hash comes from the UUID, not from
  // the contents.
  const Block block = Block::create(model, {});
  expectCarried(u"vnmulticore.Block", block, Block::create(model, {}),
                services::hashers::WZ0Hasher<boost::uuids::uuid>{}(block->getUuid()));
}

// The names of the representations as which `value` can be read. Every other one must refuse it by
// the name of its type.
std::string readersOf(const Value& value, std::u16string_view typeName) {
  std::string readers;
  // The second parameter serves only to deduce T, which is why the calls below pass throwaway
  // objects.
  const auto tryAs = [&]<class T>(const char* name, const T&) {
    try {
      value.getValue<T>();
      // This runs only if the read above did not throw, so a refused type leaves no trace in the
      // list.
      readers.append(readers.empty() ? "" : " ").append(name);
    } catch (const std::exception&) {
      // The refusal is provoked again through checkCompatible, which shows that it turns down what
      // getValue turns down and that the error names the value's own type.
      EXPECT_THAT([&] { value.checkCompatible<T>(); },
                  Raises("CannotCastIncompatibleTypes", typeName));
    }
  };
  tryAs("text", u""s);
  tryAs("bool", false);
  tryAs("double", 0.0);
  tryAs("u8", std::uint8_t());
  tryAs("u32", std::uint32_t());
  tryAs("u64", std::uint64_t());
  tryAs("CostMethod", CostMethod());
  tryAs("TaskType", TaskType());
  tryAs("optional", boost::optional<TaskType>());
  tryAs("vector", std::vector<TaskType>());
  tryAs("set", std::set<TaskType>());
  tryAs("Task", Task());
  tryAs("Region", Region());
  tryAs("element", ModelElement());
  return readers;
}

TEST_F(Values, TypeAndKindAloneDecideWhoCanReadAValue) {
  struct Case {
    std::u16string_view type;
    // Of an empty optional, a single value, and an unmanaged sequence and set.
    std::array<const char*, 4> readers;
  };
  // Only enumerations can be read in several unrelated ways: a single one also passes as an
  // unsigned number. A class can be read as its own handle or as the general element, but not as a
  // sibling class, so Task is not readable as Region.
  const Case cases[] = {
      {u"String", {"", "text", "", ""}},
      {u"Boolean", {"", "bool", "", ""}},
      {u"Real", {"", "double", "", ""}},
      {u"Integer", {"", "", "", ""}},
      {u"UInteger8", {"", "u8", "", ""}},
      {u"UnlimitedNatural", {"", "u32", "", ""}},
      {u"UInteger64", {"", "u64", "", ""}},
      {u"vnmulticore.CostMethod", {"", "u8 u32 u64 CostMethod", "", ""}},
      {u"vnmulticore.TaskType", {"optional", "u8 u32 u64 TaskType optional", "vector", "set"}},
      {u"vnmulticore.Task", {"Task element", "Task element", "", ""}},
      {u"wz.zero.ModelElement", {"element", "element", "", ""}},
      {u"wz.zero.Model", {"", "", "", ""}}};
  for (const auto& [type, readers] : cases) {
    for (const auto kind : {Value::kEmptyOptional, Value::kSingle, Value::kSequence, Value::kSet}) {
      SCOPED_TRACE(bq::i18n::ustring_to_utf8(type) + " of kind " + std::to_string(kind));
      // The value gets a type and a kind but no payload, so nothing else can influence which reads
      // succeed.
      Value value({registeredType(type), kind});
      const bool isContainer = kind > Value::kSingle;
      if (isContainer) {
        // Until setUnmanaged is called, a sequence or set refuses every representation tried here,
        // even the container of its own enumeration.
        EXPECT_EQ(readersOf(value, type), "");
        value.setUnmanaged();
      }
      // The kind doubles as the index into readers, so the four enumerators must keep the values 0
      // to 3 in the order in which the table lists its columns.
      EXPECT_EQ(readersOf(value, type), readers.at(kind));
    }
  }
  EXPECT_EQ(readersOf(Value(), u"(no type)"), "");
}

TEST_F(Values, TypesAreComparedByIdentityAndEnumerationsLookedUpEachTime) {
  // This value has to be created before the second package exists, since it must hold the type
  // object that the registry gave out earlier.
  const Value old = Value::create(taskType, Init);
  const support::RegistrySandbox sandbox;
  const MetaPackageLibkrvnmulticore replacement;

  // The dotted name is the same, but getValue now looks up the replacement's type object, which is
  // not the one stored in the old value.
  EXPECT_THAT([&] { old.getValue<TaskType>(); }, Raises("CannotCastIncompatibleTypes"));
  EXPECT_EQ(Value::create(registeredType(u"vnmulticore.TaskType"), Init).getValue<TaskType>(),
            Init);
}

TEST_F(Values, EqualPayloadsOfDifferentTypesOrKindsDiffer) {
  // Both literals have the number 1, so only the type can tell these values apart.
  EXPECT_NE(Value::create(taskType, Periodic),
            Value::create(registeredType(u"vnmulticore.CostMethod"), CostMethod::Estimation));
  EXPECT_NE(Value::create(taskType, std::vector{Init}), Value::create(taskType, std::set{Init}));
}

TEST_F(Values, RealsCompareAsNumbers) {
  const Value nan = Value::create(real, std::nan(""));
  // NaN equals nothing, so even a copy differs from its source. A comparison by bytes or by
  // address would get this wrong.
  EXPECT_NE(nan, Value(nan));
  EXPECT_EQ(Value::create(real, 0.0), Value::create(real, -0.0));
  // 0.0 and -0.0 compare equal though their sign bits differ, so they must hash alike. Hashing the
  // raw bytes would break that.
  EXPECT_EQ(Value::create(real, 0.0).hash(), 0u);
  EXPECT_EQ(Value::create(real, -0.0).hash(), 0u);
}

TEST_F(Values, UnsignedReadsKeepTheLowBitsOfAnEnumeration) {
  // In two's complement -2 ends in 0xFE. The narrow reads cut off the upper bits, while the 64-bit
  // read extends the sign first.
  const Value value = Value::create(taskType, TaskType{-2});
  EXPECT_EQ(value.getValue<std::uint8_t>(), 0xFEu);
  EXPECT_EQ(value.getValue<std::uint32_t>(), 0xFFFF'FFFEu);
  EXPECT_EQ(value.getValue<std::uint64_t>(), 0xFFFF'FFFF'FFFF'FFFEu);
  EXPECT_EQ(Value::create(taskType, std::uint8_t{4}), Value::create(taskType, Reset));
}

TEST_F(Values, AnOptionalEnumerationIsEmptyOrASingleValue) {
  using Optional = boost::optional<TaskType>;
  EXPECT_EQ(Value::create(taskType, Optional()), Value::createEmptyOptional(taskType));
  // A filled optional leaves no mark of its own: it is stored as a plain single value. Only the
  // empty one has a separate kind.
  EXPECT_EQ(Value::create(taskType, Optional(Init)), Value::create(taskType, Init));
  EXPECT_TRUE(Value::createEmptyOptional(taskType).getValue<Optional>() == boost::none);
  EXPECT_TRUE(Value::create(taskType, Init).getValue<Optional>() == Init);
}

TEST_F(Values, ASequenceOrASetSplitsIntoSingleValues) {
  const Value init = Value::create(taskType, Init);
  const Value reset = Value::create(taskType, Reset);
  const Value sequence = Value::create(taskType, std::vector{Reset, Init, Reset});
  // A sequence keeps its order and its duplicates. The set in the next check yields ascending
  // literals, Init (2) before Reset (4), whatever order they were given in.
  EXPECT_THAT(Value(sequence).extract(), ElementsAre(reset, init, reset));
  EXPECT_THAT(Value::create(taskType, std::set{Reset, Init}).extract(), ElementsAre(init, reset));
  // A single value does not come back as a list of one, so callers must handle it themselves.
  EXPECT_THAT(init.extract(), IsEmpty());
}

TEST_F(Values, AnElementValueCountsItsHandleAliveOrNot) {
  const Region region = Region::create(model, {});
  const std::uint32_t count = region->getRefCount();
  {
    const Value value = Value::createElementValue(regionProperty, region);
    const Value copy = value;
    // The value and its copy each hold a counted handle, hence plus two. Both are released at the
    // end of the block.
    EXPECT_EQ(region->getRefCount(), count + 2);
    EXPECT_EQ(copy.getValue<ModelElement>(), region);
  }
  EXPECT_EQ(region->getRefCount(), count);

  const Value alive = Value::createElementValue(regionProperty, region);
  region->destroy();
  const Value destroyed = Value::createElementValue(regionProperty, region);
  EXPECT_EQ(destroyed.getValue<Region>(), region);
  // Both hashes are taken after destroy(), so this shows that a value wrapped before and one
  // wrapped after the destruction agree.
  EXPECT_EQ(destroyed.hash(), alive.hash());
}

TEST_F(Values, OnlyWithoutALiveElementDoesThePropertyGiveTheType) {
  const Task task = Task::create(model, {});
  // The property is of class Region, yet a live Task is accepted and gives its own class as the
  // type. The property's class is not enforced here.
  EXPECT_EQ(Value::createElementValue(regionProperty, task).getType(), Task::metaClass());

  // An empty handle has no element to ask, so the type falls back to the property's class. The
  // value still counts as a single one with a payload, and its hash is 0.
  const Value none = Value::createElementValue(regionProperty, Region());
  EXPECT_EQ(none.getType(), Region::metaClass());
  EXPECT_EQ(none.getKind(), Value::kSingle);
  EXPECT_TRUE(none.hasPayload());
  EXPECT_EQ(none.hash(), 0u);
  // With an empty handle the handle's own class matters: an empty Task does not fit a property of
  // class Region.
  EXPECT_THAT([&] { Value::createElementValue(regionProperty, Task()); },
              Raises("CannotCastIncompatibleTypes", u"vnmulticore.Region"));
}

TEST_F(Values, AnElementIsNeverReadAsAClassThatOnlyTheValueClaims) {
  // Creation accepts the false label because the handle is a plain ModelElement. The read then
  // checks the element itself, and the error names its real class, Task, not the claimed Region.
  const Value mislabeled =
      Value::create<ModelElement>(Region::metaClass(), Task::create(model, {}));
  EXPECT_THAT([&] { mislabeled.getValue<Region>(); },
              Raises("CannotCastIncompatibleTypes", u"vnmulticore.Task"));
}

}  // namespace
