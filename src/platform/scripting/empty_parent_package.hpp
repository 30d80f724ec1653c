// The description of a package without classes: by itself the parent of other packages, and the
// base of those that have some. The class-object system owns it once it is registered.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/descriptions.hpp"
#include "platform/scripting/value_marshaler.hpp"

namespace wz::zero::bx {

class EmptyParentPackage : public hobj::HOBPackageInfo {
 public:
  // The marshalers of the types that the scripting layer cannot convert by itself. Modules change
  // it while they load and unload, on the host's thread.
  class Registrar {
   public:
    // Replaces the marshaler that the type has.
    static void registerTypeMarshaler(const meta::Type& type,
                                      std::unique_ptr<ValueMarshaler> marshaler);
    static void unregisterTypeMarshaler(const meta::Type& type);
    // Null if the type has none.
    static const ValueMarshaler* findTypeMarshaler(const meta::Type& type);
  };

  explicit EmptyParentPackage(const std::string& qualifiedName);

  // Hands `package` to the class-object system, after any of its ancestors that are missing there.
  static hobj::HOBPackage* registerPackage(std::unique_ptr<EmptyParentPackage> package);

  const char* getName() const override { return m_name.c_str(); }
  const char* getDescription() const override { return nullptr; }
  const char* getDetailedDescription() const override { return nullptr; }
  const void* getMethodSelector() const override { return nullptr; }
  void initializePackage(hobj::HOBPackage*) override {}
  bool isDestructible() const override { return true; }
  bool isLocked() const override { return true; }
  const char* getH1Line() const override { return nullptr; }
  const char* getHelpText() const override { return nullptr; }

 private:
  std::string m_name;
  std::string m_parent;
};

}  // namespace wz::zero::bx
