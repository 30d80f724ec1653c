// The getters and setters through which scripts reach the properties of elements. What they do
// depends only on the kind of the property's type. A property's description owns them; they keep no
// state but their functions. For the host's thread only.
#pragma once

#include <concepts>
#include <string>
#include <type_traits>

#include "platform/classes/factory.hpp"
#include "vnmulticore/binding/enum_objects.hpp"
#include "vnmulticore/binding/unwrap.hpp"

namespace vnmulticore::bx {

// How values of type `T` cross to scripts and back:
//   static const char* typeName();
//   static jxArray* toArray(T);           a new array
//   static T fromArray(const jxArray*);   unless the type is read-only
// Numbers need only the first: they travel in a word, which the class-object system converts.
template <class T>
struct Scripted {
  static const char* typeName() { return hobj::scalarTypeName<T>(); }
};

template <>
struct Scripted<std::u16string> {
  static const char* typeName() { return hobj::factory::kStringType; }
  static jxArray* toArray(const std::u16string& text) { return jxCreateString_UTF16(text); }
  static std::u16string fromArray(const jxArray* array) {
    return hobj::factory::extractString(array);
  }
};

template <wz::zero::Enumeration E>
struct Scripted<E> {
  static const char* typeName() { return scriptingName<E>(); }
  static jxArray* toArray(E value) {
    return makeEnumObject(typeName(), static_cast<std::int32_t>(value));
  }
  static E fromArray(const jxArray* array) {
    const auto values = enumValues(array, typeName());
    if (values.empty()) refuseArray(typeName());
    return static_cast<E>(values.front());
  }
};

template <std::derived_from<wz::zero::ModelElement> X>
struct Scripted<X> {
  static const char* typeName() { return wz::zero::bx::dottedName(X::metaClass()); }
  static jxArray* toArray(const X& element) {
    return wz::zero::bx::announceElement(element, X::metaClass()).release();
  }
  // Only an empty array stands for no element.
  static X fromArray(const jxArray* array) {
    X element = kArrayTo<X>(array);
    if (element.get() == nullptr && !jxIsEmpty(array)) refuseArray(typeName());
    return element;
  }
};

template <class Collection>
struct Scripted<const Collection*> {
  static const char* typeName() {
    return std::same_as<Collection, wz::zero::ReferenceCollection>
               ? wz::zero::bx::kSetClass
               : wz::zero::bx::kPrimitiveSetClass;
  }
  static jxArray* toArray(const Collection* collection) {
    return wz::zero::bx::announceCollection(collection).release();
  }
};

// Raises `InvalidHandle` unless `self` stands for a live `X`.
template <class X>
X liveElement(const HOBInterface* self) {
  X element = kUnwrap<X>(self);
  hobj::factory::impl::validateSelfPointer(&element);
  return element;
}

}  // namespace vnmulticore::bx

namespace hobj::factory::impl {

// Told of each result that is about to be disposed of.
using ReleaseHook = void (*)(void* context, void* result) noexcept;

template <class T, class X, class Accessor = T (*)(X*), class Result = T>
class AdaptedClassGetter final : public Getter {
  using Scripted = vnmulticore::bx::Scripted<T>;

 public:
  // `hook` may be null.
  AdaptedClassGetter(Accessor accessor, ReleaseHook hook) : m_accessor(accessor), m_hook(hook) {}

  Word get(HOBInterface* self) const override {
    if constexpr (std::is_arithmetic_v<T>) {
      return toWord(read(self));
    } else {
      return toWord(Scripted::toArray(read(self)));
    }
  }
  const char* getTypeName() const override { return Scripted::typeName(); }
  void disposeResult(void* context, Word result) const noexcept override {
    if (m_hook) m_hook(context, fromWord<void*>(result));
    if constexpr (!std::is_arithmetic_v<T>) jxDestroyArray(fromWord<jxArray*>(result));
  }
  // None, but it fails as reading would.
  Enumeration<HOBInterface*> enumerateInterfaces(HOBInterface* self) const override {
    read(self);
    return Enumeration<HOBInterface*>();
  }

 private:
  // A collection outlasts the handle here, because the binding of `self` holds its owner.
  Result read(const HOBInterface* self) const {
    X element = vnmulticore::bx::liveElement<X>(self);
    return m_accessor(&element);
  }

  Accessor m_accessor;
  ReleaseHook m_hook;
};

template <class T, class X, class Mutator = void (*)(X*, T)>
class AdaptedClassSetter final : public Setter {
  using Scripted = vnmulticore::bx::Scripted<T>;

 public:
  explicit AdaptedClassSetter(Mutator mutator) : m_mutator(mutator) {}

  void set(HOBInterface* self, Word value) const override {
    X element = vnmulticore::bx::liveElement<X>(self);
    if constexpr (std::is_arithmetic_v<T>) {
      m_mutator(&element, fromWord<T>(value));
    } else {
      m_mutator(&element, Scripted::fromArray(fromWord<const jxArray*>(value)));
    }
  }
  const char* getTypeName() const override { return Scripted::typeName(); }

 private:
  Mutator m_mutator;
};

}  // namespace hobj::factory::impl
