// Loads a module into the host, and unloads it. For the host's thread only.
//
// Before a library goes, the packages, classes, conversions, factories and serializers whose code
// is in it are dropped. Elements and objects cannot be dropped: the module stays while any model,
// any element of one or any object of its classes is in memory, and while an exception, whose code
// may be the module's, is under way.
//
// A library that the program links is never unloaded, and can be let go at any time. One that
// another module links, or that was in the process before, keeps what it has registered: this
// loader does not see it go, so it has to call `withdrawLibraryAt`.
#pragma once

#include <string>

namespace host {

class [[nodiscard]] Module {
 public:
  // Opens the library, as `dlopen` finds it, and calls its entry point: for "libkrshop.so" that is
  // `QNInitialize_shop`. Raises `CannotLoadModule` if the file or an entry point is missing.
  static Module load(const std::string& path);

  Module(Module&& other) noexcept;
  Module& operator=(Module&&) = delete;
  // Unloads if that is safe. If not, the library stays, for a later `load` or until the end.
  ~Module();

  // Lets the library go. The last `Module` of a library unloads it, or raises `ModuleInUse` and
  // changes nothing.
  void unload();

 private:
  struct Library;

  explicit Module(Library& library);

  Library* m_library;  // null once it is let go
};

// Drops what the library that holds `address` has registered. A library that may be closed by other
// means than a `Module` calls this from a destructor function. It cannot refuse then: whoever
// closes it has let go of its elements and objects.
void withdrawLibraryAt(const void* address) noexcept;

}  // namespace host
