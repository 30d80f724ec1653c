// The second pass of the metamodel's build: owners, types, opposites and registrations.

#include <string>

#include "platform/foundation/unicode.hpp"
#include "vnmulticore/metamodel/enum_serializers.hpp"
#include "vnmulticore/metamodel/enumerations.hpp"
#include "vnmulticore/metamodel/factories.hpp"
#include "vnmulticore/metamodel/meta_package.hpp"

namespace vnmulticore {
namespace {

using namespace metamodel;
using namespace wz::zero;

class Weaver {
 public:
  Weaver(const MetaPackageLibkrvnmulticore& elements, meta::MetaRegistry& registry,
         meta::PropertySerializerRegistry& serializers)
      : m_elements(elements), m_registry(registry), m_serializers(serializers) {}

  void weaveClass(std::string_view name) {
    const meta::Class& metaClass = m_elements.classes[positionOf(kClasses, name)];
    metaClass->setOwningPackage(m_elements.package);
    metaClass->setSuperclass(ModelElement::metaClass());
    for (const PropertyRow& row : kProperties) {
      if (row.owner == name) weaveProperty(row, metaClass);
    }
    if (kOperation.owner == name) weaveOperation(metaClass);
    registerType(metaClass, name);
  }

  template <class E>
  void weaveEnum(std::string_view name) {
    const meta::Enum& type = m_elements.enums[positionOf(kEnums, name)];
    type->setOwningPackage(m_elements.package);
    type->setUnderlyingType(meta::internal::filled(meta::StandardTypes::integerMeta, u"Integer"));
    for (std::size_t i = 0; i < kLiterals.size(); ++i) {
      if (kLiterals[i].owner == name) m_elements.literals[i]->setParentEnum(type);
    }
    registerType(type, name);
    registerSerializer<meta::EnumPropertySerializerAsName<E>>(type, "");
    registerSerializer<meta::EnumPropertySerializerAsValue<E>>(type, "ID");
    registerSerializer<meta::EnumPropertySerializerAsPublicId<E>>(type, "PublicID");
  }

 private:
  const meta::Property& propertyNamed(std::string_view owner, std::string_view name) const {
    return m_elements.properties[positionOf(kProperties, owner, name)];
  }

  // The package's own types are not all registered yet.
  meta::Type typeNamed(std::string_view name) const {
    for (std::size_t i = 0; i < kClasses.size(); ++i) {
      if (kClasses[i].name == name) return m_elements.classes[i];
    }
    for (std::size_t i = 0; i < kEnums.size(); ++i) {
      if (kEnums[i].name == name) return m_elements.enums[i];
    }
    return m_registry.getType(bq::i18n::utf8_to_ustring(name));
  }

  void weaveProperty(const PropertyRow& row, const meta::Class& owner) {
    const meta::Property& property = propertyNamed(row.owner, row.name);
    property->setOwningType(owner);
    property->setType(typeNamed(row.type));
    if (!row.opposite.empty()) property->setOpposite(propertyNamed(row.type, row.opposite));
    property->setIsQualificationUnique(true);
  }

  void weaveOperation(const meta::Class& owner) {
    m_elements.operation->setOwningType(owner);
    m_elements.argument->setOperation(m_elements.operation);
    typeAsExactlyOne(m_elements.argument, kOperation.argumentType);
    typeAsExactlyOne(m_elements.operation, kOperation.type);
  }

  void typeAsExactlyOne(const meta::TypedElement& element, std::string_view type) {
    element->setType(typeNamed(type));
    element->setLower(1);
    element->setUpper(1);
  }

  void registerType(const meta::Type& type, std::string_view name) {
    const Factories factories = factoriesOf(name);
    m_registry.registerType(type, factories.collection, factories.builder);
    m_registry.registerTypeNames(type, std::string(kPackageName).append("::").append(name),
                                 std::string(kPackageName).append(".").append(name), "");
  }

  template <class Serializer>
  void registerSerializer(const meta::Enum& type, const std::string& format) {
    m_serializers.registerPropertySerializer(type, std::make_unique<Serializer>(type), format);
  }

  const MetaPackageLibkrvnmulticore& m_elements;
  meta::MetaRegistry& m_registry;
  meta::PropertySerializerRegistry& m_serializers;
};

}  // namespace

void MetaPackageLibkrvnmulticore::weave_vnmulticore(meta::MetaRegistry* registry,
                                                    meta::PropertySerializerRegistry* serializers) {
  package->setParentPackage(rootPackage);
  Weaver weaver(*this, *registry, *serializers);
  for (const TypeRow& row : kClasses) weaver.weaveClass(row.name);
  weaver.weaveEnum<CostMethod>("CostMethod");
  weaver.weaveEnum<TaskType>("TaskType");
}

}  // namespace vnmulticore
