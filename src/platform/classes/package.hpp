// The tree of packages, which owns every class. A package has itself initialised when one of its
// classes is first looked for. For the host's thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/classes/class.hpp"
#include "platform/classes/descriptions.hpp"

namespace hobj {

// The version of `HOBClassInfo` that this system speaks.
inline constexpr int kClassInfoVersion = 2;

// Whether an address lies within one module.
using ModuleTest = std::function<bool(const void*)>;

class HOBPackage {
 public:
  // If there is a package of that name, it keeps what it has, takes the new description, and is
  // initialised again.
  static HOBPackage* addPackage(std::unique_ptr<HOBPackageInfo> info);
  HOBPackage* addSubPackage(std::unique_ptr<HOBPackageInfo> info);

  // By qualified name; null if there is none.
  static HOBPackage* getPackage(Name name);
  static HOBClass* findClass(std::string_view name);

  // Drops the description and answers false if the name is taken or the version is another.
  bool addClass(std::unique_ptr<HOBClassInfo> info, int version);

  // Null for a package whose module has gone while it holds what others have added.
  const HOBPackageInfo* getInfo() const { return m_info.get(); }

  // Whether any object of one of the module's classes exists.
  static bool hasObjects(const ModuleTest& inModule);
  // Drops the module's packages, classes and conversions. None of its objects may exist.
  static void withdraw(const ModuleTest& inModule);

 private:
  template <class T>
  using ByName = std::map<std::string, std::unique_ptr<T>, std::less<>>;

  static HOBPackage& root();
  HOBPackage* findPackage(std::string_view path);
  void initialize();
  bool holdsObjects(const ModuleTest& inModule) const;
  void drop(const ModuleTest& inModule);

  std::unique_ptr<HOBPackageInfo> m_info;
  bool m_initialized = false;
  ByName<HOBPackage> m_packages;
  ByName<HOBClass> m_classes;
};

}  // namespace hobj
