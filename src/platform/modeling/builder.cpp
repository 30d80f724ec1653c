#include "platform/modeling/builder.hpp"

#include "platform/modeling/errors.hpp"
#include "platform/modeling/meta.hpp"

namespace wz::zero {

using Builder = ModelElement::Builder;

Builder::Builder(std::size_t flagCount, Model model)
    : m_model(std::move(model)), m_set(flagCount) {}

Builder::~Builder() = default;

void Builder::setOrAdd(const meta::Property& property, const Value&) {
  getMetaClass()->refuse(property, errors::kValueNotTaken);
}

void Builder::setOrAdd(const meta::Property& property, std::unique_ptr<Builder>&) {
  getMetaClass()->refuse(property, errors::kChildNotTaken);
}

ModelElement Builder::createChild(Builder& child) const {
  if (m_orchestrator == nullptr) errors::raise(errors::kNoCascade);
  m_orchestrator->addBuilder(child);
  return child.create({});
}

void Builder::adopt(const ModelElement& element) {
  element->enterModel();
  m_created = element;
}

Builder::Orchestrator::Orchestrator(Builder& root)
    : m_model(root.getModel()), m_transaction(requireModel(m_model), false) {
  addBuilder(root);
}

Builder::Orchestrator::~Orchestrator() {
  for (Builder& builder : m_builders) {
    builder.m_orchestrator = nullptr;
    builder.m_created = {};
  }
}

void Builder::Orchestrator::addBuilder(Builder& builder) {
  if (builder.m_orchestrator == this) return;
  if (builder.m_model != m_model) builder.m_model = m_model;
  builder.m_orchestrator = this;
  builder.m_created = {};
  builder.m_hook.unlink();
  m_builders.push_back(builder);
}

ModelElement Builder::Orchestrator::getCreatedElement(const Builder& builder) const {
  return builder.m_orchestrator == this ? builder.m_created : ModelElement();
}

}  // namespace wz::zero
