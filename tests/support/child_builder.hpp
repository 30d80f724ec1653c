// Filling a builder's containments by reflection.
#pragma once

#include <memory>
#include <string_view>

#include "platform/modeling/builder.hpp"
#include "platform/modeling/meta.hpp"

namespace support {

// The new child builder, which `parent` owns.
template <class X>
wz::zero::ModelElement::Builder& giveChild(wz::zero::ModelElement::Builder& parent,
                                           std::u16string_view name) {
  std::unique_ptr<wz::zero::ModelElement::Builder> child = std::make_unique<typename X::Builder>();
  wz::zero::ModelElement::Builder& kept = *child;
  parent.setOrAdd(parent.getMetaClass()->getProperty(name), child);
  return kept;
}

}  // namespace support
