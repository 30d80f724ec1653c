#include "vnmulticore/binding/entry_points.hpp"

#include <memory>
#include <mutex>
#include <string>

#include "platform/classes/object_manager.hpp"
#include "platform/scripting/empty_parent_package.hpp"
#include "platform/scripting/module.hpp"
#include "vnmulticore/binding/wrappers.hpp"
#include "vnmulticore/metamodel/table.hpp"

namespace vnmulticore::bx {
namespace {

class vnmulticorePackage final : public wz::zero::bx::EmptyParentPackage {
 public:
  vnmulticorePackage() : EmptyParentPackage(std::string(metamodel::kPackageName)) {}

  void initializePackage(hobj::HOBPackage* package) override {
    registerBlockWrapper(package);
    registerConstraintsWrapper(package);
    registerCriticalPathWrapper(package);
    registerCriticalPathNodeWrapper(package);
    registerMulticoreConfigWrapper(package);
    registerRegionWrapper(package);
    registerTaskWrapper(package);
    registerCostMethodWrapper(package);
    registerTaskTypeWrapper(package);
  }
};

hobj::HOBPackage* registerScriptingPackage() {
  // Asking for any of the framework's meta classes has the host initialise their package first.
  hobj::HOBClass::getClass(hobj::internal::makeInterned("wz.zero.meta.Argument"), nullptr);
  return vnmulticorePackage::registerPackage(std::make_unique<vnmulticorePackage>());
}

// Runs when the library really goes, whoever closes it. Unlike the destructor of a static object,
// at exit it runs only after those of the program, which may still use the library.
[[gnu::destructor]] void withdrawRegistrations() {
  host::withdrawLibraryAt(reinterpret_cast<const void*>(withdrawRegistrations));
}

}  // namespace
}  // namespace vnmulticore::bx

void QNInitialize_vnmulticore_datamodel() {
  static std::once_flag once;
  if (ejGetHobjUsingUSM()) {
    vnmulticore::bx::registerScriptingPackage();
  } else {
    std::call_once(once, vnmulticore::bx::registerScriptingPackage);
  }
}

void QNTerminate_vnmulticore_datamodel() {}
