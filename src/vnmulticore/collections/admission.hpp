// What the generic interfaces ask of an element before they hand it to a typed collection.
#pragma once

#include "platform/modeling/handles.hpp"

namespace wz::zero {

// Whether `element` is alive and of the class.
bool isLiveInstance(const ModelElement& element, const meta::Class& metaClass);

// The same, but a live element of another class raises `CannotAddIncompatibleTypes`.
bool admits(const ModelElement& element, const meta::Class& metaClass);

// `element` as an `X` if it is admitted, else an empty handle.
template <class X>
X admit(const ModelElement& element) {
  return admits(element, X::metaClass()) ? uncheckedHandleCast<X>(element) : X();
}

}  // namespace wz::zero
