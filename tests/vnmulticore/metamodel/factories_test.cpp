/*
 * Checks what the registered classes and enumerations create through their factories: builders,
 * elements, and the collections for properties of different flags. The fixture's create() makes a
 * property with the wanted flags, runs the type's collection factory for it and verifies the
 * common parts, leaving the tests to fill the result. The flags choose the collection: ordered
 * gives a sequence, ordered and unique a sequence without duplicates, and no flags a set.
 */
#include <gmock/gmock.h>

#include "vnmulticore/collections/primitive_set.hpp"
#include "vnmulticore/registry_sandbox.hpp"
#include "vnmulticore/vnmulticore.hpp"

namespace {

using namespace vnmulticore;
using namespace wz::zero;
using enum support::RegistrySandbox::Flag;
using support::registeredType;
using testing::ElementsAre;

class Factories : public testing::Test {
 protected:
  // What the type's factory makes for a property with these flags. Throws unless it is a `Kind`.
  template <class Kind>
  Kind& create(const meta::Type& type, unsigned flags) {
    const meta::Property property = sandbox.createProperty(type, flags);
    // The factory returns a bare pointer that made takes over. This also deletes the collection
    // from the previous call, so a reference returned earlier must no longer be used.
    made.reset(type->getCollectionFactory()(owner, property));
    EXPECT_EQ(made->getOwner(), owner.get());
    EXPECT_EQ(made->getCollectionProperty(), property);
    EXPECT_EQ(made->getCollectionType(), type);
    EXPECT_TRUE(made->empty());
    return dynamic_cast<Kind&>(*made);
  }

  support::RegistrySandbox sandbox;
  Model model = Model::create();
  Task owner = Task::create(model, {});
  // Declared last so that it is destroyed first, while the owner, the model and the sandbox still
  // exist.
  std::unique_ptr<AbstractOwnedCollection> made;
};

TEST_F(Factories, EachClassMakesItsOwnBuilderSequencesAndSet) {
  struct Case {
    unsigned flags;
    bool isSequence;
    std::size_t sizeAfterAddingTwice;
  };
  for (const meta::Class& type : MetaPackageLibkrvnmulticore::getInstance()->classes) {
    SCOPED_TRACE(type->getDottedName());
    const auto builder = type->instantiateBuilder(model);
    EXPECT_EQ(builder->getModel(), model);
    for (const auto& property : type->getProperties()) {
      EXPECT_FALSE(builder->isSet(property->getIndex()));
    }
    const ModelElement element = builder->create({});
    EXPECT_EQ(element->getMetaClass(), type);

    // The same element is added twice, so the size shows whether duplicates are kept. A set drops
    // them even without kUnique.
    for (const Case& wanted :
         {Case{kOrdered, true, 2}, {kOrdered | kUnique, true, 1}, {0, false, 1}}) {
      auto& collection = create<ReferenceCollection>(type, wanted.flags);
      collection.genericAdd(element);
      collection.genericAdd(element);
      const GenericCollectionInterface& generic = *collection.getGenericInterface();
      EXPECT_EQ(generic.genericSize(), wanted.sizeAfterAddingTwice);
      EXPECT_EQ(generic.isSequenceInterface(), wanted.isSequence);
      EXPECT_FALSE(generic.isMapInterface() || generic.isMultimapInterface());
    }
  }
}

TEST_F(Factories, EachEnumerationMakesItsOwnSequencesAndSet) {
  const auto expectCollectionsOf = [&]<class E>(const meta::Type& type, E one, E two) {
    const auto fill = [&](auto& collection) {
      // The larger literal goes in first and again at the end, so insertion order, removal of
      // duplicates and sorting each give a different result.
      for (const E value : {two, one, two}) collection.genericAdd(Value::create(type, value));
      return std::vector<E>(collection.begin(), collection.end());
    };
    EXPECT_THAT(fill(create<PrimitiveSequence<E>>(type, kOrdered)), ElementsAre(two, one, two));
    EXPECT_THAT(fill(create<PrimitiveSequence<E>>(type, kOrdered | kUnique)),
                ElementsAre(two, one));
    EXPECT_THAT(fill(create<PrimitiveSet<E>>(type, 0)), ElementsAre(one, two));
  };
  expectCollectionsOf(registeredType(u"vnmulticore.TaskType"), TaskType::Periodic, TaskType::Init);
  expectCollectionsOf(registeredType(u"vnmulticore.CostMethod"), CostMethod::Estimation,
                      CostMethod::Profiling);
}

TEST_F(Factories, ASequenceNeverGetsTheFarEndOfItsProperty) {
  // The property blocks of Task has an opposite end on Block, so this sequence could be expected
  // to set it.
  made.reset(
      Block::metaClass()->getCollectionFactory()(owner, Task::metaClass()->getProperty(u"blocks")));
  const Block block = Block::create(model, {});
  dynamic_cast<ElementSequence<Block>&>(*made).add(block);
  EXPECT_FALSE(made->empty());
  // Adding to the sequence stores the block but leaves the block's own link to a task unset.
  EXPECT_FALSE(block->hasTask());
}

}  // namespace
