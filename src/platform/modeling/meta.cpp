/*
 * Implements the links among the elements that describe a data model, and the lookups that follow
 * them. An element that gets an owner joins the owner's list and takes the owner as its container;
 * enums and structured types also keep their literals and properties in collections of their own.
 * Such a collection is changed by altering a copy and passing that to `store`. Destruction follows
 * ownership, owned elements first.
 */
#include "platform/modeling/meta.hpp"

#include <algorithm>

#include "platform/modeling/builder.hpp"
#include "platform/modeling/errors.hpp"
#include "platform/modeling/meta_registry.hpp"
#include "platform/modeling/serializer.hpp"

namespace wz::zero::meta {

// `m_kind` only views its text, so pass a string that outlives the element, as the derived
// constructors do with their literals.
NamedElement::Impl::Impl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name,
                         std::string_view kind)
    : ModelElement::Impl(model, uuid), m_name(std::move(name)), m_kind(kind) {}

const Class& NamedElement::Impl::getMetaClass() const {
  return MetaRegistry::getInstance().getFrameworkClass(m_kind);
}

// Nothing here takes the element out of a former owner's list. `getOwned` allows for that by
// skipping entries whose container is another element.
void NamedElement::Impl::setOwner(const NamedElement& owner) {
  std::vector<NamedElement> owned = owner->m_owned;
  owned.emplace_back(this);
  owner->store(owner->m_owned, std::move(owned));
  basicSetContainer(owner.get(), {}, NO_INDEX);
}

void NamedElement::Impl::doDestroy(bool notify, bool disassociate) {
  // `getOwned` returns a list of its own, so the loop is not disturbed if destroying an element
  // changes `m_owned`.
  for (const NamedElement& element : getOwned<NamedElement>()) {
    element->destroyRecursively(notify, false, disassociate);
  }
  ModelElement::Impl::doDestroy(notify, disassociate);
}

Type UriList::getCollectionType() const { return MetaRegistry::getInstance().getType(u"String"); }

void UriList::copyContents(const AbstractOwnedCollection& source) {
  bracketed([&] { assign(dynamic_cast<const UriList&>(source).m_uris); });
}

Package Package::create(const Model& model, const boost::uuids::uuid& uuid) {
  return meta::create<Package>(model, uuid);
}

std::u16string Type::Impl::getQualifiedName() const {
  const Package package = getOwningPackage();
  return package && !package->getName().empty() ? package->getName() + u'.' + getName() : getName();
}

void Type::Impl::basicDisassociateAll() {
  // Without its builder factory a class can no longer be instantiated: `instantiateBuilder`
  // raises.
  store(m_collectionFactory, nullptr);
  store(m_builderFactory, nullptr);
  PropertySerializerRegistry::getInstance().unregisterPropertySerializers(Type(this));
  NamedElement::Impl::basicDisassociateAll();
}

Enum EnumLiteral::Impl::getParentEnum() const { return handleCast<Enum>(getContainer()); }

void EnumLiteral::Impl::setParentEnum(const Enum& enumeration) {
  Enum::Impl::Literals literals = enumeration->m_literals;
  // The name is the key, so it must be set by now. A second literal of the same name takes the
  // first one's place in this map.
  literals[getName()] = EnumLiteral(this);
  enumeration->store(enumeration->m_literals, std::move(literals));
  setOwner(enumeration);
}

EnumLiteral Enum::Impl::getLiteralByValue(std::int32_t value) const {
  // With literals `B` = 1 and `A` = 1, asking for 1 gives `A`, whichever was added first.
  for (const auto& [name, literal] : m_literals) {
    if (literal->getValue() == value) return literal;
  }
  return {};
}

EnumLiteral Enum::Impl::getLiteralByPublicId(std::u16string_view id) const {
  for (const auto& [name, literal] : m_literals) {
    if (literal->getPublicIdOrName() == id) return literal;
  }
  return {};
}

Property StructuredType::Impl::getProperty(std::u16string_view name) const {
  for (const Property& property : m_properties) {
    if (property->getName() == name) return property;
  }
  return {};
}

bool StructuredType::Impl::has(const Property& property) const noexcept {
  // Compares the container instead of searching the list, so a property inherited from a
  // superclass does not count.
  return property && property->getContainer().get() == this;
}

void StructuredType::Impl::checkHas(const Property& property) const {
  if (has(property)) return;
  // A property `size` of type `Box` is reported as `Box.size`, one without an owning type as
  // `size`, and a null handle as an empty name.
  std::u16string name = property.get() ? property->getName() : u"";
  if (property && property->getOwningType()) {
    name = property->getOwningType()->getName() + u'.' + name;
  }
  errors::raise(errors::kUnknownProperty, name, getQualifiedName());
}

void StructuredType::Impl::refuse(const Property& property,
                                  const resource_core::CatalogEntry& error) const {
  checkHas(property);
  errors::raise(error, property->getName(), getQualifiedName());
}

void StructuredType::Impl::basicDisassociateAll() {
  store(m_properties, {});
  Type::Impl::basicDisassociateAll();
}

Class::Impl::Impl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name,
                  std::u16string qualifiedName, bool abstract)
    : StructuredType::Impl(model, uuid, std::move(name), "Class"),
      m_qualifiedName(std::move(qualifiedName)),
      m_abstract(abstract) {}

bool Class::Impl::conformsTo(const Type& type) const {
  return type.get() == this || (m_superclass && m_superclass->conformsTo(type));
}

std::unique_ptr<ModelElement::Builder> Class::Impl::instantiateBuilder(const Model& model) const {
  if (getBuilderFactory() == nullptr) errors::raise(errors::kNoBuilder, getQualifiedName());
  return getBuilderFactory()(model);
}

Property::Impl::Impl(const Model& model, const boost::uuids::uuid& uuid, std::u16string name,
                     ValueFlags flags, bool composite)
    : TypedElement::Impl(model, uuid, std::move(name), "Property"),
      m_many(flags == ValueFlags::Many),
      m_composite(composite) {}

void Property::Impl::setOwningType(const StructuredType& type) {
  std::vector<Property> properties = type->m_properties;
  properties.emplace_back(this);
  // The index must be set before: one that is still 0 sorts to the front, and a later `setIndex`
  // does not sort again. Adding index 2 to 1 and 3 gives 1, 2, 3.
  std::ranges::sort(properties, {}, [](const Property& property) { return property->getIndex(); });
  type->store(type->m_properties, std::move(properties));
  setOwner(type);
}

}  // namespace wz::zero::meta
