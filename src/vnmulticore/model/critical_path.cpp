#include "vnmulticore/model/critical_path.hpp"

#include "vnmulticore/model/definitions.hpp"

namespace vnmulticore {

template class HandleOf<CriticalPath>;
template class ElementOf<CriticalPath>;
template class StorageOf<CriticalPath>;
template class BuilderImplOf<CriticalPath>;
template class BuilderBaseOf<CriticalPath, CriticalPath::Builder>;

CriticalPath::Impl::Impl(const wz::zero::Model& model, const Uuid& uuid) : ElementOf(model, uuid) {
  initialize();
}
CriticalPath::Impl::Impl(BuilderImpl& builder, const Uuid& uuid) : ElementOf(builder, uuid) {
  initialize(&builder);
}
CriticalPath::Impl::~Impl() = default;

void CriticalPath::Impl::setCost(std::uint64_t value) { assign<&Impl::cost>(value); }

Region CriticalPath::Impl::getRegion() const { return read<&Impl::region>(); }
bool CriticalPath::Impl::hasRegion() const { return has<&Impl::region>(); }
void CriticalPath::Impl::setRegion(const Region& value) { assign<&Impl::region>(value); }
void CriticalPath::Impl::basicSetRegion(const Region& value) { basicAssign<&Impl::region>(value); }

const ElementSequence<CriticalPathNode>& CriticalPath::Impl::getNodes() const {
  return read<&Impl::nodes>();
}
ElementSequence<CriticalPathNode>& CriticalPath::Impl::getNodesMutable() {
  return read<&Impl::nodes>();
}
bool CriticalPath::Impl::hasNodes() const { return has<&Impl::nodes>(); }
CriticalPathNode CriticalPath::Impl::createIntoNodes(CriticalPathNode::BuilderWrapper builder,
                                                     const Uuid& uuid) {
  return createInto<&Impl::nodes>(builder, uuid);
}

auto CriticalPath::cost() -> const Attribute<std::uint64_t>& {
  return queryAttribute<&Impl::cost>();
}
auto CriticalPath::region() -> const Relation<Region>& { return queryAttribute<&Impl::region>(); }
auto CriticalPath::nodes() -> const Relation<CriticalPathNode>& {
  return queryAttribute<&Impl::nodes>();
}

}  // namespace vnmulticore
