// What all seven classes do with their properties, and the rules of single ones.

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "platform/foundation/unicode.hpp"
#include "support/model_state.hpp"
#include "support/raises.hpp"
#include "support/sample.hpp"

namespace {

using namespace support;
using namespace vnmulticore;
using namespace wz::zero;
using testing::ElementsAre;
using testing::IsEmpty;

std::string nameOf(const meta::NamedElement& element) {
  return bq::i18n::ustring_to_utf8(element->getName());
}

Value read(const ModelElement& element, const meta::Property& property) {
  return element->getPropertyValue(property, Tag::PUBLIC_ACCESS);
}

std::vector<Value> entriesOf(const Value& value) {
  // A single value, empty or not, becomes a list of one, so both kinds of property can be compared
  // by content and not by collection object.
  if (value.getCollection() == nullptr) return {value};
  if (const auto* list = dynamic_cast<AbstractPrimitiveCollection*>(value.getCollection())) {
    return list->getAllValues();
  }
  std::vector<Value> entries;
  for (const auto& element :
       dynamic_cast<ReferenceCollection&>(*value.getCollection()).getAllValues()) {
    // Wrapped with the property of the list, the same way as the expected value is made, so that
    // the two compare equal.
    entries.push_back(Value::createElementValue(value.getProperty(), element));
  }
  return entries;
}

// Sets a single-valued property, or appends to a many-valued one.
void write(const ModelElement& element, const meta::Property& property, const Value& value) {
  if (!property->isMany()) return element->setPropertyValue(property, value, Tag::PUBLIC_ACCESS);
  // The collection read here is the element's own, so adding to it edits the element.
  AbstractOwnedCollection* collection = read(element, property).getCollection();
  if (auto* list = dynamic_cast<AbstractPrimitiveCollection*>(collection)) {
    return list->genericAdd(value);
  }
  dynamic_cast<ReferenceCollection&>(*collection).genericAdd(value.getValue<ModelElement>());
}

// Walking the metamodel ---------------------------------------------------------------------------

class EveryProperty : public testing::TestWithParam<meta::Property> {
 protected:
  ModelElement create(const meta::Class& type) const {
    return type->instantiateBuilder(model)->create({});
  }

  // One that a new element does not have, and that needs the whole width of its type.
  Value otherValue() const {
    const meta::Type& type = property->getType();
    if (target) return Value::createElementValue(property, create(target));
    // Both enums of the metamodel, CostMethod and TaskType, have a literal 3 and are used with a
    // default of 1.
    if (handleCast<meta::Enum>(type)) return Value::create<std::uint64_t>(type, 3);
    const std::u16string& name = type->getName();
    if (name == u"String") return Value::create<std::u16string>(type, u"d\u00e9bit");
    // Booleans differ in their defaults, so the current value is negated.
    if (name == u"Boolean") return Value::create(type, !read(element, property).getValue<bool>());
    if (name == u"Real") return Value::create(type, 0.1);
    // 0xFE is 254, which a signed byte cannot hold; in the same way 2 to the power of 63 and of 31
    // need the top bit of their types.
    if (name == u"UInteger8") return Value::create<std::uint8_t>(type, 0xFE);
    if (name == u"UInteger64") return Value::create(type, std::uint64_t{1} << 63);
    return Value::create(type, std::uint32_t{1} << 31);
  }

  // Members are initialised in this order, and it matters: create() needs the model, and
  // otherValue() needs property, target, model and element.
  const meta::Property property = GetParam();
  const meta::Class owner = handleCast<meta::Class>(property->getOwningType());
  const meta::Class target = handleCast<meta::Class>(property->getType());
  // Single values of plain types count as present from the start, even if only with their default;
  // references and lists do not.
  const bool isAttribute = !target && !property->isMany();
  const Model model = Model::create();
  const ModelElement element = create(owner);
  const Value value = otherValue();
};

INSTANTIATE_TEST_SUITE_P(, EveryProperty,
                         testing::ValuesIn(MetaPackageLibkrvnmulticore::getInstance()->properties),
                         [](const auto& test) {
                           // Property names repeat between classes, as cost does in Block and
                           // Task, and test names must be unique, so the owner goes in front.
                           return nameOf(test.param->getOwningType()) + '_' + nameOf(test.param);
                         });

TEST_P(EveryProperty, IsWrittenAnnouncedRecordedAndUndoneAlone) {
  EXPECT_EQ(element->getPropertyByIndex(property->getIndex()), property);
  EXPECT_EQ(element->hasPropertyValue(property, Tag::PUBLIC_ACCESS), isAttribute);
  EXPECT_EQ(read(element, property).getType(), property->getType());
  // Read before the edit, for comparison with the old value that the change set keeps; an empty
  // list gives no entries.
  const std::vector<Value> initial = entriesOf(read(element, property));
  const std::string before = stateOf(model);

  NoticeLog log(model);
  Transaction edit = model->beginTransaction(true);
  write(element, property, value);
  const ChangeSet changes = edit.commit();
  EXPECT_THAT(log.take(), testing::Contains(nameOf(owner) + '.' + nameOf(property)));
  EXPECT_EQ(entriesOf(read(element, property)), std::vector{value});
  EXPECT_TRUE(element->hasPropertyValue(property, Tag::PUBLIC_ACCESS));
  EXPECT_TRUE(linksAgree(model));
  // Writing the same value again must be silent. Lists are left out, since writing to them means
  // adding.
  if (!property->isMany()) {
    write(element, property, value);
    EXPECT_THAT(log.take(), IsEmpty());
  }

  const ElementStorage& storage = *changes.getChanged().at(0);
  ASSERT_EQ(storage.getElement(), element);
  // Exactly one flag may be set, at the property's own index: for index 3 the mask is 8. Indexes
  // begin at 1, so bit 0 stays clear.
  EXPECT_EQ(storage.getChangedFlags().to_ulong(), 1U << property->getIndex());
  EXPECT_EQ(entriesOf(storage.getOldValue(property, Tag::PUBLIC_ACCESS)), initial);
  changes.undo();
  EXPECT_EQ(stateOf(model), before);
}

TEST_P(EveryProperty, ReachesTheElementFromItsBuilder) {
  const auto builder = owner->instantiateBuilder(model);
  EXPECT_FALSE(builder->isSet(property->getIndex()));
  // A property without a class type can take no child at all, so any builder will do for the
  // refusal, and the owner's is at hand.
  auto child = (target ? target : owner)->instantiateBuilder(model);
  if (property->isComposite()) {
    // Contained elements come in as child builders and everything else as values; each kind
    // refuses the other's form.
    EXPECT_THAT([&] { builder->setOrAdd(property, value); }, Raises("ValueNotTaken"));
    builder->setOrAdd(property, child);
  } else {
    EXPECT_THAT([&] { builder->setOrAdd(property, child); }, Raises("ChildNotTaken"));
    builder->setOrAdd(property, value);
  }
  EXPECT_EQ(child == nullptr, property->isComposite());
  EXPECT_TRUE(builder->isSet(property->getIndex()));

  const ModelElement built = builder->create({});
  // What was not set must equal the same property of an untouched element, so a value cannot land
  // in a neighbour's place unnoticed.
  for (const meta::Property& each : owner->getProperties()) {
    const std::vector<Value> entries = entriesOf(read(built, each));
    if (each != property) {
      EXPECT_EQ(entries, entriesOf(read(element, each))) << nameOf(each);
    } else if (property->isComposite()) {
      EXPECT_EQ(entries.at(0).getValue<ModelElement>()->getContainer(), built);
    } else {
      EXPECT_EQ(entries, std::vector{value});
    }
  }
  EXPECT_TRUE(linksAgree(model));
}

TEST_P(EveryProperty, RefusesBadInput) {
  // An element whose class lacks the property: a Task, or a Region if the property belongs to Task
  // itself.
  const ModelElement stranger =
      create(owner == Task::metaClass() ? Region::metaClass() : Task::metaClass());
  const ModelElement proxy = model->createProxy(owner, {});
  const ModelElement dead = create(owner);
  dead->destroy();
  // No property has MulticoreConfig as its type, so this value fits nowhere.
  const Value wrong =
      Value::create(MulticoreConfig::metaClass(), create(MulticoreConfig::metaClass()));
  const auto builder = owner->instantiateBuilder(model);
  const auto set = [&](const ModelElement& on, const Value& to) {
    return [&] { on->setPropertyValue(property, to, Tag::PUBLIC_ACCESS); };
  };
  // Recorded after the helpers are made, since they are part of the model by now.
  const std::string before = stateOf(model);

  EXPECT_THAT([&] { read(stranger, property); }, Raises("UnknownProperty"));
  EXPECT_THAT([&] { stranger->hasPropertyValue(property, Tag::PUBLIC_ACCESS); },
              Raises("UnknownProperty"));
  EXPECT_THAT(set(stranger, value), Raises("UnknownProperty"));
  EXPECT_THAT(
      [&] { stranger->getMetaClass()->instantiateBuilder(model)->setOrAdd(property, value); },
      Raises("UnknownProperty"));
  EXPECT_THAT([&] { write(dead, property, value); }, Raises("ElementDestroyed"));
  if (property->isMany()) {
    EXPECT_THAT(set(element, value), Raises("CollectionNotAssignable"));
  } else {
    EXPECT_THAT(set(element, wrong), Raises("CannotCastIncompatibleTypes"));
    EXPECT_THAT(set(proxy, read(proxy, property)), Raises("CannotModifyProxy"));
  }
  // Composite properties take child builders and no values, so the type check on values is tried
  // only on the others.
  if (!property->isComposite()) {
    EXPECT_THAT([&] { builder->setOrAdd(property, wrong); }, Raises("CannotCastIncompatibleTypes"));
    EXPECT_FALSE(builder->isSet(property->getIndex()));
  }
  EXPECT_EQ(stateOf(model), before);
}

TEST(EveryClass, KnowsItsMetaClassAndTheRangeOfItsIndexes) {
  const Model model = Model::create();
  for (const meta::Class& metaClass : MetaPackageLibkrvnmulticore::getInstance()->classes) {
    SCOPED_TRACE(nameOf(metaClass));
    const auto builder = metaClass->instantiateBuilder(model);
    const ModelElement element = builder->create({});
    const std::size_t count = metaClass->getProperties().size();
    const auto changes = element->createChanges();
    const auto storage = element->createStorage();
    EXPECT_EQ(builder->getMetaClass(), metaClass);
    EXPECT_EQ(element->getMetaClass(), metaClass);
    for (const ElementChanges* record :
         {changes.get(), static_cast<ElementChanges*>(storage.get())}) {
      EXPECT_EQ(record->getUuid(), element->getUuid());
      EXPECT_EQ(record->getModel(), model);
      EXPECT_EQ(record->getMetaClass(), metaClass);
      // One more than the number of properties, because indexes start at 1 and slot 0 is unused:
      // Block has 9 properties and 10 flags.
      EXPECT_EQ(record->getChangedFlags().size(), count + 1);
    }

    // The nearest index below and above the valid range of 1 to count.
    for (const std::size_t index : {std::size_t{0}, count + 1}) {
      EXPECT_THAT([&] { element->getPropertyByIndex(index); }, Raises("PropertyIndexOutOfRange"));
      EXPECT_THAT([&] { element->notifyModifying(index); }, Raises("PropertyIndexOutOfRange"));
      EXPECT_THAT([&] { element->copyValue(storage.get(), index); },
                  Raises("PropertyIndexOutOfRange"));
    }
    EXPECT_THAT([&] { read(element, {}); }, Raises("UnknownProperty"));
  }
}

// Single rules ------------------------------------------------------------------------------------

struct Elements : testing::Test, Sample {};

TEST_F(Elements, HandlesCountAndTellWhetherTheirElementLives) {
  const Block empty;
  empty.addRef();
  empty.removeRef();
  EXPECT_FALSE(empty);

  const std::uint32_t count = a->getRefCount();
  a.addRef();
  EXPECT_EQ(a->getRefCount(), count + 1);
  a.removeRef();
  EXPECT_EQ(a->getRefCount(), count);

  a->destroy();
  EXPECT_FALSE(a);
  // A dead handle tests false but keeps its identity, so it is not the same as an empty one.
  EXPECT_NE(a, empty);
  EXPECT_EQ(a->This(), a);
  EXPECT_EQ(Block::Uuid(), 0);
  EXPECT_EQ(&Block::Uuid(), &Block::Uuid());
}

TEST_F(Elements, AreAnnouncedOnceWhenCreated) {
  NoticeLog log(model);
  const auto uuid = newUuid();
  const auto task = Task::create(model, uuid);
  EXPECT_THAT(log.take(), ElementsAre("+Task"));
  EXPECT_EQ(task->getUuid(), uuid);
  EXPECT_FALSE(task->getContainer());
}

TEST_F(Elements, SettersCompareTextExactlyAndRealsByIeee) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  NoticeLog log(model);
  // Four writes give three notices: the repeated text is silent, while case and length both count.
  for (const auto* text : {u"pump", u"pump", u"Pump", u"Pumps"}) a->setPath(text);
  EXPECT_EQ(log.take().size(), 3);

  // Negative zero equals the value already there, so it is not stored. NaN never equals itself, so
  // both writes count, and the two notices come from them alone.
  region->setShare(-0.0);
  EXPECT_FALSE(std::signbit(region->getShare()));
  region->setShare(kNan);
  region->setShare(kNan);
  EXPECT_THAT(log.take(), ElementsAre("Region.share", "Region.share"));
}

TEST_F(Elements, GivingABlockAnotherTaskMovesIt) {
  NoticeLog log(model);
  a->setTask(slow);
  const std::vector<std::string> notices = log.take();
  // The block announces its own end first and just once, although both lists change with it.
  EXPECT_EQ(notices.at(0), "Block.task");
  EXPECT_THAT(notices, testing::Contains("Block.task").Times(1));
  EXPECT_THAT(fast->getBlocks(), ElementsAre(b));
  EXPECT_THAT(slow->getBlocks(), ElementsAre(c, a));
  EXPECT_EQ(a->getRegion(), region);
}

TEST_F(Elements, AOneWayReferenceToADestroyedElementReadsAsADeadHandle) {
  a->destroy();
  // The handle is still stored but no longer counts as a value, until an explicit write replaces
  // it with an empty one.
  EXPECT_EQ(node->getBlock(), a);
  EXPECT_FALSE(node->hasBlock());
  EXPECT_FALSE(node->hasPropertyValue(propertyOf<CriticalPathNode>(u"block"), Tag::PUBLIC_ACCESS));
  node->setBlock({});
  EXPECT_EQ(node->getBlock(), Block());
}

TEST_F(Elements, OnlyOrdinaryReflectionResolvesProxies) {
  const auto regionProperty = propertyOf<CriticalPath>(u"region");
  const auto nodesProperty = propertyOf<CriticalPath>(u"nodes");
  const Region regionProxy = proxyFor(region, model);
  const auto second = make<CriticalPathNode>();
  const CriticalPathNode nodeProxy = proxyFor(second, model);
  path->setRegion(regionProxy);
  path->getNodesMutable().add(nodeProxy);

  for (const Tag* raw : {&Tag::IN_MEMORY_ONLY, &Tag::NO_PROXY_RESOLVE}) {
    EXPECT_EQ(path->getPropertyValue(regionProperty, *raw).getValue<Region>(), regionProxy);
    // Raw access returns the list itself and leaves the proxies in it alone.
    EXPECT_EQ(path->getPropertyValue(nodesProperty, *raw).getCollection(), &path->getNodes());
    EXPECT_THAT(path->getNodes().getAllValuesAndProxies(), ElementsAre(node, nodeProxy));
  }
  EXPECT_EQ(read(path, regionProperty).getValue<Region>(), region);
  // Called for its side effect: ordinary access resolves the proxy and puts the element in its
  // place.
  read(path, nodesProperty);
  EXPECT_THAT(path->getNodes().getAllValuesAndProxies(), ElementsAre(node, second));
}

TEST_F(Elements, ARawWriteDropsAProxyUnresolved) {
  const auto property = propertyOf<Task>(u"region");
  const Value value = Value::createElementValue(property, region);
  NoticeLog log(model);
  for (const Tag* tag : {&Tag::PUBLIC_ACCESS, &Tag::IN_MEMORY_ONLY}) {
    fast->basicSetRegion(proxyFor(region, model));
    fast->setPropertyValue(property, value, *tag);
    EXPECT_EQ(stored(fast, u"region"), region);
    // The public setter resolves the proxy first, finds region already there and announces
    // nothing. The raw write compares with the unresolved proxy, sees a difference and gives one
    // notice.
    EXPECT_EQ(log.take().size(), tag->isRaw() ? 1 : 0);
  }
}

TEST_F(Elements, ARawWriteThatIsRefusedOrTakenBackKeepsTheProxy) {
  const Sample other;
  const auto property = propertyOf<MulticoreConfig>(u"constraint");
  const auto proxy = danglingProxy<Constraints>();
  config->setConstraint(proxy);
  const auto writeRaw = [&](const Constraints& element) {
    config->setPropertyValue(property, Value::createElementValue(property, element),
                             Tag::NO_PROXY_RESOLVE);
  };
  const auto expectProxy = [&] {
    EXPECT_EQ(stored(config, u"constraint"), proxy);
    EXPECT_EQ(proxy->getContainer(), config);
  };

  // The element lives in another model, so it cannot be contained here, and the refusal must leave
  // the proxy where it was.
  EXPECT_THAT([&] { writeRaw(other.constraints); }, Raises("ContainmentAcrossModels"));
  expectProxy();
  {
    // Left without a commit, so the write is rolled back at the end of the block.
    const Transaction attempt = model->beginTransaction(false);
    writeRaw(constraints);
    EXPECT_EQ(config->getConstraint(), constraints);
  }
  expectProxy();
  Transaction edit = model->beginTransaction(true);
  writeRaw(constraints);
  edit.commit().undo();
  expectProxy();
}

TEST_F(Elements, TheLastTopLevelConfigurationWinsTheLookup) {
  const auto second = make<MulticoreConfig>();
  make<Task>();
  // Neither a top-level element of another class nor a proxy counts, although both are made after
  // second.
  danglingProxy<MulticoreConfig>();
  EXPECT_EQ(MulticoreConfig::getMulticoreConfig(model), second);
  second->destroy();
  EXPECT_EQ(MulticoreConfig::getMulticoreConfig(model), config);
  config->destroy();
  // With no configuration left the result is an empty handle, not an error.
  EXPECT_EQ(MulticoreConfig::getMulticoreConfig(model), MulticoreConfig());
}

}  // namespace
