/*
 * Routes the writes, relation reads and queries of a task through member pointers of Impl, so the
 * rules for a field sit in the base templates. Setters pass the pointer to assign, relation
 * getters to read, and the static functions to queryAttribute. A builder gathers its values
 * through given, and the constructor that takes the builder hands it on to initialize.
 */
#include "vnmulticore/model/task.hpp"

#include "vnmulticore/model/block.hpp"
#include "vnmulticore/model/definitions.hpp"

namespace vnmulticore {

// These definitions compile the templates' members in this translation unit, which includes
// block.hpp.
template class HandleOf<Task>;
template class ElementOf<Task>;
template class StorageOf<Task>;
template class BuilderImplOf<Task>;
template class BuilderBaseOf<Task, Task::Builder>;

Task::Impl::Impl(const wz::zero::Model& model, const Uuid& uuid) : ElementOf(model, uuid) {
  // Called from the body because the base constructor runs before the fields of Impl are
  // constructed.
  initialize();
}
Task::Impl::Impl(BuilderImpl& builder, const Uuid& uuid) : ElementOf(builder, uuid) {
  initialize(&builder);
}
Task::Impl::~Impl() = default;

void Task::Impl::setName(const std::u16string& value) { assign<&Impl::name>(value); }
void Task::Impl::setTaskId(std::uint64_t value) { assign<&Impl::taskId>(value); }
void Task::Impl::setType(TaskType value) { assign<&Impl::type>(value); }
void Task::Impl::setCost(std::uint64_t value) { assign<&Impl::cost>(value); }

Region Task::Impl::getRegion() const { return read<&Impl::region>(); }
bool Task::Impl::hasRegion() const { return has<&Impl::region>(); }
void Task::Impl::setRegion(const Region& value) { assign<&Impl::region>(value); }
void Task::Impl::basicSetRegion(const Region& value) { basicAssign<&Impl::region>(value); }

const ElementSequence<Block>& Task::Impl::getBlocks() const { return read<&Impl::blocks>(); }
ElementSequence<Block>& Task::Impl::getBlocksMutable() { return read<&Impl::blocks>(); }
bool Task::Impl::hasBlocks() const { return has<&Impl::blocks>(); }

void Task::Impl::BuilderImpl::doAddBlocks(const Block& value) {
  // Appends, whereas the doSet functions overwrite; a block given twice is passed on twice.
  given<&Impl::blocks>().push_back(value);
}
void Task::Impl::BuilderImpl::doClearBlocks() { given<&Impl::blocks>().clear(); }

// Names the field rather than reading it: a comparison such as Task::cost() == 5 yields a query
// condition, not a bool.
auto Task::name() -> const Attribute<std::u16string>& { return queryAttribute<&Impl::name>(); }
auto Task::taskId() -> const Attribute<std::uint64_t>& { return queryAttribute<&Impl::taskId>(); }
auto Task::type() -> const Attribute<TaskType>& { return queryAttribute<&Impl::type>(); }
auto Task::cost() -> const Attribute<std::uint64_t>& { return queryAttribute<&Impl::cost>(); }
auto Task::region() -> const Relation<Region>& { return queryAttribute<&Impl::region>(); }
auto Task::blocks() -> const Relation<Block>& { return queryAttribute<&Impl::blocks>(); }

}  // namespace vnmulticore
