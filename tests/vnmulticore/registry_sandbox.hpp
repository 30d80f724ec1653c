// Lets a test change the meta registry, and takes it all back: while a sandbox lives, the registry
// is locked, thawed and inside a transaction that is never committed.
#pragma once

#include <mutex>

#include "vnmulticore/metamodel/meta_package.hpp"

namespace support {

class RegistrySandbox {
 public:
  using Property = wz::zero::meta::Property;
  using Registry = wz::zero::meta::MetaRegistry;

  enum Flag : unsigned { kOrdered = 1, kUnique = 2, kComposite = 4 };

  // A many-valued property "extra", which belongs to no class.
  Property createProperty(const wz::zero::meta::Type& type, unsigned flags) const {
    const auto property = wz::zero::meta::create<Property>(m_registry.getModel(), {}, u"extra",
                                                           wz::zero::meta::ValueFlags::Many,
                                                           (flags & kComposite) != 0);
    property->setType(type);
    property->setIsOrdered((flags & kOrdered) != 0);
    property->setIsUnique((flags & kUnique) != 0);
    return property;
  }

 private:
  // The library's own package must be there first, or it would be taken back too.
  static Registry& builtRegistry() {
    vnmulticore::MetaPackageLibkrvnmulticore::getInstance();
    return Registry::getInstance();
  }

  Registry& m_registry = builtRegistry();
  std::scoped_lock<std::recursive_mutex> m_lock{m_registry.getMutex()};
  wz::zero::Model::Thawer m_thawer = m_registry.getFreezer().thaw();
  wz::zero::Transaction m_transaction = m_registry.getModel()->beginTransaction(false);
};

// By any of its names, in the registry of a loaded library; empty if there is none.
inline wz::zero::meta::Type registeredType(std::u16string_view name) {
  vnmulticore::MetaPackageLibkrvnmulticore::getInstance();
  return wz::zero::meta::MetaRegistry::getInstance().getType(name);
}

}  // namespace support
