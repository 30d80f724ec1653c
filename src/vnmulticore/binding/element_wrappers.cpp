// The model classes as scripting classes. Each is declared by a fold over its member list, so a new
// property appears in scripts by itself; only a containment needs a line here, for its method.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "vnmulticore/binding/adapters.hpp"
#include "vnmulticore/binding/methods.hpp"
#include "vnmulticore/binding/wrappers.hpp"
#include "vnmulticore/model/definitions.hpp"

namespace wz::zero::bx {
namespace {

template <class X>
class WZ0WrapperInfo : public hobj::factory::HandleClassInfo<X, false> {
 public:
  WZ0WrapperInfo()
      : hobj::factory::HandleClassInfo<X, false>(std::string(X::kName),
                                                 dottedName(X::metaClass())) {}

  bool isDefinedByScript() const override { return false; }
  void releaseInstance(hobj::HOBInterface*, const void* native) noexcept override {
    releaseElement(native);
  }
  bool isHandleClass() const override { return true; }
};

}  // namespace
}  // namespace wz::zero::bx

namespace vnmulticore::bx {
namespace {

using hobj::HOBClass;
using hobj::factory::impl::AdaptedClassGetter;
using hobj::factory::impl::AdaptedClassSetter;
using hobj::factory::impl::PropertyImpl;
using wz::zero::ModelElement;

// Properties --------------------------------------------------------------------------------------

template <class M>
typename M::Type accessValue(typename M::Owner* self) {
  return (*self)->template read<M::kPointer>();
}

template <class M>
void mutateValue(typename M::Owner* self, typename M::Type value) {
  (*self)->template assign<M::kPointer>(value);
}

template <class M>
auto accessCollection(typename M::Owner* self)
    -> const std::conditional_t<M::kIsElementSequence, wz::zero::ReferenceCollection,
                                wz::zero::AbstractPrimitiveCollection>* {
  return &(*self)->template read<M::kPointer>();
}

template <class T, class X>
void addWritableProperty(HOBClass& definition, std::string_view name, T (*accessor)(X*),
                         void (*mutator)(X*, T)) {
  definition.addProperty(std::make_unique<PropertyImpl>(
      std::string(name), "", 0, std::make_unique<AdaptedClassGetter<T, X>>(accessor, nullptr),
      std::make_unique<AdaptedClassSetter<T, X>>(mutator)));
}

template <class T, class X>
void addReadOnlyCollectionProperty(HOBClass& definition, std::string_view name, T (*accessor)(X*),
                                   std::uint32_t attributes,
                                   hobj::factory::impl::ReleaseHook hook) {
  definition.addProperty(std::make_unique<PropertyImpl>(
      std::string(name), "", attributes, std::make_unique<AdaptedClassGetter<T, X>>(accessor, hook),
      nullptr));
}

// The single-valued ones first, then the collections; each by their indexes.
template <class Members>
void addProperties(HOBClass& definition) {
  for (const bool collections : {false, true}) {
    for (std::size_t index = 1; index <= Members::kCount; ++index) {
      Members::select(index, [&]<class M>(M) {
        if (M::kIsCollection != collections) return;
        if constexpr (M::kIsCollection) {
          addReadOnlyCollectionProperty(definition, M::kRow.name, accessCollection<M>, 0, nullptr);
        } else {
          addWritableProperty(definition, M::kRow.name, accessValue<M>, mutateValue<M>);
        }
      });
    }
  }
}

// Classes -----------------------------------------------------------------------------------------

template <class X, Name containment>
class CreateInto final : public CreationMethod {
  static constexpr std::size_t kPosition =
      metamodel::positionOf(metamodel::kProperties, X::kName, containment);

 public:
  CreateInto() : CreationMethod(metamodel::kProperties[kPosition]) {}

 private:
  ModelElement readOwner(const jxArray* array) const override { return kArrayTo<X>(array); }

  void place(const ModelElement& owner, const ModelElement& element) const override {
    X::Impl::Members::forEach([&]<class M>(M) {
      if constexpr (M::kPosition == kPosition) {
        wz::zero::uncheckedHandleCast<X>(owner)->template place<M::kPointer>(
            wz::zero::handleCast<typename M::Entry>(element));
      }
    });
  }
};

constexpr std::size_t countContainments(std::string_view className) {
  return static_cast<std::size_t>(
      std::ranges::count_if(metamodel::kProperties, [&](const metamodel::PropertyRow& row) {
        return row.owner == className && row.is(metamodel::kContains);
      }));
}

template <class X, class... CreationMethods>
class ElementWrapper : public wz::zero::bx::WZ0WrapperInfo<X> {
  static_assert(sizeof...(CreationMethods) == countContainments(X::kName),
                "Each containment has a creation method.");

 public:
  void defineClass(HOBClass* definition, const hobj::HOBClient*) override {
    definition->setSuperclass(hobj::internal::makeInterned("wz.zero.ModelElement"), 1, 0, 1);
    hobj::factory::detail::initStringDataTypes();
    definition->addMethod(std::make_unique<Construct>(X::metaClass()));
    addProperties<typename X::Impl::Members>(*definition);
    (definition->addMethod(std::make_unique<CreationMethods>()), ...);
    definition->addMethod(makeStaticMetaClass(X::metaClass));
  }
};

using CreateIntoNodes = CreateInto<CriticalPath, "nodes">;
using CreateIntoConstraint = CreateInto<MulticoreConfig, "constraint">;
using CreateIntoTasks = CreateInto<MulticoreConfig, "tasks">;
using CreateIntoBlocks = CreateInto<MulticoreConfig, "blocks">;
using CreateIntoRegions = CreateInto<MulticoreConfig, "regions">;
using CreateIntoCriticalPaths = CreateInto<MulticoreConfig, "criticalPaths">;

class BlockWrapper final : public ElementWrapper<Block> {};
class ConstraintsWrapper final : public ElementWrapper<Constraints> {};
class CriticalPathWrapper final : public ElementWrapper<CriticalPath, CreateIntoNodes> {};
class CriticalPathNodeWrapper final : public ElementWrapper<CriticalPathNode> {};
class RegionWrapper final : public ElementWrapper<Region> {};
class TaskWrapper final : public ElementWrapper<Task> {};

class MulticoreConfigWrapper final
    : public ElementWrapper<MulticoreConfig, CreateIntoConstraint, CreateIntoTasks,
                            CreateIntoBlocks, CreateIntoRegions, CreateIntoCriticalPaths> {
 public:
  void defineClass(HOBClass* definition, const hobj::HOBClient* client) override {
    ElementWrapper::defineClass(definition, client);
    definition->addMethod(std::make_unique<GetMulticoreConfig>());
  }
};

template <class Wrapper>
void add(hobj::HOBPackage* package) {
  package->addClass(std::make_unique<Wrapper>(), hobj::kClassInfoVersion);
}

}  // namespace

void registerBlockWrapper(hobj::HOBPackage* package) { add<BlockWrapper>(package); }
void registerConstraintsWrapper(hobj::HOBPackage* package) { add<ConstraintsWrapper>(package); }
void registerCriticalPathWrapper(hobj::HOBPackage* package) { add<CriticalPathWrapper>(package); }
void registerCriticalPathNodeWrapper(hobj::HOBPackage* package) {
  add<CriticalPathNodeWrapper>(package);
}
void registerMulticoreConfigWrapper(hobj::HOBPackage* package) {
  add<MulticoreConfigWrapper>(package);
}
void registerRegionWrapper(hobj::HOBPackage* package) { add<RegionWrapper>(package); }
void registerTaskWrapper(hobj::HOBPackage* package) { add<TaskWrapper>(package); }

}  // namespace vnmulticore::bx
