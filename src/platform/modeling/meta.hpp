// The elements that describe a data model. They live in the meta registry's model, so building them
// is part of a transaction, and each is contained by the one that owns it: destroying a package
// destroys all that it describes. They are changed only under the registry's lock, with its model
// thawed; once their package is registered, any thread may read them.
#pragma once

#include <boost/optional.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/catalog.hpp"
#include "platform/modeling/collection.hpp"

namespace wz::zero::meta {

// The caller owns the collection.
using CollectionFactory = AbstractOwnedCollection* (*)(const ModelElement& owner,
                                                       const Property& property);
using BuilderFactory = std::unique_ptr<ModelElement::Builder> (*)(const Model& model);

enum class ValueFlags { Single = 1, Many = 2 };

class NamedElement::Impl : public ModelElement::Impl {
 public:
  const Class& getMetaClass() const override;

  const std::u16string& getName() const noexcept { return m_name; }
  void setName(std::u16string name) { store(m_name, std::move(name)); }

  // The live elements of class `X` that this one owns, in the order in which it got them.
  template <class X>
  std::vector<X> getOwned() const {
    std::vector<X> owned;
    for (const NamedElement& element : m_owned) {
      X candidate = handleCast<X>(element);
      if (candidate && candidate->getContainer().get() == this) owned.push_back(candidate);
    }
    return owned;
  }

  void doDestroy(bool notify, bool disassociate) override;
  void basicDisassociateAll() override { store(m_owned, {}); }

 protected:
  // `kind` is the name of the derived class.
  Impl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name,
       std::string_view kind);

  void setOwner(const NamedElement& owner);

 private:
  std::u16string m_name;
  std::string_view m_kind;
  std::vector<NamedElement> m_owned;
};

class UriList final : public AbstractOwnedCollection {
 public:
  explicit UriList(ModelElement::Impl* owner) : AbstractOwnedCollection(owner, {}) {}

  Type getCollectionType() const override;
  bool empty() const override { return m_uris.empty(); }
  void copyContents(const AbstractOwnedCollection& source) override;

  const std::vector<std::string>& getValues() const noexcept { return m_uris; }
  // The caller opens the bracket.
  void assign(std::vector<std::string> uris) { exchange(m_uris, std::move(uris)); }

 private:
  std::vector<std::string> m_uris;
};

class Package::Impl final : public NamedElement::Impl {
 public:
  Impl(const Model& model, const boost::uuids::uuid& uuid)
      : NamedElement::Impl(model, uuid, {}, "Package") {}

  const std::string& getUri() const noexcept { return m_uri; }
  void setUri(std::string uri) { store(m_uri, std::move(uri)); }
  const UriList& getImportedPackageURIs() const noexcept { return m_imports; }
  UriList& getImportedPackageURIsMutable() noexcept { return m_imports; }
  Package getParentPackage() const { return handleCast<Package>(getContainer()); }
  void setParentPackage(const Package& package) { setOwner(package); }

 private:
  std::string m_uri;
  UriList m_imports{this};
};

class Type::Impl : public NamedElement::Impl {
 public:
  // The package's name and the type's, joined by a dot.
  virtual std::u16string getQualifiedName() const;
  Package getOwningPackage() const { return handleCast<Package>(getContainer()); }
  void setOwningPackage(const Package& package) { setOwner(package); }

  // Whether this is `type`, or a subclass of it.
  virtual bool conformsTo(const Type& type) const { return type.get() == this; }

  // What the meta registry was told; null or empty until then.
  CollectionFactory getCollectionFactory() const noexcept { return m_collectionFactory; }
  BuilderFactory getBuilderFactory() const noexcept { return m_builderFactory; }
  const std::string& getDottedName() const noexcept { return m_dottedName; }

  void basicDisassociateAll() override;

 protected:
  using NamedElement::Impl::Impl;

 private:
  friend class MetaRegistry;

  CollectionFactory m_collectionFactory = nullptr;
  BuilderFactory m_builderFactory = nullptr;
  std::string m_dottedName;
};

class PrimitiveType::Impl final : public Type::Impl {
 public:
  Impl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name)
      : Type::Impl(model, uuid, std::move(name), "PrimitiveType") {}
};

class EnumLiteral::Impl final : public NamedElement::Impl {
 public:
  Impl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name, std::int32_t value)
      : NamedElement::Impl(model, uuid, std::move(name), "EnumLiteral"), m_value(value) {}

  std::int32_t getValue() const noexcept { return m_value; }
  const boost::optional<std::u16string>& getPublicId() const noexcept { return m_publicId; }
  void setPublicId(boost::optional<std::u16string> id) { store(m_publicId, std::move(id)); }
  const std::u16string& getPublicIdOrName() const { return m_publicId ? *m_publicId : getName(); }
  Enum getParentEnum() const;
  void setParentEnum(const Enum& enumeration);

 private:
  std::int32_t m_value;
  boost::optional<std::u16string> m_publicId;
};

class Enum::Impl final : public Type::Impl {
 public:
  using Literals = std::map<std::u16string, EnumLiteral, std::less<>>;

  Impl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name)
      : Type::Impl(model, uuid, std::move(name), "Enum") {}

  const PrimitiveType& getUnderlyingType() const noexcept { return m_underlyingType; }
  void setUnderlyingType(const PrimitiveType& type) { store(m_underlyingType, type); }

  // By name. The lookups give the first match in this order, or an empty handle.
  const Literals& getLiterals() const noexcept { return m_literals; }
  EnumLiteral getLiteralByValue(std::int32_t value) const;
  // A literal without a public identifier is found by its name.
  EnumLiteral getLiteralByPublicId(std::u16string_view id) const;

 private:
  friend class EnumLiteral::Impl;

  PrimitiveType m_underlyingType;
  Literals m_literals;
};

class StructuredType::Impl : public Type::Impl {
 public:
  // In the order of their indexes, which start at 1.
  const std::vector<Property>& getProperties() const noexcept { return m_properties; }
  // Empty if there is none of that name.
  Property getProperty(std::u16string_view name) const;

  bool has(const Property& property) const noexcept;
  void checkHas(const Property& property) const;
  // Raises `error` with the names of the property and of this type, if `checkHas` lets it pass.
  [[noreturn]] void refuse(const Property& property,
                           const resource_core::CatalogEntry& error) const;

  void basicDisassociateAll() override;

 protected:
  using Type::Impl::Impl;

 private:
  friend class Property::Impl;

  std::vector<Property> m_properties;
};

class Class::Impl final : public StructuredType::Impl {
 public:
  Impl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name,
       std::u16string qualifiedName, bool abstract);

  std::u16string getQualifiedName() const override { return m_qualifiedName; }
  bool conformsTo(const Type& type) const override;
  bool isAbstract() const noexcept { return m_abstract; }
  const Class& getSuperclass() const noexcept { return m_superclass; }
  void setSuperclass(const Class& superclass) { store(m_superclass, superclass); }

  std::unique_ptr<ModelElement::Builder> instantiateBuilder(const Model& model) const;

 private:
  std::u16string m_qualifiedName;
  Class m_superclass;
  bool m_abstract;
};

class TypedElement::Impl : public NamedElement::Impl {
 public:
  const Type& getType() const noexcept { return m_type; }
  void setType(const Type& type) { store(m_type, type); }
  bool isOrdered() const noexcept { return m_ordered; }
  void setIsOrdered(bool ordered) { store(m_ordered, ordered); }
  unsigned getLower() const noexcept { return m_lower; }
  void setLower(unsigned lower) { store(m_lower, lower); }
  unsigned getUpper() const noexcept { return m_upper; }
  void setUpper(unsigned upper) { store(m_upper, upper); }

 protected:
  using NamedElement::Impl::Impl;

 private:
  Type m_type;
  unsigned m_lower = 0;
  unsigned m_upper = 0;
  bool m_ordered = false;
};

class Property::Impl final : public TypedElement::Impl {
 public:
  using DefaultText = boost::optional<std::u16string>;

  Impl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name, ValueFlags flags,
       bool composite);

  bool isMany() const noexcept { return m_many; }
  bool isComposite() const noexcept { return m_composite; }
  std::size_t getIndex() const noexcept { return m_index; }
  void setIndex(std::size_t index) { store(m_index, index); }
  StructuredType getOwningType() const { return handleCast<StructuredType>(getContainer()); }
  void setOwningType(const StructuredType& type);
  const Property& getOpposite() const noexcept { return m_opposite; }
  void setOpposite(const Property& opposite) { store(m_opposite, opposite); }

  bool isUnique() const noexcept { return m_unique; }
  void setIsUnique(bool unique) { store(m_unique, unique); }
  bool isTransient() const noexcept { return m_transient; }
  void setIsTransient(bool transient) { store(m_transient, transient); }
  bool isQualificationUnique() const noexcept { return m_qualificationUnique; }
  void setIsQualificationUnique(bool unique) { store(m_qualificationUnique, unique); }
  // Whether an unordered set refuses proxies that name another model.
  bool isCrossModelRestricted() const noexcept { return m_crossModelRestricted; }
  void setIsCrossModelRestricted(bool restricted) { store(m_crossModelRestricted, restricted); }

  // A property can have a default that has no text.
  bool hasDefaultValue() const noexcept { return m_default.has_value(); }
  DefaultText getDefaultValue() const { return m_default.value_or(boost::none); }
  void setDefaultValue(DefaultText text) { store(m_default, std::move(text)); }

  void basicDisassociateAll() override { store(m_opposite, {}); }

 private:
  Property m_opposite;
  std::optional<DefaultText> m_default;
  std::size_t m_index = 0;
  bool m_many;
  bool m_composite;
  bool m_unique = false;
  bool m_transient = false;
  bool m_qualificationUnique = false;
  bool m_crossModelRestricted = false;
};

class Operation::Impl final : public TypedElement::Impl {
 public:
  Impl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name)
      : TypedElement::Impl(model, uuid, std::move(name), "Operation") {}

  StructuredType getOwningType() const { return handleCast<StructuredType>(getContainer()); }
  void setOwningType(const StructuredType& type) { setOwner(type); }
  bool isAbstract() const noexcept { return m_abstract; }
  void setIsAbstract(bool abstract) { store(m_abstract, abstract); }
  bool isStatic() const noexcept { return m_static; }
  void setIsStatic(bool isStatic) { store(m_static, isStatic); }
  bool isPublic() const noexcept { return m_public; }
  void setIsPublic(bool isPublic) { store(m_public, isPublic); }
  bool isEvent() const noexcept { return m_event; }
  void setIsEvent(bool event) { store(m_event, event); }

 private:
  bool m_abstract = false;
  bool m_static = false;
  bool m_public = false;
  bool m_event = false;
};

class Argument::Impl final : public TypedElement::Impl {
 public:
  Impl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name)
      : TypedElement::Impl(model, uuid, std::move(name), "Argument") {}

  Operation getOperation() const { return handleCast<Operation>(getContainer()); }
  void setOperation(const Operation& operation) { setOwner(operation); }
  bool isInput() const noexcept { return m_input; }
  void setIsInput(bool input) { store(m_input, input); }

 private:
  bool m_input = false;
};

// A new meta element in `model`; `arguments` are those of its constructor after the identifier.
template <class X, class... Arguments>
X create(const Model& model, const boost::uuids::uuid& uuid, Arguments&&... arguments) {
  X element(new typename X::Impl(model, uuid, std::forward<Arguments>(arguments)...));
  Transaction transaction = model->beginTransaction(false);
  element->enterModel();
  element->notifyCreated();
  transaction.commit();
  return element;
}

}  // namespace wz::zero::meta
