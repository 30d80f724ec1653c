// Gives each native object one scripting object, for as long as scripts hold it.
//
// The registry owns neither. Whoever makes a new binding keeps the native object alive for it,
// until the class's `releaseInstance` removes the binding. A call that throws binds nothing. For
// the host's thread only.
#pragma once

#include "platform/arrays/array.hpp"
#include "platform/classes/name.hpp"

namespace hobj::factory::basic {

class BindingRegistry {
 public:
  // A new array, which is the caller's, with the scripting object of `native`; an empty array of
  // the class for null. `isNew` tells whether this call made the binding.
  static jxArray* announce(void* native, Name className, bool& isNew);
  static jxArray* announce(const void* native, Name className, bool& isNew);

  // Binds the object under construction in `object` to `native`, which has no binding yet. With
  // `adoptClass`, the object becomes one of `className`. Null leaves it unbound.
  static void announceForConstructor(void* native, Name className, jxArray* object,
                                     bool adoptClass);

  // Whether there was a binding.
  static bool remove(const void* native) noexcept;
};

}  // namespace hobj::factory::basic
