// Loads a module into the host, and unloads it. For the host's thread only.
//
// A module withdraws little of what it has registered, so unloading first drops the packages,
// classes, conversions, factories and serializers whose code is in it. Elements and objects cannot
// be dropped: the module stays while any model, any element of one or any object of its classes is
// in memory, and while an exception, whose code may be the module's, is under way.
//
// A library that was in the process before, because the program links it, is never unloaded and
// keeps what it has registered. Nothing else may open a library while this loader has it.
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

}  // namespace host
