#include "platform/scripting/module.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <exception>
#include <list>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/classes/package.hpp"
#include "platform/foundation/exception.hpp"
#include "platform/modeling/meta_registry.hpp"
#include "platform/modeling/serializer.hpp"
#include "platform/scripting/errors.hpp"

namespace host {
namespace {

namespace errors = wz::zero::bx::errors;
namespace except = foundation::core::except;
namespace meta = wz::zero::meta;

using EntryPoint = void();

struct Closer {
  void operator()(void* handle) const noexcept { dlclose(handle); }
};
using Handle = std::unique_ptr<void, Closer>;

// "shop" for "some/folder/libkrshop.so.1".
std::string moduleName(std::string_view path) {
  path.remove_prefix(path.rfind('/') + 1);
  if (path.starts_with("libkr")) path.remove_prefix(std::string_view("libkr").size());
  return std::string(path.substr(0, path.find('.')));
}

hobj::ModuleTest addressesOf(void* handle) {
  void* library = nullptr;
  dlinfo(handle, RTLD_DI_LINKMAP, &library);
  return [library](const void* address) {
    Dl_info symbol;
    void* holder = nullptr;
    return dladdr1(address, &symbol, &holder, RTLD_DL_LINKMAP) != 0 && holder == library;
  };
}

// What may still need the module's code; null if nothing does.
const char* findUser(const hobj::ModuleTest& inModule) {
  if (std::uncaught_exceptions() > 0 || std::current_exception()) return "an exception";
  if (hobj::HOBPackage::hasObjects(inModule)) return "an object of one of its classes";
  // The meta registry's model is always there, and holds no element of a module.
  meta::MetaRegistry::getInstance();
  if (wz::zero::Model::Impl::countInMemory() > 1) return "a model or an element of one";
  return nullptr;
}

// The types themselves stay, until a later load replaces their package.
void withdrawFactoriesAndSerializers(const hobj::ModuleTest& inModule) {
  auto& registry = meta::MetaRegistry::getInstance();
  const std::scoped_lock lock(registry.getMutex());
  const auto thawer = registry.getFreezer().thaw();
  auto transaction = registry.getModel()->beginTransaction(false);
  for (const auto& element : registry.getModel()->getElements()) {
    const auto type = wz::zero::handleCast<meta::Type>(element);
    if (type && (inModule(reinterpret_cast<void*>(type->getCollectionFactory())) ||
                 inModule(reinterpret_cast<void*>(type->getBuilderFactory())))) {
      registry.registerType(type, nullptr, nullptr);
      meta::PropertySerializerRegistry::getInstance().unregisterPropertySerializers(type);
    }
  }
  transaction.commit();
}

}  // namespace

struct Module::Library {
  // Never destroyed, so that what is still loaded at exit stays mapped.
  static std::list<Library>& all() {
    static auto& libraries = *new std::list<Library>;
    return libraries;
  }

  static Library& open(const std::string& path) {
    // The entry is made first: once the library has registered itself, it must not just be closed.
    std::list<Library> added(1);
    Library& library = added.front();
    library.name = moduleName(path);
    library.handle.reset(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD));
    library.resident = library.handle != nullptr;
    if (!library.resident) library.handle.reset(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!library.handle) except::raise(errors::kCannotLoadModule, path, dlerror());

    const auto known = std::ranges::find(all(), library.handle, &Library::handle);
    if (known != all().end()) return *known;
    all().splice(all().end(), added);
    return library;
  }

  EntryPoint* find(const std::string& symbol) const {
    return reinterpret_cast<EntryPoint*>(dlsym(handle.get(), symbol.c_str()));
  }

  // Destroys this entry, unless it throws.
  void close() {
    const hobj::ModuleTest inModule = addressesOf(handle.get());
    if (!resident) {
      if (const char* user = findUser(inModule)) except::raise(errors::kModuleInUse, name, user);
      withdrawFactoriesAndSerializers(inModule);
    }
    if (terminate) terminate();
    if (!resident) hobj::HOBPackage::withdraw(inModule);
    all().remove_if([this](const Library& library) { return &library == this; });
  }

  std::string name;
  Handle handle;
  bool resident = false;
  EntryPoint* terminate = nullptr;  // null until the module is initialised
  int users = 0;
};

Module Module::load(const std::string& path) {
  std::string missing;
  {
    Module module(Library::open(path));
    Library& library = *module.m_library;
    const std::string initializeName = "QNInitialize_" + library.name;
    const std::string terminateName = "QNTerminate_" + library.name;
    EntryPoint* initialize = library.find(initializeName);
    EntryPoint* terminate = library.find(terminateName);
    if (initialize && terminate) {
      initialize();
      library.terminate = terminate;
      return module;
    }
    missing = initialize ? terminateName : initializeName;
  }
  // Only now, because no library is closed while an exception is under way.
  except::raise(errors::kCannotLoadModule, path, "it has no entry point " + missing + '.');
}

Module::Module(Library& library) : m_library(&library) { ++library.users; }

Module::Module(Module&& other) noexcept : m_library(std::exchange(other.m_library, nullptr)) {}

Module::~Module() {
  try {
    unload();
  } catch (const std::exception&) {
    --m_library->users;
  }
}

void Module::unload() {
  if (!m_library) return;
  if (m_library->users == 1) {
    m_library->close();
  } else {
    --m_library->users;
  }
  m_library = nullptr;
}

}  // namespace host
