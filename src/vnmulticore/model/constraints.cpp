#include "vnmulticore/model/constraints.hpp"

#include "vnmulticore/model/definitions.hpp"

namespace vnmulticore {

template class HandleOf<Constraints>;
template class ElementOf<Constraints>;
template class StorageOf<Constraints>;
template class BuilderImplOf<Constraints>;
template class BuilderBaseOf<Constraints, Constraints::Builder>;

Constraints::Impl::Impl(const wz::zero::Model& model, const Uuid& uuid) : ElementOf(model, uuid) {
  initialize();
}
Constraints::Impl::Impl(BuilderImpl& builder, const Uuid& uuid) : ElementOf(builder, uuid) {
  initialize(&builder);
}
Constraints::Impl::~Impl() = default;

void Constraints::Impl::setThreshold(std::uint64_t value) { assign<&Impl::threshold>(value); }
void Constraints::Impl::setAutoThreshold(bool value) { assign<&Impl::autoThreshold>(value); }
void Constraints::Impl::setNumCores(std::uint8_t value) { assign<&Impl::numCores>(value); }
void Constraints::Impl::setAutoNumCores(bool value) { assign<&Impl::autoNumCores>(value); }
void Constraints::Impl::setEnablePipelining(bool value) { assign<&Impl::enablePipelining>(value); }
void Constraints::Impl::setDesignLatency(std::uint64_t value) {
  assign<&Impl::designLatency>(value);
}

auto Constraints::threshold() -> const Attribute<std::uint64_t>& {
  return queryAttribute<&Impl::threshold>();
}
auto Constraints::autoThreshold() -> const Attribute<bool>& {
  return queryAttribute<&Impl::autoThreshold>();
}
auto Constraints::numCores() -> const Attribute<std::uint8_t>& {
  return queryAttribute<&Impl::numCores>();
}
auto Constraints::autoNumCores() -> const Attribute<bool>& {
  return queryAttribute<&Impl::autoNumCores>();
}
auto Constraints::enablePipelining() -> const Attribute<bool>& {
  return queryAttribute<&Impl::enablePipelining>();
}
auto Constraints::designLatency() -> const Attribute<std::uint64_t>& {
  return queryAttribute<&Impl::designLatency>();
}

}  // namespace vnmulticore
