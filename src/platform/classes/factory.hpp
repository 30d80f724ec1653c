// The class factory: ready-made descriptions for classes whose objects are native ones.
//
// A property owns its getter and its setter; the class-object system owns the rest, as it does all
// descriptions. For the host's thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/arrays/legacy_error.hpp"
#include "platform/classes/conversion.hpp"
#include "platform/classes/descriptions.hpp"

namespace hobj::factory {

inline constexpr const char* kStringType = "HobjFactoryString scalar";

namespace detail {
// Installs the conversion to `kStringType`, unless it is there.
void initStringDataTypes();
}  // namespace detail

// Raises `WrongClass` unless the array is one text.
std::u16string extractString(const jxArray* array);

class HobjFactoryClassInfo : public HOBClassInfo {
 public:
  HobjFactoryClassInfo(std::string name, std::string qualifiedName)
      : m_name(std::move(name)), m_qualifiedName(std::move(qualifiedName)) {}

  const char* getName() const override { return m_name.c_str(); }
  const char* getQualifiedName() const override { return m_qualifiedName.c_str(); }
  const char* getDisplayName() const override { return getQualifiedName(); }
  bool hasNativeInstances() const override { return true; }

 private:
  std::string m_name;
  std::string m_qualifiedName;
};

// The bases of a class whose objects stand for a native object, and of one whose objects are
// values.
template <class Native, bool kOwnsNative>
class HandleClassInfo : public HobjFactoryClassInfo {
 public:
  using HobjFactoryClassInfo::HobjFactoryClassInfo;
};

template <class Native, class Stored>
class NonHandleClassInfo : public HobjFactoryClassInfo {
 public:
  using HobjFactoryClassInfo::HobjFactoryClassInfo;
};

struct MethodAttributes {
  static constexpr std::uint32_t kUnlocked = 0x1;
  static constexpr std::uint32_t kHidden = 0x2;
  static constexpr std::uint32_t kSealed = 0x4;
  static constexpr std::uint32_t kStatic = 0x8;
  static constexpr std::uint32_t kAbstract = 0x10;
  static constexpr std::uint32_t kDestructible = 0x20;
  static constexpr std::uint32_t kPackage = 0x40;
  static constexpr std::uint32_t kProtected = 0x80;
  static constexpr std::uint32_t kPrivate = 0x100;
  static constexpr std::uint32_t kOverridesAllSignatures = 0x200;
  static constexpr std::uint32_t kInstance = 0x1000;

  std::uint32_t word = 0;
};

// A derived class fills in `m_signature` and provides `invoke`.
class HobjMethod : public HOBMethodInfo {
  using Attributes = MethodAttributes;

 public:
  HobjMethod(std::string name, MethodAttributes attributes, const char* description)
      : m_name(std::move(name)), m_attributes(attributes), m_description(description) {}

  const char* getName() const override { return m_name.c_str(); }
  const char* getDescription() const override { return m_description; }
  Access getMemberAccess() const override;
  const HOBMethodSignature* getMethodSignature() const override { return m_signature.get(); }
  bool isStatic() const override { return has(Attributes::kStatic); }
  bool isAbstract() const override { return has(Attributes::kAbstract); }
  bool isSealed() const override { return has(Attributes::kSealed); }
  bool isVisible() const override { return !has(Attributes::kHidden); }
  bool isDestructible() const override { return has(Attributes::kDestructible); }
  bool isLocked() const override { return !has(Attributes::kUnlocked); }
  bool doesMethodOverrideAllSignatures() const override {
    return has(Attributes::kOverridesAllSignatures);
  }

 protected:
  HOBMethodSignaturePtr m_signature;

 private:
  bool has(std::uint32_t bit) const { return (m_attributes.word & bit) != 0; }

  std::string m_name;
  MethodAttributes m_attributes;
  const char* m_description;
};

namespace impl {

// A native function, and the function that knows its type and calls it for a script.
class Invoker {
 public:
  // Gets the arguments of `HOBMethodInfo::invoke`.
  using Function = void(const Invoker& invoker, HOBInterface* context, int* outputCount,
                        jxArray** outputs, int inputCount, const jxArray* const* inputs);

  template <class Target>
  Invoker(Function* function, Target* target)
      : m_function(function), m_target(reinterpret_cast<void (*)()>(target)) {}

  Function* function() const { return m_function; }

  // `Target` must be the type that the constructor was given.
  template <class Target>
  Target* target() const {
    return reinterpret_cast<Target*>(m_target);
  }

  // Types are given by their names; a null one is absent.
  static void createSignature(HOBMethodSignaturePtr& signature, const char* argumentNames,
                              const char* result, const char* first = nullptr,
                              const char* second = nullptr, const char* third = nullptr);

 private:
  Function* m_function;
  void (*m_target)();
};

// A method that calls an invoker. It is static unless it has `MethodAttributes::kInstance`.
class MethodImpl final : public HobjMethod {
 public:
  MethodImpl(std::string name, MethodAttributes attributes, const char* description,
             HOBMethodSignaturePtr signature, Invoker invoker);

  void invoke(HOBInterface* context, int* outputCount, jxArray** outputs, int inputCount,
              const jxArray* const* inputs) override {
    m_invoker.function()(m_invoker, context, outputCount, outputs, inputCount, inputs);
  }

 private:
  Invoker m_invoker;
};

// Raises `InvalidHandle` if the handle tests false.
template <class Handle>
bool validateSelfPointer(const Handle* self) {
  if (!*self) jxErrMsgId(component_KELDAR::catalog_class::key_InvalidHandle());
  return true;
}

// A value cannot be destroyed, so every one will do.
inline bool validateSelfPointer(std::int32_t, const Invoker&) { return true; }

class Getter {
 public:
  // The value itself if its type is a scalar one; else a new array.
  virtual Word get(HOBInterface* self) const = 0;
  virtual const char* getTypeName() const = 0;
  virtual ~Getter() = default;
  virtual void disposeResult(void* context, Word result) const noexcept = 0;
  virtual Enumeration<HOBInterface*> enumerateInterfaces(HOBInterface* self) const = 0;
  virtual int getTraits() const { return 0; }
};

class Setter {
 public:
  // `value` is the converted value if its type is a scalar one; else an array of the caller's.
  virtual void set(HOBInterface* self, Word value) const = 0;
  virtual const char* getTypeName() const = 0;
  virtual ~Setter() = default;
};

// In `attributes`, bits 0 to 15 are the flags, bits 20 to 22 limit reading and 23 to 25 writing.
class PropertyImplBase : public HOBPropInfo {
 public:
  PropertyImplBase(std::string name, std::string description, std::uint32_t attributes)
      : m_name(std::move(name)), m_description(std::move(description)), m_attributes(attributes) {}

  const char* getName() const override { return m_name.c_str(); }
  const char* getDescription() const override { return m_description.c_str(); }
  Access getGetAccess() const override;
  Access getSetAccess() const override;
  bool getFlag(unsigned index) const override;

 private:
  std::string m_name;
  std::string m_description;
  std::uint32_t m_attributes;
};

// A property that holds one value. A value that is written goes through the conversion to the type
// "T property" or else to "T", where T is the property's type and one is installed.
class PropertyImpl final : public PropertyImplBase {
 public:
  // Without a setter, the property is read-only.
  PropertyImpl(std::string name, std::string description, std::uint32_t attributes,
               std::unique_ptr<Getter> getter, std::unique_ptr<Setter> setter);

  const char* getTypeName() const override { return m_getter->getTypeName(); }
  bool isWritable() const override { return m_setter != nullptr; }
  jxArray getValue(HOBInterface* self) const override;
  void setValue(HOBInterface* self, const jxArray& value) const override;
  Enumeration<HOBInterface*> getInterfaces(HOBInterface* self) const override {
    return m_getter->enumerateInterfaces(self);
  }

  const Getter& getGetter() const { return *m_getter; }
  const Setter* getSetter() const { return m_setter.get(); }

 private:
  std::unique_ptr<Getter> m_getter;
  std::unique_ptr<Setter> m_setter;
  // The type string, looked up once.
  const ScalarType* m_scalarType;
  Name m_type;
  Name m_propertyType;
};

}  // namespace impl
}  // namespace hobj::factory
