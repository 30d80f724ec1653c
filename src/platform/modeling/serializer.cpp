/*
 * Finds and replaces the text forms of property values, by type and then by format name. Lookups
 * and changes first take the meta registry's recursive mutex. Changes then fetch the journal of
 * the registry's model, once that is known to be writable, and swap the slot through it.
 */
#include "platform/modeling/serializer.hpp"

#include "platform/modeling/meta_registry.hpp"

namespace wz::zero::meta {
namespace {

std::scoped_lock<std::recursive_mutex> lockRegistry() {
  return std::scoped_lock(MetaRegistry::getInstance().getMutex());
}

Journal& registryJournal() {
  const Model& model = MetaRegistry::getInstance().getModel();
  model->checkWritable();
  return model->getJournal();
}

}  // namespace

PropertySerializer::~PropertySerializer() = default;

PropertySerializerRegistry& PropertySerializerRegistry::getInstance() {
  // Never deleted, so it outlasts the destruction of static objects at exit.
  static auto* const registry = new PropertySerializerRegistry;
  return *registry;
}

const PropertySerializer* PropertySerializerRegistry::getPropertySerializer(
    const Type& type, const std::string& format) const {
  const auto lock = lockRegistry();
  const auto formats = m_serializers.find(type.get());
  if (formats == m_serializers.end()) return nullptr;
  const auto serializer = formats->second.find(format);
  return serializer == formats->second.end() ? nullptr : serializer->second.get();
}

void PropertySerializerRegistry::registerPropertySerializer(
    const Type& type, std::unique_ptr<PropertySerializer> serializer, const std::string& format) {
  const auto lock = lockRegistry();
  // The journal is fetched before the slot is looked up, so a registry that is not writable gains
  // no empty slot.
  registryJournal().exchange(m_serializers[type.get()][format], std::move(serializer));
}

void PropertySerializerRegistry::unregisterPropertySerializers(const Type& type) {
  const auto lock = lockRegistry();
  const auto formats = m_serializers.find(type.get());
  // The outer entry stays with an empty map in it, in which a lookup finds no format.
  if (formats != m_serializers.end()) registryJournal().exchange(formats->second, {});
}

}  // namespace wz::zero::meta
