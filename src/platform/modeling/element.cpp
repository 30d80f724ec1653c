/*
 * Gives counted objects their identifiers and deletes them when the last reference goes.
 * Identifiers come from one random engine per thread, seeded once and then advanced without
 * locking.
 */
#include "platform/modeling/element.hpp"

#include <boost/uuid/random_generator.hpp>
#include <random>

namespace wz::zero {
namespace {

std::mt19937_64 seededEngine() {
  std::random_device entropy;
  std::seed_seq seed{entropy(), entropy(), entropy(), entropy(),
                     entropy(), entropy(), entropy(), entropy()};
  return std::mt19937_64(seed);
}

}  // namespace

void (*ElementImpl::m_callback)(ElementImpl*, const AbstractOwnedCollection*) noexcept = nullptr;

boost::uuids::uuid ElementImpl::generateNewUuid() {
  // The system's entropy costs more per identifier than all the rest of creating an element.
  thread_local std::mt19937_64 engine = seededEngine();
  return boost::uuids::basic_random_generator<std::mt19937_64>(engine)();
}

ElementImpl::ElementImpl(const boost::uuids::uuid& uuid)
    : m_uuid(uuid.is_nil() ? generateNewUuid() : uuid) {}

ElementImpl::~ElementImpl() = default;

void ElementImpl::didLoseLastRef() const noexcept {
  // A handle made during destruction takes the count to 0x80000001 and back, so its release never
  // sees the 1 that would delete the object again.
  m_references.store(REFCOUNT_DELETING);
  delete this;
}

}  // namespace wz::zero
