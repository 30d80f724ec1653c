// One row for each property proves that its named members are wired to it, and to no other.

#include <gmock/gmock.h>

#include <set>

#include "support/model_state.hpp"
#include "support/raises.hpp"
#include "support/sample.hpp"

namespace {

using namespace support;
using namespace vnmulticore;
using namespace wz::zero;

// Takes the rows of class `X`, and fails if a property has none.
template <class X>
class Rows {
 public:
  using Impl = typename X::Impl;
  using Part = typename Impl::BuilderImpl;
  using Builder = typename X::Builder;
  // The second parameter says what the attribute hangs on: the class itself, as with `X::path()`,
  // or one running query, as with `in.path`. A row takes one of each.
  template <class T, class Attachment>
  using Queried = query::AbstractConstrainable<T, Attachment>;
  template <class T>
  using Static = Queried<T, query::MetaclassAttachment<X>>;
  template <class T>
  using Attached = Queried<T, query::InstanceAttachment>;

  // The fixture owns the rows, so this runs once the test body is over. Names are kept in a set,
  // so a property with two rows counts once and can't make up for a missing one.
  ~Rows() { EXPECT_EQ(m_seen.size(), X::metaClass()->getProperties().size()); }

  // Begins the row of a property, with a fresh element.
  Rows& operator()(std::u16string_view name) {
    m_property = propertyOf<X>(name);
    m_seen.emplace(name);
    // Checks of initial values and empty references rely on this: nothing an earlier row has set
    // can show in the new element.
    m_element = X::create(m_model, {});
    return *this;
  }
  template <class T>
  Rows& operator()(std::u16string_view name, const Static<T>& ofClass, const Attached<T>& ofQuery) {
    (*this)(name);
    // Only the property behind each attribute is compared; no query is run here.
    check(ofClass.getProperty() == m_property, "static query attribute");
    check(ofQuery.getProperty() == m_property, "query attribute");
    return *this;
  }

  // `T` is deduced from `getGiven`, since `type_identity_t` keeps `initial` out of deduction. That
  // lets a row write u"" or 0 and have it converted. `Result` is free, so the getter may return a
  // reference, but both setters must take the same `Argument`.
  template <class T, class Result, class Argument>
  void attribute(const std::type_identity_t<T>& initial, Result (Impl::*get)() const,
                 void (Impl::*set)(Argument), T (Part::*getGiven)() const,
                 void (Part::*give)(Argument)) {
    // It has to differ from the initial value, or a setter that does nothing would pass.
    const T value = unlike(initial);
    check((impl().*get)() == initial, "initial value");
    (impl().*set)(value);
    // Reads by way of the property and not the named getter. If getter and setter were both wired
    // to the same wrong property, they would agree with each other, and only this check would
    // fail.
    check(reflected().template getValue<T>() == value, "setter");
    check((impl().*get)() == value, "getter");

    Builder builder(m_model);
    Part& part = builder.getBuilderImpl();
    (part.*give)(value);
    // The value has been given, but the property isn't flagged as set yet, so the getter must
    // still answer with the initial one.
    check((part.*getGiven)() == initial, "builder's getter without the flag");
    // This flags the property and also writes the initial value into it, so the named setter must
    // run again before the getter can be expected to return `value`.
    builder.setOrAdd(m_property, Value::create(m_property->getType(), initial));
    (part.*give)(value);
    check((part.*getGiven)() == value, "builder's getter");
    build(builder);
    check((impl().*get)() == value, "builder's setter");
  }

  // `R` must be the same in all four members, so a member of another reference type fails to
  // compile. Returning the rows lets `given` or `children` follow.
  template <class R>
  Rows& reference(R (Impl::*get)() const, bool (Impl::*has)() const, void (Impl::*set)(const R&),
                  void (Impl::*basicSet)(const R&)) {
    const R target = R::create(m_model, {});
    check(!(impl().*has)(), "test when empty");
    (impl().*set)(target);
    check(reflected().template getValue<R>() == target && linksAgree(m_model), "setter");
    check((impl().*get)() == target && (impl().*has)(), "getter and test");

    // This transaction is never committed. The reference still holds `target` from the setter
    // above, so finding it empty proves that the basic setter wrote, and the empty log proves that
    // it did so without a notice.
    const Transaction attempt = m_model->beginTransaction(false);
    NoticeLog log(m_model);
    (impl().*basicSet)({});
    check(!(impl().*has)() && log.take().empty(), "basic setter");
    return *this;
  }

  template <class List>
  Rows& list(const List& (Impl::*get)() const, List& (Impl::*getMutable)(),
             bool (Impl::*has)() const) {
    // Tells lists of elements from lists of plain values such as ports. It picks the way to add an
    // entry and the outcome expected of a proxy.
    constexpr bool kOfElements = std::derived_from<List, ReferenceCollection>;
    // Compares addresses: the getter must hand out the very collection that the property holds,
    // not an equal copy.
    check(&(impl().*get)() == reflected().getCollection(), "getter");
    check(!(impl().*has)(), "test when empty");
    // Has to be decided at compile time, because a list of numbers has no element type to create,
    // and a list of elements can't take a 1.
    if constexpr (kOfElements) {
      (impl().*getMutable)().add(List::value_type::create(m_model, {}));
    } else {
      (impl().*getMutable)().push_back(1);
    }
    check(!(impl().*get)().empty() && (impl().*has)(), "mutable getter and test");

    const X proxy = proxyFor(m_element, m_model);
    // `Matches` turns the matcher into a predicate, so that its answer can be compared with
    // `kOfElements`. A list of elements must refuse a proxy, even through the const getter, and a
    // list of plain values must not.
    const auto refused = testing::Matches(Raises("CannotModifyProxy"));
    check(refused([&] { (proxy.get()->*get)(); }) == kOfElements, "getter of a proxy");
    check(refused([&] { (proxy.get()->*getMutable)(); }) == kOfElements, "mutable one of a proxy");
    return *this;
  }

  // The builder's side of a reference, or of a list with `clear`. A named operation does not flag
  // its property, so `setOrAdd` goes first.
  template <class R>
  void given(void (Part::*give)(const R&), void (Part::*clear)() = nullptr) {
    const R target = R::create(m_model, {});
    Builder builder(m_model);
    // Flags the property with some other element, which must be gone in the end. A single
    // reference is overwritten by `give`; a list has to be cleared first, or two entries would be
    // left instead of `target` alone.
    builder.setOrAdd(m_property, Value::createElementValue(m_property, R::create(m_model, {})));
    if (clear) (builder.getBuilderImpl().*clear)();
    (builder.getBuilderImpl().*give)(target);
    build(builder);
    check(entries() == std::vector<ModelElement>{target}, "builder's operations");
  }

  template <class R>
  void children(R (Impl::*createInto)(BuilderWrapperOf<R>, const boost::uuids::uuid&),
                void (Part::*give)(ChildBuilder), void (Part::*clear)() = nullptr) {
    const auto uuid = newUuid();
    const R created = (impl().*createInto)(typename R::Builder(), uuid);
    // `back()` suits both kinds. After `list` has added one entry, the created child is the second
    // and last; for a single reference it is the sole entry and must have taken the place of the
    // old one.
    check(created->getUuid() == uuid && entries().back() == created, "creation into it");

    Builder builder(m_model);
    ChildBuilder first = std::make_unique<typename R::Builder>();
    // Gives the builder a child to lose, and flags the property for the whole of this function. A
    // list then drops the child by `clear`, a single reference by being given null.
    builder.setOrAdd(m_property, first);
    if (clear) {
      (builder.getBuilderImpl().*clear)();
    } else {
      (builder.getBuilderImpl().*give)(nullptr);
    }
    build(builder);
    check(!impl().hasPropertyValue(m_property, Tag::PUBLIC_ACCESS), "builder's clearing");
    (builder.getBuilderImpl().*give)(std::make_unique<typename R::Builder>());
    build(builder);
    // For a single reference `entries()` has size 1 even when it is empty, so the test of the
    // entry itself is what counts there.
    check(entries().size() == 1 && entries()[0], "builder's child");
  }

 private:
  template <class T>
  static T unlike(const T& value) {
    // Examples: u"" becomes u"x", false becomes true, 25 becomes 26 and 0.0 becomes 1.0. An
    // enumerator becomes the one numbered next, so a row must not start from the last.
    if constexpr (std::is_same_v<T, std::u16string>) {
      return value + u"x";
    } else if constexpr (std::is_same_v<T, bool>) {
      // The numeric branch wouldn't do for true: 1 + 1 is 2, which converts back to true.
      return !value;
    } else {
      return static_cast<T>(static_cast<int>(value) + 1);
    }
  }

  Impl& impl() const { return *m_element.get(); }
  // Replaces the element of the row, so `impl`, `reflected` and `entries` look at the new one from
  // here on. The builder can be used again, as `children` does.
  void build(Builder& builder) { m_element = handleCast<X>(builder.create({})); }
  Value reflected() const { return impl().getPropertyValue(m_property, Tag::PUBLIC_ACCESS); }
  std::vector<ModelElement> entries() const {
    // An empty reference yields one empty element, not an empty vector.
    if (!m_property->isMany()) return {reflected().template getValue<ModelElement>()};
    // The cast throws `std::bad_cast` for a list of plain values, so `given` and `children` must
    // not follow the row of one.
    return dynamic_cast<ReferenceCollection&>(*reflected().getCollection()).getAllValues();
  }
  void check(bool holds, const char* what) const {
    // Expects rather than asserts, so one mismatch doesn't hide the others of its row.
    EXPECT_TRUE(holds) << what << " of " << testing::PrintToString(m_property->getName());
  }

  // Must stay ahead of the query, which is built from it, just as the query must stay ahead of
  // `in`: members are initialized in the order of their declaration.
  Model m_model = Model::create();
  query::Query<X> m_query{m_model};
  std::set<std::u16string> m_seen;
  meta::Property m_property;
  X m_element;

 public:
  const typename X::Constrainables in{m_query, X::metaClass(),
                                      query::SearchClassMatchMode::ExactClass};
};

// Each test gets a new fixture, and with it a model and a set of seen names of its own. `in` is
// bound to a member of `row`, so `row` has to be declared first.
template <class Class>
struct NamedMembers : testing::Test {
  using X = Class;
  using I = typename X::Impl;
  using B = typename I::BuilderImpl;

  Rows<X> row;
  const typename X::Constrainables& in = row.in;
};

using BlockMembers = NamedMembers<Block>;
using ConstraintsMembers = NamedMembers<Constraints>;
using CriticalPathMembers = NamedMembers<CriticalPath>;
using CriticalPathNodeMembers = NamedMembers<CriticalPathNode>;
using MulticoreConfigMembers = NamedMembers<MulticoreConfig>;
using RegionMembers = NamedMembers<Region>;
using TaskMembers = NamedMembers<Task>;

TEST_F(BlockMembers, AreWiredToTheirProperties) {
  row(u"path", X::path(), in.path)
      .attribute(u"", &I::getPath, &I::setPath, &B::getPath, &B::doSetPath);
  row(u"compPath", X::compPath(), in.compPath)
      .attribute(u"", &I::getCompPath, &I::setCompPath, &B::getCompPath, &B::doSetCompPath);
  row(u"cost", X::cost(), in.cost)
      .attribute(0, &I::getCost, &I::setCost, &B::getCost, &B::doSetCost);
  row(u"userCost", X::userCost(), in.userCost)
      .attribute(0, &I::getUserCost, &I::setUserCost, &B::getUserCost, &B::doSetUserCost);
  row(u"allowUserCost", X::allowUserCost(), in.allowUserCost)
      .attribute(false, &I::getAllowUserCost, &I::setAllowUserCost, &B::getAllowUserCost,
                 &B::doSetAllowUserCost);
  row(u"pipelineStage", X::pipelineStage(), in.pipelineStage)
      .attribute(0, &I::getPipelineStage, &I::setPipelineStage, &B::getPipelineStage,
                 &B::doSetPipelineStage);
  row(u"isHidden", X::isHidden(), in.isHidden)
      .attribute(false, &I::getIsHidden, &I::setIsHidden, &B::getIsHidden, &B::doSetIsHidden);
  // `given` takes the builder's operation that accepts a finished element; `children` takes the
  // one that accepts a child builder. The type of `doSetTask` decides which of them compiles.
  row(u"task", X::task(), in.task)
      .reference(&I::getTask, &I::hasTask, &I::setTask, &I::basicSetTask)
      .given(&B::doSetTask);
  row(u"region", X::region(), in.region)
      .reference(&I::getRegion, &I::hasRegion, &I::setRegion, &I::basicSetRegion)
      .given(&B::doSetRegion);
}

TEST_F(ConstraintsMembers, AreWiredToTheirProperties) {
  // Starts from 25, not zero, so the setters are tried with 26.
  row(u"threshold", X::threshold(), in.threshold)
      .attribute(25, &I::getThreshold, &I::setThreshold, &B::getThreshold, &B::doSetThreshold);
  row(u"autoThreshold", X::autoThreshold(), in.autoThreshold)
      .attribute(true, &I::getAutoThreshold, &I::setAutoThreshold, &B::getAutoThreshold,
                 &B::doSetAutoThreshold);
  row(u"numCores", X::numCores(), in.numCores)
      .attribute(0, &I::getNumCores, &I::setNumCores, &B::getNumCores, &B::doSetNumCores);
  row(u"autoNumCores", X::autoNumCores(), in.autoNumCores)
      .attribute(true, &I::getAutoNumCores, &I::setAutoNumCores, &B::getAutoNumCores,
                 &B::doSetAutoNumCores);
  row(u"enablePipelining", X::enablePipelining(), in.enablePipelining)
      .attribute(true, &I::getEnablePipelining, &I::setEnablePipelining, &B::getEnablePipelining,
                 &B::doSetEnablePipelining);
  row(u"designLatency", X::designLatency(), in.designLatency)
      .attribute(0, &I::getDesignLatency, &I::setDesignLatency, &B::getDesignLatency,
                 &B::doSetDesignLatency);
}

TEST_F(CriticalPathMembers, AreWiredToTheirProperties) {
  row(u"cost", X::cost(), in.cost)
      .attribute(0, &I::getCost, &I::setCost, &B::getCost, &B::doSetCost);
  row(u"region", X::region(), in.region)
      .reference(&I::getRegion, &I::hasRegion, &I::setRegion, &I::basicSetRegion)
      .given(&B::doSetRegion);
  // The list check leaves one node in the element, so the node made by `createIntoNodes` comes
  // second.
  row(u"nodes", X::nodes(), in.nodes)
      .list(&I::getNodes, &I::getNodesMutable, &I::hasNodes)
      .children(&I::createIntoNodes, &B::doAddNodes, &B::doClearNodes);
}

TEST_F(CriticalPathNodeMembers, AreWiredToTheirProperties) {
  // Names no query attributes, so just the list is checked. Nothing can be chained after it,
  // because ports are numbers and not elements.
  row(u"ports").list(&I::getPorts, &I::getPortsMutable, &I::hasPorts);
  row(u"block", X::block(), in.block)
      .reference(&I::getBlock, &I::hasBlock, &I::setBlock, &I::basicSetBlock)
      .given(&B::doSetBlock);
}

TEST_F(MulticoreConfigMembers, AreWiredToTheirProperties) {
  row(u"modelName", X::modelName(), in.modelName)
      .attribute(u"", &I::getModelName, &I::setModelName, &B::getModelName, &B::doSetModelName);
  row(u"costMethod", X::costMethod(), in.costMethod)
      .attribute(CostMethod::Estimation, &I::getCostMethod, &I::setCostMethod, &B::getCostMethod,
                 &B::doSetCostMethod);
  // A single child: it is checked as a reference first and then as something built in place. With
  // no clearing operation to pass, `children` clears it by giving null.
  row(u"constraint", X::constraint(), in.constraint)
      .reference(&I::getConstraint, &I::hasConstraint, &I::setConstraint, &I::basicSetConstraint)
      .children(&I::createIntoConstraint, &B::doSetConstraint);
  row(u"tasks", X::tasks(), in.tasks)
      .list(&I::getTasks, &I::getTasksMutable, &I::hasTasks)
      .children(&I::createIntoTasks, &B::doAddTasks, &B::doClearTasks);
  row(u"blocks", X::blocks(), in.blocks)
      .list(&I::getBlocks, &I::getBlocksMutable, &I::hasBlocks)
      .children(&I::createIntoBlocks, &B::doAddBlocks, &B::doClearBlocks);
  row(u"regions", X::regions(), in.regions)
      .list(&I::getRegions, &I::getRegionsMutable, &I::hasRegions)
      .children(&I::createIntoRegions, &B::doAddRegions, &B::doClearRegions);
  row(u"criticalPaths", X::criticalPaths(), in.criticalPaths)
      .list(&I::getCriticalPaths, &I::getCriticalPathsMutable, &I::hasCriticalPaths)
      .children(&I::createIntoCriticalPaths, &B::doAddCriticalPaths, &B::doClearCriticalPaths);
}

TEST_F(RegionMembers, AreWiredToTheirProperties) {
  row(u"displayName", X::displayName(), in.displayName)
      .attribute(u"", &I::getDisplayName, &I::setDisplayName, &B::getDisplayName,
                 &B::doSetDisplayName);
  row(u"parentSystem", X::parentSystem(), in.parentSystem)
      .attribute(u"", &I::getParentSystem, &I::setParentSystem, &B::getParentSystem,
                 &B::doSetParentSystem);
  row(u"cost", X::cost(), in.cost)
      .attribute(0, &I::getCost, &I::setCost, &B::getCost, &B::doSetCost);
  // The numeric branch of `unlike` goes through int, which takes 0.0 to 1.0.
  row(u"share", X::share(), in.share)
      .attribute(0.0, &I::getShare, &I::setShare, &B::getShare, &B::doSetShare);
  row(u"numTasks", X::numTasks(), in.numTasks)
      .attribute(0, &I::getNumTasks, &I::setNumTasks, &B::getNumTasks, &B::doSetNumTasks);
  row(u"designLatency", X::designLatency(), in.designLatency)
      .attribute(0, &I::getDesignLatency, &I::setDesignLatency, &B::getDesignLatency,
                 &B::doSetDesignLatency);
  row(u"optimalLatency", X::optimalLatency(), in.optimalLatency)
      .attribute(0, &I::getOptimalLatency, &I::setOptimalLatency, &B::getOptimalLatency,
                 &B::doSetOptimalLatency);
  row(u"compiled", X::compiled(), in.compiled)
      .attribute(false, &I::getCompiled, &I::setCompiled, &B::getCompiled, &B::doSetCompiled);
  // These blocks are given as finished elements, unlike those of the config, which are given as
  // child builders.
  row(u"blocks", X::blocks(), in.blocks)
      .list(&I::getBlocks, &I::getBlocksMutable, &I::hasBlocks)
      .given(&B::doAddBlocks, &B::doClearBlocks);
}

TEST_F(TaskMembers, AreWiredToTheirProperties) {
  row(u"name", X::name(), in.name)
      .attribute(u"", &I::getName, &I::setName, &B::getName, &B::doSetName);
  row(u"taskId", X::taskId(), in.taskId)
      .attribute(0, &I::getTaskId, &I::setTaskId, &B::getTaskId, &B::doSetTaskId);
  // Tried with the enumerator that follows `Periodic`.
  row(u"type", X::type(), in.type)
      .attribute(TaskType::Periodic, &I::getType, &I::setType, &B::getType, &B::doSetType);
  row(u"cost", X::cost(), in.cost)
      .attribute(0, &I::getCost, &I::setCost, &B::getCost, &B::doSetCost);
  row(u"region", X::region(), in.region)
      .reference(&I::getRegion, &I::hasRegion, &I::setRegion, &I::basicSetRegion)
      .given(&B::doSetRegion);
  row(u"blocks", X::blocks(), in.blocks)
      .list(&I::getBlocks, &I::getBlocksMutable, &I::hasBlocks)
      .given(&B::doAddBlocks, &B::doClearBlocks);
}

}  // namespace
