#include "platform/modeling/model.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <map>
#include <mutex>

#include "platform/modeling/directory.hpp"
#include "platform/modeling/errors.hpp"
#include "platform/modeling/revision.hpp"

namespace wz::zero {
namespace {

struct LiveModels {
  std::mutex mutex;
  std::map<boost::uuids::uuid, Model::Impl*> byUuid;
};

// Never destroyed: a static object may hold the last handle on a model.
LiveModels& liveModels() {
  static auto* const models = new LiveModels;
  return *models;
}

std::atomic<std::size_t> modelsInMemory = 0;

// Whether it is an observer that reads on this thread.
thread_local bool observing = false;

// Gives a variable another value for the length of a scope.
template <class T>
class Override {
 public:
  Override(T& variable, T value) : m_variable(variable), m_old(std::exchange(variable, value)) {}
  Override(const Override&) = delete;
  Override& operator=(const Override&) = delete;
  ~Override() { m_variable = m_old; }

 private:
  T& m_variable;
  T m_old;
};

}  // namespace

Model::Impl& requireModel(const Model& model) {
  if (!model) errors::raise(errors::kNoModel);
  return *model.get();
}

EditScope::EditScope() noexcept : m_wasObserving(std::exchange(observing, false)) {}

EditScope::~EditScope() { observing = m_wasObserving; }

Model Model::create(const boost::uuids::uuid& uuid) { return Model(new Impl(uuid)); }

Model::Impl::Impl(const boost::uuids::uuid& uuid)
    : ElementImpl(uuid), m_directory(std::make_unique<Directory>()) {
  m_alive = true;
  const std::scoped_lock lock(liveModels().mutex);
  if (!liveModels().byUuid.emplace(getUuid(), this).second) {
    errors::raise(errors::kIdentifierInUse, to_string(getUuid()));
  }
  ++modelsInMemory;
}

Model::Impl::~Impl() { --modelsInMemory; }

std::size_t Model::Impl::countInMemory() noexcept { return modelsInMemory; }

Model Model::Impl::findLiveModel(const boost::uuids::uuid& uuid) {
  const std::scoped_lock lock(liveModels().mutex);
  const auto found = liveModels().byUuid.find(uuid);
  if (found == liveModels().byUuid.end()) return {};
  // A model without handles is about to close, on the thread that dropped the last one.
  std::atomic<std::uint32_t>& references = found->second->m_references;
  for (std::uint32_t count = references.load(); count != 0;) {
    if (references.compare_exchange_weak(count, count + 1)) {
      Model model(found->second);
      references.fetch_sub(1);
      return model;
    }
  }
  return {};
}

Model Model::Impl::getModel() const { return isAlive() ? Model(this) : Model(); }

const meta::Class& Model::Impl::getMetaClass() const { return Model::metaClass(); }

void Model::Impl::didLoseLastRef() const noexcept {
  const_cast<Impl*>(this)->close();
  releaseMemory();
}

void Model::Impl::releaseMemory() const noexcept {
  if (m_memoryHolders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void Model::Impl::close() noexcept {
  {
    const std::scoped_lock lock(liveModels().mutex);
    liveModels().byUuid.erase(getUuid());
  }
  m_references.store(REFCOUNT_DELETING);
  invalidate();
  m_frozen = false;
  const Observer observer = std::exchange(m_observer, nullptr);

  // Elements hold each other. First every link goes, while all ends are still alive.
  m_directory->forEach([](ModelElement::Impl& element) { element.releaseLinks(); });
  while (ModelElement::Impl* element = m_directory->any()) element->discard();
  m_directory.reset();
  m_revision.reset();
}

ModelElement Model::Impl::findElement(const boost::uuids::uuid& uuid,
                                      FindElementBehavior behavior) const {
  const ModelElement::Impl* element = m_directory->find(uuid);
  const bool excluded =
      element && element->isProxy() && behavior == FindElementBehavior::ExcludeProxies;
  return excluded ? ModelElement() : ModelElement(element);
}

std::vector<ModelElement> Model::Impl::getElements() const {
  return m_directory->list({Directory::kTopLevel, Directory::kContained});
}

std::vector<ModelElement> Model::Impl::getTopLevelElements() const {
  return m_directory->list({Directory::kTopLevel});
}

void Model::Impl::setObserver(Observer observer) {
  if (m_journal->isNotifying()) refuseChange();
  m_observer = std::move(observer);
}

void Model::Impl::refuseChange() const {
  errors::raise(m_journal->isNotifying() ? errors::kChangeDuringNotice : errors::kModelFrozen);
}

void Model::Impl::notify(const ChangeNotice& notice) {
  const Override notifying(m_journal->m_notifying, true);
  const Override reader(observing, true);
  try {
    m_observer(notice);
  } catch (...) {
    if (m_refusable) throw;
  }
}

bool Model::Impl::admitsFindings() const noexcept {
  return !observing && !m_journal->isNotifying();
}

// Through the journal, because edits of a model without a revision leave no trace here: the name
// must go when they are taken back.
std::shared_ptr<Revision> Model::Impl::takeRevision() {
  if (!m_revision) m_journal->exchange(m_revision, std::make_shared<Revision>());
  return m_revision;
}

void Model::Impl::noteFinding(const Finding& finding) {
  if (m_revision) m_journal->exchange(m_revision, std::make_shared<Revision>(m_revision, finding));
}

void Model::Impl::changeForGood(Impl& going, const std::function<void()>& change) {
  ++m_changesForGood;
  const Model self(this);
  Journal apart;
  const Override journal(m_journal, &apart);
  const Override goingJournal(going.m_journal, &apart);
  const Override refusable(m_refusable, false);
  Transaction transaction = beginTransaction(false);
  change();
  transaction.commit();
}

}  // namespace wz::zero
