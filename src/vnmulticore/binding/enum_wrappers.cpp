// The enumerations as scripting classes: values built on "int32", with one literal object for each
// literal and three hidden methods.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/classes/factory.hpp"
#include "platform/foundation/unicode.hpp"
#include "platform/scripting/enum_converter.hpp"
#include "vnmulticore/binding/enum_objects.hpp"
#include "vnmulticore/binding/wrappers.hpp"

using bq::i18n::ustring_to_utf8;
using hobj::HOBClass;
using hobj::HOBClient;
using hobj::HOBInterface;
using hobj::HOBTypeRepository;
using hobj::internal::makeInterned;

namespace wz::zero::bx {
namespace {

// Leaves the work to the superclass's constructor.
class Ctor final : public hobj::HOBMethodInfo {
 public:
  Ctor(HOBClass& enumeration, const char* superclassName)
      : m_signature(hobj::HOBMethodSignature::createMethodSignature()),
        m_class(enumeration),
        m_superclassName(superclassName) {
    m_signature->addInput(HOBTypeRepository::anyType());
    m_signature->addOutput(m_class.getInternedName());
  }

  const char* getName() const override { return m_class.getNameText(); }
  const hobj::HOBMethodSignature* getMethodSignature() const override { return m_signature.get(); }
  bool isFirstArgDispatch() const override { return false; }

  void invoke(HOBInterface*, int*, jxArray** outputs, int, const jxArray* const* inputs) override {
    const hobj::Name name = makeInterned(m_superclassName);
    hobj::HOBMethodInfo* constructor =
        hobj::hobiToMethod(HOBClass::getClass(name, nullptr)->findMethods(name)->nextElement());
    const hobj::MethodCall call{name, constructor, 1, outputs, 1, inputs};
    m_class.invokeMethodOn(ejGetArrayElement(outputs[0], 0).get(), 1, &call, 0);
  }

 private:
  std::unique_ptr<hobj::HOBMethodSignature> m_signature;
  HOBClass& m_class;
  const char* m_superclassName;  // the description's, which outlives the class's members
};

class WZ0EnumValueInfo final : public hobj::HOBEnumInfo {
 public:
  WZ0EnumValueInfo(const meta::EnumLiteral& literal, const HOBClass& enumeration,
                   const HOBClient* client)
      : m_name(ustring_to_utf8(literal->getName())),
        m_class(enumeration),
        m_client(client),
        m_value(literal->getValue()) {}

  const char* getName() const override { return m_name.c_str(); }

  const jxArray* getLiteralObject() override {
    if (!m_literalObject) {
      const auto number = matrix::from_keldar(jxCreateNumericScalar(m_value));
      const jxArray* const inputs[] = {number.get()};
      m_literalObject.reset(
          ejConstructObjectWithClient(m_class.getInternedName(), m_client, 1, inputs));
    }
    return m_literalObject.get();
  }

 private:
  std::string m_name;
  const HOBClass& m_class;
  const HOBClient* m_client;
  matrix::OwnedArray m_literalObject;
  std::int32_t m_value;
};

template <class E>
class WZ0EnumInfo : public hobj::factory::NonHandleClassInfo<E, E> {
 public:
  explicit WZ0EnumInfo(const meta::Enum& enumeration)
      : hobj::factory::NonHandleClassInfo<E, E>(ustring_to_utf8(enumeration->getName()),
                                                enumeration->getDottedName()) {}

  void defineClass(HOBClass* definition, const HOBClient*) override {
    if (m_underlyingType.empty()) {
      constexpr std::string_view kScalar = hobj::scalarTypeName<std::underlying_type_t<E>>();
      m_underlyingType = kScalar.substr(0, kScalar.rfind(" scalar"));
    }
    definition->setSuperclass(makeInterned(m_underlyingType), 0, 0, 1);
    definition->addMethod(std::make_unique<Ctor>(*definition, m_underlyingType.c_str()));
  }
  bool isDefinedByScript() const override { return false; }
  void releaseInstance(HOBInterface*, const void*) noexcept override {}
  bool isHandleClass() const override { return false; }
  bool isEnumeration() const override { return true; }
  bool isConstructedOnLoad() const override { return false; }

 private:
  std::string m_underlyingType;
};

}  // namespace
}  // namespace wz::zero::bx

namespace vnmulticore::bx {
namespace {

using hobj::factory::impl::Invoker;

// The hidden methods. A value that names no literal has empty texts.

std::int32_t getValue(std::int32_t self) { return self; }

template <class E>
std::u16string getLiteral(std::int32_t self) {
  const wz::zero::meta::EnumLiteral literal = metaEnum<E>()->getLiteralByValue(self);
  return literal ? literal->getName() : u"";
}

template <class E>
std::u16string getPublicIdentifier(std::int32_t self) {
  const wz::zero::meta::EnumLiteral literal = metaEnum<E>()->getLiteralByValue(self);
  return literal ? literal->getPublicIdOrName() : u"";
}

// A self that is empty or of another class counts as 0.
template <class E, class Result>
void invokeHidden(const Invoker& invoker, HOBInterface*, int* outputCount, jxArray** outputs, int,
                  const jxArray* const* inputs) {
  const auto values = enumValues(inputs[0], scriptingName<E>());
  const std::int32_t self = values.empty() ? 0 : values.front();
  hobj::factory::impl::validateSelfPointer(self, invoker);
  const Result result = invoker.target<Result(std::int32_t)>()(self);
  if constexpr (std::is_integral_v<Result>) {
    outputs[0] = hobj::fromWord<jxArray*>(hobj::toWord(result));
  } else {
    outputs[0] = jxCreateString_UTF16(result);
  }
  if (*outputCount == 0) *outputCount = 1;
}

void addHidden(HOBClass& definition, const char* name, const char* resultType, Invoker invoker) {
  using hobj::factory::MethodAttributes;
  hobj::HOBMethodSignaturePtr signature;
  Invoker::createSignature(signature, "", resultType, definition.getInfo().getQualifiedName());
  definition.addMethod(std::make_unique<hobj::factory::impl::MethodImpl>(
      name, MethodAttributes{MethodAttributes::kHidden | MethodAttributes::kInstance}, "",
      std::move(signature), invoker));
}

template <class E>
class EnumWrapper : public wz::zero::bx::WZ0EnumInfo<E> {
 public:
  EnumWrapper() : wz::zero::bx::WZ0EnumInfo<E>(metaEnum<E>()) {}

  void defineClass(HOBClass* definition, const HOBClient* client) override {
    using hobj::factory::kStringType;
    wz::zero::bx::WZ0EnumInfo<E>::defineClass(definition, client);
    for (const auto& literal : metaEnum<E>()->template getOwned<wz::zero::meta::EnumLiteral>()) {
      definition->addEnumLiteral(
          std::make_unique<wz::zero::bx::WZ0EnumValueInfo>(literal, *definition, client));
    }
    hobj::factory::detail::initStringDataTypes();
    addHidden(*definition, "getValue", hobj::scalarTypeName<std::int32_t>(),
              {invokeHidden<E, std::int32_t>, getValue});
    addHidden(*definition, "getLiteral", kStringType,
              {invokeHidden<E, std::u16string>, getLiteral<E>});
    addHidden(*definition, "getPublicIdentifier", kStringType,
              {invokeHidden<E, std::u16string>, getPublicIdentifier<E>});
  }
};

class CostMethodWrapper final : public EnumWrapper<CostMethod> {};
class TaskTypeWrapper final : public EnumWrapper<TaskType> {};

void registerEnum(hobj::HOBPackage* package, std::unique_ptr<hobj::HOBClassInfo> description,
                  const wz::zero::meta::Enum& enumeration) {
  package->addClass(std::move(description), hobj::kClassInfoVersion);
  const std::string& name = enumeration->getDottedName();
  HOBClass* added = HOBClass::getClass(makeInterned(name), nullptr);
  // Asking for its members has the class defined, before a conversion makes objects of it.
  added->memberIterator();
  for (const char* variant : {"", " property", " scalar"}) {
    auto converter =
        std::make_unique<wz::zero::bx::FromAnyAsStringTypeConverter>(added, enumeration);
    const hobj::Name target = makeInterned(name + variant);
    HOBTypeRepository::removeConversion(HOBTypeRepository::anyType(), target);
    HOBTypeRepository::addConversion(HOBTypeRepository::anyType(), target, std::move(converter));
  }
}

}  // namespace

void registerCostMethodWrapper(hobj::HOBPackage* package) {
  registerEnum(package, std::make_unique<CostMethodWrapper>(), metaEnum<CostMethod>());
}

void registerTaskTypeWrapper(hobj::HOBPackage* package) {
  registerEnum(package, std::make_unique<TaskTypeWrapper>(), metaEnum<TaskType>());
}

}  // namespace vnmulticore::bx
