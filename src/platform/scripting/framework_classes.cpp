// The framework's own scripting classes, which are there as soon as this library is loaded:
//
//   wz.zero.Model              constructed without arguments; its elements go when it does
//   wz.zero.ModelElement       the property `uuid`
//   wz.zero.meta.Class         the properties `name` and `qualifiedName`
//   wz.zero.Sequence           the methods `size`, `at`, `add` and `removeAt`; indexes start at 1
//   wz.zero.PrimitiveSequence  the same, for values
#include <initializer_list>
#include <utility>

#include "platform/arrays/reading.hpp"
#include "platform/classes/factory.hpp"
#include "platform/classes/package.hpp"
#include "platform/scripting/elements.hpp"
#include "platform/scripting/empty_parent_package.hpp"
#include "platform/scripting/errors.hpp"
#include "platform/scripting/values.hpp"

namespace wz::zero::bx {
namespace {

using hobj::HOBClass;
using hobj::HOBInterface;
using hobj::factory::impl::Invoker;
using hobj::factory::impl::validateSelfPointer;
using Inputs = const jxArray* const*;

// Members -----------------------------------------------------------------------------------------

template <class X>
class TextGetter final : public hobj::factory::impl::Getter {
 public:
  using Accessor = std::u16string(const X&);

  explicit TextGetter(Accessor* accessor) : m_accessor(accessor) {}

  hobj::Word get(HOBInterface* self) const override {
    const X element = unwrap<X>(self);
    validateSelfPointer(&element);
    return hobj::toWord(jxCreateString_UTF16(m_accessor(element)));
  }
  const char* getTypeName() const override { return hobj::factory::kStringType; }
  void disposeResult(void*, hobj::Word result) const noexcept override {
    jxDestroyArray(hobj::fromWord<jxArray*>(result));
  }
  hobj::Enumeration<HOBInterface*> enumerateInterfaces(HOBInterface*) const override {
    return hobj::Enumeration<HOBInterface*>();
  }

 private:
  Accessor* m_accessor;
};

template <class X>
void addText(HOBClass& definition, const char* name, typename TextGetter<X>::Accessor* accessor) {
  definition.addProperty(std::make_unique<hobj::factory::impl::PropertyImpl>(
      name, "", 0, std::make_unique<TextGetter<X>>(accessor), nullptr));
}

void addMethod(HOBClass& definition, const char* name, Invoker invoker, const char* result,
               const char* self = nullptr, const char* argument = nullptr) {
  using hobj::factory::MethodAttributes;
  hobj::HOBMethodSignaturePtr signature;
  Invoker::createSignature(signature, "", result, self, argument);
  definition.addMethod(std::make_unique<hobj::factory::impl::MethodImpl>(
      name, MethodAttributes{MethodAttributes::kInstance}, "", std::move(signature), invoker));
}

// Elements ----------------------------------------------------------------------------------------

void invokeModelFactory(const Invoker& invoker, HOBInterface*, int*, jxArray** outputs, int,
                        Inputs) {
  const Model model = invoker.target<decltype(Model::create)>()({});
  announceConstructed(model, Model::metaClass(), outputs[0]);
}

void defineModel(HOBClass& definition) {
  addMethod(definition, "Model", {invokeModelFactory, Model::create},
            dottedName(Model::metaClass()));
}

void defineModelElement(HOBClass& definition) {
  addText<ModelElement>(definition, "uuid", [](const auto& self) { return self->identifier(); });
}

void defineMetaClass(HOBClass& definition) {
  definition.setSuperclass(hobj::internal::makeInterned(dottedName(ModelElement::metaClass())), 1,
                           0, 1);
  addText<meta::Class>(definition, "name", [](const auto& self) { return self->getName(); });
  addText<meta::Class>(definition, "qualifiedName",
                       [](const auto& self) { return self->getQualifiedName(); });
}

// Sequences ---------------------------------------------------------------------------------------

class ElementList {
 public:
  static constexpr const char* kClass = kSequenceClass;

  explicit ElementList(AbstractOwnedCollection& collection)
      : m_entries(static_cast<GenericSequenceInterface&>(
            *static_cast<ReferenceCollection&>(collection).getGenericInterface())) {}

  std::size_t size() const { return m_entries.genericSize(); }
  jxArray at(std::size_t index) const {
    return std::move(*announceElement(m_entries.genericAt(index), ModelElement::metaClass()));
  }
  void add(const jxArray& entry) const {
    // The sequence itself would pass over an empty handle in silence.
    const auto element = toValue(entry, ModelElement::metaClass()).getValue<ModelElement>();
    validateSelfPointer(&element);
    m_entries.genericAdd(element);
  }
  void removeAt(std::size_t index) const { m_entries.genericRemoveAt(index); }

 private:
  GenericSequenceInterface& m_entries;
};

class ValueList {
 public:
  static constexpr const char* kClass = kPrimitiveSequenceClass;

  explicit ValueList(AbstractOwnedCollection& collection)
      : m_values(static_cast<AbstractPrimitiveCollection&>(collection)),
        m_entries(
            static_cast<GenericPrimitiveSequenceInterface&>(*m_values.getGenericInterface())) {}

  std::size_t size() const { return m_values.size(); }
  jxArray at(std::size_t index) const { return toArray(m_entries.genericAt(index)); }
  void add(const jxArray& entry) const {
    m_values.genericAdd(toValue(entry, m_values.getCollectionType()));
  }
  void removeAt(std::size_t index) const { m_entries.genericRemoveAt(index); }

 private:
  AbstractPrimitiveCollection& m_values;
  GenericPrimitiveSequenceInterface& m_entries;
};

// From a script's index to the framework's, which starts at 0.
std::size_t toIndex(const jxArray& array, std::size_t size) {
  const auto index = matrix::toNumber<std::int64_t>(array);
  if (index < 1 || std::cmp_greater(index, size)) {
    foundation::core::except::raise(errors::kIndexOutOfRange, index, size);
  }
  return static_cast<std::size_t>(index - 1);
}

// Gives null if it has no result, and so takes no memory after it has changed the list.
template <class List>
using ListMethod = jxArray*(const List& self, Inputs arguments);

template <class List>
void invokeOnList(const Invoker& invoker, HOBInterface*, int*, jxArray** outputs, int,
                  Inputs inputs) {
  const List self(arrayToCollection(inputs[0], List::kClass));
  outputs[0] = invoker.target<ListMethod<List>>()(self, inputs + 1);
}

template <class List>
void defineList(HOBClass& definition) {
  const auto add = [&](const char* name, const char* result, const char* argument,
                       ListMethod<List>* method) {
    addMethod(definition, name, {invokeOnList<List>, method}, result, List::kClass, argument);
  };
  add("size", "uint64", nullptr, [](const List& self, Inputs) {
    return new jxArray(jxArray::scalar<std::uint64_t>(self.size()));
  });
  add("at", "any", "int64", [](const List& self, Inputs arguments) {
    return new jxArray(self.at(toIndex(*arguments[0], self.size())));
  });
  add("add", nullptr, "any", [](const List& self, Inputs arguments) -> jxArray* {
    self.add(*arguments[0]);
    return nullptr;
  });
  add("removeAt", nullptr, "int64", [](const List& self, Inputs arguments) -> jxArray* {
    self.removeAt(toIndex(*arguments[0], self.size()));
    return nullptr;
  });
}

// Packages ----------------------------------------------------------------------------------------

struct ClassRow {
  std::string_view package;
  const char* name;
  void (*define)(HOBClass& definition);
  void (*release)(const void* native) noexcept;
};

constexpr ClassRow kClasses[] = {
    {"wz.zero", "Model", defineModel, releaseElement},
    {"wz.zero", "ModelElement", defineModelElement, releaseElement},
    {"wz.zero", "Sequence", defineList<ElementList>, releaseCollection},
    {"wz.zero", "PrimitiveSequence", defineList<ValueList>, releaseCollection},
    {"wz.zero.meta", "Class", defineMetaClass, releaseElement},
};

class FrameworkClassInfo final : public hobj::factory::HobjFactoryClassInfo {
 public:
  explicit FrameworkClassInfo(const ClassRow& row)
      : HobjFactoryClassInfo(row.name, std::string(row.package) + '.' + row.name), m_row(row) {}

  void defineClass(HOBClass* definition, const hobj::HOBClient*) override {
    m_row.define(*definition);
  }
  bool isDefinedByScript() const override { return false; }
  void releaseInstance(HOBInterface*, const void* native) noexcept override {
    m_row.release(native);
  }
  bool isHandleClass() const override { return true; }

 private:
  const ClassRow& m_row;
};

class FrameworkPackage final : public EmptyParentPackage {
 public:
  explicit FrameworkPackage(const char* name) : EmptyParentPackage(name), m_qualifiedName(name) {}

  void initializePackage(hobj::HOBPackage* package) override {
    for (const ClassRow& row : kClasses) {
      if (row.package != m_qualifiedName) continue;
      package->addClass(std::make_unique<FrameworkClassInfo>(row), hobj::kClassInfoVersion);
    }
  }

 private:
  std::string_view m_qualifiedName;
};

const struct FrameworkPackages {
  FrameworkPackages() {
    for (const char* name : {"wz.zero", "wz.zero.meta"}) {
      EmptyParentPackage::registerPackage(std::make_unique<FrameworkPackage>(name));
    }
  }
} kFrameworkPackages;

}  // namespace
}  // namespace wz::zero::bx
