#include "vnmulticore/binding/methods.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/foundation/unicode.hpp"
#include "platform/scripting/structures.hpp"
#include "vnmulticore/binding/unwrap.hpp"

namespace vnmulticore::bx {
namespace {

using hobj::factory::MethodAttributes;
using hobj::factory::impl::Invoker;
using wz::zero::Model;
using wz::zero::ModelElement;
using wz::zero::reportException;
using wz::zero::bx::announceElement;
using wz::zero::bx::dottedName;
namespace detail = wz::zero::bx::detail;
namespace meta = wz::zero::meta;

[[noreturn]] void refuseArguments() { reportException(wz0::messages::InvalidValue()); }

bool isStructure(const jxArray* array) {
  // The host keeps this bit of a class identifier for variants of the class.
  constexpr int kVariant = 0x10;
  return (static_cast<int>(array->getClassID()) & ~kVariant) ==
         static_cast<int>(jxClassID::Structure);
}

boost::uuids::uuid requireUuid(const jxArray* array) {
  const auto uuid = detail::extractUuid(array);
  if (!uuid) refuseArguments();
  return *uuid;
}

const meta::Class& classNamed(std::string_view name) {
  return MetaPackageLibkrvnmulticore::getInstance()
      ->classes[metamodel::positionOf(metamodel::kClasses, name)];
}

std::string creationMethodName(std::string_view property) {
  const auto capital = static_cast<char>(property.front() - 'a' + 'A');
  return std::string("createInto").append(1, capital).append(property.substr(1));
}

void invokeStaticMetaClass(const Invoker& invoker, HOBInterface*, int* outputCount,
                           jxArray** outputs, int, const jxArray* const*) {
  const meta::Class& metaClass = invoker.target<MetaClassFunction>()();
  outputs[0] = announceElement(metaClass, meta::Class::metaClass()).release();
  if (*outputCount == 0) *outputCount = 1;
}

}  // namespace

Construct::Construct(const meta::Class& metaClass)
    : HobjMethod(bq::i18n::ustring_to_utf8(metaClass->getName()), {}, ""), m_class(metaClass) {
  Invoker::createSignature(m_signature, "model opt_init opt_uuid", dottedName(m_class),
                           dottedName(Model::metaClass()), "any", "any");
  m_signature->setOptionalInputCount(2);
}

void Construct::invoke(HOBInterface*, int*, jxArray** outputs, int inputCount,
                       const jxArray* const* inputs) {
  const Model model = arrayToModel(inputs[0]);
  if (!model) reportException(wz0::messages::CannotCreateWithoutModel());

  std::unique_ptr<ModelElement::Builder> builder;
  boost::optional<boost::uuids::uuid> uuid;
  for (int i = 1; i < std::min(inputCount, 3); ++i) {
    if (!builder && isStructure(inputs[i]) && inputs[i]->getNumberOfElements() == 1) {
      builder = detail::createBuilderFromStruct(inputs[i], 0, model, m_class);
    } else if (!uuid) {
      uuid = requireUuid(inputs[i]);
    } else {
      refuseArguments();
    }
  }
  if (!builder) builder = m_class->instantiateBuilder(model);

  // Announcing can fail too, and then no element may be left that the script cannot reach.
  wz::zero::Transaction transaction = model->beginTransaction(false);
  const ModelElement element = builder->create(uuid.value_or(boost::uuids::uuid{}));
  wz::zero::bx::announceConstructed(element, m_class, outputs[0]);
  transaction.commit();
}

CreationMethod::CreationMethod(const metamodel::PropertyRow& containment)
    : HobjMethod(creationMethodName(containment.name), {}, ""),
      m_created(classNamed(containment.type)) {
  Invoker::createSignature(m_signature, "", dottedName(m_created),
                           dottedName(classNamed(containment.owner)), "any", "char");
  m_signature->setOptionalInputCount(2);
}

void CreationMethod::invoke(HOBInterface*, int* outputCount, jxArray** outputs, int inputCount,
                            const jxArray* const* inputs) {
  const ModelElement owner = readOwner(inputs[0]);
  if (!owner) jxErrMsgId(component_KELDAR::catalog_class::key_InvalidHandle());
  const Model model = owner->getModel();

  const bool hasStructure = inputCount > 1 && isStructure(inputs[1]);
  if (inputCount > 2 && !hasStructure) refuseArguments();
  const auto builder = hasStructure
                           ? detail::createBuilderFromStructFirst(inputs[1], 0, model, m_created)
                           : m_created->instantiateBuilder(model);
  if (!builder) refuseArguments();
  const int uuidInput = hasStructure ? 2 : 1;
  const boost::uuids::uuid uuid = uuidInput < inputCount ? requireUuid(inputs[uuidInput])
                                                         : wz::zero::ElementImpl::generateNewUuid();

  // If placing or announcing fails, the element goes again.
  wz::zero::Transaction transaction = model->beginTransaction(false);
  const ModelElement element = builder->create(uuid);
  place(owner, element);
  matrix::OwnedArray object = outputs ? announceElement(element, m_created) : nullptr;
  transaction.commit();

  *outputCount = 1;
  if (outputs) outputs[0] = object.release();
}

GetMulticoreConfig::GetMulticoreConfig()
    : HobjMethod(std::string(metamodel::kOperation.name), {MethodAttributes::kStatic}, "") {
  Invoker::createSignature(m_signature, "", dottedName(MulticoreConfig::metaClass()),
                           dottedName(Model::metaClass()));
  m_signature->setOptionalInputCount(0);
}

void GetMulticoreConfig::invoke(HOBInterface*, int* outputCount, jxArray** outputs, int,
                                const jxArray* const* inputs) {
  const Model model = arrayToModel(inputs[0]);
  if (!model) refuseArguments();
  const MulticoreConfig config = MulticoreConfig::getMulticoreConfig(model);
  *outputCount = 1;
  if (outputs) outputs[0] = announceElement(config, MulticoreConfig::metaClass()).release();
}

std::unique_ptr<hobj::HOBMethodInfo> makeStaticMetaClass(MetaClassFunction* metaClass) {
  hobj::HOBMethodSignaturePtr signature;
  Invoker::createSignature(signature, "", dottedName(meta::Class::metaClass()));
  return std::make_unique<hobj::factory::impl::MethodImpl>(
      "StaticMetaClass",
      MethodAttributes{MethodAttributes::kStatic | MethodAttributes::kOverridesAllSignatures}, "",
      std::move(signature), Invoker(invokeStaticMetaClass, metaClass));
}

}  // namespace vnmulticore::bx
