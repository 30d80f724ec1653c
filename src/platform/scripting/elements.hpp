// Between scripting objects and what they stand for: elements, models and collections.
//
// A binding holds one reference, on its element or on its collection's owner. `announce` functions
// add it and `release` functions give it back. For the host's thread only.
#pragma once

#include "platform/arrays/array.hpp"
#include "platform/classes/object_manager.hpp"
#include "platform/modeling/meta.hpp"

namespace wz::zero::bx {

// The scripting classes of collections, as far as the stand-in defines them.
inline constexpr const char* kSequenceClass = "wz.zero.Sequence";
inline constexpr const char* kPrimitiveSequenceClass = "wz.zero.PrimitiveSequence";
// The type strings of all collections, and the classes of those that are no sequences.
inline constexpr const char* kSetClass = "wz.zero.Set";
inline constexpr const char* kPrimitiveSetClass = "wz.zero.PrimitiveSet";

inline const char* dottedName(const meta::Type& type) { return type->getDottedName().c_str(); }

// The `X` behind `self`, alive or not; empty if `self` is null or stands for something else.
template <class X>
X unwrap(const hobj::HOBInterface* self) {
  static const hobj::Name className = hobj::internal::makeInterned(dottedName(X::metaClass()));
  const auto* native = static_cast<ElementImpl*>(self ? self->getNativeObject(className) : nullptr);
  return X(static_cast<const typename X::Impl*>(native));
}

// The same for the first element of an array.
template <class X>
X arrayTo(const jxArray* array) {
  return unwrap<X>(ejGetArrayElement(array, 0).get());
}

// The scripting object of `element`. An empty handle gives an empty array of the `declared` class.
matrix::OwnedArray announceElement(const Element& element, const meta::Class& declared);
// Binds the object under construction in `object` to a new element.
void announceConstructed(const Element& element, const meta::Class& declared, jxArray* object);
void releaseElement(const void* native) noexcept;

// The scripting object of a collection, whose class goes by the collection's kind.
matrix::OwnedArray announceCollection(const ReferenceCollection* collection);
matrix::OwnedArray announceCollection(const AbstractPrimitiveCollection* collection);
void releaseCollection(const void* native) noexcept;

// The collection behind an array of the named class. Raises `InvalidHandle` if there is none, or
// if its owner has been destroyed.
AbstractOwnedCollection& arrayToCollection(const jxArray* array, const char* className);

}  // namespace wz::zero::bx
