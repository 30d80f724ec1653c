/*
 * Backs the critical path node handle with stored ports and a block, and instantiates the shared
 * model templates for this class. The accessors forward a member pointer to the templated read,
 * has, assign and basicAssign, so the checks, transactions and notices of a setter happen there.
 * Builder input waits in the slots that given returns until takeReferences copies it into a new
 * element.
 */
#include "vnmulticore/model/critical_path_node.hpp"

#include "vnmulticore/model/definitions.hpp"

namespace vnmulticore {

template class HandleOf<CriticalPathNode>;
template class ElementOf<CriticalPathNode>;
template class StorageOf<CriticalPathNode>;
template class BuilderImplOf<CriticalPathNode>;
template class BuilderBaseOf<CriticalPathNode, CriticalPathNode::Builder>;

CriticalPathNode::Impl::Impl(const wz::zero::Model& model, const Uuid& uuid)
    : ElementOf(model, uuid) {
  initialize();
}
CriticalPathNode::Impl::Impl(BuilderImpl& builder, const Uuid& uuid) : ElementOf(builder, uuid) {
  initialize(&builder);
}
CriticalPathNode::Impl::~Impl() = default;

const PrimitiveSequence<std::uint32_t>& CriticalPathNode::Impl::getPorts() const {
  return read<&Impl::ports>();
}
PrimitiveSequence<std::uint32_t>& CriticalPathNode::Impl::getPortsMutable() {
  // read is const yet yields a mutable list: it dereferences the owning pointer, whose constness
  // does not extend to the list.
  return read<&Impl::ports>();
}
bool CriticalPathNode::Impl::hasPorts() const { return has<&Impl::ports>(); }

Block CriticalPathNode::Impl::getBlock() const { return read<&Impl::block>(); }
bool CriticalPathNode::Impl::hasBlock() const { return has<&Impl::block>(); }
void CriticalPathNode::Impl::setBlock(const Block& value) { assign<&Impl::block>(value); }
void CriticalPathNode::Impl::basicSetBlock(const Block& value) { basicAssign<&Impl::block>(value); }

void CriticalPathNode::Impl::BuilderImpl::doAddPorts(std::initializer_list<std::uint32_t> values) {
  auto& list = given<&Impl::ports>();
  // Appends, so {1, 2} followed by {3} leaves 1, 2, 3.
  list.insert(list.end(), values);
}

auto CriticalPathNode::block() -> const Relation<Block>& { return queryAttribute<&Impl::block>(); }

}  // namespace vnmulticore
