#include "vnmulticore/model/block.hpp"

#include "vnmulticore/model/definitions.hpp"

namespace vnmulticore {

template class HandleOf<Block>;
template class ElementOf<Block>;
template class StorageOf<Block>;
template class BuilderImplOf<Block>;
template class BuilderBaseOf<Block, Block::Builder>;

Block::Impl::Impl(const wz::zero::Model& model, const Uuid& uuid) : ElementOf(model, uuid) {
  initialize();
}
Block::Impl::Impl(BuilderImpl& builder, const Uuid& uuid) : ElementOf(builder, uuid) {
  initialize(&builder);
}
Block::Impl::~Impl() = default;

void Block::Impl::setPath(const std::u16string& value) { assign<&Impl::path>(value); }
void Block::Impl::setCompPath(const std::u16string& value) { assign<&Impl::compPath>(value); }
void Block::Impl::setCost(std::uint64_t value) { assign<&Impl::cost>(value); }
void Block::Impl::setUserCost(std::uint64_t value) { assign<&Impl::userCost>(value); }
void Block::Impl::setAllowUserCost(bool value) { assign<&Impl::allowUserCost>(value); }
void Block::Impl::setPipelineStage(std::uint64_t value) { assign<&Impl::pipelineStage>(value); }
void Block::Impl::setIsHidden(bool value) { assign<&Impl::isHidden>(value); }

Task Block::Impl::getTask() const { return read<&Impl::task>(); }
bool Block::Impl::hasTask() const { return has<&Impl::task>(); }
void Block::Impl::setTask(const Task& value) { assign<&Impl::task>(value); }
void Block::Impl::basicSetTask(const Task& value) { basicAssign<&Impl::task>(value); }

Region Block::Impl::getRegion() const { return read<&Impl::region>(); }
bool Block::Impl::hasRegion() const { return has<&Impl::region>(); }
void Block::Impl::setRegion(const Region& value) { assign<&Impl::region>(value); }
void Block::Impl::basicSetRegion(const Region& value) { basicAssign<&Impl::region>(value); }

auto Block::path() -> const Attribute<std::u16string>& { return queryAttribute<&Impl::path>(); }
auto Block::compPath() -> const Attribute<std::u16string>& {
  return queryAttribute<&Impl::compPath>();
}
auto Block::cost() -> const Attribute<std::uint64_t>& { return queryAttribute<&Impl::cost>(); }
auto Block::userCost() -> const Attribute<std::uint64_t>& {
  return queryAttribute<&Impl::userCost>();
}
auto Block::allowUserCost() -> const Attribute<bool>& {
  return queryAttribute<&Impl::allowUserCost>();
}
auto Block::pipelineStage() -> const Attribute<std::uint64_t>& {
  return queryAttribute<&Impl::pipelineStage>();
}
auto Block::isHidden() -> const Attribute<bool>& { return queryAttribute<&Impl::isHidden>(); }
auto Block::task() -> const Relation<Task>& { return queryAttribute<&Impl::task>(); }
auto Block::region() -> const Relation<Region>& { return queryAttribute<&Impl::region>(); }

}  // namespace vnmulticore
