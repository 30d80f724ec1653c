/*
 * Keeps the tree of packages and their classes under one root, and takes a module's share out
 * again. Adding a package only stores its description; the first class lookup in it runs that
 * description, which adds the classes. Removal asks of each description and conversion whether its
 * type information lies in the module, so it must run while the module is still loaded. Objects
 * point to their class without owning it, so `hasObjects` should be false before `withdraw` is
 * called.
 */
#include "platform/classes/package.hpp"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "platform/classes/builtin_classes.hpp"
#include "platform/classes/conversion.hpp"

namespace hobj {
namespace {

// An object's type information lies in the module that has its code.
template <class Object>
bool comesFrom(const ModuleTest& inModule, const Object& object) {
  // For a polymorphic object, `typeid` gives the dynamic type, so a description counts as its
  // derived class's module's even when held through a base.
  return inModule(&typeid(object));
}

}  // namespace

HOBPackage& HOBPackage::root() {
  static HOBPackage& root = *[] {
    auto package = std::make_unique<HOBPackage>();
    addBuiltinClasses(*package);
    return package.release();
  }();
  return root;
}

HOBPackage* HOBPackage::addPackage(std::unique_ptr<HOBPackageInfo> info) {
  return root().addSubPackage(std::move(info));
}

// A package already known by that name keeps its classes and subpackages. It gets the new
// description and is initialised again at the next class lookup.
HOBPackage* HOBPackage::addSubPackage(std::unique_ptr<HOBPackageInfo> info) {
  HOBPackage& package =
      *m_packages.try_emplace(info->getName(), std::make_unique<HOBPackage>()).first->second;
  package.m_info = std::move(info);
  package.m_initialized = false;
  return &package;
}

HOBPackage* HOBPackage::getPackage(Name name) { return root().findPackage(name.text()); }

HOBPackage* HOBPackage::findPackage(std::string_view path) {
  const std::size_t dot = path.find('.');
  const auto child = m_packages.find(path.substr(0, dot));
  if (child == m_packages.end()) return nullptr;
  // For "a.b.c" this finds "a" here and searches it for "b.c".
  return dot == path.npos ? child->second.get() : child->second->findPackage(path.substr(dot + 1));
}

HOBClass* HOBPackage::findClass(std::string_view name) {
  HOBPackage* package = &root();
  // "a.b.C" is class "C" in package "a.b", and a name without a dot is looked up in the root. Only
  // the package that holds the class is initialised, not its parents.
  if (const std::size_t dot = name.rfind('.'); dot != name.npos) {
    package = package->findPackage(name.substr(0, dot));
    name.remove_prefix(dot + 1);
  }
  if (!package) return nullptr;
  package->initialize();
  const auto found = package->m_classes.find(name);
  return found == package->m_classes.end() ? nullptr : found->second.get();
}

void HOBPackage::initialize() {
  // Set first, so that the description may look up the classes that it has just added.
  if (!m_info || std::exchange(m_initialized, true)) return;
  try {
    m_info->initializePackage(this);
  } catch (...) {
    // Clearing the flag lets the next lookup try again. Classes added before the failure stay.
    m_initialized = false;
    throw;
  }
}

bool HOBPackage::addClass(std::unique_ptr<HOBClassInfo> info, int version) {
  // A description built for another version is refused before any of its methods is called.
  if (version != kClassInfoVersion) return false;
  const char* name = info->getName();
  if (m_classes.contains(name)) {
    if (m_info) m_info->throwErrorForDefinitionOfExistingName(name);
    return false;
  }
  m_classes.emplace(name, std::make_unique<HOBClass>(std::move(info)));
  return true;
}

bool HOBPackage::hasObjects(const ModuleTest& inModule) { return root().holdsObjects(inModule); }

bool HOBPackage::holdsObjects(const ModuleTest& inModule) const {
  const auto inClass = [&](const auto& entry) {
    return entry.second->getObjectCount() != 0 && comesFrom(inModule, entry.second->getInfo());
  };
  const auto inPackage = [&](const auto& entry) { return entry.second->holdsObjects(inModule); };
  return std::ranges::any_of(m_classes, inClass) || std::ranges::any_of(m_packages, inPackage);
}

void HOBPackage::withdraw(const ModuleTest& inModule) {
  // This removes conversions whose code is in the module; `drop` also removes those to its
  // classes, whoever installed them.
  HOBTypeRepository::deleteConversions(
      [&](Name, const HOBConversion& conversion) { return comesFrom(inModule, conversion); });
  root().drop(inModule);
}

void HOBPackage::drop(const ModuleTest& inModule) {
  std::erase_if(m_classes, [&](const auto& entry) {
    const HOBClass& candidate = *entry.second;
    if (!comesFrom(inModule, candidate.getInfo())) return false;
    // A type is a class's name, perhaps with a word after it.
    HOBTypeRepository::deleteConversions([&](Name target, const HOBConversion&) {
      // Both "Color" and "Color property" belong to a class named "Color".
      return target.text().substr(0, target.text().find(' ')) == candidate.getInternedName().text();
    });
    return true;
  });
  std::erase_if(m_packages, [&](const auto& entry) {
    HOBPackage& package = *entry.second;
    package.drop(inModule);
    // The child has been dropped from first, so nested packages that become empty vanish in one
    // pass. One that still holds another module's classes stays, without a description.
    return !package.m_info && package.m_packages.empty() && package.m_classes.empty();
  });
  if (m_info && comesFrom(inModule, *m_info)) m_info.reset();
}

}  // namespace hobj
