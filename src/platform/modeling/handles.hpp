// The framework's handle classes. What they reach through `->` is in model.hpp, model_element.hpp
// and meta.hpp.
#pragma once

#include "platform/modeling/element.hpp"

namespace wz::zero {

class Model : public Handle<Model, Element> {
 public:
  class Impl;
  class Freezer;
  class Thawer;
  using Handle::Handle;

  // Proxies name a model by its identifier, so one that a live model has is refused. Nil gives a
  // fresh one.
  static Model create(const boost::uuids::uuid& uuid = {});
  static const meta::Class& metaClass();
};

class ModelElement : public Handle<ModelElement, Element> {
 public:
  class Impl;
  class Builder;
  class Constrainables;
  using Handle::Handle;

  // Selects the constructors with which elements make their own collections.
  struct CollectionPrivateTag {};

  static const meta::Class& metaClass();
};

namespace meta {

// clang-format off
struct NamedElement : Handle<NamedElement, ModelElement> { class Impl; using Handle::Handle; };
struct Type : Handle<Type, NamedElement> { class Impl; using Handle::Handle; };
struct PrimitiveType : Handle<PrimitiveType, Type> { class Impl; using Handle::Handle; };
struct Enum : Handle<Enum, Type> { class Impl; using Handle::Handle; };
struct EnumLiteral : Handle<EnumLiteral, NamedElement> { class Impl; using Handle::Handle; };
struct StructuredType : Handle<StructuredType, Type> { class Impl; using Handle::Handle; };
struct TypedElement : Handle<TypedElement, NamedElement> { class Impl; using Handle::Handle; };
struct Property : Handle<Property, TypedElement> { class Impl; using Handle::Handle; };
struct Operation : Handle<Operation, TypedElement> { class Impl; using Handle::Handle; };
struct Argument : Handle<Argument, TypedElement> { class Impl; using Handle::Handle; };
// clang-format on

class Package : public Handle<Package, NamedElement> {
 public:
  class Impl;
  using Handle::Handle;

  static Package create(const Model& model, const boost::uuids::uuid& uuid);
};

class Class : public Handle<Class, StructuredType> {
 public:
  class Impl;
  using Handle::Handle;

  static const Class& metaClass();
};

}  // namespace meta
}  // namespace wz::zero
