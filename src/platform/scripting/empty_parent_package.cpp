#include "platform/scripting/empty_parent_package.hpp"

#include <map>
#include <utility>

#include "platform/classes/package.hpp"

namespace wz::zero::bx {
namespace {

// Never destroyed: a module that is still loaded at exit unregisters its marshalers then.
auto& marshalers() {
  static auto& byType = *new std::map<const ElementImpl*, std::unique_ptr<ValueMarshaler>>;
  return byType;
}

}  // namespace

void EmptyParentPackage::Registrar::registerTypeMarshaler(
    const meta::Type& type, std::unique_ptr<ValueMarshaler> marshaler) {
  marshaler->initializeDependencies();
  marshalers()[type.get()] = std::move(marshaler);
}

void EmptyParentPackage::Registrar::unregisterTypeMarshaler(const meta::Type& type) {
  marshalers().erase(type.get());
}

const ValueMarshaler* EmptyParentPackage::Registrar::findTypeMarshaler(const meta::Type& type) {
  const auto found = marshalers().find(type.get());
  return found == marshalers().end() ? nullptr : found->second.get();
}

EmptyParentPackage::EmptyParentPackage(const std::string& qualifiedName) : m_name(qualifiedName) {
  if (const std::size_t dot = qualifiedName.rfind('.'); dot != std::string::npos) {
    m_name = qualifiedName.substr(dot + 1);
    m_parent = qualifiedName.substr(0, dot);
  }
}

hobj::HOBPackage* EmptyParentPackage::registerPackage(std::unique_ptr<EmptyParentPackage> package) {
  if (package->m_parent.empty()) return hobj::HOBPackage::addPackage(std::move(package));
  hobj::HOBPackage* parent =
      hobj::HOBPackage::getPackage(hobj::internal::makeInterned(package->m_parent));
  if (!parent) parent = registerPackage(std::make_unique<EmptyParentPackage>(package->m_parent));
  return parent->addSubPackage(std::move(package));
}

}  // namespace wz::zero::bx
