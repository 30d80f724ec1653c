/*
 * Builds the meta elements of the data model from the constant tables and registers them. The
 * first getInstance call constructs the object, whose constructor runs initialize: under the
 * registry's lock it removes an old root package, then fills a new one in a single transaction.
 * Within that, instantiate_vnmulticore must come before weave_vnmulticore, which connects the
 * elements the first pass stored in the members.
 */
#include "vnmulticore/metamodel/meta_package.hpp"

#include <mutex>
#include <string>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/foundation/unicode.hpp"
#include "vnmulticore/messages/messages.hpp"

namespace vnmulticore {
namespace {

using namespace metamodel;
using namespace wz::zero;
using bq::i18n::utf8_to_ustring;

std::string uriOf(std::string_view path) { return std::string(kSchemaBase).append(path); }

// Once the library is unloaded, nothing points at the meta package any more. That is no leak.
template <class T>
T* keepUntilExit(T* object) {
#ifdef __SANITIZE_ADDRESS__
  __lsan_ignore_object(object);
#endif
  return object;
}

meta::Property createFromRow(const PropertyRow& row) {
  using Package = meta::AbstractMetaPackage;
  meta::Property property = Package::createProperty(
      utf8_to_ustring(row.name), row.is(kMany) ? meta::ValueFlags::Many : meta::ValueFlags::Single,
      row.is(kContains), row.uuid);
  property->setIsOrdered(true);
  property->setIsUnique(row.is(kUnique));
  property->setIsTransient(row.is(kTransient));
  if (row.isAttribute()) {
    // The first member tells whether there is a default at all: Constraints.threshold gives true
    // with "25", Task.cost gives false with empty text. References and many-valued properties skip
    // this.
    property->setDefaultValue({!row.defaultText.empty(), utf8_to_ustring(row.defaultText)});
  }
  Package::setPropertyIndex(property, row.index);
  return property;
}

meta::PrimitiveType requirePrimitiveType(const meta::MetaRegistry& registry,
                                         std::u16string_view name) {
  meta::PrimitiveType type = registry.getPrimitiveType(name);
  // An empty type would otherwise go unnoticed until it is used; throwing here ends the build
  // before its commit.
  if (!type) reportException(wz0::messages::NoSuchType(name));
  return type;
}

}  // namespace

MetaPackageLibkrvnmulticore* MetaPackageLibkrvnmulticore::getInstance() {
  // As a local static it is built once even when several threads arrive together: the others wait.
  // The object is never deleted.
  static auto* const instance = keepUntilExit(new MetaPackageLibkrvnmulticore);
  return instance;
}

void MetaPackageLibkrvnmulticore::initialize() {
  meta::MetaRegistry& registry = meta::MetaRegistry::getInstance();
  // Held for the whole build. instantiate_vnmulticore locks the same mutex again on this thread,
  // so it has to be a recursive one.
  const std::scoped_lock lock(registry.getMutex());
  const Model model = registry.getModel();
  // Declared after the lock, so it is destroyed first, while the mutex is still held.
  const Model::Thawer thawer = registry.getFreezer().thaw();

  const boost::uuids::uuid rootUuid = toUuid(kRootUuid);
  if (const ModelElement old = model->findElement(rootUuid, FindElementBehavior::IncludeProxies)) {
    Transaction removal = model->beginTransaction(true);
    // The URI is read from the old root itself, before destroy, because it may differ from the one
    // built now. An element that is no package is only destroyed.
    if (const auto oldRoot = handleCast<meta::Package>(old))
      unregisterRootPackage(oldRoot->getUri());
    old->destroy();
    // Committed before the build begins, because the new root takes the same UUID.
    removal.commit();
  }

  Transaction build = model->beginTransaction(true);
  rootPackage = meta::Package::create(model, rootUuid);
  rootPackage->setName(u"");
  rootPackage->setUri(uriOf(kRootPath));

  meta::UriList& imports = rootPackage->getImportedPackageURIsMutable();
  AbstractOwnedCollection::Operation change(imports);
  imports.modifying();
  imports.assign({uriOf(kImportedPath)});
  change.commit();

  instantiate_vnmulticore(&registry);
  weave_vnmulticore(&registry, &meta::PropertySerializerRegistry::getInstance());
  // Inside the transaction, so that a failure even here leaves nothing behind.
  registerRootPackage(rootPackage);
  build.commit();
}

void MetaPackageLibkrvnmulticore::instantiate_vnmulticore(meta::MetaRegistry* registry) {
  const std::scoped_lock lock(registry->getMutex());
  const Model::Thawer thawer = registry->getFreezer().thaw();

  package = createPackage(utf8_to_ustring(kPackageName),
                          uriOf(kRootPath).append("/").append(kPackageName));

  std::ranges::transform(kClasses, classes.begin(), [](const TypeRow& row) {
    const std::string qualifiedName = std::string(kPackageName).append(".").append(row.name);
    return createClass(utf8_to_ustring(row.name), qualifiedName, false, row.uuid);
  });
  // Results land at the position of their row. The owner and opposite columns are not read in this
  // pass.
  std::ranges::transform(kProperties, properties.begin(), createFromRow);

  operation = createOperation(utf8_to_ustring(kOperation.name), toUuid(kOperation.uuid));
  operation->setIsAbstract(false);
  operation->setIsStatic(true);
  operation->setIsPublic(true);
  operation->setIsEvent(false);
  argument = createArgument(utf8_to_ustring(kOperation.argument), toUuid(kOperation.argumentUuid));
  argument->setIsInput(true);

  uinteger64 = requirePrimitiveType(*registry, u"UInteger64");
  uinteger8 = requirePrimitiveType(*registry, u"UInteger8");

  std::ranges::transform(kEnums, enums.begin(), [](const TypeRow& row) {
    return createEnum(utf8_to_ustring(row.name), row.uuid);
  });
  std::ranges::transform(kLiterals, literals.begin(), [](const LiteralRow& row) {
    return createEnumLiteral(utf8_to_ustring(row.name), row.value, row.uuid);
  });
}

}  // namespace vnmulticore
