/*
 * Creates the elements of a data model's description in the meta registry's model and enters root
 * packages in the registry. The create functions turn their arguments into what the constructors
 * take and end in `meta::create`, which puts the element into the model in a transaction of its
 * own. What they return has no owner yet: the caller sets it, for a property after its index.
 */
#include "platform/modeling/meta_package.hpp"

#include "platform/foundation/unicode.hpp"
#include "platform/modeling/errors.hpp"
#include "platform/modeling/meta_registry.hpp"

namespace wz::zero::meta {
namespace {

template <class X, class... Arguments>
X createNamed(std::u16string_view name, const boost::uuids::uuid& uuid, Arguments... arguments) {
  return create<X>(MetaRegistry::getInstance().getModel(), uuid, std::u16string(name),
                   std::move(arguments)...);
}

}  // namespace

boost::uuids::uuid AbstractMetaPackage::toUuid(std::string_view text) {
  const auto uuid = parseUuid(text);
  // The create functions convert their arguments before they call `createNamed`, so a malformed
  // identifier raises before an element exists.
  if (!uuid) errors::raise(errors::kMalformedIdentifier, text);
  return *uuid;
}

Package AbstractMetaPackage::createPackage(std::u16string_view name, std::string uri) {
  Package package = Package::create(MetaRegistry::getInstance().getModel(), {});
  package->setName(std::u16string(name));
  package->setUri(std::move(uri));
  return package;
}

Class AbstractMetaPackage::createClass(std::u16string_view name, std::string_view qualifiedName,
                                       bool abstract, std::string_view uuid) {
  // A class keeps the qualified name given here; it is not derived from its package.
  return createNamed<Class>(name, toUuid(uuid), bq::i18n::utf8_to_ustring(qualifiedName), abstract);
}

Property AbstractMetaPackage::createProperty(std::u16string_view name, ValueFlags flags,
                                             bool containment, std::string_view uuid) {
  return createNamed<Property>(name, toUuid(uuid), flags, containment);
}

Operation AbstractMetaPackage::createOperation(std::u16string_view name,
                                               const boost::uuids::uuid& uuid) {
  return createNamed<Operation>(name, uuid);
}

Argument AbstractMetaPackage::createArgument(std::u16string_view name,
                                             const boost::uuids::uuid& uuid) {
  return createNamed<Argument>(name, uuid);
}

Enum AbstractMetaPackage::createEnum(std::u16string_view name, std::string_view uuid) {
  return createNamed<Enum>(name, toUuid(uuid));
}

EnumLiteral AbstractMetaPackage::createEnumLiteral(std::u16string_view name, std::int32_t value,
                                                   std::string_view uuid) {
  return createNamed<EnumLiteral>(name, toUuid(uuid), value);
}

void AbstractMetaPackage::setPropertyIndex(const Property& property, std::size_t index) {
  property->setIndex(index);
}

void AbstractMetaPackage::registerRootPackage(const Package& package) {
  // The entry stays under the URI of this moment; a later `setUri` does not move it.
  MetaRegistry::getInstance().setRootPackage(package->getUri(), package);
}

void AbstractMetaPackage::unregisterRootPackage(const std::string& uri) {
  // An empty handle takes the package's place. The key stays in the map, and `getRootPackage` then
  // gives an empty handle.
  MetaRegistry::getInstance().setRootPackage(uri, {});
}

}  // namespace wz::zero::meta
