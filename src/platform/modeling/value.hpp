// A property's value without its C++ type: a model type, a kind, and a payload on the heap with the
// functions that know its representation. A value owns its payload, unless that is a collection.
// Any thread may use values of its own.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/modeling/meta.hpp"

namespace wz::zero {

// What a `Value` needs to know of the C++ type `T`:
//   static bool accepts(const ValueMeta&);     whether such a value can be read as T
//   static T read(const Value&);               of an accepted value that has a payload
//   static Value build(const meta::Type&, T);
template <class T>
struct ValueTraits;

// The hash of a payload of type `T`.
template <class T>
struct PayloadHash : std::hash<T> {};
template <std::integral T>
struct PayloadHash<T> {
  std::uint64_t operator()(T number) const { return number; }
};

class ValueMeta {
 public:
  enum Kind : std::int32_t { kEmptyOptional = 0, kSingle = 1, kSequence = 2, kSet = 3 };

  ValueMeta() = default;
  ValueMeta(meta::Type type, Kind kind) : m_type(std::move(type)), m_kind(kind) {}
  // Of the collection behind a many-valued property.
  explicit ValueMeta(const meta::Property& property);

  const meta::Type& getType() const noexcept { return m_type; }
  const meta::Property& getProperty() const noexcept { return m_property; }
  Kind getKind() const noexcept { return m_kind; }
  // A sequence or a set is unmanaged when its payload is a standard container.
  bool isManaged() const noexcept { return m_managed; }
  void setUnmanaged() noexcept { m_managed = false; }

 private:
  meta::Type m_type;
  meta::Property m_property;
  Kind m_kind = kEmptyOptional;
  bool m_managed = true;
};

class Value : public ValueMeta {
 public:
  using Extractor = std::vector<Value> (*)(const Value&);

  // Without a type, or without a payload.
  Value() = default;
  explicit Value(ValueMeta meta) : ValueMeta(std::move(meta)) {}
  // Refers to a collection, which must outlive every use of the value.
  Value(const meta::Property& property, AbstractOwnedCollection& collection)
      : ValueMeta(property), m_payload(&collection) {}

  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(Value other) noexcept;
  ~Value();

  // Raises `CannotCastIncompatibleTypes` unless `type` can be represented as `T`.
  template <class T>
  static Value create(const meta::Type& type, T content) {
    Value value = ValueTraits<T>::build(type, std::move(content));
    value.checkCompatible<T>();
    return value;
  }
  // Typed by the element's class; by the property's type if there is no live element.
  template <class X>
  static Value createElementValue(const meta::Property& property, const X& element) {
    if (element) return create(element->getMetaClass(), element);
    return create(property->getType(), element);
  }
  static Value createEmptyOptional(const meta::Type& type) { return Value({type, kEmptyOptional}); }
  // For `ValueTraits`: checks nothing.
  template <class Payload>
  static Value holding(ValueMeta meta, Payload payload, Extractor extractor = nullptr) {
    static constexpr Functions kFunctions{genericDeleter<Payload>, genericCloner<Payload>,
                                          genericComparator<Payload>, genericHasher<Payload>};
    Value value(std::move(meta));
    value.m_payload = new Payload(std::move(payload));
    value.m_functions = &kFunctions;
    value.m_extractor = extractor;
    return value;
  }

  // Both raise `CannotCastIncompatibleTypes` for a value that cannot be read as `T`.
  template <class T>
  void checkCompatible() const {
    if (!getType().get() || !ValueTraits<T>::accepts(*this)) refuse();
  }
  template <class T>
  T getValue() const {
    checkCompatible<T>();
    return m_payload ? ValueTraits<T>::read(*this) : T{};
  }

  // Null unless the value refers to a collection.
  AbstractOwnedCollection* getCollection() const noexcept;
  // The entries of an unmanaged sequence or set, as single values; of any other value, none.
  std::vector<Value> extract() const;
  bool hasPayload() const noexcept { return m_payload != nullptr; }
  template <class Payload>
  const Payload& payloadAs() const noexcept {
    return *static_cast<const Payload*>(m_payload);
  }

  bool operator==(const Value& other) const;
  std::uint64_t hash() const;

  template <class T>
  static void genericDeleter(void* payload) noexcept {
    delete static_cast<T*>(payload);
  }
  template <class T>
  static void* genericCloner(const void* payload) {
    return payload ? new T(*static_cast<const T*>(payload)) : nullptr;
  }
  template <class T>
  static bool genericComparator(const void* a, const void* b) {
    return a && b ? *static_cast<const T*>(a) == *static_cast<const T*>(b) : a == b;
  }
  template <class T>
  static std::uint64_t genericHasher(const void* payload) {
    return PayloadHash<T>{}(*static_cast<const T*>(payload));
  }
  template <class Container>
  static std::vector<Value> typeMapperBasedExtractor(const Value& value) {
    const auto& entries = value.payloadAs<Container>();
    std::vector<Value> singles;
    singles.reserve(entries.size());
    for (const auto& entry : entries) singles.push_back(create(value.getType(), entry));
    return singles;
  }

 private:
  struct Functions {
    void (*deleter)(void*) noexcept;
    void* (*cloner)(const void*);
    bool (*comparator)(const void*, const void*);
    std::uint64_t (*hasher)(const void*);
  };

  [[noreturn]] void refuse() const;

  void* m_payload = nullptr;
  const Functions* m_functions = nullptr;
  Extractor m_extractor = nullptr;
};

namespace meta {

// The primitive types, looked up once. The meta registry fills these before it hands out any type.
struct StandardTypes {
  static PrimitiveType booleanMeta;
  static PrimitiveType integerMeta;
  static PrimitiveType realMeta;
  static PrimitiveType stringMeta;
  static PrimitiveType uinteger8Meta;
  static PrimitiveType uinteger64Meta;
  static PrimitiveType unlimitedNaturalMeta;
};

namespace internal {

PrimitiveType getPrimitiveTypeFromMetaRegistry(const char16_t* name);

// `cache`, filled first if it is empty.
inline const PrimitiveType& filled(PrimitiveType& cache, const char16_t* name) {
  if (!cache) cache = getPrimitiveTypeFromMetaRegistry(name);
  return cache;
}

}  // namespace internal

// The primitive type that `T` represents.
template <class T>
const PrimitiveType& standardType() = delete;
template <>
const PrimitiveType& standardType<bool>();
template <>
const PrimitiveType& standardType<double>();
template <>
const PrimitiveType& standardType<std::u16string>();
template <>
const PrimitiveType& standardType<std::uint8_t>();
template <>
const PrimitiveType& standardType<std::uint32_t>();
template <>
const PrimitiveType& standardType<std::uint64_t>();

}  // namespace meta

namespace internal {

bool isEnumType(const meta::Type& type);

}  // namespace internal

template <class T>
concept Primitive = requires { meta::standardType<T>(); };

// The unsigned integers also read a value of any enumeration, whose payload is 64 bits wide.
template <Primitive T>
struct ValueTraits<T> {
  static constexpr bool kReadsEnums = std::unsigned_integral<T> && !std::same_as<T, bool>;

  static bool isEnum(const meta::Type& type) {
    return kReadsEnums && type != meta::standardType<T>() && internal::isEnumType(type);
  }
  static bool accepts(const ValueMeta& value) {
    return value.getKind() == Value::kSingle &&
           (value.getType() == meta::standardType<T>() || isEnum(value.getType()));
  }
  static T read(const Value& value) {
    if constexpr (kReadsEnums) {
      if (isEnum(value.getType())) return static_cast<T>(value.payloadAs<std::uint64_t>());
    }
    return value.payloadAs<T>();
  }
  static Value build(const meta::Type& type, T content) {
    if constexpr (kReadsEnums) {
      if (isEnum(type)) return Value::holding<std::uint64_t>({type, Value::kSingle}, content);
    }
    return Value::holding({type, Value::kSingle}, std::move(content));
  }
};

// The payload is always a plain `ModelElement`, so a value can be read as any class it conforms to.
template <std::derived_from<ModelElement> X>
struct ValueTraits<X> {
  static bool accepts(const ValueMeta& value) {
    return value.getKind() <= Value::kSingle && value.getType()->conformsTo(X::metaClass());
  }
  static X read(const Value& value) {
    // `accepts` has seen only the value's type, which its maker may have chosen too narrow.
    const auto& element = value.payloadAs<ModelElement>();
    if (element.get() && !element->getMetaClass()->conformsTo(X::metaClass())) {
      Value({element->getMetaClass(), Value::kSingle}).checkCompatible<X>();
    }
    return uncheckedHandleCast<X>(element);
  }
  static Value build(const meta::Type& type, X element) {
    return Value::holding<ModelElement>({type, Value::kSingle}, std::move(element));
  }
};

}  // namespace wz::zero
