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

// The dynamic linker's record of the library that holds `address`; null if none does.
const void* libraryAt(const void* address) {
  Dl_info symbol;
  void* library = nullptr;
  return dladdr1(address, &symbol, &library, RTLD_DL_LINKMAP) != 0 ? library : nullptr;
}

const void* libraryOf(const Handle& handle) {
  void* library = nullptr;
  dlinfo(handle.get(), RTLD_DI_LINKMAP, &library);
  return library;
}

hobj::ModuleTest addressesOf(const void* library) {
  return [library](const void* address) { return libraryAt(address) == library; };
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

void withdraw(const hobj::ModuleTest& inModule) {
  withdrawFactoriesAndSerializers(inModule);
  // At exit there may still be objects. They keep their classes, whose code then stays mapped.
  if (!hobj::HOBPackage::hasObjects(inModule)) hobj::HOBPackage::withdraw(inModule);
}

}  // namespace

void withdrawLibraryAt(const void* address) noexcept { withdraw(addressesOf(libraryAt(address))); }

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

  std::string initializeName() const { return "QNInitialize_" + name; }
  std::string terminateName() const { return "QNTerminate_" + name; }

  EntryPoint* find(const std::string& symbol) const {
    return reinterpret_cast<EntryPoint*>(dlsym(handle.get(), symbol.c_str()));
  }

  // Whether `other` links this library, in which case its entry points are found there too.
  bool isLinkedBy(const Handle& other) const {
    void* entryPoint = dlsym(other.get(), terminateName().c_str());
    return other != handle && terminate && entryPoint == reinterpret_cast<void*>(terminate);
  }

  bool isLinkedByProgram() const { return isLinkedBy(Handle(dlopen(nullptr, RTLD_NOW))); }

  bool isLinkedByModule() const {
    return std::ranges::any_of(all(),
                               [&](const Library& other) { return isLinkedBy(other.handle); });
  }

  // Destroys this entry, unless it throws.
  void close() {
    const hobj::ModuleTest inModule = addressesOf(libraryOf(handle));
    if (!isLinkedByProgram()) {
      if (const char* user = findUser(inModule)) except::raise(errors::kModuleInUse, name, user);
    }
    if (terminate) terminate();
    if (!resident && !isLinkedByModule()) withdraw(inModule);
    all().remove_if([this](const Library& library) { return &library == this; });
  }

  std::string name;
  Handle handle;
  bool resident = false;            // it was in the process before this loader opened it
  EntryPoint* terminate = nullptr;  // null until the module is initialised
  int users = 0;
};

Module Module::load(const std::string& path) {
  std::string missing;
  {
    Module module(Library::open(path));
    Library& library = *module.m_library;
    EntryPoint* initialize = library.find(library.initializeName());
    EntryPoint* terminate = library.find(library.terminateName());
    if (initialize && terminate) {
      initialize();
      library.terminate = terminate;
      return module;
    }
    missing = initialize ? library.terminateName() : library.initializeName();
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
