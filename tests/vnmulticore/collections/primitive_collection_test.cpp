/*
 * Runs edits on sequences and sets of numbers and enumeration values, and compares contents, sizes
 * and change notices with literal expectations. A collection is written and read as a string of
 * digits: assignDigits fills it through genericAdd, and digitsOf reads it back. For the tables of
 * edits, expectEdits refills the collection before each row and hands the edit to
 * support::editAfterEveryFailure, which expects failed attempts to be undone before one stands.
 * The other tests call typed and generic methods directly, for positions, conversion and refused
 * input.
 */
#include <gmock/gmock.h>

#include <ranges>

#include "support/raises.hpp"
#include "vnmulticore/collections/primitive_sequence.hpp"
#include "vnmulticore/collections/primitive_set.hpp"
#include "vnmulticore/collections/scene.hpp"

namespace {

using namespace vnmulticore;
using namespace wz::zero;
using enum support::RegistrySandbox::Flag;
using support::NoticeLog;
using support::Raises;
using support::registeredType;
using testing::ElementsAre;
using testing::IsEmpty;
using Collection = AbstractPrimitiveCollection;
using Ports = PrimitiveSequence<std::uint32_t>;

static_assert(std::ranges::random_access_range<const Ports>);

// For sequences alone: a set gives a null generic interface, which must not be dereferenced.
GenericPrimitiveSequenceInterface& generic(const Collection& sequence) {
  return dynamic_cast<GenericPrimitiveSequenceInterface&>(*sequence.getGenericInterface());
}

// The value carries the collection's own element type, since `types` refuses a number of type
// UnlimitedNatural.
Value valueFor(const Collection& collection, std::uint32_t number) {
  return Value::create(collection.getCollectionType(), number);
}

// One digit for each value.
std::string digitsOf(const Collection& collection) {
  // A value of 10 or more would add two characters and break the comparison of the text's length
  // with size() in expectEdits.
  std::string digits;
  for (const Value& value : collection.getAllValues()) {
    digits += std::to_string(value.getValue<std::uint32_t>());
  }
  return digits;
}

// A set folds duplicates as they come in: "313" leaves 1 and 3, which read back as "13".
void assignDigits(Collection& collection, std::string_view digits) {
  collection.clear();
  for (const char digit : digits) {
    collection.genericAdd(valueFor(collection, static_cast<std::uint32_t>(digit - '0')));
  }
}

class PrimitiveCollections : public testing::Test, protected support::Scene {
 protected:
  // `run` is called several times for one row, from the same starting values, and its last call
  // stands. `digits` is what it then leaves, and `notices` how many notices it makes for the
  // collection.
  struct Edit {
    std::function<void()> run;
    const char* digits;
    std::size_t notices;
  };

  // Each edit begins with the values `digits`.
  static void expectEdits(Collection& collection, std::string_view digits,
                          const std::vector<Edit>& edits) {
    for (const Edit& edit : edits) {
      SCOPED_TRACE("edit " + std::to_string(&edit - edits.data()));
      assignDigits(collection, digits);
      EXPECT_EQ(support::editAfterEveryFailure(
                    collection, [&] { return digitsOf(collection); }, edit.run),
                edit.notices);
      EXPECT_EQ(digitsOf(collection), edit.digits);
      EXPECT_EQ(collection.size(), std::string_view(edit.digits).size());
    }
  }

  // Must be declared before `types` and `typeSet`, whose initialisers use it.
  const meta::Type taskType = registeredType(u"vnmulticore.TaskType");
  Ports& ports = CriticalPathNode::create(model, {})->getPortsMutable();
  PrimitiveSequence<TaskType>& types = fromFactory<PrimitiveSequence<TaskType>>(kOrdered, taskType);
  PrimitiveSet<TaskType>& typeSet = fromFactory<PrimitiveSet<TaskType>>(0, taskType);
};

TEST_F(PrimitiveCollections, EachEditOfASequenceCanBeTakenBack) {
  auto& otherPorts = construct<Ports>(ModelElement::CollectionPrivateTag(), nullptr, nullptr);
  auto& otherTypes = fromFactory<Collection>(kOrdered, taskType);
  for (const auto& [sequence, source] :
       {std::pair<Collection*, Collection*>{&ports, &otherPorts}, {&types, &otherTypes}}) {
    Collection& q = *sequence;
    assignDigits(*source, "44");
    // Removing 1 takes the first of the two and leaves "21", and inserting at 3, the size,
    // appends. Removing the absent 3 is silent, but replacing a value by its equal and copying the
    // sequence to itself make a notice each.
    expectEdits(q, "121",
                {{[&] { q.genericAdd(valueFor(q, 1)); }, "1211", 1},
                 {[&] { q.genericRemove(valueFor(q, 1)); }, "21", 1},
                 {[&] { q.genericRemove(valueFor(q, 3)); }, "121", 0},
                 {[&] { generic(q).genericInsert(valueFor(q, 3), 1); }, "1321", 1},
                 {[&] { generic(q).genericInsert(valueFor(q, 3), 3); }, "1213", 1},
                 {[&] { generic(q).genericReplace(valueFor(q, 3), 2); }, "123", 1},
                 {[&] { generic(q).genericReplace(valueFor(q, 2), 1); }, "121", 1},
                 {[&] { generic(q).genericRemoveAt(1); }, "11", 1},
                 {[&] { q.clear(); }, "", 1},
                 {[&] { q.copyContents(*source); }, "44", 1},
                 {[&] { q.copyContents(q); }, "121", 1}});
    // Clearing an empty sequence still makes one notice.
    expectEdits(q, "", {{[&] { q.clear(); }, "", 1}});
  }
}

TEST_F(PrimitiveCollections, AUniqueSequenceIgnoresAValueThatItHoldsButCopiesAsItIsTold) {
  auto& q = fromFactory<PrimitiveSequence<TaskType>>(kOrdered | kUnique, taskType);
  assignDigits(types, "44");
  // TaskType::Init counts as 2, so inserting it at the start gives back slot 1, where it already
  // is. Replacing slot 1 by 2 is silent too, unlike in a sequence without kUnique. copyValues
  // keeps both 4s.
  expectEdits(q, "12",
              {{[&] { q.push_back(TaskType::Init); }, "12", 0},
               {[&] { EXPECT_EQ(q.insert(q.begin(), TaskType::Init).slot(), 1u); }, "12", 0},
               {[&] { generic(q).genericInsert(valueFor(q, 2), 0); }, "12", 0},
               {[&] { generic(q).genericReplace(valueFor(q, 2), 0); }, "12", 0},
               {[&] { generic(q).genericReplace(valueFor(q, 2), 1); }, "12", 0},
               {[&] { generic(q).genericReplace(valueFor(q, 3), 1); }, "13", 1},
               {[&] { q.copyValues(types); }, "44", 1}});
}

TEST_F(PrimitiveCollections, ASetIsAscendingAndAnnouncesEveryEdit) {
  auto& source = fromFactory<Collection>(0, taskType);
  assignDigits(source, "4");
  // Each row starts from 1 and 3. Adding the 3 that is there and erasing the absent Init, which is
  // 2, change nothing yet make a notice.
  expectEdits(typeSet, "313",
              {{[&] { typeSet.genericAdd(valueFor(typeSet, 2)); }, "123", 1},
               {[&] { typeSet.genericAdd(valueFor(typeSet, 3)); }, "13", 1},
               {[&] { typeSet.genericRemove(valueFor(typeSet, 1)); }, "3", 1},
               {[&] { typeSet.erase(TaskType::Init); }, "13", 1},
               {[&] { typeSet.clear(); }, "", 1},
               {[&] { typeSet.copyContents(source); }, "4", 1},
               {[&] { typeSet.copyContents(typeSet); }, "13", 1}});
  EXPECT_EQ(typeSet.getKind(), 0);
  EXPECT_EQ(typeSet.getGenericInterface(), nullptr);
}

TEST_F(PrimitiveCollections, ASequenceIsReadByPositionAndByIndex) {
  for (const std::uint32_t port : {7u, 5u, 5u}) ports.push_back(port);
  // 7, 5, 5 becomes 7, 0xFFFF'FFFF, 5, 5. Insert gives the position of the new value, and erase
  // that of the value after the one removed.
  EXPECT_EQ(*ports.insert(ports.begin() + 1, 0xFFFF'FFFF), 0xFFFF'FFFFu);
  EXPECT_EQ(*ports.erase(ports.begin()), 0xFFFF'FFFFu);
  EXPECT_THAT(ports, ElementsAre(0xFFFF'FFFFu, 5u, 5u));

  EXPECT_EQ(ports.getKind(), 1);
  EXPECT_EQ(ports.getCollectionType(), registeredType(u"UnlimitedNatural"));
  EXPECT_EQ(generic(ports).genericAt(0), valueFor(ports, 0xFFFF'FFFF));
  // Of the two 5s, at indexes 1 and 2, the first is found.
  EXPECT_EQ(generic(ports).genericIndexOf(valueFor(ports, 5)), 1);
  EXPECT_EQ(generic(ports).genericIndexOf(valueFor(ports, 7)), -1);
  types.push_back(TaskType::Reset);
  EXPECT_EQ(generic(types).genericAt(0), Value::create(taskType, TaskType::Reset));
}

TEST_F(PrimitiveCollections, PortsTakeAnyEnumerationValueAsANumber) {
  ports.genericAdd(Value::create(taskType, TaskType::Reset));
  EXPECT_THAT(ports, ElementsAre(4u));
}

TEST_F(PrimitiveCollections, BadInputIsRefusedBeforeAnyNotice) {
  assignDigits(types, "12");
  const Value port = valueFor(ports, 1);
  // Made after assignDigits, so that the notices of the filling are not in the log.
  NoticeLog log(model);

  const std::function<void()> calls[] = {[&] { types.genericAdd(port); },
                                         [&] { types.genericRemove(port); },
                                         [&] { generic(types).genericInsert(port, 0); },
                                         [&] { generic(types).genericReplace(port, 0); },
                                         [&] { generic(types).genericIndexOf(port); },
                                         [&] { typeSet.genericAdd(port); },
                                         [&] { typeSet.genericRemove(port); }};
  for (const auto& call : calls) {
    EXPECT_THAT(call, Raises("CannotCastIncompatibleTypes", u"UnlimitedNatural"));
  }
  // With two values, index 2 is past the end for reading, removing and replacing. Inserting at 2
  // would append, so the first bad index there is 3.
  EXPECT_THROW(generic(types).genericAt(2), std::out_of_range);
  EXPECT_THROW(generic(types).genericRemoveAt(2), std::out_of_range);
  EXPECT_THROW(generic(types).genericReplace(valueFor(types, 3), 2), std::out_of_range);
  EXPECT_THROW(generic(types).genericInsert(valueFor(types, 3), 3), std::out_of_range);

  EXPECT_EQ(digitsOf(types), "12");
  EXPECT_THAT(log.take(), IsEmpty());
}

TEST_F(PrimitiveCollections, ThereAreNoValuesWhileTheRegistryLacksTheirType) {
  assignDigits(types, "12");
  taskType->destroy();
  // getAllValues needs the registered type, whereas empty() still reports the stored values;
  // digitsOf would read "" here.
  EXPECT_THAT(types.getAllValues(), IsEmpty());
  EXPECT_FALSE(types.empty());
}

}  // namespace
