// The text forms of property values, and the registry that owns them by type and format name. The
// registry follows the rules of the meta registry, and shares its mutex and its transactions.
#pragma once

#include <boost/optional.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/modeling/value.hpp"

namespace wz::zero::meta {

class PropertySerializer {
 public:
  virtual ~PropertySerializer();

  virtual boost::optional<std::u16string> serializeOptionalValue(const Value&) const { return {}; }
  virtual Value toOptionalValue(const Value& value) const { return value; }
  virtual std::u16string serializeValue(const Value& value) const = 0;
  virtual Value parseValue(const std::u16string& text, const Type& type) const = 0;
  virtual Value parseOptionalValue(const std::u16string& text, const Type& type) const = 0;
  virtual Value createEmptyOptionalValue(const Type& type) const = 0;
  virtual Value createDefaultValue(const Type& type) const = 0;
  virtual void releaseValue(Value&&, const Type&) const {}
  virtual Value combineAsUnmanagedSequenceValue(const Type& type,
                                                const std::vector<Value>& values) const = 0;
  virtual Value combineAsUnmanagedSetValue(const Type& type,
                                           const std::vector<Value>& values) const = 0;
};

class PropertySerializerRegistry {
 public:
  static PropertySerializerRegistry& getInstance();

  // Null if there is none. It lives until it is replaced or unregistered, or its type is destroyed.
  const PropertySerializer* getPropertySerializer(const Type& type,
                                                  const std::string& format) const;
  void registerPropertySerializer(const Type& type, std::unique_ptr<PropertySerializer> serializer,
                                  const std::string& format);
  void unregisterPropertySerializers(const Type& type);

 private:
  PropertySerializerRegistry() = default;

  using ByFormat = std::map<std::string, std::unique_ptr<PropertySerializer>>;
  // Entries are emptied, never erased, because the journal points at them.
  std::map<const Type::Impl*, ByFormat> m_serializers;
};

}  // namespace wz::zero::meta
