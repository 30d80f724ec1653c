// How a model class binds its data members to the rows of the metamodel's table. Each class has one
// such list, in declaration order, and every algorithm on its properties is a fold over that list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "vnmulticore/metamodel/meta_package.hpp"

namespace vnmulticore {

enum class PropertyKind {
  Attribute,        // the member is the value
  OneWay,           // a handle; its element does not know that it is referred to
  TwoWay,           // a handle; its element lists this one
  Containment,      // a handle; its element belongs to this one
  ElementSequence,  // an owning pointer to a collection, two-way or containing
  ValueSequence,    // an owning pointer to a collection
};

constexpr PropertyKind kindOf(const metamodel::PropertyRow& row) {
  using enum PropertyKind;
  if (row.is(metamodel::kMany)) return row.isReference() ? ElementSequence : ValueSequence;
  if (!row.isReference()) return Attribute;
  if (row.is(metamodel::kContains)) return Containment;
  return row.opposite.empty() ? OneWay : TwoWay;
}

// A string literal as a template argument.
template <std::size_t size>
struct Name {
  consteval Name(const char (&literal)[size]) { std::ranges::copy(literal, text); }
  constexpr operator std::string_view() const { return {text, size - 1}; }

  char text[size]{};
};

// The value that a default text stands for.
template <class T>
consteval T parseDefault(const metamodel::PropertyRow& row) {
  using namespace metamodel;
  if (row.defaultText.empty()) return T{};
  if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(kLiterals[positionOf(kLiterals, row.type, row.defaultText)].value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return row.defaultText == "true";
  } else {
    T number{};
    for (const char digit : row.defaultText) {
      if (digit < '0' || digit > '9') throw std::logic_error("A default is a whole number.");
      number = static_cast<T>(number * 10 + static_cast<T>(digit - '0'));
    }
    return number;
  }
}

// What a member of type `T` holds one of, or many.
template <class T>
struct EntryOf {
  using Type = T;
};
template <template <class> class Collection, class T>
struct EntryOf<std::unique_ptr<Collection<T>>> {
  using Type = T;
};

template <Name name, auto pointer>
struct Member;

template <Name name, class Impl, class T, T Impl::* pointer>
struct Member<name, pointer> {
  using Owner = typename Impl::Self;
  using Type = T;
  using Entry = typename EntryOf<T>::Type;

  static constexpr auto kPointer = pointer;
  static constexpr std::size_t kPosition =
      metamodel::positionOf(metamodel::kProperties, Owner::kName, name);
  static constexpr metamodel::PropertyRow kRow = metamodel::kProperties[kPosition];
  static constexpr std::size_t kIndex = kRow.index;
  static constexpr PropertyKind kKind = kindOf(kRow);

  static constexpr bool kIsAttribute = kKind == PropertyKind::Attribute;
  static constexpr bool kIsCollection = kRow.is(metamodel::kMany);
  static constexpr bool kIsSingleReference = !kIsAttribute && !kIsCollection;
  static constexpr bool kIsElementSequence = kKind == PropertyKind::ElementSequence;
  static constexpr bool kContains = kRow.is(metamodel::kContains);
  static constexpr bool kHasOpposite = !kRow.opposite.empty();

  // Reading may store a resolved proxy, so even a const element's members can be written.
  static T& of(const wz::zero::ModelElement::Impl& element) {
    return const_cast<Impl&>(static_cast<const Impl&>(element)).*pointer;
  }

  static const wz::zero::meta::Property& property() {
    return MetaPackageLibkrvnmulticore::getInstance()->properties[kPosition];
  }
  // Empty if there is none.
  static const wz::zero::meta::Property& opposite() { return property()->getOpposite(); }

  // Of an attribute.
  static T initialValue() {
    if constexpr (std::is_same_v<T, std::u16string>) {
      return {kRow.defaultText.begin(), kRow.defaultText.end()};
    } else {
      return parseDefault<T>(kRow);
    }
  }
};

template <auto>
struct Constant;

template <class... M>
struct MemberList {
  static constexpr std::size_t kCount = sizeof...(M);

  // One `Slot` for each member, as a base. A tuple would try out the slots' constructors, and so
  // need the classes that refer to each other to be complete.
  template <template <class> class Slot>
  struct Slots : Slot<M>... {};

  // The visitors are called with a `Member` object, which says all by its type.
  template <class Visitor>
  static void forEach(Visitor visit) {
    (visit(M{}), ...);
  }
  // Visits the member behind a property, or an index. False if there is none.
  template <class Visitor>
  static bool select(const wz::zero::meta::Property& property, Visitor visit) {
    const auto& all = MetaPackageLibkrvnmulticore::getInstance()->properties;
    return ((property == all[M::kPosition] && (visit(M{}), true)) || ...);
  }
  template <class Visitor>
  static bool select(std::size_t index, Visitor visit) {
    return ((index == M::kIndex && (visit(M{}), true)) || ...);
  }

  // Whether every property of the class is bound exactly once.
  static consteval bool isCompleteFor(std::string_view className) {
    return std::ranges::all_of(metamodel::kProperties, [&](const metamodel::PropertyRow& row) {
      return row.owner != className || ((M::kRow.name == row.name) + ...) == 1;
    });
  }

  template <auto pointer>
  static constexpr std::size_t kPlaceOf = [] {
    const bool matches[] = {std::is_same_v<Constant<pointer>, Constant<M::kPointer>>...};
    return static_cast<std::size_t>(std::ranges::find(matches, true) - matches);
  }();
  template <auto pointer>
  using At = std::tuple_element_t<kPlaceOf<pointer>, std::tuple<M...>>;
};

template <class Impl, class T>
typename Impl::Members membersAround(T Impl::*);

// The `Member` that binds `pointer`.
template <auto pointer>
using MemberAt = typename decltype(membersAround(pointer))::template At<pointer>;

}  // namespace vnmulticore
