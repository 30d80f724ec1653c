/*
 * Keeps the model that holds the meta elements, and finds types and root packages by name. The
 * constructor fills it with the primitive types and the framework's own classes; further types and
 * packages come in through the `register` functions and `setRootPackage`. Changes to the maps of
 * types and packages go through the model's journal, so abandoning a transaction takes them back.
 */
#include "platform/modeling/meta_registry.hpp"

#include "platform/foundation/unicode.hpp"
#include "platform/modeling/value.hpp"

namespace wz::zero {

const meta::Class& Model::metaClass() {
  return meta::MetaRegistry::getInstance().getFrameworkClass("Model");
}

const meta::Class& ModelElement::metaClass() {
  return meta::MetaRegistry::getInstance().getFrameworkClass("ModelElement");
}

namespace meta {
namespace {

using bq::i18n::utf8_to_ustring;

// Returns a handle by value, which stays usable once the caller has released the lock. An entry
// whose handle tests false counts as absent.
template <class Map, class Key>
typename Map::mapped_type findAlive(const Map& map, const Key& key) {
  const auto found = map.find(key);
  return found != map.end() && found->second ? found->second : typename Map::mapped_type();
}

}  // namespace

const Class& Class::metaClass() { return MetaRegistry::getInstance().getFrameworkClass("Class"); }

MetaRegistry& MetaRegistry::getInstance() {
  // Never deleted, so destructors of other static objects can still reach the registry at exit.
  static auto* const registry = new MetaRegistry;
  return *registry;
}

MetaRegistry::MetaRegistry() : m_model(Model::create()), m_freezer(m_model) {
  // The code below uses `m_model` directly: calling `getInstance` before this constructor has
  // returned would re-enter the initialization of its static.
  const Model::Thawer thawer = m_freezer.thaw();

  const std::pair<PrimitiveType*, std::string_view> primitives[] = {
      {&StandardTypes::booleanMeta, "Boolean"},
      {&StandardTypes::integerMeta, "Integer"},
      {&StandardTypes::realMeta, "Real"},
      {&StandardTypes::stringMeta, "String"},
      {&StandardTypes::uinteger8Meta, "UInteger8"},
      {&StandardTypes::uinteger64Meta, "UInteger64"},
      {&StandardTypes::unlimitedNaturalMeta, "UnlimitedNatural"}};
  for (const auto& [cache, name] : primitives) {
    *cache = create<PrimitiveType>(m_model, {}, utf8_to_ustring(name));
    registerTypeNames(*cache, {}, name, {});
  }

  // `Model` becomes known as `wz::zero::Model`, `wz.zero.Model` and `Model`. `ModelElement` must
  // be added before the next loop, which looks it up as the superclass.
  for (const std::string_view name : {"Model", "ModelElement"}) {
    addFrameworkClass(name, "wz::zero::", "wz.zero.");
  }
  for (const std::string_view name : {"Argument", "Class", "Enum", "EnumLiteral", "Operation",
                                      "Package", "PrimitiveType", "Property"}) {
    addFrameworkClass(name, "wz::zero::meta::", "wz.zero.meta.");
    getFrameworkClass(name)->setSuperclass(getFrameworkClass("ModelElement"));
  }
}

void MetaRegistry::addFrameworkClass(std::string_view name, std::string_view scope,
                                     std::string_view package) {
  const std::string dottedName = std::string(package).append(name);
  const Class& added = m_frameworkClasses[name] =
      create<Class>(m_model, {}, utf8_to_ustring(name), utf8_to_ustring(dottedName), true);
  registerTypeNames(added, std::string(scope).append(name), dottedName, name);
}

Type MetaRegistry::getType(std::u16string_view name) const {
  const std::scoped_lock lock(m_mutex);
  return findAlive(m_types, name);
}

PrimitiveType MetaRegistry::getPrimitiveType(std::u16string_view name) const {
  return handleCast<PrimitiveType>(getType(name));
}

Package MetaRegistry::getRootPackage(std::string_view uri) const {
  const std::scoped_lock lock(m_mutex);
  return findAlive(m_rootPackages, uri);
}

const Class& MetaRegistry::getFrameworkClass(std::string_view name) const {
  // Takes no lock, as the constructor makes these entries. An unknown name throws
  // `std::out_of_range`.
  return m_frameworkClasses.at(name);
}

void MetaRegistry::registerType(const Type& type, CollectionFactory collections,
                                BuilderFactory builders) {
  const std::scoped_lock lock(m_mutex);
  type->store(type->m_collectionFactory, collections);
  type->store(type->m_builderFactory, builders);
}

void MetaRegistry::registerTypeNames(const Type& type, std::string_view scopedName,
                                     std::string_view dottedName, std::string_view alias) {
  const std::scoped_lock lock(m_mutex);
  type->store(type->m_dottedName, std::string(dottedName));
  for (const std::string_view name : {scopedName, dottedName, alias}) {
    // The journal's step refers to the slot in the map, so the slot must not be erased while a
    // transaction is open. Abandoning puts the former handle back, which is an empty one for a new
    // name.
    if (!name.empty()) m_model->getJournal().exchange(m_types[utf8_to_ustring(name)], type);
  }
}

void MetaRegistry::setRootPackage(const std::string& uri, const Package& package) {
  const std::scoped_lock lock(m_mutex);
  // `exchange` makes no such check itself. It must come before `[]`, which adds an entry for an
  // unknown URI.
  m_model->checkWritable();
  m_model->getJournal().exchange(m_rootPackages[uri], package);
}

}  // namespace meta
}  // namespace wz::zero
