// The process's one registry of types. It is never destroyed, so the static objects of a data model
// can use it while they are. Any thread may look things up; whoever changes it holds its mutex and
// thaws its model. Registrations are part of that model's transactions, and end with their type.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/modeling/meta.hpp"

namespace wz::zero::meta {

class MetaRegistry {
 public:
  static MetaRegistry& getInstance();

  const Model& getModel() const noexcept { return m_model; }
  const Model::Freezer& getFreezer() const noexcept { return m_freezer; }
  std::recursive_mutex& getMutex() const noexcept { return m_mutex; }

  // By any of its registered names; empty if there is none.
  Type getType(std::u16string_view name) const;
  PrimitiveType getPrimitiveType(std::u16string_view name) const;
  // Empty if there is none.
  Package getRootPackage(std::string_view uri) const;
  // The meta class of one of the framework's own classes: "Model", "Class", "Property" and so on.
  const Class& getFrameworkClass(std::string_view name) const;

  void registerType(const Type& type, CollectionFactory collections, BuilderFactory builders);
  // An empty name is no name.
  void registerTypeNames(const Type& type, std::string_view scopedName, std::string_view dottedName,
                         std::string_view alias);
  // An empty handle unregisters.
  void setRootPackage(const std::string& uri, const Package& package);

 private:
  MetaRegistry();

  void addFrameworkClass(std::string_view name, std::string_view scope, std::string_view package);

  mutable std::recursive_mutex m_mutex;
  Model m_model;
  Model::Freezer m_freezer;
  // Entries are emptied, never erased, because the journal points at them.
  std::map<std::u16string, Type, std::less<>> m_types;
  std::map<std::string, Package, std::less<>> m_rootPackages;
  std::map<std::string_view, Class> m_frameworkClasses;
};

}  // namespace wz::zero::meta
