#include "vnmulticore/model/region.hpp"

#include "vnmulticore/model/block.hpp"
#include "vnmulticore/model/definitions.hpp"

namespace vnmulticore {

template class HandleOf<Region>;
template class ElementOf<Region>;
template class StorageOf<Region>;
template class BuilderImplOf<Region>;
template class BuilderBaseOf<Region, Region::Builder>;

Region::Impl::Impl(const wz::zero::Model& model, const Uuid& uuid) : ElementOf(model, uuid) {
  initialize();
}
Region::Impl::Impl(BuilderImpl& builder, const Uuid& uuid) : ElementOf(builder, uuid) {
  initialize(&builder);
}
Region::Impl::~Impl() = default;

void Region::Impl::setDisplayName(const std::u16string& value) {
  assign<&Impl::displayName>(value);
}
void Region::Impl::setParentSystem(const std::u16string& value) {
  assign<&Impl::parentSystem>(value);
}
void Region::Impl::setCost(std::uint64_t value) { assign<&Impl::cost>(value); }
void Region::Impl::setShare(double value) { assign<&Impl::share>(value); }
void Region::Impl::setNumTasks(std::uint64_t value) { assign<&Impl::numTasks>(value); }
void Region::Impl::setDesignLatency(std::uint32_t value) { assign<&Impl::designLatency>(value); }
void Region::Impl::setOptimalLatency(std::uint32_t value) { assign<&Impl::optimalLatency>(value); }
void Region::Impl::setCompiled(bool value) { assign<&Impl::compiled>(value); }

const ElementSequence<Block>& Region::Impl::getBlocks() const { return read<&Impl::blocks>(); }
ElementSequence<Block>& Region::Impl::getBlocksMutable() { return read<&Impl::blocks>(); }
bool Region::Impl::hasBlocks() const { return has<&Impl::blocks>(); }

void Region::Impl::BuilderImpl::doAddBlocks(const Block& value) {
  given<&Impl::blocks>().push_back(value);
}
void Region::Impl::BuilderImpl::doClearBlocks() { given<&Impl::blocks>().clear(); }

auto Region::displayName() -> const Attribute<std::u16string>& {
  return queryAttribute<&Impl::displayName>();
}
auto Region::parentSystem() -> const Attribute<std::u16string>& {
  return queryAttribute<&Impl::parentSystem>();
}
auto Region::cost() -> const Attribute<std::uint64_t>& { return queryAttribute<&Impl::cost>(); }
auto Region::share() -> const Attribute<double>& { return queryAttribute<&Impl::share>(); }
auto Region::numTasks() -> const Attribute<std::uint64_t>& {
  return queryAttribute<&Impl::numTasks>();
}
auto Region::designLatency() -> const Attribute<std::uint32_t>& {
  return queryAttribute<&Impl::designLatency>();
}
auto Region::optimalLatency() -> const Attribute<std::uint32_t>& {
  return queryAttribute<&Impl::optimalLatency>();
}
auto Region::compiled() -> const Attribute<bool>& { return queryAttribute<&Impl::compiled>(); }
auto Region::blocks() -> const Relation<Block>& { return queryAttribute<&Impl::blocks>(); }

}  // namespace vnmulticore
