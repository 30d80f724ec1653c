// Makes the same random edits in a model and in the plain reference, inside random transactions,
// and compares the two after every step.

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <list>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "platform/foundation/exception.hpp"
#include "support/model_state.hpp"
#include "vnmulticore/vnmulticore.hpp"
#include "whole/dice.hpp"
#include "whole/reference_model.hpp"

namespace whole {
namespace {

using namespace vnmulticore;
using namespace wz::zero;
using metamodel::kContains;
using metamodel::kMany;

constexpr int kSteps = 250;
// Few enough that edits keep meeting the same elements.
constexpr std::size_t kCrowd = 24;
// At most four transactions are open at a time, because a step begins another only below this
// depth.
constexpr std::size_t kDepth = 4;

const auto& kPublic = ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS;

// Calls `visit` with an empty handle of the class.
template <class Visitor>
void withClass(std::string_view name, Visitor visit) {
  // The body of `visit` is instantiated for each of the seven handles, so it must compile for all
  // of them, but it runs only for the one whose `kName` matches. An unknown name calls nothing.
  const auto offer = [&](auto... handles) {
    ((name == handles.kName ? visit(handles) : void()), ...);
  };
  offer(Block(), Constraints(), CriticalPath(), CriticalPathNode(), MulticoreConfig(), Region(),
        Task());
}

// A `Field` points into the table `kProperties`, and its distance from the start of the table
// picks the property. This holds only while the package lists its properties in the order of that
// table.
const meta::Property& propertyOf(Field field) {
  const auto position = static_cast<std::size_t>(field - metamodel::kProperties.data());
  return MetaPackageLibkrvnmulticore::getInstance()->properties[position];
}

boost::uuids::uuid uuidOf(Number identifier) {
  // The number goes into the first byte alone, so numbers up to 255 stay distinct.
  boost::uuids::uuid uuid{};
  *uuid.begin() = static_cast<std::uint8_t>(identifier);
  return uuid;
}

// The dynamic type of the builder decides which method is called, and the owner must fit it: a
// critical path for a node, a configuration for the others.
ModelElement createInto(const ModelElement& owner, ModelElement::Builder& builder,
                        const boost::uuids::uuid& uuid) {
  if (auto* node = dynamic_cast<CriticalPathNode::Builder*>(&builder)) {
    return handleCast<CriticalPath>(owner)->createIntoNodes(*node, uuid);
  }
  const auto config = handleCast<MulticoreConfig>(owner);
  if (auto* task = dynamic_cast<Task::Builder*>(&builder))
    return config->createIntoTasks(*task, uuid);
  if (auto* block = dynamic_cast<Block::Builder*>(&builder)) {
    return config->createIntoBlocks(*block, uuid);
  }
  if (auto* region = dynamic_cast<Region::Builder*>(&builder)) {
    return config->createIntoRegions(*region, uuid);
  }
  if (auto* path = dynamic_cast<CriticalPath::Builder*>(&builder)) {
    return config->createIntoCriticalPaths(*path, uuid);
  }
  // The cast is to a reference, so a builder of none of the classes above raises std::bad_cast
  // instead of passing for constraints.
  return config->createIntoConstraint(dynamic_cast<Constraints::Builder&>(builder), uuid);
}

// The key of the message that `call` raises; empty if it raises none.
std::string outcomeOf(const std::function<void()>& call) {
  // Reference and model report a refusal by different exceptions. Reduced to a key, the two can be
  // compared as strings. An exception of another type passes through and fails the test.
  try {
    call();
    return "";
  } catch (const Refusal& refusal) {
    return refusal.key;
  } catch (const foundation::core::except::IMsgIDException& error) {
    return error.GetBaseMsgIDObj().key;
  } catch (const std::out_of_range&) {
    return "out_of_range";
  }
}

// The model under test, in the reference's terms.
class Subject {
 public:
  const Model model = Model::create();

  // Numbers the elements that a creation has just made, from `first` on.
  void meetNewest(Number first, Number end) {
    // Relies on the newest elements standing last, in the order in which the reference numbered
    // them. With `first` 5 and `end` 8, the numbers 5, 6 and 7 go to the third last, the second
    // last and the last element.
    const std::vector<ModelElement> all = model->getElements();
    ASSERT_GE(std::ssize(all), end - first);
    for (Number number = first; number != end; ++number) {
      const ModelElement& element = all.end()[number - end];
      m_elements[number] = element.get();
      // Overwrites an older entry, since the address of a freed element may be used again.
      m_numbers[element.get()] = number;
      // Handles on all of them would hide an element that is freed too early.
      if (number % 2 == 0) m_kept[number] = element;
    }
  }
  const std::map<Number, ModelElement>& kept() const { return m_kept; }

  // Of an element that is alive or kept.
  ModelElement operator[](Number number) const { return ModelElement(m_elements.at(number)); }
  // An empty handle gives 0, from the entry that the map starts with.
  Number numberOf(const ModelElement& element) const { return m_numbers.at(element.get()); }
  Numbers numbersOf(const std::vector<ModelElement>& elements) const {
    Numbers numbers;
    for (const ModelElement& element : elements) numbers.push_back(numberOf(element));
    return numbers;
  }

  // Turns a plain number into a value of the field's type, such that `decode` gets the same number
  // back.
  Value encode(Field field, Number number) const {
    const meta::Type& type = propertyOf(field)->getType();
    // The argument serves only to name the type `T` to which the number is converted.
    const auto as = [&]<class T>(T) { return Value::create(type, static_cast<T>(number)); };
    if (field->isReference()) return Value::createElementValue(propertyOf(field), (*this)[number]);
    // A string stands for its length: 25 becomes 25 characters, and `decode` counts them.
    if (field->type == "String") {
      return Value::create(type, std::u16string(static_cast<std::size_t>(number), u'x'));
    }
    if (field->type == "Boolean") return as(bool());
    if (field->type == "Real") return as(double());
    if (field->type == "UInteger8") return as(std::uint8_t());
    return field->type == "UnlimitedNatural" ? as(std::uint32_t()) : as(std::uint64_t());
  }

  // The inverse of `encode`. A single value comes back as a list of one number, so that it
  // compares with what the reference returns. An empty single reference is therefore {0}, while an
  // empty collection is {}.
  Numbers decode(Field field, const Value& value) const {
    if (const auto* list = dynamic_cast<ReferenceCollection*>(value.getCollection())) {
      return numbersOf(list->getAllValuesAndProxies());
    }
    if (const auto* list = dynamic_cast<PrimitiveSequence<std::uint32_t>*>(value.getCollection())) {
      return {list->begin(), list->end()};
    }
    if (field->type == "String") return {std::ssize(value.getValue<std::u16string>())};
    if (field->type == "Real") return {static_cast<Number>(value.getValue<double>())};
    if (field->isReference()) return {numberOf(value.getValue<ModelElement>())};
    return {static_cast<Number>(value.hash())};  // of an integer, a Boolean or a literal: its value
  }

  template <class Collection>
  Collection& collection(Number element, Field field) const {
    // The result outlives this local value, so it must be a collection that belongs to the
    // element.
    const Value value = (*this)[element]->getPropertyValue(propertyOf(field), kPublic);
    return dynamic_cast<Collection&>(*value.getCollection());
  }

  // Builds the whole tree of a blueprint by recursion, without creating an element yet. A type
  // mismatch or refusal in here surfaces in the caller's `outcomeOf`.
  std::unique_ptr<ModelElement::Builder> builderOf(const Blueprint& blueprint) const {
    std::unique_ptr<ModelElement::Builder> builder;
    withClass(blueprint.className,
              [&]<class X>(X) { builder = X::metaClass()->instantiateBuilder(model); });
    // A field with many values may occur more than once in the blueprint; each occurrence adds
    // one.
    for (const auto& [field, number] : blueprint.values) {
      builder->setOrAdd(propertyOf(field), encode(field, number));
    }
    for (const Blueprint& child : blueprint.children) {
      auto childBuilder = builderOf(child);
      builder->setOrAdd(propertyOf(child.place), childBuilder);
    }
    return builder;
  }

 private:
  // Both maps start with the pair of 0 and null, so that 0 means "no element" in either direction.
  // The pointers own nothing; only `m_kept` holds handles.
  std::unordered_map<Number, const ModelElement::Impl*> m_elements{{0, nullptr}};
  std::unordered_map<const ModelElement::Impl*, Number> m_numbers{{nullptr, 0}};
  std::map<Number, ModelElement> m_kept;
};

// Applies each edit to the model and to a copy of the reference. `m_now` is what the model should
// contain. Transactions and change sets are stored with copies of that state, so that abandoning
// or undoing one is, for the reference, a mere assignment.
class RandomEdits {
 public:
  explicit RandomEdits(unsigned seed) : m_dice(seed) {
    m_subject.model->setObserver([this](const ChangeNotice&) {
      // With a count of 3, two notices pass and the third throws. The count is then 0, so that
      // further notices of the same call pass, such as those of taking back what was half done.
      if (m_noticesUntilVeto != 0 && --m_noticesUntilVeto == 0) throw Refusal{"veto"};
    });
  }

  void run() {
    for (int step = 0; step < kSteps && !testing::Test::HasFailure(); ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      takeStep();
      // A failed ASSERT only leaves the function that it stands in, so the failure has to be asked
      // for here.
      if (!testing::Test::HasFailure()) compare();
    }
    if (testing::Test::HasFailure()) std::cout << m_log.str();
  }

 private:
  // Equal revisions mean the same point in the history. Equal contents may still have different
  // revisions, and `undo` treats the two cases differently.
  struct State {
    ReferenceModel content;
    int revision = 0;  // a new one with every edit, even if that changes nothing
  };
  struct Open {
    Transaction transaction;
    bool recorded;
    State before;
    // Set when an enclosing transaction was abandoned first. A commit must then be refused.
    bool abandonedFromOutside = false;
  };
  struct Committed {
    ChangeSet changes;
    State before;
    State after;
    bool outlived;  // by a later transaction, which may take back part of the record
  };

  void takeStep() {
    // Of 100 rolls, 10 begin a transaction, 12 end one, 8 undo, 3 destroy, 7 create and 60 edit a
    // property. With four transactions open, the first 10 end one instead. Above 24 elements, all
    // rolls from 30 on destroy; below 12, those from 33 on create.
    const std::size_t roll = m_dice.below(100);
    const std::size_t population = m_now.content.elements().size();
    if (roll < 10 && m_open.size() < kDepth) return begin();
    if (roll < 22) return end();
    if (roll < 30) return undo();
    if (roll < 33 || population > kCrowd) return destroy();
    if (roll < 40 || population < kCrowd / 2) return create();

    const Field field = pickField();
    const Number element = pickElement(field->owner);
    // Nothing has this property yet, so the step is spent on making something.
    if (element == 0) return create();
    if (!field->is(kMany)) return assign(element, field);
    if (!field->isReference()) return editPorts(element, field);
    editList(element, field);
  }

  // Choices ---------------------------------------------------------------------------------------

  std::string_view classOf(Number element) const {
    // For a destroyed element the class is sought in the model, by trying a cast to each class in
    // turn.
    if (m_now.content.isAlive(element)) return m_now.content.classOf(element);
    for (const auto& row : metamodel::kClasses) {
      bool matches = false;
      // Asks for the pointer, because the handle of a destroyed element is false by itself.
      withClass(row.name, [&]<class X>(X) { matches = handleCast<X>(m_subject[element]).get(); });
      if (matches) return row.name;
    }
    return {};
  }

  // Of the class, if one is named. Now and then a destroyed one; 0 if there is none.
  Number pickElement(std::string_view className) {
    // When the kept elements are added, those still alive are in the list twice, so even then a
    // destroyed one is not certain. An empty class name lets all through.
    Numbers choices = m_now.content.elements();
    if (m_dice.oneIn(12)) {
      for (const auto& entry : m_subject.kept()) choices.push_back(entry.first);
    }
    std::erase_if(choices, [&](Number n) { return !className.empty() && classOf(n) != className; });
    return m_dice.among(choices);
  }

  // Links are what can go wrong, so they get most of the edits.
  Field pickField() {
    std::vector<Field> fields;
    for (const auto& row : metamodel::kProperties) {
      // A field is entered as often as its weight: a list of links has 16 times the chance of an
      // attribute and twice that of a single link.
      fields.insert(fields.end(), row.isAttribute() ? 1 : row.is(kMany) ? 16 : 8, &row);
    }
    return m_dice.among(fields);
  }

  Number pickValue(Field field) {
    // A 0 clears the reference or offers an empty handle to a list.
    if (field->isReference()) return m_dice.oneIn(12) ? 0 : pickElement(field->type);
    if (field->type == "Boolean") return m_dice.among<Number>({0, 1});
    if (field->type == "CostMethod" || field->type == "TaskType") {
      return m_dice.among<Number>({1, 2, 3});
    }
    // The largest number must fit the narrowest type that `encode` produces, which has eight bits:
    // 200 does, 300 would come back as 44.
    return m_dice.among<Number>({0, 1, 25, 200});
  }

  // Now and then an element of any class.
  Number pickArgument(Field field) {
    // An element of the wrong class must have the same outcome in the model as in the reference.
    return field->isReference() && m_dice.oneIn(20) ? m_dice.among(m_now.content.elements())
                                                    : pickValue(field);
  }

  // Now and then beyond the end.
  std::size_t pickIndex(Number element, Field field) {
    // The quotient is 1 only for a 3, so a list of 5 gives index 5 in three of four such cases and
    // 6 in the fourth. An empty list has to take this branch, because `below(0)` would divide by
    // zero.
    const std::size_t size = m_now.content.get(element, field).size();
    return size == 0 || m_dice.oneIn(6) ? size + m_dice.below(4) / 3 : m_dice.below(size);
  }

  // Picks up to two entries for a field with many values and up to one for any other. Contained
  // elements are picked by recursion, which ends because containment does not lead back to the
  // same class.
  Blueprint pickBlueprint(std::string_view className) {
    Blueprint blueprint{className};
    for (const Field field : fieldsOf(className)) {
      for (std::size_t count = m_dice.below(field->is(kMany) ? 3 : 2); count > 0; --count) {
        if (field->is(kContains)) {
          blueprint.children.push_back(pickBlueprint(field->type));
          blueprint.children.back().place = field;
        } else {
          blueprint.values.emplace_back(field, pickValue(field));
        }
      }
    }
    return blueprint;
  }

  // Edits -----------------------------------------------------------------------------------------

  // Now and then the observer fails the call halfway.
  std::string outcomeUnderVeto(const std::function<void()>& call) {
    // Strikes one call in eight, at one of its first 3 or first 20 notices. The small range hits
    // short calls, the large one the middle of long ones.
    m_noticesUntilVeto = m_dice.oneIn(8) ? 1 + m_dice.below(m_dice.oneIn(2) ? 3 : 20) : 0;
    const std::string outcome = outcomeOf(call);
    // The call may have sent fewer notices than the count. What was left of it would strike a
    // later call that expects no veto.
    m_noticesUntilVeto = 0;
    m_log << ' ' << outcome << '\n';
    return outcome;
  }

  // Whether the edit was made.
  bool edit(const std::function<void(ReferenceModel&)>& plain, const std::function<void()>& real) {
    // The reference is edited in a copy, so a refusal halfway leaves `m_now` as it was.
    ReferenceModel edited = m_now.content;
    const std::string expected = outcomeOf([&] { plain(edited); });
    const std::string outcome = outcomeUnderVeto(real);
    // `m_now` stays, so the comparison after the step checks that the model has taken back
    // whatever it did before the veto.
    if (outcome == "veto") return false;
    EXPECT_EQ(outcome, expected);
    if (!outcome.empty() || !expected.empty()) return false;
    m_now = {std::move(edited), ++m_lastRevision};
    return true;
  }

  void create() {
    const Field field = pickField();
    // A field that contains nothing, or one without a possible owner, leads to a top-level
    // element.
    const Number owner = field->is(kContains) ? pickElement(field->owner) : 0;
    const Field place = owner != 0 ? field : nullptr;
    const std::string_view className =
        place ? place->type : metamodel::kClasses[m_dice.below(metamodel::kClasses.size())].name;
    const bool bare = !place && m_dice.oneIn(3);
    Blueprint blueprint = bare ? Blueprint{className} : pickBlueprint(className);
    // Few identifiers, so that the same ones come up again while their first bearers may be alive.
    blueprint.identifier = m_dice.among<Number>({0, 0, 0, 0, 1, 2, 3});
    const auto uuid = uuidOf(blueprint.identifier);

    // The creation in the reference advances `m_next` by the elements it makes. It does so even if
    // the model then refuses or is vetoed, which leaves a gap in the numbers but does not reuse
    // any.
    const Number first = m_next;
    m_log << "create " << className << ' ' << first << " in " << owner;
    const auto plain = [&](ReferenceModel& reference) {
      // Asked before the creation, so that a destroyed owner determines the outcome, whatever else
      // is wrong with the blueprint.
      if (place && !reference.isAlive(owner)) throw Refusal{"ElementDestroyed"};
      const Number created = reference.create(blueprint, m_next);
      if (place) reference.put(owner, place, created);
    };
    const auto real = [&] {
      if (bare) {
        withClass(className, [&]<class X>(X) { X::create(m_subject.model, uuid); });
      } else if (place) {
        // The builder is made within the observed call, so that a refusal while it is filled
        // counts as the outcome too.
        createInto(m_subject[owner], *m_subject.builderOf(blueprint), uuid);
      } else {
        m_subject.builderOf(blueprint)->create(uuid);
      }
    };
    // Must come before the next comparison, which looks up the number of every element in the
    // model.
    if (edit(plain, real)) m_subject.meetNewest(first, m_next);
  }

  void destroy() {
    const Number element = pickElement({});
    if (element == 0) return;
    m_log << "destroy " << element;
    edit([&](ReferenceModel& reference) { reference.destroy(element); },
         [&] { m_subject[element].get()->destroy(); });
  }

  void assign(Number element, Field field) {
    const Number value = pickArgument(field);
    m_log << element << '.' << field->name << " = " << value;
    edit([&](ReferenceModel& reference) { reference.put(element, field, value); },
         [&] {
           m_subject[element]->setPropertyValue(propertyOf(field), m_subject.encode(field, value),
                                                kPublic);
         });
  }

  // The operations that lists of elements and of values have in common. False if it chose none.
  template <class Collection, class Interface, class Argument>
  bool editSequence(Number element, Field field, Number value, const Argument& argument) {
    auto& list = m_subject.collection<Collection>(element, field);
    auto& generic = dynamic_cast<Interface&>(*list.getGenericInterface());
    const bool alive = m_now.content.isAlive(element);
    // A destroyed element has no size to choose an index from. It gets operation 0, an addition,
    // to see how that is answered.
    const std::size_t index = alive ? pickIndex(element, field) : 0;
    const std::size_t operation = alive ? m_dice.below(10) : 0;
    m_log << element << '.' << field->name << " operation " << operation << " with " << value
          << " at " << index;
    if (operation < 2) {
      edit([&](ReferenceModel& reference) { reference.put(element, field, value); },
           [&] { list.genericAdd(argument); });
    } else if (operation < 4) {
      edit([&](ReferenceModel& reference) { reference.insert(element, field, index, value); },
           [&] { generic.genericInsert(argument, index); });
    } else if (operation < 6) {
      edit([&](ReferenceModel& reference) { reference.replace(element, field, index, value); },
           [&] { generic.genericReplace(argument, index); });
    } else if (operation < 7) {
      edit([&](ReferenceModel& reference) { reference.remove(element, field, value); },
           [&] { list.genericRemove(argument); });
    } else if (operation < 8) {
      edit([&](ReferenceModel& reference) { reference.erase(element, field, index, index + 1); },
           [&] { generic.genericRemoveAt(index); });
    }
    // Operations 8 and 9 are left to the caller. They are drawn only for living elements, so the
    // caller may ask the reference for the list.
    return operation < 8;
  }

  void editPorts(Number element, Field field) {
    const Number port = pickValue(field);
    if (editSequence<AbstractPrimitiveCollection, GenericPrimitiveSequenceInterface>(
            element, field, port, m_subject.encode(field, port))) {
      return;
    }
    // Clearing has no counterpart in the reference; it is the erasure from 0 to the size.
    const std::size_t size = m_now.content.get(element, field).size();
    edit([&](ReferenceModel& reference) { reference.erase(element, field, 0, size); },
         [&] { m_subject.collection<AbstractPrimitiveCollection>(element, field).clear(); });
  }

  void editList(Number element, Field field) {
    const Number value = pickArgument(field);
    if (editSequence<ReferenceCollection, GenericSequenceInterface>(element, field, value,
                                                                    m_subject[value])) {
      return;
    }
    auto& list = m_subject.collection<ReferenceCollection>(element, field);
    if (m_dice.oneIn(2)) {
      const std::size_t index = pickIndex(element, field);
      m_log << ": ensure at " << index;
      edit([&](ReferenceModel& reference) { reference.ensureAt(element, field, index, value); },
           [&] { list.getGenericInterface()->genericEnsureAt(m_subject[value], index); });
      return;
    }
    // `last` is at most the size and `first` at most `last`, so the range is valid but may be
    // empty. With 4 entries, a `last` of 3 and a `first` of 1 erase the entries 1 and 2.
    const std::size_t last = m_dice.below(m_now.content.get(element, field).size() + 1);
    const std::size_t first = m_dice.below(last + 1);
    m_log << ": erase from " << first << " to " << last;
    edit([&](ReferenceModel& reference) { reference.erase(element, field, first, last); },
         [&] {
           // Erasing a range needs the sequence of the concrete class, which is known only by the
           // name of the field's type.
           withClass(field->type, [&]<class X>(X) {
             auto& typed = dynamic_cast<ElementSequence<X>&>(list);
             typed.erase({typed, first}, {typed, last});
           });
         });
  }

  // Transactions ----------------------------------------------------------------------------------

  void begin() {
    const bool recorded = !m_dice.oneIn(3);
    m_log << (recorded ? "begin recorded\n" : "begin\n");
    m_open.push_back({m_subject.model->beginTransaction(recorded), recorded, m_now});
  }

  // Mostly the innermost.
  void end() {
    if (m_open.empty()) return;
    // One time in ten any open transaction may be chosen, so that an outer one ends before those
    // within it.
    const std::size_t depth = m_dice.oneIn(10) ? m_dice.below(m_open.size()) : m_open.size() - 1;
    const auto open = std::next(m_open.begin(), static_cast<std::ptrdiff_t>(depth));
    if (m_dice.oneIn(3)) {
      m_log << "abandon " << depth << '\n';
      m_now = open->before;
      // The inner ones stay in the list. Abandoning one later leads back to the state from here
      // on, not to the one in which it began, which is gone.
      for (auto inner = open; inner != m_open.end(); ++inner) {
        inner->before = m_now;
        inner->abandonedFromOutside = true;
      }
      // Abandons the transaction by destroying it without a commit.
      m_open.erase(open);
      return;
    }

    m_log << "commit " << depth << " as " << m_committed.size() << '\n';
    ChangeSet changes;
    ASSERT_EQ(outcomeOf([&] { changes = open->transaction.commit(); }),
              open->abandonedFromOutside ? "TransactionEnded" : "");
    // It stays in the list after the refused commit, until a later step abandons it.
    if (open->abandonedFromOutside) return;
    if (open->recorded) {
      compareChanges(changes, open->before.content, m_now.content);
      // Stored before the erasure below, which would invalidate `open`. Any transaction behind it
      // in the list is still open and outlives it.
      m_committed.push_back({changes, open->before, m_now, std::next(open) != m_open.end()});
    } else {
      EXPECT_EQ(outcomeOf([&] { changes.undo(); }), "NotRecorded");
    }
    m_open.erase(open);
    // The next edit would stand in the way, so most undos that succeed are these.
    while (m_dice.oneIn(2) && !testing::Test::HasFailure()) {
      // Checks the commit by itself first, so that a fault of it is not blamed on the undo.
      compare();
      undo();
    }
  }

  void undo() {
    if (m_committed.empty()) return;
    std::size_t chosen = m_dice.below(m_committed.size());
    // Mostly prefers a change set that ends at the present revision, because only for that one is
    // success certain. Skipping a third of them varies the choice if several do.
    if (!m_dice.oneIn(4)) {
      for (std::size_t index = 0; index < m_committed.size(); ++index) {
        if (m_committed[index].after.revision == m_now.revision && !m_dice.oneIn(3)) chosen = index;
      }
    }
    const auto& [changes, before, after, outlived] = m_committed[chosen];
    m_log << "undo " << chosen;
    const std::string outcome = outcomeUnderVeto([&] { changes.undo(); });
    // Nothing was undone, so the model must still equal `m_now`.
    if (outcome == "veto" || (outlived && outcome == "NotRecorded")) return;

    if (after.revision == m_now.revision) {
      ASSERT_EQ(outcome, "");
      // This brings back the old revision too. If one commit led from revision 2 to 3 and the next
      // from 3 to 5, undoing the second returns to 3, and the first can be undone in turn.
      m_now = before;
    } else if (!outcome.empty()) {
      // Edits were made since the commit, so a refusal is allowed, but for this reason only.
      EXPECT_EQ(outcome, "LaterChangeStands");
    } else if (before.content == after.content) {
      // Undoing a change without effect leaves the later edits as they are. It counts as an edit,
      // so the revision is new.
      m_now.revision = ++m_lastRevision;
    } else {
      // Later edits that changed nothing need not stand in the way.
      ASSERT_TRUE(after.content == m_now.content) << "The undo passed a later change.";
      m_now = before;
    }
  }

  // Comparisons -----------------------------------------------------------------------------------

  void compare() const {
    const ReferenceModel& reference = m_now.content;
    // Compares the order as well as the set of elements. The check comes first, because the
    // lookups below need both sides to have the same elements.
    ASSERT_EQ(m_subject.numbersOf(m_subject.model->getElements()), reference.elements());
    Numbers topLevel;
    for (const Number number : reference.elements()) {
      const ModelElement element = m_subject[number];
      const Number container = reference.containerOf(number);
      if (container == 0) topLevel.push_back(number);
      ASSERT_EQ(m_subject.numberOf(element->getContainer()), container) << "around " << number;
      // The identifier must lead to this very element, also after an undo has brought it back.
      ASSERT_TRUE(m_subject.model->findElement(element->getUuid()) == element) << number;
      for (const Field field : fieldsOf(reference.classOf(number))) {
        ASSERT_EQ(m_subject.decode(field, element->getPropertyValue(propertyOf(field), kPublic)),
                  reference.get(number, field))
            << number << '.' << field->name;
      }
    }
    ASSERT_EQ(m_subject.numbersOf(m_subject.model->getTopLevelElements()), topLevel);
    // The handles of destroyed elements must be false, and true again once an undo revives them.
    for (const auto& [number, element] : m_subject.kept()) {
      ASSERT_EQ(static_cast<bool>(element), reference.isAlive(number)) << number;
    }
    ASSERT_TRUE(support::linksAgree(m_subject.model));
  }

  void compareChanges(const ChangeSet& changes, const ReferenceModel& before,
                      const ReferenceModel& after) const {
    // What was both created and destroyed in the transaction is alive on neither side, so it must
    // be missing from both lists.
    const auto onlyIn = [](const ReferenceModel& one, const ReferenceModel& other) {
      Numbers numbers = one.elements();
      std::erase_if(numbers, [&](Number number) { return other.isAlive(number); });
      return testing::UnorderedElementsAreArray(numbers);
    };
    EXPECT_THAT(m_subject.numbersOf(changes.getCreated()), onlyIn(after, before));
    EXPECT_THAT(m_subject.numbersOf(changes.getDestroyed()), onlyIn(before, after));

    std::map<Number, const ElementStorage*> storages;
    for (const ElementStorage* storage : changes.getChanged()) {
      const Number number = m_subject.numberOf(storage->getElement());
      // Created and destroyed elements have lists of their own; a storage is expected only for one
      // that was there before and after, and only once.
      EXPECT_TRUE(before.isAlive(number) && after.isAlive(number)) << number;
      EXPECT_TRUE(storages.emplace(number, storage).second) << number;
    }
    for (const Number number : before.elements()) {
      if (!after.isAlive(number)) continue;
      SCOPED_TRACE("the changes of " + std::to_string(number));
      // Null for an element that was not reported. Then neither its container nor any field may
      // differ.
      const ElementStorage* storage = storages[number];
      const bool moved = storage && storage->hasOldContainer();
      EXPECT_EQ(moved, before.containerOf(number) != after.containerOf(number));
      if (moved) {
        EXPECT_EQ(m_subject.numberOf(storage->getOldContainer()), before.containerOf(number));
      }
      for (const Field field : fieldsOf(before.classOf(number))) {
        const Numbers old = before.get(number, field);
        const bool differs = old != after.get(number, field);
        // A change that goes unreported is an error for any field. The opposite, a report without
        // a difference, is tolerated for lists only.
        if (!storage || !storage->isChanged(field->index)) {
          EXPECT_FALSE(differs) << field->name;
          continue;
        }
        // A list may be reported although it is as it was.
        EXPECT_TRUE(differs || field->is(kMany)) << field->name;
        EXPECT_EQ(m_subject.decode(field, storage->getOldValue(propertyOf(field), kPublic)), old)
            << field->name;
      }
    }
  }

  Dice m_dice;
  Subject m_subject;
  State m_now;
  // Declared after the subject, so that transactions still open at the end of a run are destroyed
  // before the model. A list, because one in the middle can be erased without moving the others.
  std::list<Open> m_open;
  // Change sets stay here after their undo, so the same one may be tried again later.
  std::vector<Committed> m_committed;
  // Starts at 1, since 0 stands for no element.
  Number m_next = 1;
  int m_lastRevision = 0;
  std::size_t m_noticesUntilVeto = 0;  // 0 for no veto
  std::ostringstream m_log;
};

TEST(RandomEdits, LeaveTheModelEqualToThePlainReference) {
  forEachSeed(8, [](unsigned seed) { RandomEdits(seed).run(); });
}

}  // namespace
}  // namespace whole
